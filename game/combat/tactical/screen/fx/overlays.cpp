// What a ship's state lays over its picture on the battle screen: the
// stasis ball, the burning plasma web, the black hole that holds it, the
// glow of absorbed energy, a cloak's shimmer, and the tractor beams from
// their holders; and the glass colours these translucent effects are
// painted in.
#include <algorithm>
#include <cstring>

#include "engine/cache/cache.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_line.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/fx/effect_art.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/screen/work.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"

namespace {

// The cloak_state value that Cloak_Shimmers treats, along with CLOAK_ON, as still showing the
// shimmer.
constexpr int kCloakFading = 5;
// The fixed darkening level that Plasma_Darken_Level returns for mode 3, whatever the phase.
constexpr int kDarkenLevelCloak = 6;

// One remap entry: the glass colour's index, its red, green and blue parts (0..63 in the table),
// and its percent. Set_Combat_Glass_Colors passes the index relative to GLASS_COLOR_BASE.
struct s_glass {
  int color, red, green, blue, percent;
};
// The effects' translucent colours: a blue shield, a pale stasis, a green
// tractor, a violet-black hole, an orange web.
constexpr s_glass kGlass[] = {
    {GLASS_SHIELD, 20, 40, 63, 25},       {GLASS_SHIELD + 1, 24, 44, 63, 40},
    {GLASS_SHIELD + 2, 32, 52, 63, 55},   {GLASS_SHIELD + 3, 48, 60, 63, 70},
    {GLASS_STASIS, 40, 63, 63, 25},       {GLASS_STASIS + 1, 48, 63, 63, 45},
    {GLASS_STASIS + 2, 56, 63, 63, 70},   {GLASS_TRACTOR, 20, 63, 30, 35},
    {GLASS_TRACTOR + 1, 40, 63, 40, 60},  {GLASS_BLACK_HOLE, 8, 0, 16, 45},
    {GLASS_BLACK_HOLE + 1, 4, 0, 10, 70}, {GLASS_BLACK_HOLE + 2, 30, 10, 50, 50},
    {GLASS_WEB, 63, 30, 0, 30},           {GLASS_WEB + 1, 63, 40, 10, 50},
    {GLASS_WEB + 2, 63, 55, 20, 70},
};

// Draws the picture's frame centred on (cx, cy).
void Draw_Centred(std::uint8_t* picture, int frame, int cx, int cy) {
  // A null picture draws nothing. The frame is wrapped by Effect_Frames, so a caller can pass any
  // running counter. The picture is offset by half its ddx and ddy: a 40-wide picture at cx 100
  // starts at x 80.
  if (picture == nullptr) return;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Effect_Frames(picture)));
  Draw(static_cast<std::int16_t>(cx - h.ddx / 2), static_cast<std::int16_t>(cy - h.ddy / 2),
       picture);
}

// The weight (0..4) of the shimmer at a pixel in its frame: ripples that
// run across the hull.
int Shimmer_Weight(int x, int y, int frame) {
  // v runs over 0..15, and the weight rises 0,0,1,1,..,3 over v 0..7 and falls back to 0 over
  // 8..15, so the result stays within 0..3. Example: x 1, y 1, frame 0 gives v 8 and weight
  // (15-8)/2 = 3.
  const int v = (x * 3 + y * 5 + frame * 4) % 16;
  return v < 8 ? v / 2 : (15 - v) / 2;
}

// The glass colours of the screen below, given back when the battle ends.
std::uint8_t glass_below[GLASS_REMAP_BLOCK_SIZE] = {};
// glass_saved is set once the glass colours below are held in glass_below, so that only the first
// Set after a Restore saves them. It is listed in initial_overlays.
bool glass_saved = false;
const Initial_Values initial_overlays{glass_saved};

}  // namespace

// The screen's colours are saved only when none are held yet. Without that, a second call would
// save the combat colours and Restore would bring those back. Each kGlass entry is then set, and
// the remap is updated once after all of them.
void Set_Combat_Glass_Colors() {
  if (!glass_saved) Save_Glass_Remap_Block(glass_below);
  glass_saved = true;
  for (const s_glass& g : kGlass) {
    Set_Glass_Remap_Color(static_cast<std::int16_t>(g.color - GLASS_COLOR_BASE),
                          static_cast<std::int16_t>(g.red), static_cast<std::int16_t>(g.green),
                          static_cast<std::int16_t>(g.blue), static_cast<std::int16_t>(g.percent));
  }
  Update_Glass_Remap_Colors();
}

// Restores only what was saved, so a second call does nothing. Clearing the flag lets the next Set
// save afresh.
void Restore_Combat_Glass_Colors() {
  if (glass_saved) Restore_Glass_Remap_Block(glass_below);
  glass_saved = false;
}

