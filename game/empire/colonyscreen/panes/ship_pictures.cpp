// Ship pictures in their owner's colours for the build-queue and refit
// popups and the colony's production pane: a picture is copied into one of
// two buffers of the screen block (kept while it holds the same picture),
// its ship colours moved onto the colony screen's ramp, and drawn centred on
// a point. Without the screen's buffers a picture is recoloured in a scratch
// bitmap of this module's own, each time it is drawn.
#include <array>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/model/gamedata.h"
#include "game/model/ship.h"
#include "game/services/empire.h"

namespace {

constexpr int kBuffers = 2;
constexpr int kNoPicture = -1;
// What a buffer holds: its source kind and the picture's numbers.
constexpr int kKindSetPicture = 1, kKindShip = 2;

std::array<std::uint8_t*, kBuffers> buffers;
std::array<int, kBuffers> held;
int next_buffer;
std::vector<std::uint8_t> ship_scratch;

void Reset_Ship_Buffers() {
  buffers.fill(nullptr);
  held.fill(kNoPicture);
  next_buffer = 0;
}
Module_Reset_Registration colony_ship_pictures_reset("colony ship pictures", Reset_Ship_Buffers);

int Key(int kind, int a, int b) {
  return (kind << 24) | ((a & 0xFFF) << 12) | (b & 0xFFF);
}

void Draw_Remapped_Centered(int x, int y, std::uint8_t* picture, int key) {
  if (picture == nullptr) return;
  const s_animation_header h = Picture_Header(picture);
  const int w = h.ddx, ht = h.ddy;
  if (w <= 0 || ht <= 0) return;
  const auto at = [&](std::uint8_t* p) {
    Draw(static_cast<std::int16_t>(x - w / 2), static_cast<std::int16_t>(y - ht / 2), p);
  };
  if (w > SHIP_BUFFER_SIZE || ht > SHIP_BUFFER_SIZE) {
    at(picture);  // no room to recolour it: as it is
    return;
  }
  if (buffers[0] == nullptr) {
    ship_scratch.assign(
        static_cast<std::size_t>(Get_Bitmap_Size(SHIP_BUFFER_SIZE, SHIP_BUFFER_SIZE)), 0);
    Create_Blank_Bitmap(static_cast<std::int16_t>(w), static_cast<std::int16_t>(ht),
                        ship_scratch.data());
    Draw_Picture_To_Bitmap(ship_scratch.data(), picture);
    Remap_Ship_Colors(ship_scratch.data());
    at(ship_scratch.data());
    return;
  }
  int b = 0;
  while (b < kBuffers && held[static_cast<std::size_t>(b)] != key) ++b;
  if (b == kBuffers) {
    b = next_buffer;
    next_buffer = (next_buffer + 1) % kBuffers;
    std::uint8_t* buffer = buffers[static_cast<std::size_t>(b)];
    Create_Blank_Bitmap(static_cast<std::int16_t>(w), static_cast<std::int16_t>(ht), buffer);
    Draw_Picture_To_Bitmap(buffer, picture);
    Remap_Ship_Colors(buffer);
    held[static_cast<std::size_t>(b)] = key;
  }
  at(buffers[static_cast<std::size_t>(b)]);
}

}  // namespace

void Allocate_Ship_Buffers(std::uint8_t* block) {
  Reset_Ship_Buffers();
  if (block == nullptr) return;
  const std::int32_t size = Get_Bitmap_Size(SHIP_BUFFER_SIZE, SHIP_BUFFER_SIZE);
  if (Get_Remaining_Block_Space(block) < kBuffers * (size + 64)) return;
  for (std::uint8_t*& b : buffers) b = Allocate_Next_Block(block, size);
}

void Remap_Ship_Colors(std::uint8_t* bitmap) {
  if (bitmap == nullptr) return;
  std::uint8_t* p = Bitmap_Pixels(bitmap);
  const int n = Bitmap_Width(bitmap) * Bitmap_Height(bitmap);
  for (int i = 0; i < n; ++i) {
    const int c = p[i];
    if (c >= 1 && c <= 31) {
      p[i] = static_cast<std::uint8_t>(c + 80);
    } else if (c >= 192 && c < 224) {
      p[i] = static_cast<std::uint8_t>(81 + 2 * ((c - 192) % 16));
    }
  }
}

void Remap_Draw_Owner_Ship_Centered(int x, int y, int owner, int picture) {
  Draw_Remapped_Centered(x, y, Get_Ship_Picture_Seg(owner, picture),
                         Key(kKindSetPicture, owner, picture));
}

void Remap_Draw_Ship_Seg_N_Centered(int x, int y, int picture) {
  Remap_Draw_Owner_Ship_Centered(x, y, PLAYER_NUM, picture);
}

void Remap_Draw_Ship_D_Centered(int x, int y, int design_slot) {
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS || design_slot < 0 ||
      design_slot >= NUM_DESIGN_SLOTS) {
    return;
  }
  Remap_Draw_Ship_Seg_N_Centered(x, y, player[PLAYER_NUM].design[design_slot].picture);
}

void Remap_Draw_Ship_Centered(int x, int y, int ship_index) {
  if (ship_index < 0 || ship_index >= MAX_SHIPS) return;
  const s_ship_design& d = ship[ship_index].design;
  Draw_Remapped_Centered(x, y, Get_Ship_Id_Picture_Seg(ship_index),
                         Key(kKindShip, d.graphics_set, d.picture));
}
