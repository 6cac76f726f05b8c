// A volley of beams: up to two shots in flight on the two channels, the
// missed shots scattered about the target, the repeats of three-shot mounts,
// the struck bubble lit, reflected beams sent back to their shooter and the
// damage numbers raised; the beams of attacking fighters; a shield hit by
// itself; the hit animations' states and the art they draw with.
#include <algorithm>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/angle.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/combat/tactical/screen/damage_messages.h"
#include "game/combat/tactical/screen/fx/beams.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/music/music.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"

// shield_display_status holds the shield-hit animation's state, 0..3, as
// Adjust_Shield_Display_Status steps it; g_f_ctr is that animation's frame.
std::int16_t shield_display_status = 0, g_f_ctr = 0;
// The same pair for the reflection field, stepped by Adjust_Reflection_Field_Display_Status.
std::int16_t reflection_field_display_status = 0, g_refl_f_ctr = 0;
// 0 means no reflection, 1 is set by Start when the next record backfires, and 2 is set while
// Reflect fires the beam back. Show_Hits draws the field at the shooter only for 2, and Hit_Sound
// picks the reflection sound for any nonzero value.
std::int16_t g_reflection_state_flag = 0;
// Sound handles; 0 means no sound is playing, and Hit_Sound and Fade_And_Forget keep them at 0
// when no sound is playing.
std::int32_t g_shield_sfx_handle = 0, g_reflection_field_sfx_handle = 0;
// When set, it is called once per volley frame with both channels' record index (or kIdle or
// kWaiting) and frame.
void (*volley_frame_observer)(const int record[2], const int frame[2]) = nullptr;

namespace {

const Initial_Values initial_volley{shield_display_status,           g_f_ctr,
                                    reflection_field_display_status, g_refl_f_ctr,
                                    g_reflection_state_flag,         g_shield_sfx_handle,
                                    g_reflection_field_sfx_handle};

// Both markers are negative, so every index < 0 test treats an idle or waiting channel as drawing
// nothing.
constexpr int kIdle = -1;
constexpr int kWaiting = -1000;
// An idle channel starts the next record once its partner's shot reaches this frame.
constexpr int kSecondBeamFrame = 9;
constexpr int kTripleShots = 3;
constexpr int kHitSound = 29;
constexpr int kGroupHitSound = 28;
constexpr int kShieldSound = 38;
constexpr int kReflectionSound = 42;
// Hit sounds are bent down by this much per size class: size class 2 bends by 5000. A planet bends
// by kPlanetPitch.
constexpr int kShipPitchStep = 2500;
constexpr int kPlanetPitch = 15000;
// The cap on how far a missed shot at a planet may land from its centre.
constexpr int kPlanetScatter = 30;
// More frames than any volley takes: a volley never outlasts this.
constexpr int kMaxVolleyFrames = 4000;
// The brightening under a struck bubble: levels 30, 34, .., 90 per cent
// for the glass colours 240..255 the bubble is painted in.
constexpr int kBrightenLevels = 16;
constexpr int kFirstBrighten = 30, kBrightenStep = 4;

// One beam in flight. index is a record of the list, or kIdle or kWaiting. aim_x and aim_y offset
// the aim from the target's centre. repeats counts the shots left for the record.
struct s_channel {
  int index = kIdle;
  int frame = 0;
  int aim_x = 0, aim_y = 0;
  int repeats = 0;
  int pending = 0;  // the backfire record a waiting channel holds
};

// Never below 1, so the frame % count in the callers cannot divide by zero, even for a null
// picture.
int Picture_Frames_Or_One(const std::uint8_t* picture) {
  if (picture == nullptr) return 1;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  return std::max<int>(1, h.total_frames);
}

int Battle_Planet_Size() {
  if (cmbt_colony_id >= 0 && cmbt_colony_id < MAX_COLONIES && colony[cmbt_colony_id].planet >= 0 &&
      colony[cmbt_colony_id].planet < MAX_PLANETS) {
    // The planet size is clamped to 0..4. An out-of-range colony or planet falls back to size 2.
    return std::clamp<int>(planet[colony[cmbt_colony_id].planet].size, 0, 4);
  }
  return 2;
}

int Bubble_Size(int slot) {
  if (slot == PLANET_SLOT) return Planet_Size_To_Shield_Size(Battle_Planet_Size());
  return Ship_Size_To_Shield_Size(combat_data[slot].size_class);
}

// Directions 0..15 drawn from five stored ones, mirrored.
constexpr int kBaseDirection[16] = {0, 1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1};
constexpr int kMirroring[16] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};

int Direction(int d) {
  // Wraps any direction into 0..15: -1 gives 15 and 17 gives 1.
  return ((d % 16) + 16) % 16;
}