// Modes 1 and 4 darken more as the phase grows, and modes 2 and 5 darken less; any other mode
// gives 0, which means no darkening. Examples: mode 1 at phase 10 gives min(2, 6) = 2; mode 5 at
// phase 30 gives max(12 - 10, 0) = 2; mode 4 at phase 90 caps at 20.
int Plasma_Darken_Level(int phase, int mode) {
  switch (mode) {
    case 1:
      return std::min(phase / 4, 6);
    case 2:
      return std::max(6 - phase / 4, 0);
    case 3:
      return kDarkenLevelCloak;
    case 4:
      return std::min(phase / 3, 20);
    case 5:
      return std::max(12 - phase / 3, 0);
    default:
      return 0;
  }
}

void Plasma_Darken(std::uint8_t* bitmap, int phase, int mode) {
  const int level = Plasma_Darken_Level(phase, mode);
  // A null bitmap or a level of 0 leaves the pixels untouched.
  if (bitmap == nullptr || level <= 0) return;
  const int w = Bitmap_Width(bitmap), h = Bitmap_Height(bitmap);
  std::uint8_t* p = Bitmap_Pixels(bitmap);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t& c = p[y * w + x];
      // Pixels of colour 0 and those of 128 and above are left as they are; only colours 1..127
      // are looked up in ship_darken_map.
      if (c == 0 || c >= 128) continue;
      const int weight = Shimmer_Weight(x, y, phase % 16);
      // Below level 5 the level scales the shimmer weight: level 2 with weight 3 gives 6/4 = 1.
      // From level 5 up the level is added: level 20 with weight 3 gives 19, which is clamped to
      // row 15.
      const int d = std::min(15, level < 5 ? level * weight / 4 : weight + level - 4);
      c = ship_darken_map[c][d];
    }
  }
}

// Answers from cloak_state alone: true only for CLOAK_ON and kCloakFading.
bool Cloak_Shimmers(int slot) {
  const int s = combat_data[slot].cloak_state;
  return s == CLOAK_ON || s == kCloakFading;
}

void Draw_Stasis_Ball(int slot, int cx, int cy) {
  const s_combat_ship& c = combat_data[slot];
  std::uint8_t* picture =
      Buffer_Reload(Ship_Effects_Archive(), SHIP_FX_STASIS_BALL + Clamp_Size_Class(c.size_class),
                    global_cache_seg);
  if (picture == nullptr) return;
  int frame = 0, flip = 0;
  // The ball turns with the ship. Dividing by SHIP_ENGINE_FRAMES gives one ball frame for each run
  // of that many ship frames.
  Ship_Facing_Frame(c.facing, 0, &frame, &flip);
  frame /= SHIP_ENGINE_FRAMES;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Effect_Frames(picture)));
  // The ball is drawn unmirrored straight from the picture when no flip is asked for, when there
  // is no ship_bitmap to mirror it in, or when the picture would not fit that bitmap.
  if (flip == 0 || ship_bitmap == nullptr || h.ddx > COMBAT_WORK_BITMAP_SIZE ||
      h.ddy > COMBAT_WORK_BITMAP_SIZE) {
    Draw(static_cast<std::int16_t>(cx - h.ddx / 2), static_cast<std::int16_t>(cy - h.ddy / 2),
         picture);
    return;
  }
  Draw_Picture_To_Bitmap(ship_bitmap, picture);
  // flip 1 mirrors on axis 0, flip 3 on axis 2, and flip 2 on both.
  if (flip == 1 || flip == 2) Flip_Bitmap(ship_bitmap, ship_bitmap, 0);
  if (flip == 2 || flip == 3) Flip_Bitmap(ship_bitmap, ship_bitmap, 2);
  // Marks the mirrored copy as glassed, so it is painted translucent like the other effects.
  Set_Picture_Glassed(ship_bitmap);
  Draw(static_cast<std::int16_t>(cx - h.ddx / 2), static_cast<std::int16_t>(cy - h.ddy / 2),
       ship_bitmap);
}

void Draw_Plasma_Web(int slot, int cx, int cy) {
  std::uint8_t* picture = Buffer_Reload(
      Ship_Effects_Archive(), SHIP_FX_PLASMA_WEB + Clamp_Size_Class(combat_data[slot].size_class),
      global_cache_seg);
  // The web runs at half the ship frame rate. Adding the slot puts webs on different ships out of
  // step.
  Draw_Centred(picture, combat_ship_frame / 2 + slot, cx, cy);
}

