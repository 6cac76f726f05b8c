// Where a new or loaded game starts the view it keeps.
#include "game/model/map/saved_view.h"

#include "game/model/gamedata.h"
#include "game/model/moveable_box.h"

namespace {

// The background star field of a new or loaded game.
constexpr std::uint8_t START_STAR_BACKGROUND = 2;

}  // namespace

void Set_Saved_View_Defaults() {
  Set_Default_Box_Flags();
  cur_map_scale = max_map_scale;
  star_bg_index = START_STAR_BACKGROUND;
  for (int i = 0; i < NUM_MOVEABLE_BOXES; ++i) moveable_box[i].shown = box_off_flag[i];
  Clear_Twinkling_Star_Data();
}

void Clear_Twinkling_Star_Data() {
  if (star == nullptr) return;
  for (int s = 0; s < MAX_STARS; ++s) {
    star[s].twinkle = -1;
    star[s].twinkle_end = -1;
  }
}