// The frame of the picture, mirrored as the direction asks, as a bitmap of
// the screen block's work room (nullptr when there is no room).
std::uint8_t* Turned_Bitmap(std::uint8_t* picture, int frame, int direction) {
  if (picture == nullptr) return nullptr;
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Picture_Frames_Or_One(picture)));
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  if (h.ddx <= 0 || h.ddy <= 0 || screen_seg == nullptr) return nullptr;
  // The bitmap is taken from screen_seg without a header, so the caller must push and pop that
  // block around its use, as Draw_Bubble does.
  std::uint8_t* bitmap = Allocate_Next_Block_No_Header(screen_seg, Get_Bitmap_Size(h.ddx, h.ddy));
  if (bitmap == nullptr) return nullptr;
  Draw_Picture_To_Bitmap(bitmap, picture);
  const int m = kMirroring[Direction(direction)];
  if (m == 1 || m == 2) Flip_Bitmap(bitmap, bitmap, 0);
  if (m == 2 || m == 3) Flip_Bitmap(bitmap, bitmap, 2);
  return bitmap;
}

// The struck combatant as it stands, brightened where the lit bubble lies
// over it (the bubble centred on its visible pixels), drawn at its place.
void Brighten_Under_Bubble(int slot, std::uint8_t* bubble) {
  // With no brighten palettes built by Load_Shield_Hit, nothing is brightened.
  if (brighten_palette_seg == nullptr || brighten_palette_levels <= 0) return;
  std::uint8_t* picture = nullptr;
  int frame = 0, flip = 0;
  if (slot == PLANET_SLOT) {
    picture = Combat_Planet_Picture(false);
  } else {
    const s_combat_ship& c = combat_data[slot];
    // A cloaked ship shows no more of itself for being struck.
    if (c.cloak_state != CLOAK_NONE || Cloak_Shimmers(slot)) return;
    picture = Combatant_Picture(slot);
    Ship_Facing_Frame(c.facing, 0, &frame, &flip);
  }
  const s_combat_ship& c = combat_data[slot];
  // A combatant no longer in battle, the planet slot included, is not redrawn.
  if (picture == nullptr || c.status != COMBATANT_IN_BATTLE) return;
  // Taken unmirrored (direction 0), then flipped as Ship_Facing_Frame asks, with the same flip
  // rules as the stasis ball.
  std::uint8_t* body = Turned_Bitmap(picture, frame, 0);
  if (body == nullptr) return;
  if (flip == 1 || flip == 2) Flip_Bitmap(body, body, 0);
  if (flip == 2 || flip == 3) Flip_Bitmap(body, body, 2);
  std::int16_t x1 = 0, y1 = 0, w = 0, h = 0;
  Get_Bitmap_Actual_Size(body, &x1, &y1, &w, &h);
  if (w <= 0 || h <= 0) return;
  // The bubble's centre is put on the centre of the body's visible pixels, so transparent margins
  // in the frame do not shift the brightening.
  Mask_Brighten_Bitmap(static_cast<std::int16_t>(x1 + w / 2 - Bitmap_Width(bubble) / 2),
                       static_cast<std::int16_t>(y1 + h / 2 - Bitmap_Height(bubble) / 2), body,
                       bubble, GLASS_COLOR_BASE);
  int dx = 0, dy = 0;
  Get_Draw_Ship_Offsets(slot, &dx, &dy);
  // Grid squares are turned into screen pixels relative to the scrolled view.
  const int x = (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS;
  const int y = (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS;
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Clip_On();
  Draw(static_cast<std::int16_t>(x + dx), static_cast<std::int16_t>(y + dy), body);
  // The body has just been drawn over the ship's effects, so they are laid on again.
  if (slot != PLANET_SLOT) Draw_Ship_Overlays(slot, x, y, false);
}

// The bubble's frame drawn translucent at (x, y), mirrored as the direction
// asks; the struck combatant brightened under it first when given.
void Draw_Bubble(std::uint8_t* picture, int frame, int direction, int x, int y, int struck) {
  if (picture == nullptr) return;
  // Without screen_seg there is no work room: the frame is drawn unmirrored and not glassed.
  if (screen_seg == nullptr) {
    Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Picture_Frames_Or_One(picture)));
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
    return;
  }
  // Everything Turned_Bitmap takes, the struck body's bitmap included, is given back by the
  // Pop_Block below.
  Push_Block(screen_seg);
  std::uint8_t* bubble = Turned_Bitmap(picture, frame, direction);
  if (bubble == nullptr) {
    // No room to turn it: as it is stored.
    Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Picture_Frames_Or_One(picture)));
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
  } else {
    // The brightened body is drawn before the bubble so the translucent bubble lies over it.
    if (struck >= 0) Brighten_Under_Bubble(struck, bubble);
    Set_Picture_Glassed(bubble);
    Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), bubble);
  }
  Pop_Block(screen_seg);
}