void Draw_BHG(int slot, int cx, int cy) {
  const s_combat_ship& c = combat_data[slot];
  std::uint8_t* picture =
      Buffer_Reload(EFFECTS_ARCHIVE, Black_Hole_Entry(c.size_class), global_cache_seg);
  // With one turn left the first run of BLACK_HOLE_FRAMES is shown; any other count uses the run
  // after it.
  const int frame = (combat_ship_frame / 2) % BLACK_HOLE_FRAMES +
                    (c.black_hole_turns != 1 ? BLACK_HOLE_FRAMES : 0);
  Draw_Centred(picture, frame, cx, cy);
}

void Draw_Energy_Absorber(int slot, int cx, int cy) {
  std::uint8_t* picture = Buffer_Reload(
      EFFECTS_ARCHIVE, Absorber_Entry(combat_data[slot].size_class), global_cache_seg);
  if (picture == nullptr) return;
  // The ship held in dont_draw_ship gets the fixed frame 1 instead of the running animation.
  const int frame = slot == dont_draw_ship ? 1 : combat_ship_frame / 2 + slot;
  Draw_Centred(picture, frame, cx, cy);
}

void Draw_Ship_Overlays(int slot, int x, int y, bool under) {
  // Only ship slots above PLANET_SLOT and below the ship count are drawn over.
  if (slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  const s_combat_ship& c = combat_data[slot];
  const int offset = Ship_Center_Offsets(slot);
  const int cx = x + offset, cy = y + offset;
  const bool stasis = c.stasis_holder != NO_SLOT;
  const bool hole = c.black_hole_turns > 0 && c.black_hole_holder != NO_SLOT;
  const bool web = c.web_damage > 0;
  // The pass under the ship draws only the absorbed-energy glow, and only when no stasis, web or
  // hole covers the ship.
  if (under) {
    if (c.absorbed_energy > 0 && !stasis && !hole && !web) Draw_Energy_Absorber(slot, cx, cy);
    return;
  }
  // The pass over the ship draws at most one effect, with stasis first, then web, then hole.
  if (stasis) {
    Draw_Stasis_Ball(slot, cx, cy);
  } else if (web) {
    Draw_Plasma_Web(slot, cx, cy);
  } else if (hole) {
    Draw_BHG(slot, cx, cy);
  }
}

void Draw_Tractor_Beam_Between(int holder, int held, int frame) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // The beam runs from the holder's centre to the held ship's centre.
  Get_Ship_Center_Draw_XY(holder, &x1, &y1);
  Get_Ship_Center_Draw_XY(held, &x2, &y2);
  Draw_Tractor_Beam_Points(x1, y1, x2, y2, frame);
}

void Draw_Tractor_Beam_Points(int x1, int y1, int x2, int y2, int frame) {
  std::uint8_t* picture = Buffer_Reload(EFFECTS_ARCHIVE, SFX_TRACTOR_BEAM, global_cache_seg);
  // Without the picture or combat_bitmap nothing is drawn. A picture larger than
  // COMBAT_WORK_BITMAP_SIZE is skipped too, since it would not fit combat_bitmap.
  if (picture == nullptr || combat_bitmap == nullptr) return;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  if (h.ddx > COMBAT_WORK_BITMAP_SIZE || h.ddy > COMBAT_WORK_BITMAP_SIZE) return;
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame % Effect_Frames(picture)));
  // The frame is rendered into combat_bitmap and glassed, and that bitmap is what Draw_Bitmap_Line
  // lays along the line.
  Draw_Picture_To_Bitmap(combat_bitmap, picture);
  Set_Picture_Glassed(combat_bitmap);
  Draw_Bitmap_Line(static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                   static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2), combat_bitmap);
}

void Draw_Continuing_Tractor(int holder) {
  const s_combat_ship& c = combat_data[holder];
  const int t = c.tractor_target;
  // A beam needs a holder still in battle and a target that is a ship slot in range and also in
  // battle.
  if (c.status != COMBATANT_IN_BATTLE || t == NO_SLOT || t <= PLANET_SLOT ||
      t >= combat_total_ship_count || combat_data[t].status != COMBATANT_IN_BATTLE) {
    return;
  }
  if (holder == dont_draw_ship || t == dont_draw_ship) return;
  // The beam is drawn when either end is on screen.
  if (!Ship_On_Screen(holder) && !Ship_On_Screen(t)) return;
  Draw_Tractor_Beam_Between(holder, t, combat_ship_frame / 2);
}

void Draw_Continuing_Tractors() {
  // Walks every slot from 1 up to the ship count; Draw_Continuing_Tractor filters each one.
  for (int s = 1; s < combat_total_ship_count; ++s) Draw_Continuing_Tractor(s);
}
