// The main screen's five movable boxes, saved with the game, with their start
// places and hidden flags.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int NUM_MOVEABLE_BOXES = 5;
// Box 0 is the star-system display, box 2 the fleet movement box.
constexpr int SYSTEM_BOX = 0;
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

// The per-box hidden flag: a box is shown while its record's shown flag is
// above it.
extern std::int16_t box_off_flag[NUM_MOVEABLE_BOXES];

// The hidden flags of a loaded game (Set_Saved_View_Defaults,
// game/model/map/saved_view.h).
void Set_Default_Box_Flags();
// The hidden flags of a new game (the fleet box hidden as well).
void Set_New_Game_Box_Flags();
// Every box cleared to its start: box i has id i and place i in the order,
// no place yet and its hidden flag; then the fleet box and the star-system
// display get their sizes and places.
void Init_Moving_Boxes();
void Init_Fleet_Movement_Box();
// The display's size is its frame's (entry 73 of the main pictures, read
// through the archive cache when there is one); it is placed at 22, 22 when
// it has no place.
void Init_System_Display_Box();
