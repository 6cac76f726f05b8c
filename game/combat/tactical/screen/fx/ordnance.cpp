// Ordnance the battle screen shows on its way: anti-missile rockets flying
// at a group and the sparks of the units they destroy, bombs falling from a
// ship onto the planet (carried most of the way by a transporter beam when
// the ship has one) with their explosion and numbers, and the tractor beams
// pulled along by a ship that moves or turns. Each plays whole frames of the
// battle and leaves the game's random sequence as it found it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_line.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/fx/missiles.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/ships/special_ids.h"
#include "game/model/techdata.h"

namespace {

// Animates ordnance flights and their results as whole battle frames, each framed by
// Begin_Effect_Frame and Present_Effect_Frame. Rockets and bombs move in a straight line, drawn at
// f/frames of the way for f from 1 to frames. The frame count is the distance divided by a step
// size and rounded up, with larger steps in fast or network play. Explosions go through
// Explode_Until_Numbers_Fade, which keeps showing frames after the last picture until the damage
// numbers queued before it are done. Every public function keeps its own Kept_Random_State for its
// whole run.
constexpr int kRocketHitSound = 28;
constexpr int kBombSound = 24;
constexpr int kTransporterSound = 20;
constexpr std::uint8_t kRocketColor = 25, kRocketCornerColor = 16;
// The rocket-hit and bomb-explosion pictures are drawn this far up and left of the hit point;
// kBombHalf centres a falling bomb on its path.
constexpr int kRocketHitOffset = 12;
constexpr int kBombHalf = 17;
constexpr int kBombExplosion = 7;
constexpr int kBombExplosionOffset = 12;
// The transporter carries the bombs until they are this far past half the
// planet picture's diagonal from its centre.
constexpr int kTransporterReachPixels = 60;
// Neither a flight nor an explosion outlasts this many frames on screen.
constexpr int kMaxFrames = 1000;

// Fast or network play takes larger steps, so fewer frames.
bool Fast_Steps() {
  return speedx2_flag != 0 || net_flag != 0;
}

void Draw_Frame_At(std::uint8_t* picture, int frame, int x, int y) {
  if (picture == nullptr) return;
  // The frame wraps at the picture's frame count, so any index is valid.
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Effect_Frames(picture)));
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
}

// The rocket: a 3 x 3 block with its corners darker, centred on (x, y).
void Draw_Anti_Missile_Rocket_Picture(int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const bool corner = dx != 0 && dy != 0;
      Dot(static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy),
          corner ? kRocketCornerColor : kRocketColor);
    }
  }
}

// Frames of the battle, each with the explosion's next picture at (x, y),
// until its pictures are played out and the damage numbers have faded.
void Explode_Until_Numbers_Fade(int entry, int x, int y) {
  std::uint8_t* picture = Effect_Picture(entry);
  const int frames = Effect_Frames(picture);
  // Capped by kMaxFrames, so a message queue that never empties cannot hold the screen forever.
  for (int f = 0; f < kMaxFrames; ++f) {
    Begin_Effect_Frame();
    // After the pictures run out, frames keep coming without them while the numbers fade.
    if (f < frames) Draw_Frame_At(Effect_Picture(entry), f, x, y);
    Present_Effect_Frame();
    // The earliest exit is after the last picture: with 6 pictures, at f 5.
    if (f + 1 >= frames && Done_Drawing_Damage_Message_Queue()) break;
  }
}

}  // namespace

int Rocket_Flight_Frames(int distance) {
  const int step = Fast_Steps() ? ROCKET_FAST_STEP : ROCKET_STEP;
  // Rounds up: distance 50 at step 8 gives 7 frames; a distance of 0 or below still gives 1.
  return std::max(1, (std::max(0, distance) + step - 1) / step);
}

