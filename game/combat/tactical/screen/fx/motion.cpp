// Frames of a battle in motion: launches and missile passes, a combatant
// turning and moving (with its engine sound), the teleporter's jump and a
// combatant's destruction.
#include <algorithm>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"

namespace {

// Plays short sequences of the battle screen while combatants launch, move, retreat, teleport or
// explode. Each frame starts with Mark_Time, redraws the whole battle with
// Draw_Main_Combat_Screen, adds its own pictures inside a window clipped to the battlefield and
// shows the result with Present_Effect_Frame. A combatant that is animated by hand is hidden from
// the redraw through dont_draw_ship, and the earlier value is put back afterwards. Every entry
// point returns at once unless Battle_Is_Drawn. The engine sound's handle lives in
// g_engine_sfx_handle between the start and end calls, with 0 meaning none plays.
std::int32_t g_engine_sfx_handle = 0;
const Initial_Values initial_motion{g_engine_sfx_handle};

constexpr const char* kEffectsArchive = "CMBTSFX.LBX";
constexpr int kEngineSound = 31;
constexpr int kTeleportSound = 55;
constexpr int kTeleportStages = 10;
// Pause, in Release_Time units, after the view jumps to a combatant about to explode.
constexpr int kCentrePause = 7;
// The retreat: its sound and flash, the pixels a frame the ship slides
// (a third of its step for the first frames, a quarter and one after).
constexpr int kRetreatSound = 52;
constexpr int kRetreatFlash = 42;
// An attacker moves 9 pixels a frame for the first five frames, then 8; a defender moves 10, then
// 8.
constexpr int kRetreatStepAttacker = 28, kRetreatStepDefender = 31;
constexpr int kRetreatFirstFrames = 5;
constexpr int kMaxRetreatFrames = 100;
// The flash is kept 4 pixels inside the battlefield, and its right edge stays left of 630.
constexpr int kFlashMargin = 4, kFlashRight = 630;
constexpr int kSmallExplosion = 3, kMediumExplosion = 4, kLargeExplosion = 5;

void Draw_At_Pixel(int slot, int px, int py) {
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Clip_On();
  Draw_Ship(slot, px - COMBAT_SQUARE_PIXELS * cur_combat_x,
            py - COMBAT_SQUARE_PIXELS * cur_combat_y);
  Reset_Window();
  Clip_Off();
}

// Brings a combatant into view when part of it lies outside.
bool Bring_Into_View(int slot) {
  // Returning false lets callers skip a full redraw when the view stayed put.
  if (Ship_Completely_On_Screen(slot)) return false;
  int ox = 0, oy = 0;
  Center_View_Origin(combat_data[slot].grid_x, combat_data[slot].grid_y, &ox, &oy);
  Move_View_Window(ox, oy);
  return true;
}

int Picture_Frame_Count(const std::uint8_t* picture) {
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  // At least one, so callers can take a frame modulo it.
  return std::max<int>(1, h.total_frames);
}

}  // namespace

void Show_Battle_Frame() {
  if (!Battle_Is_Drawn()) return;
  Mark_Time();
  Draw_Main_Combat_Screen();
  Present_Effect_Frame();
}

