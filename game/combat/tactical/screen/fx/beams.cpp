// One frame of a beam: its styles and per-weapon looks, the channel colour
// ramps, the fire points, the bubbles that stop it, and the bolt, burst and
// explosion drawn for a frame.
#include "game/combat/tactical/screen/fx/beams.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/line.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/special/angle.h"
#include "engine/special/random.h"
#include "game/combat/interpolate_line.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/player.h"
#include "game/model/record_needs.h"
#include "game/model/startup.h"

// Draws beam weapons frame by frame. Fire_Weapon takes a row's look: either a style record, whose
// colours Set_Beam_Colors writes into the channel's palette block, or a line look, whose palette
// fragment comes from l_anims. It applies the modification bits and calls One_Beam_Frame for one
// or three frames. One_Beam_Frame works out the frame count from range, length and speed, places
// head and tail along the line, stops the head short at a shield or reflection field, and draws
// the line, firing burst and explosion while setting the per-channel hit and firing flags.
// Load_Beam_Art fetches the pictures, fragments and fire points the drawing uses.
const std::uint8_t shield_diameters[SHIELD_SIZES] = {25, 46, 63, 76, 117, 155, 193, 215};
// Only shield sizes 0 to 3 have a field; larger sizes use the last entry.
const std::uint8_t reflection_field_diameters[REFLECTION_SIZES] = {29, 52, 71, 86};

// Per channel: set when the head reaches the target or the beam is in its last two frames.
std::uint8_t ship_hit_now_flag[BEAM_CHANNELS] = {};
// Per channel: set while the firing burst shows; Fire_Weapon reads it to decide when to fade the
// sound.
std::uint8_t ship_firing_now_flag[BEAM_CHANNELS] = {};
// Whether the last frame's head lay inside the target's shield square; overwritten every frame.
std::uint8_t shield_hit_now_flag = 0;
std::uint8_t reflection_field_hit_now_flag = 0;
// Set by any frame that no shield or field stops; while it stays set, no later frame is stopped.
std::uint8_t g_pierced_shield_flag = 0;
// While set, every weapon fires from a single point.
std::uint8_t g_firing_reflected_beam_flag = 0;
// Frame count from the last One_Beam_Frame call, returned by N_Frames_For_Last_Weapon_Fired.
std::int16_t max_frames = 0;
// Colour count given to the line drawers for unstyled rows.
std::int16_t color_depth = 15;
// Palette fragment last copied into each channel; -1 forces the next copy.
std::int16_t old_color[BEAM_CHANNELS] = {-1, -1};
// Sound per channel and fire point, at FIRE_POINTS_PER_CHANNEL * channel plus the fire point
// clamped to 0 to 4.
std::int32_t g_beam_fire_sfx_handle[BEAM_CHANNELS * FIRE_POINTS_PER_CHANNEL] = {};

