// What a salvo or a fighter group does when it arrives, shown: the damage
// numbers over the target, its shield lit where it held, fighters' beams.
#include <algorithm>

#include "engine/special/angle.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/fx/missiles.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"

namespace {

constexpr int kMaxFighterFrames = 24;
constexpr int kMaxFightersShown = 9;

// The same view move as Centre_On, but the slot is bounds-checked directly against
// combat_total_ship_count.
void Bring_Slot_Into_View(int slot) {
  if (slot < 0 || slot >= combat_total_ship_count || Ship_Completely_On_Screen(slot)) return;
  int ox = 0, oy = 0;
  Center_View_Origin(combat_data[slot].grid_x, combat_data[slot].grid_y, &ox, &oy);
  Move_View_Window(ox, oy);
}

void View_Position(int slot, int* x, int* y) {
  *x = (combat_data[slot].grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS;
  *y = (combat_data[slot].grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS;
}

// The direction (0..15) of the point seen from the combatant's centre.
int Direction_Of_Point(int slot, int px, int py) {
  int cx = 0, cy = 0;
  Combatant_Center(slot, &cx, &cy);
  // Screen y grows downward, so dy is flipped before Get_Angle. Dividing by 22 gives the
  // direction, and % 16 folds any quotient of 16 back to 0. For example, an angle of 44 gives
  // direction 2.
  return (Get_Angle(px - cx, cy - py) / 22) % 16;
}

}  // namespace

void Show_Missile_Hit(int m, int t, int hull, int shields) {
  if (!Battle_Is_Drawn() || t < 0 || t >= combat_total_ship_count) return;
  if (hull <= 0 && shields <= 0) return;
  Bring_Slot_Into_View(t);
  int x = 0, y = 0;
  View_Position(t, &x, &y);
  const int direction = Direction_Of_Point(t, missile[m].px, missile[m].py);
  // Directions 12..15 and 0..3 pick side 0, and directions 4..11 pick side 1. For example,
  // direction 3 gives (3+4)%16 = 7, which is under 8, so side 0.
  Add_Damage_Indicator_For_Ship(x, y, t, (direction + 4) % 16 < 8 ? 0 : 1, hull, shields);
  // The bubble hit plays the queued numbers itself. Without shield damage, only the numbers play
  // out.
  if (shields > 0) {
    int cx = 0, cy = 0;
    Get_Ship_Center_Draw_XY(t, &cx, &cy);
    Draw_Shield_Hit_Once_Through(t, direction, cx, cy);
  } else {
    Draw_Damage_Message_Queue_Until_Done();
  }
}

void Fighter_Combat_SFX(int m, int x, int y, int hull, int shields) {
  if (!Battle_Is_Drawn() || m < 0 || m >= MAX_MISSILES || missile[m].weapon <= 0) return;
  const s_missile& g = missile[m];
  const bool at_group = g.target_kind == 1;
  if (!at_group) Bring_Slot_Into_View(g.target_id);
  const int ox = COMBAT_SQUARE_PIXELS * cur_combat_x, oy = COMBAT_SQUARE_PIXELS * cur_combat_y;
  // One fighter is drawn for every four in the group, between 1 and 9: 30 fighters show 7, 2 show
  // 1, and 50 show 9.
  const int n = std::clamp(g.count / 4, 1, kMaxFightersShown);
  int xs[kMaxFightersShown] = {}, ys[kMaxFightersShown] = {};
  Get_Multiple_Missile_Coords(m, n, xs, ys);
  std::int16_t points[2 * kMaxFightersShown] = {};
  for (int i = 0; i < n; ++i) {
    // Fighter positions are in battlefield pixels; subtracting the view origin turns them into the
    // view pixels that Draw_Fighter_Beam expects.
    points[2 * i] = static_cast<std::int16_t>(g.px - ox + xs[i]);
    points[2 * i + 1] = static_cast<std::int16_t>(g.py - oy + ys[i]);
  }
  const int row = fighter_beam_type[std::clamp<int>(g.owner, 0, 14)];
  max_frames = 0;
  // At most 24 frames, ending early once Draw_Fighter_Beam reports that its beams are done. These
  // frames skip the battlefield clipping that Begin_Effect_Frame applies.
  for (int frame = 0; frame < kMaxFighterFrames; ++frame) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    const int more = Draw_Fighter_Beam(points, n, x - ox, y - oy, row, frame);
    Draw_Damage_Message_Queue();
    Release_Time(1);
    Toggle_Pages();
    if (more == 0) break;
  }
  if (hull <= 0 && shields <= 0) return;
  // A missile-group target gets a single hull-only indicator at the target point; a ship target
  // gets its indicator at its own top-left.
  if (at_group) {
    Add_Damage_Indicator_For_Missile(x - ox, y - oy, 1, hull);
    Draw_Damage_Message_Queue_Until_Done();
    return;
  }
  int tx = 0, ty = 0;
  View_Position(g.target_id, &tx, &ty);
  Add_Damage_Indicator_For_Ship(tx, ty, g.target_id, 1, hull, shields);
  Draw_Damage_Message_Queue_Until_Done();
}
