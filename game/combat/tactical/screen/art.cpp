// The battle screen's art: the panel, star layers, cursors and buttons of
// "COMBAT.LBX", the sides' ship palettes, each combatant's picture shared by
// picture number and side and recoloured to its side, the work bitmaps and
// the darkening table of the ship colours.
#include <algorithm>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/graphics/recolor.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/fx/missiles.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/ships/special_ids.h"
#include "game/model/startup.h"

// Indexed [colour 0..127][darkness 0..15], holding the darkened colour index; filled by
// Create_Ship_Darken_Map.
std::uint8_t ship_darken_map[128][16] = {};
std::int16_t combat_screen_open = 0;
// Three work bitmaps of COMBAT_WORK_BITMAP_SIZE square, allocated in the screen block by
// Load_Combat_Screen_Art.
std::uint8_t* draw_ship_bitmap = nullptr;
std::uint8_t* ship_bitmap = nullptr;
std::uint8_t* combat_bitmap = nullptr;

namespace {

// The table cap; pictures past it are fetched on demand by Combatant_Picture.
constexpr int kMaxShipPictures = 96;
// Below this much room in the screen block no further ship picture loads.
constexpr std::int32_t kPictureReserve = 200000;

// Indexed by "COMBAT.LBX" entry; only the kScreenEntries entries are ever filled.
std::uint8_t* combat_pictures[COMBAT_ENTRIES] = {};

struct s_loaded_picture {
  std::uint8_t* picture;
  std::int16_t entry;  // "CMBTSHP.LBX" entry, or -1 - "MONSTER.LBX" entry
  std::int16_t side;   // the ramp it was recoloured to
};
// The first ship_picture_count entries are valid. A combatant's picture_handle is its index here
// plus 1, and 0 means none.
s_loaded_picture ship_pictures[kMaxShipPictures] = {};
int ship_picture_count = 0;

const Initial_Values initial_art{combat_screen_open, combat_pictures,  ship_pictures,
                                 ship_picture_count, draw_ship_bitmap, ship_bitmap,
                                 combat_bitmap};

// The entries the screen draws from "COMBAT.LBX".
constexpr int kScreenEntries[] = {COMBAT_PANEL,
                                  COMBAT_AUTO_BUTTON,
                                  COMBAT_SCAN_BUTTON,
                                  COMBAT_BOARD_BUTTON,
                                  COMBAT_RETREAT_BUTTON,
                                  COMBAT_WAIT_BUTTON,
                                  COMBAT_DONE_BUTTON,
                                  COMBAT_OPTION_PANEL,
                                  COMBAT_OPTIONS_BUTTON,
                                  COMBAT_WEAPONS_BUTTON,
                                  COMBAT_SPECIALS_BUTTON,
                                  COMBAT_SELF_DESTRUCT_BUTTON,
                                  COMBAT_OPTIONS_DONE_BUTTON,
                                  COMBAT_OPTION_LIGHT,
                                  COMBAT_CURSORS,
                                  COMBAT_CURSORS + 1,
                                  COMBAT_CURSORS + 2,
                                  COMBAT_FAR_NEBULA_LAYER,
                                  COMBAT_MISSILE_WARNING_ANIM,
                                  COMBAT_MISSILE_WARNING,
                                  COMBAT_STATUS_BACKGROUND,
                                  COMBAT_FAR_LAYER,
                                  COMBAT_MIDDLE_LAYER,
                                  COMBAT_NEAR_LAYER,
                                  COMBAT_REDUCED_PLANETS,
                                  COMBAT_REDUCED_PLANETS + 1,
                                  COMBAT_REDUCED_PLANETS + 2,
                                  COMBAT_REDUCED_PLANETS + 3};

// The player's banner clamped to 0..7; any owner outside the player range uses banner 0.
int Banner(int owner) {
  return owner >= 0 && owner < MAX_PLAYERS ? std::clamp<int>(player[owner].banner, 0, 7) : 0;
}

// Only the attacker gets the attacker ramp; every other owner, monsters included, shares the
// defender's.
int Side_Ramp(int owner) {
  return owner == combat_attacker_player ? ATTACKER_SHIP_COLORS : DEFENDER_SHIP_COLORS;
}

// Paints a picture painted in either side's ramp into the given one.
void Recolor_To_Side(std::uint8_t* picture, int ramp) {
  // Maps colour i of the other ramp to ramp + i, so a picture already in the target ramp keeps its
  // colours.
  std::uint8_t to[SHIP_PALETTE_COLORS];
  for (int i = 0; i < SHIP_PALETTE_COLORS; ++i) to[i] = static_cast<std::uint8_t>(ramp + i);
  const int other = ramp == ATTACKER_SHIP_COLORS ? DEFENDER_SHIP_COLORS : ATTACKER_SHIP_COLORS;
  Replace_Color_Range(picture, to, static_cast<std::int16_t>(other), SHIP_PALETTE_COLORS);
}

// The archive entry of a combatant's picture: >= 0 in "CMBTSHP.LBX", else
// -1 - the "MONSTER.LBX" entry.
int Picture_Entry(const s_combat_ship& c) {
  const int set = c.graphics_set;
  if (set >= OWNER_FIRST_NONPLAYER || c.picture == COMBAT_MONSTER_PICTURE) {
    const int e = c.picture == COMBAT_MONSTER_PICTURE ? COMBAT_MONSTER_PICTURE_ENTRY : c.picture;
    return -1 - std::max(0, e);
  }
  return Banner(set) * COMBAT_SHIP_BLOCK + std::clamp<int>(c.picture, 0, COMBAT_SHIP_PALETTE - 1);
}

// Decodes a negative entry back: -1 - (-4) = 3 in "MONSTER.LBX".
std::uint8_t* Load_Picture_Entry(int entry) {
  if (entry >= 0) return Far_Reload_Next(COMBAT_SHIPS_ARCHIVE, entry, screen_seg);
  return Far_Reload_Next(MONSTER_ARCHIVE, -1 - entry, screen_seg);
}

}  // namespace