namespace {

// Palette fragments of 16 colours each: colour i of fragment f is entry 16 * f + i.
std::uint8_t* l_anims = nullptr;
// Indexed 32 * kind + 16 * channel + direction, as Draw_Ship_Burst computes.
std::uint8_t* burst_pictures[BEAM_BURSTS] = {};
std::uint8_t* explosion_pictures[BEAM_CHANNELS] = {};
std::uint8_t* mauler_ball_seg = nullptr;
std::uint8_t* fp_data = nullptr;
// The fire points' records: every banner's points of each picture.
constexpr s_record_need kFirePoints{FIRE_POINTS_ARCHIVE, 0, FIRE_POINT_BANNERS,
                                    FIRE_POINT_RECORD_BYTES};

const Initial_Values initial_beams{ship_hit_now_flag,
                                   ship_firing_now_flag,
                                   shield_hit_now_flag,
                                   reflection_field_hit_now_flag,
                                   g_pierced_shield_flag,
                                   g_firing_reflected_beam_flag,
                                   max_frames,
                                   color_depth,
                                   old_color,
                                   g_beam_fire_sfx_handle,
                                   l_anims,
                                   burst_pictures,
                                   explosion_pictures,
                                   mauler_ball_seg,
                                   fp_data};

// Fire_Weapon accepts rows 1 to 46 only.
constexpr int kRowCount = 47;
// Shooter size marking a fighter: style 0, at most kFighterLength long, kFighterSpeed fast, one
// frame per call, and no burst, explosion or stopping.
constexpr int kFighterShooter = -1;
constexpr int kMinimumFrames = 3;
constexpr int kFighterMinimumFrames = 2;
constexpr int kFighterLength = 20;
constexpr int kFighterSpeed = 5;
constexpr int kFullLength = 640;
// Past this many frames the speed is doubled once.
constexpr int kMoreThanFrames = 6;
// Colour count given to the line drawers in styles 0 to 2 of styled rows.
constexpr int kRampColors = 12;

// Reached through kRowStyles, or for row five through its four choices in
// Build_Marlo_Stuff_Struct_For_Weapon.
const s_beam_style kStyles[22] = {
    {210, 70, 0, 255, 162, 0, 1, 3, 100, 25, 1},
    {210, 70, 0, 255, 162, 0, 1, 2, 120, 30, 0},
    {210, 70, 0, 255, 162, 0, 1, 1, 100, 25, 1},
    {210, 70, 0, 255, 162, 0, 1, 1, 120, 30, 0},
    {148, 155, 73, 254, 254, 148, 2, 2, 200, 50, 0},
    {148, 155, 73, 254, 254, 148, 2, 1, 200, 50, 0},
    {89, 107, 195, 218, 252, 255, 1, 1, 4, 20, 0},
    {89, 103, 108, 178, 200, 200, 1, 1, 6, 20, 0},
    {200, 20, 32, 255, 80, 10, 1, 2, 200, 50, 0},
    {200, 20, 32, 255, 80, 10, 1, 0, 200, 50, 0},
    {94, 112, 205, 186, 221, 255, 0, 2, 200, 50, 0},
    {94, 112, 205, 186, 221, 255, 0, 0, 200, 50, 0},
    {68, 152, 143, 147, 255, 255, 2, 3, 200, 50, 0},
    {68, 152, 143, 147, 255, 255, 2, 3, 200, 50, 0},
    {146, 83, 186, 255, 184, 255, 1, 2, 200, 50, 0},
    {146, 83, 186, 255, 184, 255, 1, 1, 200, 50, 0},
    {169, 43, 0, 255, 166, 96, 1, 2, 200, 50, 0},
    {169, 43, 0, 255, 166, 96, 1, 0, 200, 50, 0},
    {107, 162, 22, 242, 255, 53, 1, 1, 40, 30, 0},
    {201, 83, 196, 255, 184, 255, 1, 3, 200, 50, 0},
    {210, 83, 0, 255, 255, 82, 2, 3, 100, 30, 1},
    {210, 83, 0, 255, 255, 82, 2, 1, 100, 30, 1},
};

// The style record of a row: without and with modification bit 0x0010.
struct s_row_style {
  // Row number, then kStyles index without the bit and with it; rows 41 and 42 share the records
  // of rows 9 and 11.
  int row, plain, boosted;
};
constexpr s_row_style kRowStyles[] = {
    {1, 10, 10}, {2, 15, 15},  {3, 19, 20},  {4, 17, 18},  {6, 9, 8},    {7, 2, 1},   {8, 4, 3},
    {9, 21, 14}, {41, 21, 14}, {10, 16, 16}, {11, 11, 11}, {42, 11, 11}, {12, 13, 12}};
// Row five chooses among four records by two modification bits instead of through kRowStyles.
constexpr int kRowFive = 5;

// What each drawable row plays and shows.
struct s_row_look {
  // False for rows that Fire_Weapon ignores.
  bool drawn;
  // True takes a kStyles record; false takes Line_Look and a palette fragment.
  bool styled;
  // Passed to Qov_Play_Sound when firing starts.
  int sound;
  // Burst kind for Draw_Ship_Burst, clamped there to 0 or 1.
  int burst;
  // 3 makes one Fire_Weapon call draw three frames for ships; any other value draws one.
  int frames;
};

constexpr s_row_look Row_Look(int row) {
  switch (row) {
    case 1:
      return {true, true, 12, 1, 3};
    case 2:
      return {true, true, 15, 1, 3};
    case 3:
      return {true, true, 1, 0, 1};
    case 4:
      return {true, true, 23, 0, 1};
    case 5:
      return {true, true, 9, 0, 1};
    case 6:
      return {true, true, 14, 0, 1};
    case 7:
      return {true, true, 11, 0, 1};
    case 8:
      return {true, true, 22, 0, 1};
    case 9:
    case 41:
      return {true, true, 19, 0, 1};
    case 10:
      return {true, true, 2, 0, 1};
    case 11:
    case 42:
      return {true, true, 21, 0, 1};
    case 12:
      return {true, true, 13, 0, 1};
    case 13:
      return {true, false, 1, 0, 1};
    case 27:
    case 40:
    case 43:
      return {true, false, 5, 0, 3};
    case BEAM_ROW_DISCHARGE:
      return {true, false, 18, 0, 1};
    default:
      return {false, false, 0, 0, 0};
  }
}

// The rows drawn straight with the line drawers.
struct s_line_look {
  int fragment, style, length, speed, chance, change, rotation;
  int anti_alias_head, triangular, glowing, fading, interlocking, no_line_anti_alias;
  int centre_max, centre_min, side_max, side_min;
  bool ball;
};

// Row 13 and the discharge row have their own looks; every other unstyled row (27, 40, 43) takes
// the last, the only one that draws a ball at the head.
s_line_look Line_Look(int row) {
  if (row == 13) return {2, 2, 40, 55, 30, 3, 1, 1, 1, 1, 1, 1, 0, 15, 10, 10, 0, false};
  if (row == BEAM_ROW_DISCHARGE)
    return {6, 2, 40, 50, 10, 3, 1, 1, 1, 1, 1, 1, 1, 15, 10, 10, 7, false};
  return {5, 1, 20, 40, 30, 5, 1, 1, 1, 1, 1, 1, 0, 15, 10, 7, 0, true};
}

// Percentages of the inner colour for ramp entries 0 to 6; the kCross and kSaturated rows are
// chosen by ramp kind 0 to 2.
constexpr int kLowRamp[7] = {7, 25, 35, 45, 55, 70, 89};
constexpr int kCross[3][4] = {{80, 60, 40, 20}, {90, 80, 60, 40}, {95, 85, 70, 50}};
constexpr int kSaturated[3][3] = {{110, 125, 155}, {115, 140, 200}, {150, 200, 300}};

// Puts the point at the start, then lets Dask_Interpolate_Line move it distance along the line
// toward (tx, ty).
void Step_Beam(std::int16_t* x, std::int16_t* y, int fx, int fy, int tx, int ty, int distance) {
  *x = static_cast<std::int16_t>(fx);
  *y = static_cast<std::int16_t>(fy);
  Dask_Interpolate_Line(x, y, tx, ty, distance);
}

void Draw_Centered(std::uint8_t* picture, int frame, int x, int y) {
  if (picture == nullptr) return;
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
  // Centred on the header's ddx and ddy, read before the frame is set.
  Draw(static_cast<std::int16_t>(x - h.ddx / 2), static_cast<std::int16_t>(y - h.ddy / 2), picture);
}

int Frame_Count(const std::uint8_t* picture) {
  s_animation_header h{};
  std::memcpy(&h, picture, sizeof h);
  // Never below 1, so callers can divide by it.
  return std::max<int>(1, h.total_frames);
}

// Draws a beam with a style record.
void Draw_Beam2(int x1, int y1, int x2, int y2, int tail_x, int tail_y, int head_x, int head_y,
                int frame, int first_color, const s_beam_style& r) {
  // A beam whose tail and head coincide draws nothing, not even its colours.
  if (tail_x == head_x && tail_y == head_y) return;
  if (r.style < 0 || r.style > 3) return;
  // Odd frames halve the style 2 widths: 12, 8, 4 on even frames and 6, 4, 2 on odd ones.
  const int m = frame % 2 == 0 ? 1 : 2;
  switch (r.style) {
    case 0:
      // On frame 0 a style 0 bolt runs from head to tail.
      if (frame == 0) {
        std::swap(tail_x, head_x);
        std::swap(tail_y, head_y);
      }
      Bolt_Line(tail_x, tail_y, head_x, head_y, first_color, kRampColors, 30, 3, frame, 0, 0, 1, 1,
                0, 0, frame < 2 ? 10 : 12, frame == 1 ? 6 : 3, 4, 0);
      break;
    case 1:
      Wide_Bolt_Line(tail_x, tail_y, head_x, head_y, first_color, kRampColors, 50, 3, frame, 0, 1,
                     r.length >= 10 ? 1 : 0, 1, 0, 0, 12, 3, 7 + 2 * r.wide, 1, 2, 0);
      break;
    case 2: {
      // Style 2 spans shooter to target, its aim jittered by Random(5) - 3 on each axis every
      // frame.
      const int ax = x2 + static_cast<int>(Random(5)) - 3;
      const int ay = y2 + static_cast<int>(Random(5)) - 3;
      Bolt_Line(x1, y1, ax, ay, first_color, kRampColors, 100, 4, 4 * frame, 0, 0, 0, 0, 1, 0,
                12 / m, 8 / m, 4 / m, 0);
      break;
    }
    default: {
      const int c = frame % 2 == 0 ? 10 : 7;
      // Style 3 always runs the whole way from shooter to target, ignoring head and tail.
      Wide_Bolt_Line(x1, y1, x2, y2, first_color, BEAM_CHANNEL_COLORS, 100, 3, 2 * frame, 1, 0, 0,
                     0, 1, 0, c, c, 6, 2, 2, 1);
      break;
    }
  }
  // The channel's ramp is written and the palette refreshed after each styled drawing.
  Set_Beam_Colors(first_color, r.inner_red, r.inner_green, r.inner_blue, r.outer_red, r.outer_green,
                  r.outer_blue, r.ramp);
  Refresh_Palette();
}

struct s_beam_shot {
  int x1, y1, x2, y2;
  int target_facing, row, frame, channel, target_size, shield_flag, through_flag, group_flag;
  int reflection_state, shooter_size, burst;
  bool styled;
  s_beam_style record;
  s_line_look look;
};

void One_Beam_Frame(const s_beam_shot& b) {
  const int ch = b.channel;
  const int first_color = FIRST_BEAM_COLOR + BEAM_CHANNEL_COLORS * ch;
  const bool fighter = b.shooter_size == kFighterShooter;
  ship_hit_now_flag[ch] = 0;
  const int d = Beam_Direction(b.x1, b.y1, b.x2, b.y2);
  const int range = Get_Ship_Range(b.x1, b.y1, b.x2, b.y2);
  int length = b.look.length, speed = b.look.speed, style = b.look.style;
  int minimum = kMinimumFrames;
  if (fighter) {
    style = 0;
    length = std::min(length, kFighterLength);
    speed = kFighterSpeed;
    minimum = kFighterMinimumFrames;
  }
  if (b.styled) {
    length = b.record.length;
    speed = b.record.speed;
  }
  // May double speed; the count is stored in max_frames even when this frame lies past the end.
  const int n = Beam_Frame_Count(range, length, &speed, minimum);
  max_frames = static_cast<std::int16_t>(n);
  const int i = b.frame;
  if (i >= n) return;
  // A ship's frame 0 shows only the burst at the muzzle.
  if (i == 0 && !fighter) {
    Draw_Ship_Burst(b.x1, b.y1, d, b.burst, 0, ch);
    return;
  }
  // Style 2 records cover the whole path on every frame.
  const bool whole_path = b.styled && b.record.style == 2;
  // With speed 40 and length 20, frame 3 puts the head 120 pixels out and the tail 100.
  int head = whole_path ? range : i * speed;
  int tail = whole_path ? 0 : i * speed - length;
  head = std::clamp(head, 0, std::max(0, range));
  tail = std::max(tail, 0);
  std::int16_t hx = 0, hy = 0;
  Step_Beam(&hx, &hy, b.x1, b.y1, b.x2, b.y2, head);
  // Also set in the last two frames, so an explosion shows even when the head stops short.
  ship_hit_now_flag[ch] = (hx == b.x2 && hy == b.y2) || i >= n - 2 ? 1 : 0;
  const int j = Ship_Size_To_Shield_Size(b.target_size);
  int stop = 0;
  const bool stoppable = b.through_flag == 0 && g_pierced_shield_flag == 0 && !fighter;
  // The head stops a third of the shield's diameter short: a size-3 target has shield size 2, so
  // 63 / 3 = 21 pixels.
  if (b.shield_flag != 0 && stoppable) {
    stop = shield_diameters[j] / 3;
  } else if (b.reflection_state == 1 && stoppable) {
    stop = reflection_field_diameters[std::min(j, REFLECTION_SIZES - 1)] / 3;
  } else {
    g_pierced_shield_flag = 1;
  }
  // Capped at length - 1 so that the stop never swallows the whole beam.
  stop = std::min(stop, length - 1);
  Step_Beam(&hx, &hy, b.x1, b.y1, b.x2, b.y2, head - stop);
  if (!whole_path) tail = std::min(tail, range);
  // A reflected beam starts a third of the shooter's own field diameter out.
  if (b.reflection_state == 2) {
    const int m = Ship_Size_To_Shield_Size(std::max(0, b.shooter_size));
    tail += reflection_field_diameters[std::min(m, REFLECTION_SIZES - 1)] / 3;
  }
  std::int16_t tx = static_cast<std::int16_t>(b.x1), ty = static_cast<std::int16_t>(b.y1);
  if (tail > 0) Step_Beam(&tx, &ty, b.x1, b.y1, b.x2, b.y2, tail);
  if (b.styled) {
    // A reflected styled beam is drawn from its tail, not from the shooter.
    const int fx = b.reflection_state == 2 ? tx : b.x1;
    const int fy = b.reflection_state == 2 ? ty : b.y1;
    Draw_Beam2(fx, fy, b.x2, b.y2, tx, ty, hx, hy, i, first_color, b.record);
  } else if (tx != hx || ty != hy) {
    const s_line_look& l = b.look;
    if (style == 1) {
      Bolt_Line(tx, ty, hx, hy, first_color, color_depth, l.chance, l.change, l.rotation,
                l.anti_alias_head, l.triangular, l.glowing, l.fading, l.interlocking,
                l.no_line_anti_alias, l.centre_max, l.centre_min, l.side_max, l.side_min);
    } else if (style == 2) {
      Wide_Bolt_Line(tx, ty, hx, hy, first_color, color_depth, l.chance, l.change, l.rotation,
                     l.anti_alias_head, l.triangular, l.glowing, l.fading, l.interlocking,
                     l.no_line_anti_alias, l.centre_max, l.centre_min,
                     (l.centre_max + l.side_max) / 2, (l.centre_min + l.side_min) / 2, l.side_max,
                     l.side_min);
    } else {
      Bolt_Line(tx, ty, hx, hy, first_color, color_depth, l.chance, l.change, l.rotation,
                l.anti_alias_head, l.triangular, l.glowing, l.fading, l.interlocking,
                l.no_line_anti_alias, 0, 0, std::max(l.side_max, l.centre_max),
                std::max(l.side_min, l.centre_min));
    }
    if (l.ball && ship_hit_now_flag[ch] == 0) Draw_Centered(mauler_ball_seg, 0, hx, hy);
  }
  // The burst shows through the burst frames, and for as long as the tail is still at the shooter.
  if (i < BURST_FRAMES || (tx == b.x1 && ty == b.y1)) {
    if (!fighter) Draw_Ship_Burst(b.x1, b.y1, d, b.burst, i, ch);
    ship_firing_now_flag[ch] = 1;
  } else {
    ship_firing_now_flag[ch] = 0;
  }
  if (ship_hit_now_flag[ch] != 0 && !fighter && (b.shield_flag != 0 || b.through_flag != 0)) {
    // Explosion frame: for range 200, speed 40 and frame 7, (7 - 5 - 1) % 5 = 1; the last frame
    // gives 7 - 1 = 6, and abs turns negative values positive.
    const int e = i < n - 1 ? (i - (range + 10) / speed - 1) % 5 : 7 - (n - i);
    Draw_Ship_Explosion(b.x2, b.y2, b.group_flag != 0 ? 0 : b.target_facing, std::abs(e), ch);
  }
  shield_hit_now_flag =
      b.shield_flag != 0 && XY_In_Shield_Radius(hx, hy, b.x2, b.y2, b.target_size) ? 1 : 0;
  reflection_field_hit_now_flag =
      b.reflection_state == 1 && XY_In_Reflection_Field_Radius(hx, hy, b.x2, b.y2, b.target_size)
          ? 1
          : 0;
}

}  // namespace