// The shield hits come through the archive cache like the others, so that
// the battle screen's block keeps its room for the popups.
std::uint8_t* Shield_Anims(int size, int direction, int pierced, int all_facings) {
  return Buffer_Reload(BEAMS_ARCHIVE, Shield_Hit_Entry(size, direction, pierced, all_facings),
                       global_cache_seg);
}

void Hit_Sound(std::int32_t* handle, int frame, int frames, int pitch) {
  // The sound starts on frame 0 only when none is playing, and it fades on the picture's last
  // frame. A hit that restarts at frame 0 while its sound plays does not stack a second sound.
  if (frame == 0 && *handle == 0) {
    *handle = Qov_Play_Sound(g_reflection_state_flag != 0 ? kReflectionSound : kShieldSound);
    if (*handle != 0) Pitch_Bend_Sound(*handle, -pitch);
  } else if (*handle != 0 && frame >= frames - 1) {
    Fadeout_Sound(*handle, SOUND_FADE_STEP);
    *handle = 0;
  }
}

// The reflection field's hit picture for the base direction and shield size.
std::uint8_t* Reflection_Field_Anims(int base_direction, int shield_size) {
  // Five stored directions per shield size: size 1, base 3 gives entry BEAM_REFLECTION_HITS + 8.
  return Buffer_Reload(BEAMS_ARCHIVE, BEAM_REFLECTION_HITS + 5 * shield_size + base_direction,
                       global_cache_seg);
}

void Draw_Reflection_Field_Hit(int x, int y, int size_class, int direction, int frame) {
  if (reflection_field_display_status == 0) return;
  const int s = Ship_Size_To_Shield_Size(size_class);
  std::uint8_t* picture = Reflection_Field_Anims(kBaseDirection[Direction(direction)], s);
  Hit_Sound(&g_reflection_field_sfx_handle, frame, Picture_Frames_Or_One(picture),
            kShipPitchStep * size_class);
  Draw_Bubble(picture, frame, direction, x, y, -1);
}

// Draws only the ship held in dont_draw_ship, at its grid place, and only while it is in battle;
// any other slot returns.
void Redraw_Hidden(int slot) {
  if (slot <= PLANET_SLOT || slot >= combat_total_ship_count || slot != dont_draw_ship) return;
  const s_combat_ship& c = combat_data[slot];
  if (c.status != COMBATANT_IN_BATTLE) return;
  Draw_Ship(slot, (c.grid_x - cur_combat_x) * COMBAT_SQUARE_PIXELS,
            (c.grid_y - cur_combat_y) * COMBAT_SQUARE_PIXELS);
}

void Present_Frame() {
  Reset_Window();
  Clip_Off();
  // The damage messages are drawn after everything else, so they lie on top before the page flip.
  Draw_Damage_Message_Queue();
  Release_Time(1);
  Toggle_Pages();
}

// Either no offset or h + Random(q), by a coin.
int Near_Miss(int h, int q) {
  const int r = q > 0 ? h + static_cast<int>(Random(static_cast<std::uint32_t>(q))) : h;
  // Random(2) - 1 chooses the factor, so the offset either vanishes or is h + Random(q) negated. A
  // q of 0 or below leaves h alone.
  return r * (static_cast<int>(Random(2)) - 1);
}

// Plays one volley frame by frame. Two channels walk the shot list in order, sharing last_started_
// so that each record is taken only once.
class Volley {
 public:
  Volley(int shooter, int sx, int sy, int target, int tx, int ty, s_beam_shot_record* list,
         int group)
      : shooter_(shooter),
        sx_(sx),
        sy_(sy),
        target_(target),
        tx_(tx),
        ty_(ty),
        list_(list),
        group_(group) {}

  void Play();

 private:
  const s_beam_shot_record& Record(int i) const { return list_[i]; }
  // The list ends at MAX_BEAM_SHOTS or at the first record whose weapon is 0 or below.
  bool Ends(int i) const { return i < 0 || i >= MAX_BEAM_SHOTS || list_[i].weapon <= 0; }
  int Shooter_Size() const {
    return shooter_ == PLANET_SLOT ? 0 : combat_data[shooter_].size_class;
  }
  // A group target uses size 0.
  int Target_Size() const { return group_ != 0 ? 0 : combat_data[target_].size_class; }
  void Choose_Aim(s_channel& ch);
  void Start(s_channel& ch, int index);
  void Next(s_channel& ch, const s_channel& partner);
  void Draw_Channel(int c);
  void Progress(int c);
  void Reflect(int c);
  void Show_Hits();
  void Show_Damage();

