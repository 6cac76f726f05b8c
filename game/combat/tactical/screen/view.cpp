// The view window over the battle grid: which squares and combatants it
// shows, where a combatant's picture and centre fall on the screen, and
// centring and scrolling it with the three star layers.
#include <algorithm>

#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"

// Scroll offsets of the three star layers; Move_Layers keeps each one wrapped into the layer's
// width or height.
std::int16_t combat_far_x = 0, combat_far_y = 0, combat_mid_x = 0, combat_mid_y = 0,
             combat_near_x = 0, combat_near_y = 0;

namespace {

const Initial_Values initial_view{combat_far_x, combat_far_y,  combat_mid_x,
                                  combat_mid_y, combat_near_x, combat_near_y};

// Pixels a layer moves per square of a jump, and per frame of a scroll.
constexpr int kNearJump = 160, kMiddleJump = 80, kFarJump = 20;
// A scroll frame moves each layer by its rate once, however many squares the window moved that
// frame.
constexpr int kNearScroll = 80, kMiddleScroll = 40, kFarScroll = 10;
// The pointer must lie within this many pixels of a screen edge to scroll; with kScreenRight 639,
// x below 5 scrolls left and x above 634 scrolls right.
constexpr int kEdge = 5;
constexpr int kScreenRight = 639, kScreenBottom = 479;
// The planet's far corner by planet size 0..4 (the attackers' home and an
// absent colony count as size 2).
constexpr int kPlanetCorner[5] = {2, 3, 5, 6, 7};
constexpr int kDefaultPlanetSize = 2;
// A scroll gives up after this many frames (the pointer never leaving the
// edge cannot hold the battle for ever).
constexpr int kMaxScrollFrames = 200;

// The colony's planet size, clamped to 0..4; 2 when the colony or its planet index is out of
// range, or when the planet slot belongs to the attackers' home.
int Shown_Planet_Size() {
  if (cmbt_colony_id >= 0 && cmbt_colony_id < MAX_COLONIES && colony[cmbt_colony_id].planet >= 0 &&
      colony[cmbt_colony_id].planet < MAX_PLANETS &&
      combat_data[PLANET_SLOT].owner != OWNER_ZIRODOZ) {
    return std::clamp<int>(planet[colony[cmbt_colony_id].planet].size, 0, 4);
  }
  return kDefaultPlanetSize;
}

// The offset of the combatant's far corner square from its top-left one,
// -1 when it has a single corner.
int Corner(int slot) {
  // Size classes 1 and 2 give offset 1, 3 to 5 give 2, and every other class has one corner; the
  // planet looks its offset up by shown size.
  if (slot == PLANET_SLOT) return kPlanetCorner[Shown_Planet_Size()];
  const int size = combat_data[slot].size_class;
  if (size == 1 || size == 2) return 1;
  if (size >= 3 && size <= 5) return 2;
  return -1;
}

int Wrap(int v, int range) {
  // Adding range after the first % turns C++'s negative remainder positive: Wrap(-30, 640) gives
  // 610. Range must be positive.
  return ((v % range) + range) % range;
}

// dx and dy are counts of squares or directions; each layer moves them times its own rate.
void Move_Layers(int dx, int dy, int near, int middle, int far) {
  combat_near_x = static_cast<std::int16_t>(Wrap(combat_near_x + dx * near, STAR_LAYER_WIDTH));
  combat_near_y = static_cast<std::int16_t>(Wrap(combat_near_y + dy * near, STAR_LAYER_HEIGHT));
  combat_mid_x = static_cast<std::int16_t>(Wrap(combat_mid_x + dx * middle, STAR_LAYER_WIDTH));
  combat_mid_y = static_cast<std::int16_t>(Wrap(combat_mid_y + dy * middle, STAR_LAYER_HEIGHT));
  combat_far_x = static_cast<std::int16_t>(Wrap(combat_far_x + dx * far, STAR_LAYER_WIDTH));
  combat_far_y = static_cast<std::int16_t>(Wrap(combat_far_y + dy * far, STAR_LAYER_HEIGHT));
}

int Edge_Direction(int v, int last) {
  if (v < kEdge) return -1;
  if (v > last - kEdge) return 1;
  return 0;
}

}  // namespace