void Show_Moving_Ship(int slot, int px, int py) {
  if (!Battle_Is_Drawn() || slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  const std::int16_t hidden = dont_draw_ship;
  // The redraw leaves this ship out; it is drawn here at its in-between pixel position with its
  // tractor beams, unless it has left the battle.
  dont_draw_ship = static_cast<std::int16_t>(slot);
  Mark_Time();
  Draw_Main_Combat_Screen();
  if (combat_data[slot].status == COMBATANT_IN_BATTLE) {
    Draw_Moving_Tractor(slot, px, py);
    Draw_At_Pixel(slot, px, py);
  }
  Present_Effect_Frame();
  dont_draw_ship = hidden;
}

void Start_Ship_Engine_SFX() {
  // Only one engine sound at a time; a second start while one plays does nothing.
  if (!Battle_Is_Drawn() || g_engine_sfx_handle != 0) return;
  g_engine_sfx_handle = Qov_Play_Sound(kEngineSound);
  if (g_engine_sfx_handle != 0) Loop_Sound(g_engine_sfx_handle, -1);
}

void End_Ship_Engine_SFX() {
  if (g_engine_sfx_handle != 0) Fadeout_Sound(g_engine_sfx_handle, SOUND_FADE_STEP);
  // Cleared even when no sound played, so the next start always works.
  g_engine_sfx_handle = 0;
}

void Play_Launch_Sound(int weapon) {
  if (!Battle_Is_Drawn()) return;
  int sound = 32, bend = 0;
  // Weapons 14, 16 and 17 share the default launch sound at different pitches; the torpedo rows
  // listed here get sounds of their own, and ROW_TORPEDO_40 keeps the default.
  switch (weapon) {
    case 14:
      bend = 500;
      break;
    case 16:
      bend = -1500;
      break;
    case 17:
      bend = -2500;
      break;
    case ROW_TORPEDO_18:
      sound = 61;
      break;
    case ROW_TORPEDO_19:
      sound = 60;
      break;
    case ROW_TORPEDO_20:
      sound = 59;
      break;
    default:
      break;
  }
  const int handle = Qov_Play_Sound(sound);
  if (handle != 0 && bend != 0) Pitch_Bend_Sound(handle, bend);
}

int Retreat_Step(int frame, bool attacker) {
  const int g = attacker ? kRetreatStepAttacker : kRetreatStepDefender;
  // Integer division: 28 gives 9 then 8.
  return frame < kRetreatFirstFrames ? g / 3 : g / 4 + 1;
}

int Retreat_Frames(int width, bool attacker) {
  int travelled = 0, frames = 0;
  // Counts frames until the distance travelled covers the width, capped at 100. An attacker with
  // width 40 covers 45 in 5 frames; a defender with width 40 covers 40 in 4.
  while (travelled < width && frames < kMaxRetreatFrames)
    travelled += Retreat_Step(frames++, attacker);
  return frames;
}

void Bring_Retreating_Ship_Into_View(int slot) {
  if (!Battle_Is_Drawn() || slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  if (Bring_Into_View(slot)) Refresh_Combat_Screen_Full();
}

void Draw_Retreating_Ship(int slot) {
  if (!Battle_Is_Drawn() || slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[slot];
  if (c.status != COMBATANT_IN_BATTLE) return;
  const Kept_Random_State kept_random;
  const std::int16_t hidden = dont_draw_ship;
  dont_draw_ship = static_cast<std::int16_t>(slot);
  const int handle = Qov_Play_Sound(kRetreatSound);
  // The pitch drops with size: class 0 bends by 5000, class 2 by 0, class 3 by -2500.
  if (handle != 0) Pitch_Bend_Sound(handle, 5000 - 2500 * c.size_class);
  const bool attacker = c.owner == combat_attacker_player;
  const int way = attacker ? -1 : 1;
  const int x = (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS;
  const int y = (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS;
  const int half = Ship_Center_Offsets(slot);
  // At least one battle square, even for a picture with a small centre offset.
  const int width = std::max(COMBAT_SQUARE_PIXELS, 2 * half);
  // The flash stands where the ship's bow meets the edge of the battle, and
  // the ship slides into it.
  std::uint8_t* flash = Buffer_Reload(kEffectsArchive, kRetreatFlash, global_cache_seg);
  s_animation_header h{};
  if (flash != nullptr) std::memcpy(&h, flash, sizeof h);
  // An attacker's flash ends where the ship's left edge is and the ship slides left into it; a
  // defender's flash starts at the right edge. With no flash picture, h stays zero.
  const int fx = std::clamp(attacker ? x + half - width / 2 - h.ddx : x + half + width / 2,
                            kFlashMargin, kFlashRight - h.ddx);
  const int fy =
      std::clamp(y + half - h.ddy / 2, kFlashMargin, BATTLEFIELD_BOTTOM - kFlashMargin - h.ddy);
  // In fast modes only every third step is drawn, but travelled grows on every step, so the ship
  // covers the same distance.
  const int shown_every = speedx2_flag != 0 || net_flag != 0 ? 3 : 1;
  const int frames = Retreat_Frames(width, attacker);
  int travelled = 0;
  for (int f = 0; f < frames; ++f) {
    travelled += Retreat_Step(f, attacker);
    // Also draws the last step: with 8 frames and every third shown, steps 2, 5 and 7 appear.
    if (f % shown_every != shown_every - 1 && f != frames - 1) continue;
    Mark_Time();
    Draw_Main_Combat_Screen();
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    if (flash != nullptr) {
      flash = Buffer_Reload(kEffectsArchive, kRetreatFlash, global_cache_seg);
      Set_Animation_Frame(flash, static_cast<std::int16_t>(f % Picture_Frame_Count(flash)));
      Draw(static_cast<std::int16_t>(fx), static_cast<std::int16_t>(fy), flash);
    }
    // Only the part short of the flash shows.
    if (attacker) {
      // An attacker shows only right of the flash and a defender only left of it, so the ship
      // vanishes into the flash.
      Set_Window(static_cast<std::int16_t>(fx + h.ddx), 0, 639, BATTLEFIELD_BOTTOM);
    } else {
      Set_Window(0, 0, static_cast<std::int16_t>(std::max(0, fx - 1)), BATTLEFIELD_BOTTOM);
    }
    Draw_Ship(slot, x + way * travelled, y);
    Present_Effect_Frame();
  }
  if (handle != 0) Fadeout_Sound(handle, SOUND_FADE_STEP);
  dont_draw_ship = hidden;
}

void Draw_Teleporting_Ship(int slot, int x, int y) {
  if (!Battle_Is_Drawn() || slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  // A destination outside the view recentres the screen on it first.
  if (!On_Combat_Screen(x, y)) Snap_Center_Combat_Screen(x, y);
  // The dissolving draws its noise from the game's generator: the battle
  // goes on as it would unshown.
  const Kept_Random_State kept_random;
  const s_combat_ship& c = combat_data[slot];
  const int handle = Qov_Play_Sound(kTeleportSound);
  if (handle != 0) Pitch_Bend_Sound(handle, 5000 - c.size_class * 2500);
  const std::int16_t hidden = dont_draw_ship;
  dont_draw_ship = static_cast<std::int16_t>(slot);
  // Fast modes use stages 2, 4 and so on up to 10, five frames instead of ten.
  const int step = speedx2_flag != 0 || net_flag != 0 ? 2 : 1;
  const int ox = c.grid_x * COMBAT_SQUARE_PIXELS, oy = c.grid_y * COMBAT_SQUARE_PIXELS;
  const int nx = x * COMBAT_SQUARE_PIXELS, ny = y * COMBAT_SQUARE_PIXELS;
  int dx = 0, dy = 0;
  Get_Draw_Ship_Offsets(slot, &dx, &dy);
  const auto draw_vanished = [&](int px, int py, int percent) {
    Vanish_Bitmap(ship_bitmap, draw_ship_bitmap, static_cast<std::int16_t>(percent));
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    Draw(static_cast<std::int16_t>(px - COMBAT_SQUARE_PIXELS * cur_combat_x + dx),
         static_cast<std::int16_t>(py - COMBAT_SQUARE_PIXELS * cur_combat_y + dy), ship_bitmap);
    Reset_Window();
    Clip_Off();
  };
  // Ten stages of a tenth each: the picture fades out at the old place as
  // it fades in at the new one.
  for (int stage = step; stage <= kTeleportStages; stage += step) {
    // Stage 3 gives 30: the old picture is 30 percent gone and the new one 70 percent gone.
    const int percent = stage * 100 / kTeleportStages;
    Mark_Time();
    Draw_Main_Combat_Screen();
    // The picture as it faces, without its engines (the frame's drawing
    // used the work bitmap); a picture too large for the work bitmaps
    // leaves its old place halfway and shows at the new one.
    if (Draw_Ship_To_Bitmap(slot, 0, 0) && ship_bitmap != nullptr) {
      draw_vanished(ox, oy, percent);
      draw_vanished(nx, ny, 100 - percent);
    } else {
      // Stages below 50 percent show the old place: 40 stays, 50 moves.
      Draw_At_Pixel(slot, percent < 50 ? ox : nx, percent < 50 ? oy : ny);
    }
    Present_Effect_Frame();
  }
  if (handle != 0) Fadeout_Sound(handle, SOUND_FADE_STEP);
  dont_draw_ship = hidden;
}

void Play_Ship_Explosion_SFX(int size) {
  // The size, shifted by a random amount, picks the sound; only results of exactly 0 or 5 differ
  // from the common one.
  const int v = size + static_cast<int>(Random_Kept(3)) - 1;
  if (v == 0) {
    Qov_Play_Sound(29);
  } else if (v == 5) {
    Qov_Play_Sound(30);
    Qov_Play_Sound(43);
  } else {
    Qov_Play_Sound(24);
  }
}

void Destroy_Ship_FX(int slot, int x, int y, int kind) {
  if (!Battle_Is_Drawn() || slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  // A blown drive or self-destruct shows as its wave.
  if (kind != DEATH_STRUCTURE && combat_data[slot].graphics_set < 10) return;
  // After the view jumps, the screen is redrawn in full and held for kCentrePause before the
  // blast.
  if (Bring_Into_View(slot)) {
    Refresh_Combat_Screen_Full();
    Mark_Time();
    Release_Time(kCentrePause);
  }
  // A monster dies its own death.
  if (Show_Monster_Death(slot, x, y)) {
    Refresh_Combat_Screen_Full();
    return;
  }
  const int size = combat_data[slot].size_class;
  // Size class 0 takes the small blast, 1 and 2 the medium one, anything larger the large one.
  const int entry = size == 0 ? kSmallExplosion : size <= 2 ? kMediumExplosion : kLargeExplosion;
  std::uint8_t* picture = Buffer_Reload(kEffectsArchive, entry, global_cache_seg);
  // Without the picture there is no sound and no refresh.
  if (picture == nullptr) return;
  Play_Ship_Explosion_SFX(size);
  const int frames = Picture_Frame_Count(picture);
  const int centre = Ship_Center_Offsets(slot);
  for (int f = 0; f < frames; ++f) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    // The ship is gone from the battle; it shows until half the blast.
    if (f < frames / 2) Draw_At_Pixel(slot, x, y);
    picture = Buffer_Reload(kEffectsArchive, entry, global_cache_seg);
    s_animation_header h{};
    std::memcpy(&h, picture, sizeof h);
    Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
    Clip_On();
    Set_Animation_Frame(picture, static_cast<std::int16_t>(f));
    // Centred on the combatant's centre, as in the monster deaths.
    Draw(static_cast<std::int16_t>(x + centre - COMBAT_SQUARE_PIXELS * cur_combat_x - h.ddx / 2),
         static_cast<std::int16_t>(y + centre - COMBAT_SQUARE_PIXELS * cur_combat_y - h.ddy / 2),
         picture);
    Present_Effect_Frame();
  }
  // Leaves the battle redrawn without the explosion's last frame.
  Refresh_Combat_Screen_Full();
}