// Size classes 0 to 5 give shield sizes 0, 1, 1, 2, 3, 3; classes outside are clamped first.
int Ship_Size_To_Shield_Size(int size_class) {
  constexpr int kSizes[6] = {0, 1, 1, 2, 3, 3};
  return kSizes[std::clamp(size_class, 0, 5)];
}

// Planet sizes 0 to 4 give shield sizes 4 to 7, the larger diameters.
int Planet_Size_To_Shield_Size(int planet_size) {
  constexpr int kSizes[5] = {4, 5, 6, 7, 7};
  return kSizes[std::clamp(planet_size, 0, 4)];
}

// A square test: within half the diameter on both axes.
bool XY_In_Shield_Radius(int x, int y, int cx, int cy, int size_class) {
  const int r = shield_diameters[Ship_Size_To_Shield_Size(size_class)] / 2;
  return std::abs(x - cx) <= r && std::abs(y - cy) <= r;
}

bool XY_In_Reflection_Field_Radius(int x, int y, int cx, int cy, int size_class) {
  const int s = std::min(Ship_Size_To_Shield_Size(size_class), REFLECTION_SIZES - 1);
  const int r = reflection_field_diameters[s] / 2;
  return std::abs(x - cx) <= r && std::abs(y - cy) <= r;
}

