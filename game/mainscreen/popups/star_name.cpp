// Renaming a star in the input box: the name may grow as wide as the gap
// between its neighbours' names on the map.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/fonts/fonts.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/input_box.h"
#include "game/ui/text.h"

namespace {

// The same font measures the names and the input box, so the widths computed here match what the
// box shows.
constexpr int RENAME_FONT = 3;
// The map's left and right x limits. A side with no neighbouring name measures its gap to these.
constexpr int MAP_LEFT_X = 21;
constexpr int MAP_RIGHT_X = 527;
// The field is never wider than seven W's in the renaming font.
constexpr const char* WIDEST_NAME = "WWWWWWW";
// Extra pixels added when a name has no measured room of its own.
constexpr int NAME_SPARE = 5;

void Set_Rename_Font() {
  Set_Font_Style(RENAME_FONT, Font_Colors2(RENAME_FONT, 12, 24));
}

// Where a star's name stands on the map at its largest scale; width 0 when
// the local human sees no name there.
struct Name_Place {
  // width is 0 when the name is not shown; x is the left edge the gap arithmetic measures from; y
  // is the row.
  std::int16_t width, x, y;
};

Name_Place Star_Name_Place(int star_index) {
  Name_Place p{};
  Get_Star_Name_Info(star_index, &p.width, &p.x, &p.y);
  return p;
}

bool Do_Change_Star_Name(int x, int y, int star_index, int remapped, int title_message) {
  // The index must be below both NUM_STARS and MAX_STARS.
  if (star_index < 0 || star_index >= NUM_STARS || star_index >= MAX_STARS) return false;
  s_star& s = star[star_index];
  char old_name[STAR_NAME_LEN];
  std::memcpy(old_name, s.name, sizeof old_name);
  // The copy is forced to end with a terminator, even if the stored name fills its array.
  old_name[STAR_NAME_LEN - 1] = 0;
  Set_Rename_Font();
  const int name_width = Get_String_Width(old_name);
  // The field is at least as wide as the current name, so that name always fits. It is then capped
  // at seven W's and at the input box's largest width.
  int width = std::max(Max_Pixel_Width_Star_Name_Can_Be(star_index), name_width);
  width = std::min({width, Get_String_Width(WIDEST_NAME), INPUT_BOX_WIDTH_MAX});
  char name[STAR_NAME_LEN];
  std::memcpy(name, old_name, sizeof name);
  const int accepted = Input_Box_Popup(name, sizeof name, STAR_NAME_LEN, width,
                                       Q_Message(title_message), x, y, remapped);
  // An empty entry keeps the old name. Any other buffer content is written to the star whether or
  // not the box was accepted.
  if (name[0] == 0) std::memcpy(name, old_name, sizeof name);
  std::memcpy(s.name, name, sizeof s.name);
  return accepted != 0;
}

}  // namespace

// Finds the nearest shown name on each side whose y is within one text row, then allows growth on
// both sides by the smaller free room. For example, a name at x 200 and 40 wide, a left neighbour
// at x 120 and 50 wide, and a right neighbour at x 260 give free room of 30 on the left and 20 on
// the right, so the result is 40 + 2 * 20 = 80. A star whose name is not shown gets its text width
// plus 5.
int Max_Pixel_Width_Star_Name_Can_Be(int star_index) {
  if (star_index < 0 || star_index >= NUM_STARS || star_index >= MAX_STARS) return 0;
  // The names as the map prints them; the rows and the result in the
  // renaming font.
  Name_Place places[MAX_STARS];
  for (int i = 0; i < NUM_STARS && i < MAX_STARS; ++i) places[i] = Star_Name_Place(i);
  Set_Rename_Font();
  const Name_Place me = places[star_index];
  if (me.width <= 0) {
    char name[STAR_NAME_LEN + 1] = {};
    std::memcpy(name, star[star_index].name, STAR_NAME_LEN);
    return Get_String_Width(name) + NAME_SPARE;
  }
  // Names whose y differs by more than the font height plus 2 are on other rows and are ignored.
  const int row = Get_Font_Height() + 2;
  int left = -1, right = -1;
  for (int i = 0; i < NUM_STARS && i < MAX_STARS; ++i) {
    const Name_Place& p = places[i];
    if (i == star_index || p.width <= 0 || std::abs(p.y - me.y) > row) continue;
    if (p.x < me.x) {
      if (left < 0 || p.x > places[left].x) left = i;
    } else if (right < 0 || p.x < places[right].x) {
      right = i;
    }
  }
  const int left_gap = left >= 0 ? me.x - places[left].x : me.x - MAP_LEFT_X;
  // The right gap is never less than the name's own width, so free_right is at least 0.
  const int right_gap =
      std::max(right >= 0 ? places[right].x - me.x : MAP_RIGHT_X - me.x, int{me.width});
  const int free_left = left_gap - (left >= 0 ? places[left].width : 0);
  const int free_right = right_gap - me.width;
  const int result = me.width + 2 * std::min(free_left, free_right);
  // When the left neighbour already overlaps and the result falls below the current width, the
  // name's width plus 5 is returned.
  return result < me.width ? me.width + NAME_SPARE : result;
}

// Renaming is refused when any orbit holds a valid planet with a colony, whoever owns it. Stars
// out of range also return false.
bool Can_Change_Star_Name(int star_index) {
  if (star_index < 0 || star_index >= MAX_STARS) return false;
  for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) {
    const std::int16_t p = star[star_index].planet[orbit];
    if (p >= 0 && p < planet_count && planet[p].colony != -1) return false;
  }
  return true;
}

bool Change_Star_Name_Popup(int star_index, int x, int y, int remapped) {
  return Do_Change_Star_Name(x, y, star_index, remapped, QS_RENAME_STAR);
}

bool Change_Home_Star_Name_Popup(int x, int y, int star_index) {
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
