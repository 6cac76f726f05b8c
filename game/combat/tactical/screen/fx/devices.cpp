// The special devices as the battle screen shows them: the stasis beam and
// the ball closing over its target, the gyro destabiliser's beam and the
// spin it sets off, the plasma ball flying and its web closing, the stellar
// converter's beam and blast, the tractor beam, the black hole generator's
// beam. Each plays whole frames of the battle, hides the ship it draws
// itself, and leaves the game's random sequence as it found it.
#include <algorithm>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_line.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/sound/sound.h"
#include "engine/special/random.h"
#include "engine/special/special.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/combat/tactical/terms.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"

namespace {

// Sound numbers passed to Qov_Play_Sound. Only the gyro beam, spin and black hole sounds keep
// their handles so they can be faded later; the others play out by themselves.
constexpr int kStasisSound = 10;
constexpr int kGyroSound = 11;
constexpr int kSpinSound = 3;
constexpr int kWebBallSound = 27;
constexpr int kWebSound = 68;
constexpr int kConverterSound = 20;
constexpr int kBlackHoleSound = 10;
// Pixels the plasma ball moves each drawn frame: 6 normally, 24 while auto_combat is set. For
// example, a 300-pixel flight takes about 50 frames, or about 13 in auto combat.
constexpr int kBallStep = 6, kBallStepAuto = 24;
constexpr int kGyroCycled = 3;  // the beam's last pictures cycled
// A spin never outlasts this many frames on screen.
constexpr int kMaxSpinFrames = 400;

// The gyro destabiliser's beam and spin sounds play on until its damage has
// been shown.
int gyro_sounds[2];
const Initial_Values initial_gyro_sounds{gyro_sounds};

// Draws the ship at its grid square's top-left, relative to the view: (grid_x - cur_combat_x) *
// COMBAT_SQUARE_PIXELS, and the same for y. Only combatants still in battle are drawn. The gyro
// effect uses it to draw the target that Shown keeps out of the main screen draw.
void Draw_Hidden_Ship(int slot) {
  if (!Is_Combatant_Slot(slot) || combat_data[slot].status != COMBATANT_IN_BATTLE) return;
  const s_combat_ship& c = combat_data[slot];
  Draw_Ship(slot, (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS,
            (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS);
}

// Frame f of the picture stretched along the line between two screen points.
void Draw_Stretched(int entry, int frame, int x1, int y1, int x2, int y2, bool glassed) {
  // The header is copied out, not cast, so the byte buffer's alignment does not matter. Pictures
  // larger than COMBAT_WORK_BITMAP_SIZE either way are skipped, because the frame is first
  // rendered into combat_bitmap and then laid along the line.
  std::uint8_t* picture = Effect_Picture(entry);
  if (picture == nullptr || combat_bitmap == nullptr) return;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  if (h.ddx > COMBAT_WORK_BITMAP_SIZE || h.ddy > COMBAT_WORK_BITMAP_SIZE) return;
  // Effect_Frames is at least 1, so the modulo is always defined, and frame counts past the
  // animation's end wrap around: frame 13 of an 8-picture beam shows picture 5.
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Effect_Frames(picture)));
  Draw_Picture_To_Bitmap(combat_bitmap, picture);
  if (glassed) Set_Picture_Glassed(combat_bitmap);
  Draw_Bitmap_Line(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                   static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), combat_bitmap);
}

// Top-left is the centre minus half the picture's size: a 40×30 picture centred on (100, 80) is
// drawn at (80, 65). There is no work-bitmap size check here because the picture is drawn
// directly.
void Draw_Effect_Centred(int entry, int frame, int cx, int cy) {
  std::uint8_t* picture = Effect_Picture(entry);
  if (picture == nullptr) return;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Effect_Frames(picture)));
  Draw(static_cast<std::int16_t>(cx - h.ddx / 2), static_cast<std::int16_t>(cy - h.ddy / 2),
       picture);
}

// Only scrolls when part of the ship is off screen, so a visible target never makes the view jump.
void Centre_On(int slot) {
  if (!Is_Combatant_Slot(slot) || Ship_Completely_On_Screen(slot)) return;
  int ox = 0, oy = 0;
  Center_View_Origin(combat_data[slot].grid_x, combat_data[slot].grid_y, &ox, &oy);
  Move_View_Window(ox, oy);
}