bool On_Combat_Screen(int gx, int gy) {
  // The window is half-open: VIEW_COLUMNS columns from cur_combat_x and VIEW_ROWS rows from
  // cur_combat_y.
  return gx >= cur_combat_x && gx < cur_combat_x + VIEW_COLUMNS && gy >= cur_combat_y &&
         gy < cur_combat_y + VIEW_ROWS;
}

bool Missile_On_Combat_Screen(int m) {
  // Missile pixel positions become grid squares by integer division.
  return On_Combat_Screen(missile[m].px / COMBAT_SQUARE_PIXELS,
                          missile[m].py / COMBAT_SQUARE_PIXELS);
}

bool Ship_On_Screen(int slot) {
  const s_combat_ship& c = combat_data[slot];
  if (On_Combat_Screen(c.grid_x, c.grid_y)) return true;
  // Only the top-left and the far diagonal corner are tested, so a large combatant counts as shown
  // when either corner is in the window.
  const int k = Corner(slot);
  return k > 0 && On_Combat_Screen(c.grid_x + k, c.grid_y + k);
}

bool Ship_Completely_On_Screen(int slot) {
  const s_combat_ship& c = combat_data[slot];
  if (!On_Combat_Screen(c.grid_x, c.grid_y)) return false;
  const int k = Corner(slot);
  // A single-corner combatant needs only its top-left square in view.
  return k <= 0 || On_Combat_Screen(c.grid_x + k, c.grid_y + k);
}

void Get_Draw_Ship_Offsets(int slot, int* dx, int* dy) {
  if (slot == PLANET_SLOT) {
    // The planet is nudged by (9, 7) only when there is no colony or the size shown is the default
    // one; other sizes draw at (0, 0).
    const bool centred = cmbt_colony_id < 0 || Shown_Planet_Size() == kDefaultPlanetSize;
    *dx = centred ? 9 : 0;
    *dy = centred ? 7 : 0;
    return;
  }
  const s_combat_ship& c = combat_data[slot];
  // Size 0 gives -16, sizes 1 and 2 give -6, 3 to 6 give 4, and larger classes 0.
  const int k = (c.size_class + 1) / 2;
  int x = 0, y = 0;
  if (k == 0) {
    x = y = -16;
  } else if (k == 1) {
    x = y = -6;
  } else if (k <= 3) {
    x = y = 4;
  }
  // Facings 0 to 4 form group 0 (C++ division truncates (-1)/4 to 0), 5 to 8 group 1, and so on.
  // Example: size class 3 at facing 9 gives 4, 4, then 2, 3 after group 2, then 0, 0.
  const int j = std::max(0, (c.facing - 1) / 4);
  if (j == 1) {
    x -= 2;
  } else if (j == 2) {
    x -= 2;
    y -= 1;
  } else if (j == 3) {
    y -= 1;
  }
  *dx = x - 2;
  *dy = y - 3;
}