  int shooter_, sx_, sy_, target_, tx_, ty_;
  s_beam_shot_record* list_;
  int group_;
  // range_ is the shooter-to-target range, and scx_, scy_, tcx_ and tcy_ are the two centres; Play
  // sets them before the first frame.
  int range_ = 0;
  int scx_ = 0, scy_ = 0, tcx_ = 0, tcy_ = 0;
  s_channel ch_[BEAM_CHANNELS];
  // The last record started or claimed by either channel; Next takes the one after it.
  int last_started_ = 0;
  // Set for the frame in which a reflection was fired, so Play does not end on that frame.
  bool reflected_now_ = false;
};

void Volley::Choose_Aim(s_channel& ch) {
  ch.aim_x = ch.aim_y = 0;
  const s_beam_shot_record& r = Record(ch.index);
  // A shot at a lone ship that neither hit the shield nor did damage nor backfired scatters within
  // the smaller of half the bubble's diameter and half the range: a bubble of 40 at range 100
  // gives Aim_Scatter(20) on each axis.
  if (group_ == 0 && target_ != PLANET_SLOT && r.shield_hit == 0 && r.damage_hit == 0 &&
      r.backfire == 0) {
    const int s = std::min(shield_diameters[Bubble_Size(target_)] / 2, range_ / 2);
    ch.aim_x = Aim_Scatter(s);
    ch.aim_y = Aim_Scatter(s);
  } else if (group_ == 0 && target_ == PLANET_SLOT && r.damage == 0) {
    const int s = std::min(range_ / 2, kPlanetScatter);
    ch.aim_x = Near_Miss(s / 2, s / 4);
    ch.aim_y = Near_Miss(s / 2, s / 4);
  } else if (group_ != 0 && r.damage == 0) {
    const int s = std::min(shield_diameters[0] / 2, range_ / 2);
    ch.aim_x = Near_Miss(s / 2, s / 4 + 1);
    ch.aim_y = Near_Miss(s / 2, s / 4 + 1);
  }
}

void Volley::Start(s_channel& ch, int index) {
  last_started_ = index;
  ch.index = index;
  ch.frame = 0;
  // A triple-roll mount fires its record three times; any other mount fires once.
  ch.repeats = (Record(index).mods & MOD_TRIPLE_ROLL_BIT) != 0 ? kTripleShots : 1;
  Choose_Aim(ch);
  // When the following record backfires, the field at the target is shown from this shot on.
  if (!Ends(index + 1) && Record(index + 1).backfire != 0) {
    g_reflection_state_flag = 1;
    reflection_field_display_status = 1;
  }
}

// A shot has ended (or an idle channel starts): the same record again, the
// next one, a reflected beam to wait for, or idle.
void Volley::Next(s_channel& ch, const s_channel& partner) {
  --ch.repeats;
  ch.frame = 0;
  // While repeats remain, the same record fires again with a fresh aim.
  if (ch.index >= 0 && ch.repeats > 0) {
    Choose_Aim(ch);
    return;
  }
  const int next = last_started_ + 1;
  if (Ends(next)) {
    ch.index = kIdle;
    return;
  }
  // A backfire record is claimed now so the partner cannot take it. The channel waits, and
  // Progress sends the beam back once the partner's beam has gone.
  if (Record(next).backfire != 0) {
    last_started_ = next;
    ch.index = kWaiting;
    ch.pending = next;
    // Only the first channel to wait switches the field display on.
    if (partner.index != kWaiting) reflection_field_display_status = 1;
    return;
  }
  Start(ch, next);
}

void Volley::Draw_Channel(int c) {
  const s_channel& ch = ch_[c];
  if (ch.index < 0) return;
  const s_beam_shot_record& r = Record(ch.index);
  // A planet, a nonplayer ship, or a reflected beam fires from one point; other shooters fire from
  // each of N_Fire_Points.
  const bool single = shooter_ == PLANET_SLOT ||
                      combat_data[shooter_].owner >= OWNER_FIRST_NONPLAYER ||
                      g_firing_reflected_beam_flag != 0;
  const int n = single ? 1 : N_Fire_Points(r.weapon, r.shots);
  const s_combat_ship& s = combat_data[shooter_];
  const int target_facing = group_ != 0 ? 0 : combat_data[target_].facing;
  for (int i = 0; i < n; ++i) {
    int dx = 0, dy = 0;
    if (shooter_ != PLANET_SLOT) {
      // A group target has no slot, so the bearing is taken to its point, shifted by cur_combat_x
      // and cur_combat_y times 20.
      const int bearing = group_ != 0 ? Relative_Bearing_XY(shooter_, tx_ + cur_combat_x * 20,
                                                            ty_ + cur_combat_y * 20)
                                      : Relative_Bearing(shooter_, target_);
      Calc_FP_Offsets(&dx, &dy, r.weapon, r.shots, s.owner, shooter_, s.picture, s.facing,
                      Facing_Shield(bearing), i);
    }
    Fire_Weapon(scx_ + dx, scy_ + dy, tcx_ + ch.aim_x, tcy_ + ch.aim_y, s.facing, target_facing,
                r.weapon, ch.frame, c, Target_Size(), r.shield_hit, r.damage_hit, group_, i,
                g_reflection_state_flag, Shooter_Size(), r.mods);
  }
}