void Draw_Anti_Missile_Rockets(int attacker, int group) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(attacker) || group < 0 || group >= MAX_MISSILES ||
      missile[group].weapon <= 0) {
    return;
  }
  const Kept_Random_State kept;
  int sx = 0, sy = 0;
  Get_Ship_Center_Draw_XY(attacker, &sx, &sy);
  const int tx = missile[group].px - COMBAT_SQUARE_PIXELS * cur_combat_x;
  const int ty = missile[group].py - COMBAT_SQUARE_PIXELS * cur_combat_y;
  const int distance =
      static_cast<int>(std::lround(std::hypot(static_cast<double>(tx - sx), ty - sy)));
  const int frames = Rocket_Flight_Frames(distance);
  for (int f = 1; f <= frames; ++f) {
    Begin_Effect_Frame();
    // Starting at f = 1 puts the first position already off the ship and the last on the target: 4
    // frames over 100 pixels give 25, 50, 75, 100.
    Draw_Anti_Missile_Rocket_Picture(sx + (tx - sx) * f / frames, sy + (ty - sy) * f / frames);
    Present_Effect_Frame();
  }
}

void Show_Rocket_Hits(int px, int py, int destroyed) {
  if (!Battle_Is_Drawn() || destroyed <= 0) return;
  const Kept_Random_State kept;
  const int x = px - COMBAT_SQUARE_PIXELS * cur_combat_x;
  const int y = py - COMBAT_SQUARE_PIXELS * cur_combat_y;
  Qov_Play_Sound(kRocketHitSound);
  // Queued before the explosion, so the explosion loop waits until these numbers fade.
  Add_Damage_Indicator_For_Missile(x, y, 1, destroyed);
  Explode_Until_Numbers_Fade(SFX_ROCKET_HITS, x - kRocketHitOffset, y - kRocketHitOffset);
}

void Transporter_Drop_Point(int sx, int sy, int tx, int ty, int reach, int* x, int* y) {
  // Stepped a pixel at a time along the line, as far as the reach allows.
  const int dx = tx - sx, dy = ty - sy;
  // Steps one pixel along the longer axis and returns the first point within reach of the target:
  // from 0 to 200 with reach 80, that is 120. It ends on the target if reach is never met, and
  // stays on the start when both points are the same.
  const int n = std::max(std::abs(dx), std::abs(dy));
  *x = sx;
  *y = sy;
  for (int i = 0; i <= n; ++i) {
    const int px = n == 0 ? sx : sx + dx * i / n;
    const int py = n == 0 ? sy : sy + dy * i / n;
    *x = px;
    *y = py;
    const double d = std::hypot(static_cast<double>(tx - px), ty - py);
    if (d <= reach) return;
  }
}

void Draw_Transporter_Bomb_Beam(int slot, int x, int y) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(slot)) return;
  const Kept_Random_State kept;
  Qov_Play_Sound(kTransporterSound);
  for (int f = 0; f < TRANSPORTER_FRAMES; f += Effect_Frame_Step()) {
    Begin_Effect_Frame();
    int cx = 0, cy = 0;
    Get_Ship_Center_Draw_XY(slot, &cx, &cy);
    std::uint8_t* picture = Effect_Picture(SFX_TRANSPORTER_BEAM);
    if (picture != nullptr && combat_bitmap != nullptr) {
      s_animation_header h{};
      std::memcpy(&h, picture, sizeof h);
      // A beam picture larger than the work bitmap is skipped, but the frames still run.
      if (h.ddx <= COMBAT_WORK_BITMAP_SIZE && h.ddy <= COMBAT_WORK_BITMAP_SIZE) {
        Set_Animation_Frame(picture, static_cast<std::int16_t>(f % Effect_Frames(picture)));
        Draw_Picture_To_Bitmap(combat_bitmap, picture);
        Set_Picture_Glassed(combat_bitmap);
        // The glassed beam picture is stamped along the line from the ship's centre to the drop
        // point.
        Draw_Bitmap_Line(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy),
                         static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), combat_bitmap);
      }
    }
    Present_Effect_Frame();
  }
}

int Bomb_Flight_Frames(int distance) {
  const int step = Fast_Steps() ? BOMB_FAST_STEP : BOMB_STEP;
  return std::max(1, (std::max(0, distance) + step - 1) / step);
}