int N_Frames_For_Last_Weapon_Fired() {
  return max_frames;
}

int Get_Ship_Range(int x1, int y1, int x2, int y2) {
  // The larger of the two axis distances, cut to 16 bits.
  return static_cast<std::int16_t>(std::max(std::abs(x2 - x1), std::abs(y2 - y1)));
}

// The angle is cut into sectors of 22, shifted by 8 and reduced modulo BEAM_DIRECTIONS to pick a
// burst picture.
int Beam_Direction(int x1, int y1, int x2, int y2) {
  return ((Get_Angle(x1 - x2, y2 - y1) / 22) + 8) % BEAM_DIRECTIONS;
}

int Beam_Frame_Count(int range, int length, int* speed, int minimum) {
  // Range 200, length 20, speed 40, minimum 3: reach = 200 + 60 = 260 and n = 6, which is not past
  // kMoreThanFrames. Range 400 gives 460 / 40 = 11, so speed becomes 80 and n = 5.
  const int reach = range + std::min(range, std::max(length, 60));
  int v = std::max(1, *speed);
  int n = std::max(minimum, reach / v);
  if (n > kMoreThanFrames) {
    v *= 2;
    n = std::max(minimum, reach / v);
  }
  *speed = v;
  return n;
}

// True when a record is found. Rows 27, 40, 43 and the discharge row get a zeroed record and
// false; other rows keep the old record.
bool Build_Marlo_Stuff_Struct_For_Weapon(int row, std::uint16_t mods, s_beam_style* record) {
  const bool boosted = (mods & MOD_AUTO_FIRE_BIT) != 0;
  if (row == kRowFive) {
    const bool all = (mods & MOD_ALL_FACINGS_BIT) != 0;
    *record = kStyles[boosted ? (all ? 0 : 5) : (all ? 6 : 7)];
    return true;
  }
  for (const s_row_style& s : kRowStyles) {
    if (s.row == row) {
      *record = kStyles[boosted ? s.boosted : s.plain];
      return true;
    }
  }
  if (row == 27 || row == 40 || row == 43 || row == BEAM_ROW_DISCHARGE) *record = {};
  return false;
}