void Volley::Reflect(int c) {
  s_channel& ch = ch_[c];
  shield_hit_now_flag = 0;
  shield_display_status = 0;
  // A two-record list: back[1] stays zeroed and ends the nested volley after the one beam. The
  // backfire is cleared so the beam is not waited on again.
  s_beam_shot_record back[2] = {};
  back[0] = Record(ch.pending);
  back[0].backfire = 0;
  last_started_ = ch.pending;
  // State 2 during the nested Beam_SFX puts the reflection field at the original shooter.
  g_reflection_state_flag = 2;
  g_firing_reflected_beam_flag = 1;
  Beam_SFX(target_, tx_, ty_, shooter_, sx_, sy_, back, 0);
  g_firing_reflected_beam_flag = 0;
  reflection_field_display_status = 0;
  g_reflection_state_flag = 0;
  // Marks the record as shown so Show_Damage does not raise its numbers again.
  list_[ch.pending].damage = list_[ch.pending].absorbed = -1;
  ch.index = kIdle;
  ch.repeats = 0;
  reflected_now_ = true;
  // The rest of the frame starts afresh.
  Draw_Main_Combat_Screen();
  Redraw_Hidden(shooter_);
  if (group_ == 0) Redraw_Hidden(target_);
}

void Volley::Progress(int c) {
  s_channel& ch = ch_[c];
  s_channel& partner = ch_[1 - c];
  if (ch.index >= 0) {
    // Progress runs right after Draw_Channel for the same channel, so this is the count for the
    // weapon this channel just drew.
    const int n = N_Frames_For_Last_Weapon_Fired();
    if (ch.frame + 1 >= n) {
      Next(ch, partner);
    } else {
      const bool fast = speedx2_flag != 0 || net_flag != 0;
      // Fast play steps by 2, but never past the last frame: with 10 frames, frame 7 goes to 9 and
      // the next call ends the shot.
      ch.frame += fast && ch.frame + 2 < n ? 2 : 1;
    }
    return;
  }
  if (ch.index == kWaiting) {
    // The reflected beam goes once the partner's beam has gone.
    if (partner.index < 0) Reflect(c);
    return;
  }
  // An idle channel takes the next record once the partner's shot is nine
  // frames old, or while the partner waits to send a beam back: the shots
  // after a reflected one are shown too.
  if ((partner.index >= 0 && partner.frame >= kSecondBeamFrame) || partner.index == kWaiting) {
    // repeats is zeroed so that Next moves on to a new record instead of repeating.
    ch.repeats = 0;
    Next(ch, partner);
  }
}

void Volley::Show_Hits() {
  // A group target shows no shield or reflection bubble.
  if (group_ != 0) {
    shield_display_status = reflection_field_display_status = 0;
    return;
  }
  Adjust_Shield_Display_Status(&g_f_ctr);
  const int d = shield_diameters[Bubble_Size(target_)];
  // The bubble shows as pierced if the global flag is set or if any drawing channel's record did
  // damage.
  bool pierced = g_pierced_shield_flag != 0;
  for (const s_channel& ch : ch_) {
    if (ch.index >= 0 && Record(ch.index).damage_hit != 0) pierced = true;
  }
  // Whether every facing is hit is read from channel 0's record only.
  const bool all = target_ != PLANET_SLOT && ch_[0].index >= 0 &&
                   (Record(ch_[0].index).mods & MOD_ALL_FACINGS_BIT) != 0;
  Clip_To_Battlefield();
  Draw_Shield_Hit(tcx_ - d / 2, tcy_ - d / 2, target_, pierced ? 1 : 0, all ? 1 : 0,
                  Get_SFX_Draw_Shield_Facing2(shooter_, target_), g_f_ctr);
  if (reflection_field_display_status != 0 || g_reflection_state_flag != 0) {
    Adjust_Reflection_Field_Display_Status(&g_refl_f_ctr);
    const bool at_shooter = g_reflection_state_flag == 2;
    const int holder = at_shooter ? shooter_ : target_;
    const int other = at_shooter ? target_ : shooter_;
    if (holder > PLANET_SLOT) {
      const int size = combat_data[holder].size_class;
      const int rd = reflection_field_diameters[Ship_Size_To_Shield_Size(size)];
      const int cx = at_shooter ? scx_ : tcx_, cy = at_shooter ? scy_ : tcy_;
      Draw_Reflection_Field_Hit(cx - rd / 2, cy - rd / 2, size,
                                Get_SFX_Draw_Shield_Facing2(other, holder), g_refl_f_ctr);
    }
  }
}

