// The main screen's five movable boxes, saved with the game.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int NUM_MOVEABLE_BOXES = 5;
constexpr int FLEET_BOX = 2;

#pragma pack(push, 1)

struct s_moveable_box {
  std::int16_t number;  // 0..4
  std::int16_t shown;
  std::int16_t height;
  std::int16_t width;
  std::int16_t x;  // -1 = not yet placed
  std::int16_t y;
  std::int16_t value[8];  // owned by the box's own screen code
};
static_assert(sizeof(s_moveable_box) == 28);
static_assert(offsetof(s_moveable_box, x) == 8);
static_assert(offsetof(s_moveable_box, value) == 12);

#pragma pack(pop)

extern s_moveable_box moveable_box[NUM_MOVEABLE_BOXES];
extern std::int16_t moveable_box_order[NUM_MOVEABLE_BOXES];
