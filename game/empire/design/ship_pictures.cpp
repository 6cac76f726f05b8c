// Ship pictures and their palettes from "SHIPS.LBX": a
// graphics set of 50 entries (pictures 0..48, the set's palette at 49) per
// banner colour of the empires, and one set (8) for the attackers from
// beyond and the monsters, whose palettes have entries of their own.
#include "engine/cache/cache.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"

namespace {

constexpr int kPicturesPerSet = 50;
constexpr int kSetPalette = 49;  // the last entry of a set
constexpr int kOthersSet = 8;
// The palettes of owners 8..14: the attackers and the monsters.
constexpr int kOwnerPalettes[OWNER_HYDRA - OWNER_ZIRODOZ + 1] = {413, 419, 417, 416, 414, 415, 418};

constexpr const char* kShipPicturesArchive = "SHIPS.LBX";

const char* Archive() {
  return global_cache_seg != nullptr && Archive_Exists(kShipPicturesArchive) != 0
             ? kShipPicturesArchive
             : nullptr;
}

std::uint8_t* Entry(int entry) {
  const char* archive = Archive();
  return archive != nullptr ? Buffer_Reload(archive, entry, global_cache_seg) : nullptr;
}

// The set of an owner: an empire's banner colour, set 8 for the others.
int Graphics_Set(int owner) {
  if (owner < 0 || owner >= MAX_PLAYERS) return kOthersSet;
  const int banner = player[owner].banner;
  return banner >= 0 && banner < kOthersSet ? banner : owner;
}

}  // namespace

std::uint8_t* Get_Ship_Picture_Seg(int owner, int picture) {
  if (picture < 0 || picture >= kSetPalette) return nullptr;
  return Entry(Graphics_Set(owner) * kPicturesPerSet + picture);
}

std::uint8_t* Get_Ship_Picture_Segk(int owner, int picture) {
  return Get_Ship_Picture_Seg(owner, picture);
}

std::uint8_t* Get_Ship_Id_Picture_Seg(int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return nullptr;
  const s_ship_design& d = ship[ship_index].design;
  return Get_Ship_Picture_Seg(d.graphics_set, d.picture);
}

void Load_Player_Ship_Palette(int owner) {
  int entry = -1;
  if (owner >= 0 && owner < MAX_PLAYERS) {
    entry = Graphics_Set(owner) * kPicturesPerSet + kSetPalette;
  } else if (owner >= OWNER_ZIRODOZ && owner <= OWNER_HYDRA) {
    entry = kOwnerPalettes[owner - OWNER_ZIRODOZ];
  }
  if (entry < 0) return;
  std::uint8_t* palette = Entry(entry);
  if (palette == nullptr) return;
  Draw_Palette(palette);
  Refresh_Palette();
  reloaded_ship_palette = 1;
}