void Draw_Bombs(int attacker, int target, int weapon, int damage) {
  // Only bombs aimed at the planet slot while the planet is still in battle, with a weapon index
  // inside the weapon table, are shown.
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(attacker) || target != PLANET_SLOT || weapon <= 0 ||
      weapon >= NUM_WEAPONS || combat_data[PLANET_SLOT].status != COMBATANT_IN_BATTLE) {
    return;
  }
  const Kept_Random_State kept;
  // Brings the attacker into view first, so the bombs start on screen.
  if (!Ship_Completely_On_Screen(attacker)) {
    int ox = 0, oy = 0;
    Center_View_Origin(combat_data[attacker].grid_x, combat_data[attacker].grid_y, &ox, &oy);
    Move_View_Window(ox, oy);
  }
  int sx = 0, sy = 0, tx = 0, ty = 0;
  Get_Ship_Center_Draw_XY(attacker, &sx, &sy);
  Get_Ship_Center_Draw_XY(PLANET_SLOT, &tx, &ty);
  if (Does_Combat_Ship_Have_Special(attacker, SHIP_SPECIAL_TRANSPORTER)) {
    int reach = kTransporterReachPixels;
    if (std::uint8_t* p = Combat_Planet_Picture(false)) {
      const s_animation_header h = Picture_Header(p);
      // The reach is 60 plus half the planet picture's diagonal: an 80 by 60 picture gives 60 + 50
      // = 110.
      reach += static_cast<int>(std::hypot(static_cast<double>(h.ddx), h.ddy) / 2);
    }
    int bx = sx, by = sy;
    Transporter_Drop_Point(sx, sy, tx, ty, reach, &bx, &by);
    Draw_Transporter_Bomb_Beam(attacker, bx, by);
    sx = bx;
    // With a transporter, the bombs fly only the remaining stretch from the drop point.
    sy = by;
  }
  const bool biological = (Weapon_Flags(weapon) & WFLAG_BIOLOGICAL) != 0;
  const int facing = Get_Facing(sx, sy, tx, ty);
  // The picture is chosen by the facing from bomb to planet, from the biological run or the
  // ordinary one.
  const int entry = (biological ? BIO_BOMB_PICTURES : BOMB_PICTURES) + facing;
  const int distance =
      static_cast<int>(std::lround(std::hypot(static_cast<double>(tx - sx), ty - sy)));
  const int frames = Bomb_Flight_Frames(distance);
  for (int f = 1; f <= frames; ++f) {
    Begin_Effect_Frame();
    const int x = sx + (tx - sx) * f / frames, y = sy + (ty - sy) * f / frames;
    Draw_Frame_At(Buffer_Reload(MISSILE_ARCHIVE, entry, global_cache_seg), 0, x - kBombHalf,
                  y - kBombHalf);
    Present_Effect_Frame();
  }
  if (biological) {
    // The damage numbers take the biological style or the missile style to match the bomb.
    Add_Damage_Indicator_For_Biological(tx, ty, 1, damage);
  } else {
    Add_Damage_Indicator_For_Missile(tx, ty, 1, damage);
  }
  Qov_Play_Sound(kBombSound);
  Explode_Until_Numbers_Fade(kBombExplosion, tx - kBombExplosionOffset, ty - kBombExplosionOffset);
}

void Draw_Moving_Tractor(int slot, int px, int py) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(slot)) return;
  const int offset = Ship_Center_Offsets(slot);
  const int mx = px - COMBAT_SQUARE_PIXELS * cur_combat_x + offset;
  const int my = py - COMBAT_SQUARE_PIXELS * cur_combat_y + offset;
  // Every beam that touches the moving ship is redrawn, whether it holds the ship or is held by
  // it.
  Clip_To_Battlefield();
  for (int s = 1; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    const int t = c.tractor_target;
    if (c.status != COMBATANT_IN_BATTLE || t == NO_SLOT || !Is_Combatant_Slot(t) ||
        combat_data[t].status != COMBATANT_IN_BATTLE || (s != slot && t != slot)) {
      continue;
    }
    int hx = 0, hy = 0, tx = 0, ty = 0;
    Get_Ship_Center_Draw_XY(s, &hx, &hy);
    Get_Ship_Center_Draw_XY(t, &tx, &ty);
    if (s == slot) {
      // The moving ship's end follows its in-between pixel position; the other end stays at its
      // own centre.
      hx = mx;
      hy = my;
    } else {
      tx = mx;
      ty = my;
    }
    // combat_ship_frame / 2 advances the beam's pattern every second frame.
    Draw_Tractor_Beam_Points(hx, hy, tx, ty, combat_ship_frame / 2);
  }
  Reset_Window();
  Clip_Off();
}