// Builds the channel's ramp: entries 0 to 6 fade the inner colour by kLowRamp, 7 is the inner
// colour, 8 to 11 blend toward the outer colour, 12 is the outer colour, and later entries
// saturate it. Inner red 200 at entry 2 gives 200 * 35 / 100 = 70, stored as 70 / 4 = 17.
void Set_Beam_Colors(int first_color, int inner_red, int inner_green, int inner_blue, int outer_red,
                     int outer_green, int outer_blue, int ramp) {
  const int kind = std::clamp(ramp, 0, 2);
  const int a[3] = {inner_red, inner_green, inner_blue};
  const int b[3] = {outer_red, outer_green, outer_blue};
  for (int c = 0; c < BEAM_CHANNEL_COLORS; ++c) {
    const int index = first_color + c;
    if (index < 0 || index > 255) continue;
    std::uint8_t* e = &current_palette[index * PALETTE_ENTRY_BYTES];
    e[0] = 1;
    for (int k = 0; k < 3; ++k) {
      int v = 0;
      if (c < 7) {
        v = a[k] * kLowRamp[c] / 100;
      } else if (c == 7) {
        v = a[k];
      } else if (c < 12) {
        const int q = kCross[kind][c - 8];
        const int h = 115 + 15 * (c - 8);
        v = (a[k] * q * h / 100 + b[k] * (100 - q)) / 100;
      } else if (c == 12) {
        v = b[k];
      } else {
        v = b[k] * kSaturated[kind][c - 13] / 100;
      }
      // Saturated colours may pass the palette's range.
      e[1 + k] = static_cast<std::uint8_t>(std::clamp(v / 4, 0, 63));
    }
  }
}

