// The movable boxes' start places and hidden flags.
#include "game/model/moveable_box.h"

#include <algorithm>
#include <iterator>

#include "engine/cache/cache.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/model/main_pictures.h"

std::int16_t box_off_flag[NUM_MOVEABLE_BOXES] = {-1, 0, 0, 0, 0};

namespace {

const Initial_Values initial_box_flags{box_off_flag};

constexpr std::int16_t kBoxOffDefaults[NUM_MOVEABLE_BOXES] = {-1, 0, 0, 0, 0};
constexpr std::int16_t kBoxOffNewGame[NUM_MOVEABLE_BOXES] = {-1, 0, -1, 0, 0};
// The fleet movement box's start place and its two own values.
constexpr s_moveable_box kFleetBoxStart = {
    FLEET_BOX, 0, 272, 200, 22, 22, {0, 0, 0, 0, 200, 39, 0, 0}};
constexpr int SYSTEM_BOX_PICTURE = 73;
constexpr std::int16_t BOX_START_XY = 22;

}  // namespace

void Set_Default_Box_Flags() {
  std::copy(std::begin(kBoxOffDefaults), std::end(kBoxOffDefaults), box_off_flag);
}

void Set_New_Game_Box_Flags() {
  std::copy(std::begin(kBoxOffNewGame), std::end(kBoxOffNewGame), box_off_flag);
}

void Init_Moving_Boxes() {
  for (int i = 0; i < NUM_MOVEABLE_BOXES; ++i) {
    moveable_box[i] = s_moveable_box{};
    moveable_box[i].number = static_cast<std::int16_t>(i);
    moveable_box_order[i] = static_cast<std::int16_t>(i);
    moveable_box[i].x = moveable_box[i].y = -1;
    moveable_box[i].shown = box_off_flag[i];
  }
  Init_Fleet_Movement_Box();
  Init_System_Display_Box();
}

void Init_Fleet_Movement_Box() {
  s_moveable_box& box = moveable_box[FLEET_BOX];
  box.height = kFleetBoxStart.height;
  box.width = kFleetBoxStart.width;
  box.x = kFleetBoxStart.x;
  box.y = kFleetBoxStart.y;
  box.value[4] = kFleetBoxStart.value[4];
  box.value[5] = kFleetBoxStart.value[5];
}

void Init_System_Display_Box() {
  s_moveable_box& box = moveable_box[SYSTEM_BOX];
  // The display frame gives the box its size; without the archive cache or
  // the archive (a run with no screen) the size stays as it was. Cached
  // entries move, so the display fetches its frame whenever it draws it.
  if (global_cache_seg != nullptr && Archive_Exists(MAIN_PICTURES_ARCHIVE)) {
    const std::uint8_t* frame =
        Buffer_Reload(MAIN_PICTURES_ARCHIVE, SYSTEM_BOX_PICTURE, global_cache_seg);
    if (frame != nullptr) {
      const s_animation_header h = Picture_Header(frame);
      box.width = h.ddx;
      box.height = h.ddy;
    }
  }
  if (box.x < 0) box.x = BOX_START_XY;
  if (box.y < 0) box.y = BOX_START_XY;
}
