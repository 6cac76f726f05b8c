// A cloak shimmering in or out and a lightning field striking missiles, as
// the battle screen shows them.
#include <algorithm>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/sound/sound.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"

namespace {

constexpr int kCloakSound = 10;
constexpr int kLightningSound = 4;
constexpr int kCloakShimmerMode = 3;

// The combatant a cloak effect dims, its mode and phase.
std::int16_t fading_slot = -1, fading_mode = 0, fading_phase = 0;
const Initial_Values initial_cloak{fading_slot, fading_mode, fading_phase};

}  // namespace

// Modes 1 and 2 share the short frame count. Any other mode, including the shimmer mode 3, gives
// 0, so Draw_Cloak returns without drawing or playing a sound.
int Cloak_Frames(int mode) {
  switch (mode) {
    case 1:
    case 2:
      return CLOAK_FRAMES_SHORT;
    case 4:
      return CLOAK_FRAMES_DEEP;
    case 5:
      return CLOAK_FRAMES_UNDEEP;
    default:
      return 0;
  }
}

// A fade running in Draw_Cloak wins over a standing shimmer. The shimmer phase runs 0..15 with the
// frame counter and is offset by two per slot: frame 20, slot 3 gives (20 + 6) % 16 = 10.
bool Ship_Darkening(int slot, int* phase, int* mode) {
  if (slot == fading_slot) {
    *phase = fading_phase;
    *mode = fading_mode;
    return true;
  }
  if (Cloak_Shimmers(slot)) {
    *phase = (combat_ship_frame + slot * 2) % 16;
    *mode = kCloakShimmerMode;
    return true;
  }
  return false;
}

void Draw_Cloak(int slot, int mode) {
  // Planets and slots past the last combatant get no cloak effect.
  if (!Battle_Is_Drawn() || slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  const int frames = Cloak_Frames(mode);
  if (frames == 0) return;
  const s_combat_ship& c = combat_data[slot];
  const int handle = Qov_Play_Sound(kCloakSound);
  // The screen draw skips this ship, and it is drawn once per frame after the screen, while
  // fading_slot makes Ship_Darkening report this fade. The old value is put back at the end.
  const std::int16_t hidden = dont_draw_ship;
  dont_draw_ship = static_cast<std::int16_t>(slot);
  fading_slot = static_cast<std::int16_t>(slot);
  fading_mode = static_cast<std::int16_t>(mode);
  // Frames are stepped by Effect_Frame_Step, so a step above 1 shows fewer of them.
  for (int f = 0; f < frames; f += Effect_Frame_Step()) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    fading_phase = static_cast<std::int16_t>(f);
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    // Only a ship still in battle is redrawn over the screen.
    if (c.status == COMBATANT_IN_BATTLE) {
      Draw_Ship(slot, (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS,
                (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS);
    }
    Present_Effect_Frame();
  }
  fading_slot = -1;
  dont_draw_ship = hidden;
  // A handle of 0 means no sound to fade.
  if (handle != 0) Fadeout_Sound(handle, SOUND_FADE_STEP);
}

void Lightning_Field(int target, int) {
  if (!Battle_Is_Drawn() || target <= PLANET_SLOT || target >= combat_total_ship_count) return;
  Qov_Play_Sound(kLightningSound);
  for (int f = 0; f < LIGHTNING_FRAMES; f += Effect_Frame_Step()) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    std::uint8_t* picture = Buffer_Reload(EFFECTS_ARCHIVE, SFX_LIGHTNING_FIELD, global_cache_seg);
    // A failed reload ends the effect early.
    if (picture == nullptr) break;
    s_animation_header h{};
    std::memcpy(&h, picture, sizeof h);
    int cx = 0, cy = 0;
    Get_Ship_Center_Draw_XY(target, &cx, &cy);
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    // The frame wraps at the picture's frame count, taken as at least 1 so a zero count cannot
    // divide by zero.
    Set_Animation_Frame(picture, static_cast<std::int16_t>(f % std::max<int>(1, h.total_frames)));
    // The picture is centred on the target by halving its width and height.
    Draw(static_cast<std::int16_t>(cx - h.ddx / 2), static_cast<std::int16_t>(cy - h.ddy / 2),
         picture);
    Present_Effect_Frame();
  }
}
