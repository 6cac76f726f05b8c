// Icon groups: rows of equal icons that overlap when they do not fit, with
// a cursor over the icons from the pointer's to the last, moved between
// groups with a limit of 63 a group.
#include <algorithm>
#include <cstdio>

#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "game/empire/races/races.h"

// Copies the template's rectangle, clamps the count into 0..MAX_GROUP_ICONS and a negative icon
// width to 0, then lays the group out through Calculate_Icon_Group_Data. The template's height is
// replaced there by y2 - y1 + 1.
void Setup_Icon_Group_Data(s_icon_group* g, const s_icon_group_template& t, int count,
                           std::uint8_t* picture, int icon_width) {
  g->x1 = t.x1;
  g->y1 = t.y1;
  g->x2 = t.x2;
  g->y2 = t.y2;
  g->height = t.height;
  g->count = static_cast<std::uint16_t>(std::clamp(count, 0, MAX_GROUP_ICONS));
  g->picture = picture;
  g->icon_width = static_cast<std::uint16_t>(std::max(icon_width, 0));
  Calculate_Icon_Group_Data(g);
}

// The step is the spacing between icon left edges that fits count icons into the width w. It is
// never negative and never wider than one icon, so icons overlap but never leave gaps. Example: w
// = 187, icon 24, count 10 gives (187 - 24) / 9 = 18 and a total of 18 * 9 + 24 = 186. Count 5
// gives 163 / 4 = 40, which is clamped to 24, for a total of 120.
void Calculate_Icon_Group_Data(s_icon_group* g) {
  g->height = static_cast<std::int16_t>(g->y2 - g->y1 + 1);
  const int w = g->x2 - g->x1 + 1;
  const int icon = g->icon_width;
  if (g->count > 1) {
    const int step = std::clamp((w - icon) / (g->count - 1), 0, icon);
    g->step = static_cast<std::uint16_t>(step);
    g->total_width = static_cast<std::uint16_t>(std::min(step * (g->count - 1) + icon, w));
  } else {
    // With zero or one icon the step equals the icon width. For a single icon the cursor math then
    // always picks icon 0.
    g->step = g->total_width = static_cast<std::uint16_t>(icon);
  }
}

// Each icon is drawn at x1 + i * step, left to right, so a later icon covers the overlapped part
// of the one before it. Nothing is drawn without a picture.
void Draw_Icon_Group(const s_icon_group* g) {
  if (g->picture == nullptr) return;
  for (int i = 0; i < g->count; ++i) {
    Draw(static_cast<std::int16_t>(g->x1 + i * g->step), g->y1, g->picture);
  }
}

// Counts the icons from the one under x through the last. x is first clamped into the drawn span,
// so a point left of the group counts all of them and a point right of it counts only the last.
// Example: x1 = 121, step 18, x = 160, count 10 gives k = 39 / 18 = 2 and a result of 8.
int Icon_Group_Cursor_Count(const s_icon_group* g, int x) {
  if (g->count == 0) return 0;
  x = std::clamp(x, static_cast<int>(g->x1), g->x1 + std::max<int>(g->total_width, 1) - 1);
  // A group whose icons all stand on one place puts the cursor on the first.
  const int k = g->step == 0 ? 0 : std::min((x - g->x1) / g->step, g->count - 1);
  return g->count - k;
}

// An empty group gets a box one icon wide (at least 1 pixel) at its left edge and returns 0.
// Otherwise the box runs from the left edge of the first counted icon to the group's right end.
// The count is printed 3 pixels inside the box only when it is above one.
int Draw_Icon_Group_Cursor(const s_icon_group* g, int x, int color, bool print) {
  if (g->count == 0) {
    Box(g->x1, g->y1, static_cast<std::int16_t>(std::max<int>(g->icon_width, 1)), g->height, 1,
        static_cast<std::uint8_t>(color));
    return 0;
  }
  const int n = Icon_Group_Cursor_Count(g, x);
  const int k = g->count - n;
  const int left = g->x1 + k * g->step;
  const int right = g->x1 + g->total_width;
  Box(static_cast<std::int16_t>(left), g->y1, static_cast<std::int16_t>(std::max(right - left, 1)),
      g->height, 1, static_cast<std::uint8_t>(color));
  if (print && n > 1) {
    // 12 bytes hold any int printed with %d, sign and terminator included.
    char text[12];
    std::snprintf(text, sizeof text, "%d", n);
    Print(left + 3, g->y1 + 3, text);
  }
  return n;
}

// n is capped at from's count, and nothing happens for zero or less. The receiving group takes
// over the source's picture and icon width, then both groups are laid out again. The
// MAX_GROUP_ICONS limit is kept by Drop_Icon_Group_Icons, not here.
void Move_Icon_Group_Icons(s_icon_group* from, s_icon_group* to, int n) {
  n = std::min<int>(n, from->count);
  if (n <= 0) return;
  to->count = static_cast<std::uint16_t>(to->count + n);
  from->count = static_cast<std::uint16_t>(from->count - n);
  to->icon_width = from->icon_width;
  to->picture = from->picture;
  Calculate_Icon_Group_Data(from);
  Calculate_Icon_Group_Data(to);
}

// Moves only as many carried icons as target has room for below MAX_GROUP_ICONS, and returns how
// many stay carried (0 when all were dropped). Example with a limit of 63: a target of 60 and 5
// carried gives room 3, so 2 stay carried.
int Drop_Icon_Group_Icons(s_icon_group* carried, s_icon_group* target) {
  if (carried->count == 0) return 0;
  const int room = std::max(MAX_GROUP_ICONS - static_cast<int>(target->count), 0);
  Move_Icon_Group_Icons(carried, target, std::min<int>(room, carried->count));
  return carried->count;
}