void Centres(int a, int b, int* ax, int* ay, int* bx, int* by) {
  Get_Ship_Center_Draw_XY(a, ax, ay);
  Get_Ship_Center_Draw_XY(b, bx, by);
}

// Remembers what a shown animation may disturb and puts it back.
class Shown {
 public:
  // Saves the current dont_draw_ship and replaces it; the destructor puts the saved value back.
  // Callers pass -1 when they draw no ship themselves. kept_random_ lives for exactly as long as
  // the Shown does.
  explicit Shown(int hidden) : hidden_(dont_draw_ship) {
    dont_draw_ship = static_cast<std::int16_t>(hidden);
  }
  ~Shown() { dont_draw_ship = hidden_; }
  // A copy would restore dont_draw_ship a second time when it was destroyed.
  Shown(const Shown&) = delete;
  Shown& operator=(const Shown&) = delete;

 private:
  const Kept_Random_State kept_random_;
  std::int16_t hidden_;
};

// A beam picture played out between two combatants, then held for extra
// frames.
void Play_Beam(int entry, int from, int to, bool glassed, int frames) {
  std::uint8_t* picture = Effect_Picture(entry);
  // A frames value of 0 plays the picture's own length. A missing picture counts as 1 frame, so
  // only the battle is drawn once. Larger counts hold the beam by wrapping its pictures.
  const int n = frames > 0 ? frames : Effect_Frames(picture);
  // Stepping by Effect_Frame_Step halves the drawn frames at double speed, while the animation
  // still covers the same pictures.
  for (int f = 0; f < n; f += Effect_Frame_Step()) {
    Begin_Effect_Frame();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Centres(from, to, &x1, &y1, &x2, &y2);
    Draw_Stretched(entry, f, x1, y1, x2, y2, glassed);
    Present_Effect_Frame();
  }
}

}  // namespace

// The view is centred on the target first. The same sound starts once with the beam and again as
// the ball closes. STASIS_BALL_FRAMES gives 10 drawn frames, or 5 at a frame step of 2.
void Draw_Stasis_Beam(int holder, int target) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(holder) || !Is_Combatant_Slot(target)) return;
  const Shown shown(-1);
  Centre_On(target);
  Qov_Play_Sound(kStasisSound);
  Play_Beam(SFX_STASIS_BEAM, holder, target, false, 0);
  Qov_Play_Sound(kStasisSound);
  // The ball closes over the target (its stasis holder is set by now).
  for (int f = 0; f < STASIS_BALL_FRAMES; f += Effect_Frame_Step()) {
    Begin_Effect_Frame();
    int cx = 0, cy = 0;
    Get_Ship_Center_Draw_XY(target, &cx, &cy);
    Draw_Stasis_Ball(target, cx, cy);
    Present_Effect_Frame();
  }
}

// Half-turn steps plus spin frames, with the spin clamped to 0..400. A spin of 500 gives 8 + 400 =
// 408, and a spin of -3 gives 8. This matches the turning frames of Draw_Gyro_Special_Effect at a
// frame step of 1.
int Gyro_Display_Frames(int spin) {
  return GYRO_CYCLE_STEPS + std::clamp(spin, 0, kMaxSpinFrames);
}