void Volley::Show_Damage() {
  for (int c = 0; c < BEAM_CHANNELS; ++c) {
    const s_channel& ch = ch_[c];
    // Numbers are raised only for a channel whose beam struck in this frame.
    if (ch.index < 0 || ship_hit_now_flag[c] == 0) continue;
    s_beam_shot_record& r = list_[ch.index];
    if (r.damage <= 0 && r.absorbed <= 0) continue;
    if (group_ == 0) {
      // The drift is 1 when the shooter's facing from the target, turned by 4, is below 8: facing
      // 2 gives 6, so 1; facing 6 gives 10, so 0.
      const int drift = (Get_SFX_Draw_Shield_Facing2(target_, shooter_) + 4) % 16 < 8 ? 1 : 0;
      Add_Damage_Indicator_For_Ship(tx_, ty_, target_, drift, r.damage, r.absorbed);
      Qov_Play_Sound(kHitSound);
      // The record is marked shown, so the numbers appear only once per record even over several
      // frames.
      r.damage = r.absorbed = -1;
    } else {
      // The units destroyed come off the group when the fire rules close
      // the volley, shown or not.
      Add_Damage_Indicator_For_Missile(tcx_, tcy_, 1, r.damage);
      if (r.damage != 0) Qov_Play_Sound(kGroupHitSound);
      r.damage = -1;
    }
  }
}

void Volley::Play() {
  range_ = Get_Ship_Range(sx_, sy_, tx_, ty_);
  const int so = Ship_Center_Offsets(shooter_);
  scx_ = sx_ + so;
  scy_ = sy_ + so;
  const int to = group_ != 0 ? 0 : Ship_Center_Offsets(target_);
  tcx_ = tx_ + to;
  tcy_ = ty_ + to;
  // Channel 0 starts on record 0; channel 1 joins through Progress.
  Start(ch_[0], 0);
  for (int n = 0; n < kMaxVolleyFrames; ++n) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    Redraw_Hidden(shooter_);
    if (group_ == 0) Redraw_Hidden(target_);
    reflected_now_ = false;
    // Only a beam drawn in this frame strikes a bubble now.
    shield_hit_now_flag = reflection_field_hit_now_flag = 0;
    for (int c = 0; c < BEAM_CHANNELS; ++c) {
      Clip_To_Battlefield();
      Draw_Channel(c);
      Progress(c);
    }
    if (volley_frame_observer != nullptr) {
      const int record[2] = {ch_[0].index, ch_[1].index};
      const int frame[2] = {ch_[0].frame, ch_[1].frame};
      volley_frame_observer(record, frame);
    }
    // Taken before Show_Hits, so the end test below sees the bubble states as they are after this
    // frame's step.
    const bool idle = ch_[0].index == kIdle && ch_[1].index == kIdle;
    Show_Hits();
    Show_Damage();
    Present_Frame();
    // The volley ends only when both channels are idle, both bubbles have finished, the damage
    // messages are done, and no beam was reflected in this frame. kMaxVolleyFrames bounds it
    // otherwise.
    if (idle && shield_display_status == 0 && reflection_field_display_status == 0 &&
        Done_Drawing_Damage_Message_Queue() && !reflected_now_) {
      g_reflection_state_flag = 0;
      break;
    }
  }
}

// Fades a playing sound and zeroes the handle in either case.
void Fade_And_Forget(std::int32_t* handle) {
  if (*handle != 0) Fadeout_Sound(*handle, SOUND_FADE_STEP);
  *handle = 0;
}

}  // namespace

void Draw_Shield_Hit(int x, int y, int slot, int pierced, int all_facings, int direction,
                     int frame) {
  // Draws nothing until the shield animation has been started.
  if (shield_display_status == 0) return;
  const int size = Bubble_Size(slot);
  std::uint8_t* picture =
      Shield_Anims(size, direction, pierced, slot == PLANET_SLOT ? 0 : all_facings);
  const int pitch =
      slot == PLANET_SLOT ? kPlanetPitch : kShipPitchStep * combat_data[slot].size_class;
  Hit_Sound(&g_shield_sfx_handle, frame, Picture_Frames_Or_One(picture), pitch);
  // The all-facings picture for a ship is one per size, so it is drawn unmirrored.
  Draw_Bubble(picture, frame, all_facings != 0 && size < SHIP_SHIELD_SIZES ? 0 : direction, x, y,
              slot);
}

