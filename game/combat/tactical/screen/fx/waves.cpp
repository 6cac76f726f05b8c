// The waves of the sphere devices and of exploding ships, shown: the wave
// spreading from its source, the ships it catches shaking as it passes, the
// ship that blew up shrinking and spinning away in it, then the damage
// numbers of every combatant it caught.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "engine/cache/cache.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"

namespace {

constexpr int kDeviceSound = 20;
constexpr int kDriveBlastSound = 47;
constexpr int kSelfDestructSound = 25;
constexpr int kRumbleSound = 8;
constexpr int kRareBlastSound = 33;

void Sphere_Sounds(int kind) {
  if (kind <= SPHERE_KIND_2) {
    Qov_Play_Sound(kDeviceSound);
    return;
  }
  Qov_Play_Sound(kind == SPHERE_KIND_DRIVE_BLAST ? kDriveBlastSound : kSelfDestructSound);
  Qov_Play_Sound(kRumbleSound);
  if (kind == SPHERE_KIND_DRIVE_BLAST) {
    // The display's own draw.
    if (Random_Kept(10) == 1) Qov_Play_Sound(kRareBlastSound);
  }
}

// How far the front of an exploding ship's wave has come at each of its
// frames: the drive blast's (kind 3) and the self-destruct device's (kind
// 4), at an even pace out to their reach.
struct s_blast_fronts {
  std::uint8_t radius[2][SPHERE_BLAST_FRAMES];
};
constexpr s_blast_fronts Make_Blast_Fronts() {
  s_blast_fronts t{};
  for (int k = 0; k < 2; ++k) {
    const int reach = SPHERE_WAVE_RADIUS[SPHERE_KIND_DRIVE_BLAST + k];
    for (int f = 0; f < SPHERE_BLAST_FRAMES; ++f) {
      t.radius[k][f] = static_cast<std::uint8_t>(reach * (f + 1) / SPHERE_BLAST_FRAMES);
    }
  }
  return t;
}
constexpr s_blast_fronts kBlastFront = Make_Blast_Fronts();
// The ship that blew up shrinks from this scale by this much a frame.
constexpr int kCollapseStart[2] = {100, 132};
constexpr int kCollapseStep[2] = {10, 8};

// The front of the wave at frame f of frames, in pixels from its centre.
int Wave_Front(int kind, int f, int frames) {
  if (kind >= SPHERE_KIND_DRIVE_BLAST) {
    return kBlastFront.radius[kind - SPHERE_KIND_DRIVE_BLAST][std::min(f, SPHERE_BLAST_FRAMES - 1)];
  }
  return SPHERE_WAVE_RADIUS[kind] * (f + 1) / std::max(frames, 1);
}

// The wave passes a ship while its front is within half a square short of
// it to a square beyond it.
bool Wave_Passes(int front, int distance) {
  return front + COMBAT_SQUARE_PIXELS / 2 >= distance && front < distance + COMBAT_SQUARE_PIXELS;
}

int Square_Root(std::int32_t q) {
  int r = 0;
  while ((r + 1) * (r + 1) <= q) ++r;
  return r;
}

// The jolts are drawn from the game's generator on a sequence of their own,
// so that the battle's numbers stay as they were.
std::uint32_t jolt_seed = 0;

int Jolt() {
  const std::uint32_t game = Get_Random_Seed();
  Set_Random_Seed(jolt_seed);
  const int j = static_cast<int>(Random(5)) - 3;
  jolt_seed = Get_Random_Seed();
  Set_Random_Seed(game);
  return j;
}

void Clear_Jolts() {
  std::fill(std::begin(combatant_jolt_x), std::end(combatant_jolt_x), std::int8_t{0});
  std::fill(std::begin(combatant_jolt_y), std::end(combatant_jolt_y), std::int8_t{0});
}

}  // namespace

void (*sphere_wave_frame_observer)(int frame, int collapse_scale) = nullptr;

void Show_Sphere_Wave(int s, int zx, int zy, int kind, const std::int16_t* caught,
                      const std::int32_t* distance, int n) {
  if (!Battle_Is_Drawn() || kind < 0 || kind >= NUM_SPHERE_KINDS) return;
  const s_wave_picture& w = SPHERE_WAVE_PICTURE[kind];
  std::uint8_t* picture = Buffer_Reload(w.archive, w.entry, global_cache_seg);
  if (picture == nullptr) return;
  if (s > PLANET_SLOT && s < combat_total_ship_count && !Ship_Completely_On_Screen(s)) {
    int ox = 0, oy = 0;
    Center_View_Origin(combat_data[s].grid_x, combat_data[s].grid_y, &ox, &oy);
    Move_View_Window(ox, oy);
  }
  Sphere_Sounds(kind);
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  const int frames = std::max<int>(1, h.total_frames);
  const bool blast =
      kind >= SPHERE_KIND_DRIVE_BLAST && s > PLANET_SLOT && s < combat_total_ship_count;
  jolt_seed = Get_Random_Seed();
  for (int f = 0; f < frames; ++f) {
    Mark_Time();
    // Each caught ship shakes while the front passes it.
    const int front = Wave_Front(kind, f, frames);
    Clear_Jolts();
    for (int i = 0; i < n; ++i) {
      const int o = caught[i];
      if (o <= PLANET_SLOT || o >= combat_total_ship_count) continue;
      if (!Wave_Passes(front, Square_Root(distance[i]))) continue;
      combatant_jolt_x[o] = static_cast<std::int8_t>(Jolt());
      combatant_jolt_y[o] = static_cast<std::int8_t>(Jolt());
    }
    Draw_Main_Combat_Screen();
    const int vx = zx - COMBAT_SQUARE_PIXELS * cur_combat_x;
    const int vy = zy - COMBAT_SQUARE_PIXELS * cur_combat_y;
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    // The ship that blew up shrinks and spins until it is gone.
    int scale = -1;
    if (blast) {
      const int k = kind - SPHERE_KIND_DRIVE_BLAST;
      scale = std::min(99, kCollapseStart[k] - kCollapseStep[k] * f);
      if (scale > 1) {
        Draw_Ship_Collapsing(s, (combat_data[s].grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS,
                             (combat_data[s].grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS, scale,
                             f);
      }
    }
    picture = Buffer_Reload(w.archive, w.entry, global_cache_seg);
    Set_Animation_Frame(picture, static_cast<std::int16_t>(f));
    Draw(static_cast<std::int16_t>(vx - h.ddx / 2), static_cast<std::int16_t>(vy - h.ddy / 2),
         picture);
    Reset_Window();
    Clip_Off();
    Draw_Damage_Message_Queue();
    if (sphere_wave_frame_observer != nullptr) sphere_wave_frame_observer(f, scale);
    Release_Time(1);
    Toggle_Pages();
  }
  Clear_Jolts();
}

void Show_Sphere_Damage(int slot, int hull, int shields) {
  if (!Battle_Is_Drawn() || slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[slot];
  Add_Damage_Indicator_For_Ship((c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS,
                                (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS, slot, 1, hull,
                                shields);
}

void Show_Sphere_Damage_Done() {
  if (!Battle_Is_Drawn() || Done_Drawing_Damage_Message_Queue()) return;
  Draw_Damage_Message_Queue_Until_Done();
}