// Colours 0..31 drop 2 per level and floor at 0. 32..79 fall into sub-ramps starting at 32, 48, 64
// and 72; below 64 they drop 1 per level, from 64 up 1 per two levels. Falling below the
// sub-ramp's base gives 0, not the base. Example: c=50, d=5 gives 45 < 48, so 0; c=70, d=5 gives
// 68. 80..95 are always 0, and 96..127 drop 1 per level within 96..111 or 112..127.
void Create_Ship_Darken_Map() {
  for (int c = 0; c < 128; ++c) {
    for (int d = 0; d < 16; ++d) {
      int v = 0;
      if (c < 32) {
        v = c - 2 * d;
        if (v < 0) v = 0;
      } else if (c < 80) {
        const int base = c < 48 ? 32 : c < 64 ? 48 : c < 72 ? 64 : 72;
        v = c < 64 ? c - d : c - d / 2;
        if (v < base) v = 0;
      } else if (c < 96) {
        v = 0;
      } else {
        const int base = c < 112 ? 96 : 112;
        v = c - d;
        if (v < base) v = 0;
      }
      ship_darken_map[c][d] = static_cast<std::uint8_t>(v);
    }
  }
}

// Monster palettes come from "MONSTER.LBX" at player_index + FIRST_MONSTER_PALETTE, player
// palettes from their banner block's palette entry. If the load returns nullptr the ramp keeps its
// old colours, but the planet lights still load.
void Load_Combat_Ship_Palette(int player_index) {
  const int ramp = Side_Ramp(player_index);
  std::uint8_t* colors = nullptr;
  if (player_index >= OWNER_FIRST_NONPLAYER) {
    colors = Far_Reload_Next(MONSTER_ARCHIVE, player_index + FIRST_MONSTER_PALETTE, screen_seg);
  } else {
    colors =
        Far_Reload_Next(COMBAT_SHIPS_ARCHIVE,
                        Banner(player_index) * COMBAT_SHIP_BLOCK + COMBAT_SHIP_PALETTE, screen_seg);
  }
  if (colors != nullptr) Set_Palette_Colors(ramp, SHIP_PALETTE_COLORS, colors);
  Load_Combat_Planet_Lights(player_index);
}

// Pictures are shared by entry and ramp; with duplicates, the last match wins. If the table is
// full, the block is at or under kPictureReserve, or the load fails, the handle stays 0 and the
// picture is fetched on demand later.
void Load_Individual_Ship_Pictures(int player_index) {
  const int ramp = Side_Ramp(player_index);
  for (int s = 0; s < combat_total_ship_count; ++s) {
    s_combat_ship& c = combat_data[s];
    if (s == PLANET_SLOT || c.owner != player_index) continue;
    c.picture_handle = 0;
    const int entry = Picture_Entry(c);
    int found = -1;
    for (int i = 0; i < ship_picture_count; ++i) {
      if (ship_pictures[i].entry == entry && ship_pictures[i].side == ramp) found = i;
    }
    if (found < 0) {
      if (ship_picture_count >= kMaxShipPictures ||
          Get_Remaining_Block_Space(screen_seg) <= kPictureReserve) {
        continue;
      }
      std::uint8_t* picture = Load_Picture_Entry(entry);
      if (picture == nullptr) continue;
      Recolor_To_Side(picture, ramp);
      ship_pictures[ship_picture_count] = {picture, static_cast<std::int16_t>(entry),
                                           static_cast<std::int16_t>(ramp)};
      found = ship_picture_count++;
    }
    c.picture_handle = static_cast<std::uint32_t>(found + 1);
  }
}