void Get_Ship_Center_Draw_XY(int slot, int* x, int* y) {
  const s_combat_ship& c = combat_data[slot];
  // Squares from the view origin, scaled to pixels, plus the combatant's own centre offset on both
  // axes.
  const int d = Ship_Center_Offsets(slot);
  *x = (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS + d;
  *y = (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS + d;
}

void Center_View_Origin(int x, int y, int* ox, int* oy) {
  *ox = std::clamp(x - VIEW_COLUMNS / 2, 0, VIEW_MAX_X);
  *oy = std::clamp(y - VIEW_ROWS / 2, 0, VIEW_MAX_Y);
}

void Move_View_Window(int ox, int oy) {
  ox = std::clamp(ox, 0, VIEW_MAX_X);
  oy = std::clamp(oy, 0, VIEW_MAX_Y);
  // The layer move needs the old origin, so it runs before cur_combat_x and cur_combat_y are
  // replaced.
  Move_Layers(ox - cur_combat_x, oy - cur_combat_y, kNearJump, kMiddleJump, kFarJump);
  cur_combat_x = static_cast<std::int16_t>(ox);
  cur_combat_y = static_cast<std::int16_t>(oy);
}

void Snap_Center_Combat_Screen(int x, int y) {
  int ox = 0, oy = 0;
  Center_View_Origin(x, y, &ox, &oy);
  Move_View_Window(ox, oy);
  // The grid assignment and the full redraw follow the move, since the window now covers other
  // squares.
  Assign_Combat_Grids(cur_ship);
  Refresh_Combat_Screen_Full();
}

void Show_Peer_Window(int window_x, int window_y) {
  if (combat_screen_open == 0 || apply_damage_to_planet == 0) return;
  int ox = 0, oy = 0;
  // Adding half the window and then subtracting it in Center_View_Origin leaves the given
  // top-left, only clamped. Nothing is redrawn here.
  Center_View_Origin(window_x + VIEW_COLUMNS / 2, window_y + VIEW_ROWS / 2, &ox, &oy);
  Move_View_Window(ox, oy);
}

void Show_Acting_Combatant(bool first_of_phase) {
  if (combat_screen_open == 0 || apply_damage_to_planet == 0) return;
  if (cur_ship < 0 || cur_ship >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[cur_ship];
  // The view recentres while combat_init is set, or at a phase's first turn when the acting
  // combatant is not wholly in view; otherwise only a redraw follows.
  if (combat_init != 0 || (first_of_phase && !Ship_Completely_On_Screen(cur_ship))) {
    int ox = 0, oy = 0;
    Center_View_Origin(c.grid_x, c.grid_y, &ox, &oy);
    Move_View_Window(ox, oy);
  }
  last_ship_status = -1;
  Refresh_Combat_Screen_Full();
  Draw_Super_Fast_Screen();
}

int Scroll_Step(int frame) {
  // The scroll speeds up: one square for frames 1 and 2, two for frames 3 and 4, then three.
  if (frame <= 2) return 1;
  if (frame <= 4) return 2;
  return 3;
}

bool Scroll_View_Once(int sx, int sy, int frame) {
  const int step = Scroll_Step(frame);
  // Near the edge the clamp shortens the step; a window one square from VIEW_MAX_X with step 3
  // moves one square.
  const int ox = std::clamp(cur_combat_x + sx * step, 0, VIEW_MAX_X);
  const int oy = std::clamp(cur_combat_y + sy * step, 0, VIEW_MAX_Y);
  // False when neither axis can move, which ends the scroll loop.
  if (ox == cur_combat_x && oy == cur_combat_y) return false;
  // The layers slide against the direction of travel.
  Move_Layers(ox == cur_combat_x ? 0 : -sx, oy == cur_combat_y ? 0 : -sy, kNearScroll,
              kMiddleScroll, kFarScroll);
  cur_combat_x = static_cast<std::int16_t>(ox);
  cur_combat_y = static_cast<std::int16_t>(oy);
  return true;
}

void Scroll_Combat_Screen() {
  bool moved = false;
  for (int frame = 1; frame <= kMaxScrollFrames; ++frame) {
    // The pointer is read again every frame, so the scroll stops as soon as it leaves the edge.
    const int sx = Edge_Direction(Pointer_X(), kScreenRight);
    const int sy = Edge_Direction(Pointer_Y(), kScreenBottom);
    if ((sx == 0 && sy == 0) || !Scroll_View_Once(sx, sy, frame)) break;
    moved = true;
    Mark_Time();
    Scroll_Draw_Combat_Screen();
    Toggle_Pages();
    // Mark_Time and Release_Time(1) pace each scroll frame.
    Release_Time(1);
  }
  // The grid assignment and full refresh happen once, after the scroll, and only when the window
  // moved.
  if (!moved) return;
  Assign_Combat_Grids(cur_ship);
  last_ship_status = -1;
  Refresh_Combat_Screen_Full();
}
