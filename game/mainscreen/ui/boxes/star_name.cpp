// Renaming a star in the input box: the name may grow as wide as the gap
// between its neighbours' names on the map.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "game/mainscreen/map/map_data.h"
#include "game/mainscreen/services.h"
#include "game/mainscreen/ui/boxes/input_box.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/texts.h"

namespace {

// Finds how wide a star's new name may be by placing every star's name on the map at the largest
// scale and measuring the free gap to the nearest names in the same text row on either side. That
// width, capped by a seven-W sample and the input box's limit, sizes the rename popup. The popup
// edits a copy and writes it back into the star record. Can_Change_Star_Name gates renaming on the
// star having no colonised planet. The name measurements rely on the rename font being set first,
// which both entry points do.
constexpr int RENAME_FONT = 3;
constexpr int MAP_LEFT_X = 21;
constexpr int MAP_RIGHT_X = 527;
constexpr int NAME_MIN_X = 22;
constexpr const char* WIDEST_NAME = "WWWWWWW";
constexpr int NAME_SPARE = 5;

// Where a star's name stands on the map at its largest scale (zoom step 0),
// in the renaming font: centred under the star, kept inside the map.
struct Name_Place {
  int x, y, width;
};

Name_Place Star_Name_Place(int star_index) {
  const s_star& s = star[star_index];
  const int scale = std::max<int>(max_map_scale, 1);
  // Map units are scaled by 10 / max_map_scale and shifted by the map's left margin. For example,
  // x 500 at scale 20 gives 250 + 22 = 272; the scale is held at 1 or more so the division is
  // defined.
  const int cx = s.x * 10 / scale + 21 + 1;
  const int cy = s.y * 10 / scale + 21;
  const int width = Get_String_Width(s.name);
  // The inner max keeps the clamp's upper bound at or above its lower bound even for a name wider
  // than the whole map.
  const int x = std::clamp(cx - width / 2, NAME_MIN_X, std::max(NAME_MIN_X, MAP_RIGHT_X - width));
  // The star picture size index is capped at 5, so larger size values reuse the last entry.
  const int picture = star_fields_dim[std::min<int>(s.size, 5)];
  return {x, cy + picture / 2 - s.size, width};
}

bool Do_Change_Star_Name(int x, int y, int star_index, int remapped, int title_message) {
  if (star_index < 0 || star_index >= NUM_STARS || star_index >= MAX_STARS) return false;
  s_star& s = star[star_index];
  char old_name[STAR_NAME_LEN];
  std::memcpy(old_name, s.name, sizeof old_name);
  // The record's name is not assumed to be terminated, so the copy is cut at its last byte.
  old_name[STAR_NAME_LEN - 1] = 0;
  Set_Font_Style(RENAME_FONT, Font_Colors2(RENAME_FONT, 12, 24));
  const int name_width = Get_String_Width(old_name);
  // The box is never narrower than the current name, even when the neighbours leave less room.
  int width = std::max(Max_Pixel_Width_Star_Name_Can_Be(star_index), name_width);
  width = std::min({width, Get_String_Width(WIDEST_NAME), INPUT_BOX_WIDTH_MAX});
  char name[STAR_NAME_LEN];
  std::memcpy(name, old_name, sizeof name);
  const int accepted =
      Input_Box_Popup(name, sizeof name, STAR_NAME_LEN, width, Q_Message(title_message), x, y, remapped);
  // An emptied box restores the old name. The box's text is stored whether or not the popup
  // reports acceptance.
  if (name[0] == 0) std::memcpy(name, old_name, sizeof name);
  std::memcpy(s.name, name, sizeof s.name);
  return accepted != 0;
}

}  // namespace

int Max_Pixel_Width_Star_Name_Can_Be(int star_index) {
  if (star_index < 0 || star_index >= NUM_STARS || star_index >= MAX_STARS) return 0;
  // Star_Name_Place measures with Get_String_Width, so the font must be set before any placement.
  Set_Font_Style(RENAME_FONT, Font_Colors2(RENAME_FONT, 12, 24));
  const Name_Place me = Star_Name_Place(star_index);
  const int row = Get_Font_Height() + 2;
  int left = -1, right = -1;
  Name_Place left_place{}, right_place{};
  for (int i = 0; i < NUM_STARS && i < MAX_STARS; ++i) {
    if (i == star_index) continue;
    const Name_Place p = Star_Name_Place(i);
    // Only names within one text row (font height + 2) above or below count as neighbours.
    if (std::abs(p.y - me.y) > row) continue;
    // A name at the same x as this one falls to the right side.
    if (p.x < me.x) {
      if (left < 0 || p.x > left_place.x) {
        left = i;
        left_place = p;
      }
    } else if (right < 0 || p.x < right_place.x) {
      right = i;
      right_place = p;
    }
  }
  const int left_gap = left >= 0 ? me.x - left_place.x : me.x - MAP_LEFT_X;
  // The right gap is at least the name's own width, so free_right is never negative.
  const int right_gap = std::max(right >= 0 ? right_place.x - me.x : MAP_RIGHT_X - me.x, me.width);
  const int free_left = left_gap - (left >= 0 ? left_place.width : 0);
  const int free_right = right_gap - me.width;
  // The name may grow by twice the smaller free side, keeping it centred. Example: x 100, width
  // 30, left neighbour at 40 with width 20, right neighbour at 180: free_left 40, free_right 50,
  // result 30 + 80 = 110.
  const int result = me.width + 2 * std::min(free_left, free_right);
  // A crowded name (negative free_left) still gets its width plus 5.
  return result < me.width ? me.width + NAME_SPARE : result;
}

bool Can_Change_Star_Name(int star_index) {
  if (star_index < 0 || star_index >= MAX_STARS) return false;
  for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
    const std::int16_t p = star[star_index].planet[orbit];
    // A colony of any owner on any of its planets blocks renaming.
    if (p >= 0 && p < planet_count && planet[p].colony != -1) return false;
  }
  return true;
}

bool Change_Star_Name_Popup(int star_index, int x, int y, int remapped) {
  return Do_Change_Star_Name(x, y, star_index, remapped, QS_RENAME_STAR);
}

bool Change_Home_Star_Name_Popup(int x, int y, int star_index) {
  // The home star title uses remap value 0.
  return Do_Change_Star_Name(x, y, star_index, 0, QS_NAME_HOME_STAR);
}

std::int16_t Star_Name_Popup_Screen_Center_X() {
  return 177;
}
std::int16_t Star_Name_Popup_Screen_Center_Y() {
  return 125;
}
std::int16_t Star_Name_Popup_Map_Center_X() {
  return 131;
}
std::int16_t Star_Name_Popup_Map_Center_Y() {
  return 146;
}