void Draw_Gyro_Special_Effect(int attacker, int target, int facing_before, int spin) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(attacker) || !Is_Combatant_Slot(target)) return;
  s_combat_ship& t = combat_data[target];
  // The record already holds the final facing. The animation turns from facing_before, and each
  // frame puts this value back.
  const std::uint8_t facing_after = t.facing;
  // The target is hidden from the main draw, so the frame lambda can draw it at the intermediate
  // facing.
  const Shown shown(target);
  Centre_On(target);
  std::uint8_t* palette = Effect_Picture(SFX_GYRO_PALETTE);
  if (palette != nullptr) Draw_Palette(palette);
  std::uint8_t* beam = Effect_Picture(SFX_GYRO_BEAM);
  const int frames = Effect_Frames(beam);
  const int handle = Qov_Play_Sound(kGyroSound);
  int facing = facing_before;
  auto frame = [&](int picture) {
    Begin_Effect_Frame();
    // Shown at its turning facing, the record's put back at once.
    t.facing = static_cast<std::uint8_t>(((facing % NUM_FACINGS) + NUM_FACINGS) % NUM_FACINGS);
    Draw_Hidden_Ship(target);
    t.facing = facing_after;
    // A picture of -1 marks the spin frames, which draw the ship without a beam.
    if (picture >= 0) {
      int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      Centres(attacker, target, &x1, &y1, &x2, &y2);
      Draw_Stretched(SFX_GYRO_BEAM, picture, x1, y1, x2, y2, false);
    }
    Present_Effect_Frame();
  };
  // Plays every picture except the last three once. For an 11-picture beam at step 1, these are
  // pictures 0..7. The loop is skipped when the beam has three pictures or fewer.
  for (int f = 0; f < frames - kGyroCycled; f += Effect_Frame_Step()) frame(f);
  // The beam's last pictures cycle while the target turns half round.
  const int steps = GYRO_CYCLE_STEPS / Effect_Frame_Step();
  for (int i = 0; i < steps; ++i) {
    facing += Effect_Frame_Step();
    // For 11 pictures this cycles 8, 9, 10, 8, 9, 10, 8, 9. With fewer than three pictures the
    // base is 0 and Draw_Stretched wraps the index.
    frame(std::max(0, frames - kGyroCycled) + i % kGyroCycled);
  }
  const int spin_sound = Qov_Play_Sound(kSpinSound);
  // Both handles outlive this function; Show_Gyro_Damage fades them once the damage is shown.
  gyro_sounds[0] = handle;
  gyro_sounds[1] = spin_sound;
  // Each spin frame turns the ship by exactly one facing whatever the frame step, so the spin
  // length does not change at double speed.
  for (int i = 0; i < std::clamp(spin, 0, kMaxSpinFrames); ++i) {
    ++facing;
    frame(-1);
  }
}

void Show_Gyro_Damage(int target, int damage) {
  // The gyro's damage is shown as hull damage only, with 0 to shields.
  Show_Sphere_Damage(target, damage, 0);
  Show_Sphere_Damage_Done();
  for (int& handle : gyro_sounds) {
    // A handle of 0 means no sound. Zeroing each handle makes a second call fade nothing.
    if (handle != 0) Fadeout_Sound(handle, SOUND_FADE_STEP);
    handle = 0;
  }
}

void Show_Plasma_Web(int attacker, int target) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(attacker) || !Is_Combatant_Slot(target)) return;
  const Shown shown(-1);
  Centre_On(target);
  Qov_Play_Sound(kWebBallSound);
  int sx = 0, sy = 0, tx = 0, ty = 0;
  Centres(attacker, target, &sx, &sy, &tx, &ty);
  std::int16_t x = static_cast<std::int16_t>(sx), y = static_cast<std::int16_t>(sy);
  // The ball starts at the attacker's centre and moves along the line toward the target's centre.
  // The 1000-frame cap ends the flight even if the ball never lands exactly on the target.
  const int step = auto_combat != 0 ? kBallStepAuto : kBallStep;
  for (int f = 0; f < 1000 && (x != tx || y != ty); ++f) {
    Absolute_Interpolate_Line(&x, &y, static_cast<std::int16_t>(sx), static_cast<std::int16_t>(sy),
                              static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty),
                              static_cast<std::int16_t>(step));
    Begin_Effect_Frame();
    Draw_Effect_Centred(SFX_PLASMA_BALL, f, x, y);
    Present_Effect_Frame();
  }
  // Size class 0 uses entry 36, classes 1–2 use 37, class 3 uses 38, and 4–5 use 39.
  const int entry = Plasma_Web_Entry(combat_data[target].size_class);
  Qov_Play_Sound(kWebSound);
  const int frames = Effect_Frames(Effect_Picture(entry));
  for (int f = 0; f < frames; f += Effect_Frame_Step()) {
    Begin_Effect_Frame();
    int cx = 0, cy = 0;
    Get_Ship_Center_Draw_XY(target, &cx, &cy);
    Draw_Effect_Centred(entry, f, cx, cy);
    Present_Effect_Frame();
  }
}

// Snap_Center_Combat_Screen is called only when the ship is not fully on screen.
void Show_Computer_Ship(int slot) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(slot) || Ship_Completely_On_Screen(slot)) return;
  Snap_Center_Combat_Screen(combat_data[slot].grid_x, combat_data[slot].grid_y);
}

// A single frame with no timing or clipping, unlike the effect frames.
void Show_Computer_Pass() {
  if (!Battle_Is_Drawn()) return;
  Set_Page_Off();
  Draw_Main_Combat_Screen();
  Present_Combat_Page();
}