void Add_Weapon_Palette_Fragment_To_Current_Palette(int fragment, int first_color, int count) {
  // Does nothing before Load_Beam_Art has fetched l_anims.
  if (l_anims == nullptr) return;
  for (int i = 0; i < count; ++i) {
    std::int16_t r = 0, g = 0, b = 0;
    Get_Palette_Animation_Color(l_anims, static_cast<std::int16_t>(16 * fragment + i), &r, &g, &b);
    Store_Single_Palette_Color(first_color + i, r, g, b);
  }
}

// Weapon count to fire points: up to 10 gives 1, under 30 gives 2, under 60 gives 3, under 99
// gives 4, else 5; 45 weapons fire from 3 points, and row 27 always from at least 2.
int N_Fire_Points(int row, int count) {
  int n = 0;
  if (count <= 10 || g_firing_reflected_beam_flag != 0) {
    n = 1;
  } else if (count < 30) {
    n = 2;
  } else if (count < 60) {
    n = 3;
  } else if (count < 99) {
    n = 4;
  } else {
    // A planet's mount holds more weapons than a ship's 99.
    n = 5;
  }
  if (row == 27) n = std::max(n, 2);
  return n;
}

void Calc_FP_Offsets(int* dx, int* dy, int row, int count, int owner, int /*slot*/, int picture,
                     int facing, int shield_facing, int index) {
  *dx = *dy = 0;
  const int n = N_Fire_Points(row, count);
  // With an odd number of points the last one fires from the centre.
  if (n % 2 == 1 && index == n - 1) return;
  // A picture without fire points fires from the centre.
  if (fp_data == nullptr || picture < 0 || picture >= FIRE_POINT_PICTURES) return;
  const int banner =
      owner >= 0 && owner < MAX_PLAYERS ? std::clamp<int>(player[owner].banner, 0, 7) : 0;
  // The shield facing rotates which stored point each index takes, wrapped into range.
  const int point = ((index + shield_facing) % FIRE_POINTS_PER_PICTURE + FIRE_POINTS_PER_PICTURE) %
                    FIRE_POINTS_PER_PICTURE;
  // Each point is two 16-bit values, x then y, in the banner's record, measured from
  // FIRE_POINT_CENTER_X and FIRE_POINT_CENTER_Y.
  const std::uint8_t* p =
      fp_data + banner * FIRE_POINT_RECORD_BYTES + (picture * FIRE_POINTS_PER_PICTURE + point) * 4;
  std::int16_t px = 0, py = 0;
  std::memcpy(&px, p, 2);
  std::memcpy(&py, p + 2, 2);
  std::int32_t x = px - FIRE_POINT_CENTER_X, y = py - FIRE_POINT_CENTER_Y;
  // Turned by facing * 360 / 16 degrees the other way: facing 4 turns by -90.
  Rotate_Coordinates(static_cast<std::int16_t>(-(facing * 360 / 16)), &x, &y);
  *dx = x;
  *dy = y;
}