namespace {

// The picture loaded at set-up for the combatant in its side's colours, or
// nullptr.
std::uint8_t* Loaded_Picture(const s_combat_ship& c) {
  const int ramp = Side_Ramp(c.owner);
  const std::uint32_t h = c.picture_handle;
  if (h > 0 && h <= static_cast<std::uint32_t>(ship_picture_count) && c.owner == c.graphics_set &&
      ship_pictures[h - 1].side == ramp) {
    return ship_pictures[h - 1].picture;
  }
  const int entry = Picture_Entry(c);
  std::uint8_t* picture = nullptr;
  for (int i = 0; i < ship_picture_count; ++i) {
    if (ship_pictures[i].entry == entry && ship_pictures[i].side == ramp)
      picture = ship_pictures[i].picture;
  }
  return picture;
}

}  // namespace

std::uint8_t* Combatant_Picture(int slot) {
  if (slot < 0 || slot >= MAX_COMBAT_SLOTS) return nullptr;
  const s_combat_ship& c = combat_data[slot];
  if (std::uint8_t* loaded = Loaded_Picture(c)) return loaded;
  // A captured ship, or one whose picture found no room at set-up: fetched
  // through the cache for this drawing and painted in its side's colours
  // (painting again over either side's colours gives the same picture).
  const int entry = Picture_Entry(c);
  std::uint8_t* picture = entry >= 0 ? Buffer_Reload(COMBAT_SHIPS_ARCHIVE, entry, global_cache_seg)
                                     : Buffer_Reload(MONSTER_ARCHIVE, -1 - entry, global_cache_seg);
  if (picture != nullptr) Recolor_To_Side(picture, Side_Ramp(c.owner));
  return picture;
}

// Unlike Combatant_Picture, this loads into the screen block rather than the global cache and does
// not record the picture in ship_pictures.
std::uint8_t* Load_Combatant_Picture(int slot) {
  if (slot < 0 || slot >= MAX_COMBAT_SLOTS) return nullptr;
  const s_combat_ship& c = combat_data[slot];
  if (std::uint8_t* loaded = Loaded_Picture(c)) return loaded;
  std::uint8_t* picture = Load_Picture_Entry(Picture_Entry(c));
  if (picture != nullptr) Recolor_To_Side(picture, Side_Ramp(c.owner));
  return picture;
}

// Gives nullptr for entries out of range or not listed in kScreenEntries.
std::uint8_t* Combat_Picture(int entry) {
  return entry >= 0 && entry < COMBAT_ENTRIES ? combat_pictures[entry] : nullptr;
}

void Load_Combat_Screen_Art(bool above_mark) {
  // When above_mark is false the screen block is first set up with Allocate_First_Block; otherwise
  // loading continues in what the block already holds.
  if (!above_mark) Allocate_First_Block(screen_seg, 1);
  // The table pointers are cleared so that nothing from a previous battle is reused.
  std::fill(std::begin(combat_pictures), std::end(combat_pictures), nullptr);
  ship_picture_count = 0;
  Load_Palette(COMBAT_SCREEN_PALETTE, 0, 255);
  for (int e : kScreenEntries) combat_pictures[e] = Far_Reload_Next(COMBAT_ARCHIVE, e, screen_seg);
  const std::int32_t work = Get_Bitmap_Size(COMBAT_WORK_BITMAP_SIZE, COMBAT_WORK_BITMAP_SIZE);
  draw_ship_bitmap = Allocate_Next_Block(screen_seg, work);
  ship_bitmap = Allocate_Next_Block(screen_seg, work);
  combat_bitmap = Allocate_Next_Block(screen_seg, work);
  Create_Ship_Darken_Map();
  Load_Combat_Planet_Art();
  const int attacker = combat_attacker_player;
  const int defender = combat_defender_player;
  // The palettes are set before the pictures load, since Recolor_To_Side paints into the ramps
  // these fill.
  Load_Combat_Ship_Palette(attacker);
  Load_Combat_Ship_Palette(defender == OWNER_ZIRODOZ ? OWNER_ZIRODOZ : defender);
  Load_Individual_Ship_Pictures(attacker);
  Load_Individual_Ship_Pictures(defender);
  // Combatants of neither side (monsters joining a battle) take the
  // defender's colours.
  for (int s = 1; s < combat_total_ship_count; ++s) {
    const int o = combat_data[s].owner;
    // Owners of neither side go through Side_Ramp and so are painted in the defender's ramp.
    if (o != attacker && o != defender && combat_data[s].picture_handle == 0)
      Load_Individual_Ship_Pictures(o);
  }
  // Set to 1 if any non-planet combatant carries the reflection special; passed to the beam
  // loader.
  int reflection_fields = 0;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (Does_Combat_Ship_Have_Special(s, SHIP_SPECIAL_REFLECT)) reflection_fields = 1;
  }
  Load_Combat_Beam_Stuff(reflection_fields);
  Load_Missile_Pictures();
  Set_Combat_Glass_Colors();
  Load_Shield_Hit();
  // Set only once everything above has loaded.
  combat_screen_open = 1;
}