int Shield_Hit_Entry(int size, int direction, int pierced, int all_facings) {
  // Ship sizes come first and planet sizes after: a size of SHIP_SHIELD_SIZES + 1 in direction 6
  // gives BEAM_PLANET_SHIELD_HITS + 5 + 2. A pierced ship bubble of size 1 in direction 13 gives
  // BEAM_PIERCED_SHIELD_HITS + 5 + 3.
  const int s = std::clamp(size, 0, SHIELD_SIZES - 1);
  const int base = kBaseDirection[Direction(direction)];
  if (s >= SHIP_SHIELD_SIZES) return BEAM_PLANET_SHIELD_HITS + 5 * (s - SHIP_SHIELD_SIZES) + base;
  if (all_facings != 0) return BEAM_ALL_FACINGS_HITS + s;
  return (pierced == 0 ? BEAM_SHIELD_HITS : BEAM_PIERCED_SHIELD_HITS) + 5 * s + base;
}

int Shield_Hit_Mirroring(int direction) {
  return kMirroring[Direction(direction)];
}

bool Battle_Is_Drawn() {
  return apply_damage_to_planet == 1 && super_fast_flag == 0 && combat_screen_open != 0;
}

int Get_SFX_Draw_Shield_Facing2(int a, int b) {
  // Uses each combatant's grid place in pixels plus its centre offset, not its drawn position.
  const int ax = combat_data[a].grid_x * COMBAT_SQUARE_PIXELS + Ship_Center_Offsets(a);
  const int ay = combat_data[a].grid_y * COMBAT_SQUARE_PIXELS + Ship_Center_Offsets(a);
  const int bx = combat_data[b].grid_x * COMBAT_SQUARE_PIXELS + Ship_Center_Offsets(b);
  const int by = combat_data[b].grid_y * COMBAT_SQUARE_PIXELS + Ship_Center_Offsets(b);
  // The y difference is b minus a, so up on the screen counts positive. The angle is divided by 22
  // and wrapped into 0..15.
  return (Get_Angle(ax - bx, by - ay) / 22) % 16;
}

void Adjust_Shield_Display_Status(std::int16_t* frame) {
  // 0 waits for a hit. 1 runs frames 0..3. 2 holds: a new hit sends a frame past 6 back to 4, and
  // without hits it moves on at 7. 3 plays to the end of the shield picture's frames and returns
  // to 0.
  switch (shield_display_status) {
    case 0:
      if (shield_hit_now_flag != 0) {
        shield_display_status = 1;
        *frame = 0;
      }
      break;
    case 1:
      if (++*frame >= 4) shield_display_status = 2;
      break;
    case 2:
      ++*frame;
      if (shield_hit_now_flag != 0) {
        if (*frame > 6) *frame = 4;
      } else if (*frame >= 7) {
        shield_display_status = 3;
      }
      break;
    default:
      if (++*frame >=
          Picture_Frames_Or_One(Buffer_Reload(BEAMS_ARCHIVE, BEAM_SHIELD_HITS, global_cache_seg)))
        shield_display_status = 0;
      break;
  }
}

void Adjust_Reflection_Field_Display_Status(std::int16_t* frame) {
  // With no reflection in play, the field's display is cleared at once.
  if (g_reflection_state_flag == 0) {
    reflection_field_display_status = 0;
    return;
  }
  switch (reflection_field_display_status) {
    case 0:
      if (reflection_field_hit_now_flag != 0 || g_reflection_state_flag > 0) {
        reflection_field_display_status = 1;
        *frame = 0;
      }
      break;
    case 1:
      if (++*frame >= 4) reflection_field_display_status = 2;
      break;
    case 2:
      ++*frame;
      if (reflection_field_hit_now_flag != 0) {
        if (*frame > 6) *frame = 4;
      } else if (*frame >= 7) {
        reflection_field_display_status = 3;
      }
      break;
    default:
      if (++*frame >= Picture_Frames_Or_One(
                          Buffer_Reload(BEAMS_ARCHIVE, BEAM_REFLECTION_HITS, global_cache_seg))) {
        // Finishing the field's animation also ends the reflection state.
        reflection_field_display_status = 0;
        g_reflection_state_flag = 0;
      }
      break;
  }
}