void Fire_Weapon(int x1, int y1, int x2, int y2, int /*shooter_facing*/, int target_facing, int row,
                 int frame, int channel, int target_size, int shield_flag, int through_flag,
                 int group_flag, int fire_point, int reflection_state, int shooter_size,
                 std::uint16_t mods) {
  if (row <= 0 || row >= kRowCount || channel < 0 || channel >= BEAM_CHANNELS) return;
  const s_row_look look = Row_Look(row);
  if (!look.drawn) return;
  s_beam_shot b{};
  b.x1 = x1;
  b.y1 = y1;
  b.x2 = x2;
  b.y2 = y2;
  b.target_facing = target_facing;
  b.row = row;
  b.channel = channel;
  b.target_size = target_size;
  b.shield_flag = shield_flag;
  b.through_flag = through_flag;
  b.group_flag = group_flag;
  b.reflection_state = reflection_state;
  b.shooter_size = shooter_size;
  b.burst = look.burst;
  b.styled = look.styled;
  if (!look.styled) {
    b.look = Line_Look(row);
    // The fragment is copied only when the channel's last copied one differs.
    if (b.look.fragment != old_color[channel]) {
      old_color[channel] = static_cast<std::int16_t>(b.look.fragment);
      Add_Weapon_Palette_Fragment_To_Current_Palette(
          b.look.fragment, FIRST_BEAM_COLOR + BEAM_CHANNEL_COLORS * channel, BEAM_CHANNEL_COLORS);
    }
    s_line_look& l = b.look;
    // Heavy raises the style and point defence lowers it afterwards, so with both bits set style 1
    // ends as 1.
    if ((mods & MOD_HEAVY_BIT) != 0) l.style = std::min(l.style + 1, 2);
    if ((mods & MOD_TRIPLE_ROLL_BIT) != 0) {
      l.speed *= 2;
      l.length /= 2;
    }
    if ((mods & MOD_POINT_DEFENSE_BIT) != 0) l.style = std::max(l.style - 1, 0);
    if ((mods & MOD_ARMOR_PIERCING_BIT) != 0) l.glowing = 1;
    // Auto fire doubles the length unless it already equals kFullLength.
    if ((mods & MOD_AUTO_FIRE_BIT) != 0 && l.length != kFullLength) l.length *= 2;
    if ((mods & MOD_NO_RANGE_DAMAGE_BIT) != 0) l.fading = 0;
    if ((mods & MOD_SHIELD_PIERCING_BIT) != 0) l.glowing = 1;
  } else {
    Build_Marlo_Stuff_Struct_For_Weapon(row, mods, &b.record);
  }
  const int frames = look.frames == 3 && shooter_size != kFighterShooter ? 3 : 1;
  for (int f = frame; f < frame + frames; ++f) {
    b.frame = f;
    One_Beam_Frame(b);
  }
  const int slot = FIRE_POINTS_PER_CHANNEL * channel + std::clamp(fire_point, 0, 4);
  // Sound starts on frame 0 or when the frame equals the fire point; otherwise it fades once the
  // beam has stopped firing or reached its last frame.
  if (frame == 0 || frame == fire_point) {
    g_beam_fire_sfx_handle[slot] = Qov_Play_Sound(look.sound);
  } else if (!(ship_firing_now_flag[channel] != 0 && frame < max_frames - 1)) {
    if (g_beam_fire_sfx_handle[slot] != 0)
      Fadeout_Sound(g_beam_fire_sfx_handle[slot], SOUND_FADE_STEP);
    g_beam_fire_sfx_handle[slot] = 0;
  }
}