void Show_Web_Burn(int slot, int hull, int shields) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(slot)) return;
  Centre_On(slot);
  Show_Sphere_Damage(slot, hull, shields);
  Show_Sphere_Damage_Done();
}

void Show_Stellar_Converter(int attacker, int target) {
  // The range check runs from PLANET_SLOT to combat_total_ship_count instead of using
  // Is_Combatant_Slot.
  if (!Battle_Is_Drawn() || attacker < PLANET_SLOT || attacker >= combat_total_ship_count ||
      target < PLANET_SLOT || target >= combat_total_ship_count) {
    return;
  }
  const Shown shown(-1);
  Centre_On(target);
  std::uint8_t* blast = Effect_Picture(SFX_CONVERTER_BLAST);
  if (blast != nullptr) Draw_Palette(blast);
  const int blast_frames = Effect_Frames(blast);
  const int beam_frames = Effect_Frames(Effect_Picture(SFX_CONVERTER_BEAM));
  Qov_Play_Sound(kConverterSound);
  // The blast shows two ticks a picture from the beam's ninth frame on.
  const int total = std::max(beam_frames, CONVERTER_BLAST_START + 2 * blast_frames);
  for (int f = 0; f < total; f += Effect_Frame_Step()) {
    Begin_Effect_Frame();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Centres(attacker, target, &x1, &y1, &x2, &y2);
    if (f < beam_frames) Draw_Stretched(SFX_CONVERTER_BEAM, f, x1, y1, x2, y2, false);
    if (f >= CONVERTER_BLAST_START) {
      std::uint8_t* b = Effect_Picture(SFX_CONVERTER_BLAST);
      if (b != nullptr) {
        Set_Animation_Frame(b, static_cast<std::int16_t>(
                                   std::min((f - CONVERTER_BLAST_START) / 2, blast_frames - 1)));
        // The blast's top-left sits 60 pixels up and left of the target's centre.
        Draw(static_cast<std::int16_t>(x2 - CONVERTER_BLAST_OFFSET),
             static_cast<std::int16_t>(y2 - CONVERTER_BLAST_OFFSET), b);
      }
    }
    Present_Effect_Frame();
  }
}

void Show_Tractor_Beam(int attacker, int target) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(attacker) || !Is_Combatant_Slot(target)) return;
  const Shown shown(-1);
  // Unlike the other devices, there is no centring and no sound; 8 frames at step 1.
  for (int f = 0; f < TRACTOR_FRAMES; f += Effect_Frame_Step()) {
    Begin_Effect_Frame();
    Draw_Tractor_Beam_Between(attacker, target, f);
    Present_Effect_Frame();
  }
}

void Show_Black_Hole_Beam(int firer, int target) {
  if (!Battle_Is_Drawn() || !Is_Combatant_Slot(firer) || !Is_Combatant_Slot(target)) return;
  const Shown shown(-1);
  std::uint8_t* beam = Effect_Picture(SFX_BLACK_HOLE_BEAM);
  // A missing beam picture ends the effect before any palette or sound.
  if (beam == nullptr) return;
  Draw_Palette(beam);
  s_animation_header h{};
  std::memcpy(&h, beam, sizeof h);
  const int handle = Qov_Play_Sound(kBlackHoleSound);
  for (int f = 0; f < BLACK_HOLE_BEAM_FRAMES; f += Effect_Frame_Step()) {
    Begin_Effect_Frame();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Centres(firer, target, &x1, &y1, &x2, &y2);
    // The beam ends half the picture's height above the target's centre.
    Draw_Stretched(SFX_BLACK_HOLE_BEAM, f, x1, y1, x2, y2 - h.ddy / 2, false);
    Present_Effect_Frame();
  }
  // The black hole sound is faded straight away; the gyro's sounds are left running for
  // Show_Gyro_Damage.
  if (handle != 0) Fadeout_Sound(handle, SOUND_FADE_STEP);
}

void Begin_Effect_Frame() {
  // Mark_Time starts the frame's timing, and the battle is drawn unclipped before clipping is set
  // for the effect.
  Mark_Time();
  Draw_Main_Combat_Screen();
  Clip_To_Battlefield();
}

void Present_Effect_Frame() {
  Reset_Window();
  // Clipping is turned off before the damage messages, so they are not confined to the
  // battlefield. Release_Time(1) paces the frame before the pages swap to show it.
  Clip_Off();
  Draw_Damage_Message_Queue();
  Release_Time(1);
  Toggle_Pages();
}
