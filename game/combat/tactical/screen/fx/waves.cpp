// The waves of the sphere devices and of exploding ships, shown: the wave
// spreading from its source, the ship that blew up vanishing in it, then the
// damage numbers of every combatant it caught.
#include <algorithm>
#include <cstring>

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

}  // namespace

void Show_Sphere_Wave(int s, int zx, int zy, int kind) {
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
  const bool blast = kind >= SPHERE_KIND_DRIVE_BLAST;
  for (int f = 0; f < frames; ++f) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    const int vx = zx - COMBAT_SQUARE_PIXELS * cur_combat_x;
    const int vy = zy - COMBAT_SQUARE_PIXELS * cur_combat_y;
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    // The ship that blew up shows until the blast has swallowed it.
    if (blast && f < frames / 2 && s > PLANET_SLOT && s < combat_total_ship_count) {
      const int offset = Ship_Center_Offsets(s);
      Draw_Ship(s, vx - offset, vy - offset);
    }
    picture = Buffer_Reload(w.archive, w.entry, global_cache_seg);
    Set_Animation_Frame(picture, static_cast<std::int16_t>(f));
    Draw(static_cast<std::int16_t>(vx - h.ddx / 2), static_cast<std::int16_t>(vy - h.ddy / 2),
         picture);
    Reset_Window();
    Clip_Off();
    Draw_Damage_Message_Queue();
    Release_Time(1);
    Toggle_Pages();
  }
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