void Draw_Ship_Burst(int x, int y, int direction, int kind, int frame, int channel) {
  // Kind 1, channel 0, direction 3 give picture 32 + 0 + 3 = 35.
  const int i = 32 * std::clamp(kind, 0, 1) + 16 * std::clamp(channel, 0, 1) +
                ((direction % BEAM_DIRECTIONS) + BEAM_DIRECTIONS) % BEAM_DIRECTIONS;
  std::uint8_t* p = burst_pictures[i];
  if (p == nullptr) return;
  Draw_Centered(p, frame % BURST_FRAMES, x, y);
}

void Draw_Ship_Explosion(int x, int y, int /*instance*/, int frame, int channel) {
  std::uint8_t* p = explosion_pictures[std::clamp(channel, 0, 1)];
  if (p == nullptr) return;
  // The frame wraps over all but the picture's last frame, and the picture is drawn 8 pixels up
  // and left of the target.
  const int n = std::max(1, Frame_Count(p) - 1);
  Set_Animation_Frame(p, static_cast<std::int16_t>(frame % n));
  Draw(static_cast<std::int16_t>(x - 8), static_cast<std::int16_t>(y - 8), p);
}

void Load_Ship_Burst() {
  for (int i = 0; i < BEAM_BURSTS; ++i)
    burst_pictures[i] = Far_Reload_Next(BEAMS_ARCHIVE, BEAM_FIRST_BURST + i, screen_seg);
}

void Load_Ship_Explosion() {
  for (int c = 0; c < BEAM_CHANNELS; ++c)
    explosion_pictures[c] = Far_Reload_Next(BEAMS_ARCHIVE, BEAM_FIRST_EXPLOSION + c, screen_seg);
}

bool Fire_Points_Usable() {
  return Archives_Give({kFirePoints});
}

void Load_FP_Data_From_LBX() {
  // An archive short of the fire points was refused when the battle opened.
  fp_data = nullptr;
  // When the archive cannot give the records, fp_data stays null and every shot fires from the
  // centre.
  if (Farload_Data_Error(kFirePoints.archive, kFirePoints.entry, 0, kFirePoints.count,
                         kFirePoints.size) != 0) {
    return;
  }
  fp_data = Far_Reload_Next_Data(FIRE_POINTS_ARCHIVE, 0, screen_seg, 0, FIRE_POINT_BANNERS,
                                 FIRE_POINT_RECORD_BYTES);
}

void Reset_Beam_Swapping_Colors() {
  // The next shot on either channel copies its palette fragment again.
  old_color[0] = old_color[1] = -1;
}

void Load_Beam_Art() {
  // Palette fragments, fire points, bursts, explosions and the ball are all fetched into
  // screen_seg, in this order.
  l_anims = Far_Reload_Next(BEAMS_ARCHIVE, BEAM_PALETTE_FRAGMENTS, screen_seg);
  Reset_Beam_Swapping_Colors();
  Load_FP_Data_From_LBX();
  Load_Ship_Burst();
  Load_Ship_Explosion();
  mauler_ball_seg = Far_Reload_Next(BEAMS_ARCHIVE, BEAM_BALL, screen_seg);
}