void Beam_SFX(int shooter, int sx, int sy, int target, int tx, int ty, s_beam_shot_record* list,
              int group_flag) {
  // Nothing is shown when the battle is not drawn, when there is no list, or when the first record
  // is not a beam or a discharge.
  if (!Battle_Is_Drawn() || list == nullptr) return;
  const int row = list[0].weapon;
  const bool beam = (row > 0 && row < NUM_WEAPONS && Weapon_Category_Of(row) == WEAPON_BEAM) ||
                    row == BEAM_ROW_DISCHARGE;
  if (!beam) return;
  if (shooter < 0 || shooter >= combat_total_ship_count) return;
  if (group_flag == 0 && (target < 0 || target >= combat_total_ship_count)) return;
  // kept_random lives across the whole volley and the cleanup after it.
  const Kept_Random_State kept_random;
  g_pierced_shield_flag = 0;
  Reset_Beam_Swapping_Colors();
  for (std::int32_t& h : g_beam_fire_sfx_handle) h = 0;
  Volley(shooter, sx, sy, target, tx, ty, list, group_flag).Play();
  // Clears the firing and hit flags and fades every sound the volley started, so a later volley
  // starts quiet.
  for (int c = 0; c < BEAM_CHANNELS; ++c) ship_firing_now_flag[c] = ship_hit_now_flag[c] = 0;
  for (std::int32_t& h : g_beam_fire_sfx_handle) Fade_And_Forget(&h);
  Fade_And_Forget(&g_shield_sfx_handle);
  shield_display_status = reflection_field_display_status = 0;
  Reset_Window();
  Clip_Off();
}

int Draw_Fighter_Beam(const std::int16_t* positions, int count, int tx, int ty, int row,
                      int frame) {
  const Kept_Random_State kept_random;
  Set_Window(0, 0, 639, BATTLEFIELD_BOTTOM);
  Clip_On();
  int result = 0;
  bool stopped = false;
  for (int i = 0; i < count && !stopped; ++i) {
    // Fighters are drawn only while the frame has not passed max_frames.
    if (max_frames < frame) {
      stopped = true;
      break;
    }
    const int x = positions[2 * i], y = positions[2 * i + 1];
    const int facing = Get_Facing(x, y, tx, ty);
    // Each fighter fires as a group shot (group flag 1, shooter size -1), with the target facing
    // back along its bearing.
    Fire_Weapon(x, y, tx, ty, facing, (facing + 8) % 16, row, frame, 0, 0, 0, 0, 1, 0, 0, -1, 0);
  }
  // Returns 1 while frames remain after this one, so the caller knows whether to keep stepping.
  result = max_frames > frame ? 1 : 0;
  Reset_Window();
  Clip_Off();
  return result;
}

void Draw_Shield_Hit_Once_Through(int slot, int direction, int cx, int cy) {
  if (!Battle_Is_Drawn() || slot < 0 || slot >= combat_total_ship_count) return;
  const int d = shield_diameters[Bubble_Size(slot)];
  std::int16_t frame = 0;
  // The hit flag is raised for the first frame only, so the animation runs once through its rise,
  // hold and fade.
  shield_hit_now_flag = 1;
  for (int n = 0; n < kMaxVolleyFrames; ++n) {
    Mark_Time();
    Draw_Main_Combat_Screen();
    Redraw_Hidden(slot);
    Adjust_Shield_Display_Status(&frame);
    shield_hit_now_flag = 0;
    Clip_To_Battlefield();
    Draw_Shield_Hit(cx - d / 2, cy - d / 2, slot, 0, 0, direction, frame);
    Present_Frame();
    if (shield_display_status == 0 && Done_Drawing_Damage_Message_Queue()) break;
  }
  Fade_And_Forget(&g_shield_sfx_handle);
  shield_display_status = 0;
}

void Load_Shield_Hit() {
  std::int8_t levels[kBrightenLevels];
  for (int k = 0; k < kBrightenLevels; ++k)
    levels[k] = static_cast<std::int8_t>(kFirstBrighten + kBrightenStep * k);
  // The palette list is sorted first, then one brightened palette per level is built in
  // screen_seg.
  Sort_Palette_List();
  Create_Brighten_Bitmap_Palettes(screen_seg, levels, kBrightenLevels);
}

void Load_Combat_Beam_Stuff(int reflection_fields) {
  Load_Beam_Art();
  // With reflection fields in play, the reflection picture's palette is drawn into the screen
  // palette and refreshed.
  if (reflection_fields != 0) {
    std::uint8_t* p = Buffer_Reload(BEAMS_ARCHIVE, BEAM_REFLECTION_HITS, global_cache_seg);
    if (p != nullptr) {
      Draw_Palette(p);
      Refresh_Palette();
    }
  }
}

int Aim_Scatter(int s) {
  // Returns an offset around zero: s 20 gives Random(20) - 10. An s of 0 or below gives 0.
  return s > 0 ? static_cast<int>(Random(static_cast<std::uint32_t>(s))) - s / 2 : 0;
}
