// One frame of one beam in the battle: a bolt leaving a fire point of the
// shooter, travelling toward its aim point, stopped at the target's shield or
// reflection bubble or running on to the hull, with the muzzle burst at the
// shooter and the impact explosion at the target. Two beams may be on screen
// at once, each on a channel of its own with 16 palette colours. The beams'
// styles, the fire points of the ship pictures and the bubble sizes that
// stop the beams live here too.
#pragma once
#include <cstdint>

constexpr const char* BEAMS_ARCHIVE = "BEAMS.LBX";
constexpr const char* FIRE_POINTS_ARCHIVE = "FIREPTS.LBX";

constexpr int BEAM_CHANNELS = 2;
constexpr int BEAM_CHANNEL_COLORS = 16;
constexpr int FIRST_BEAM_COLOR = 144;  // channel c: 144 + 16 c ..
constexpr int FIRE_POINTS_PER_CHANNEL = 5;
// The energy absorber's discharge as a beam shot's weapon.
constexpr int BEAM_ROW_DISCHARGE = 46;

// "BEAMS.LBX".
constexpr int BEAM_PALETTE_FRAGMENTS = 0;  // fragment k: colours 16 k .. of its palette block
constexpr int BEAM_FIRST_BURST = 1;        // 1 + 32 kind + 16 channel + direction
constexpr int BEAM_BURSTS = 64;
constexpr int BEAM_FIRST_EXPLOSION = 65;  // 65 + channel
constexpr int BEAM_BALL = 88;
// Hits on a bubble by shield size s and base direction r (0..4): ships'
// shields 67 + 5 s + r, reflection fields 89 + .., shields struck through
// 109 + .., all four facings at once 129 + s (not turned), planets' shields
// 133 + 5 (s - 4) + r.
constexpr int BEAM_SHIELD_HITS = 67;
constexpr int BEAM_REFLECTION_HITS = 89;
constexpr int BEAM_PIERCED_SHIELD_HITS = 109;
constexpr int BEAM_ALL_FACINGS_HITS = 129;
constexpr int BEAM_PLANET_SHIELD_HITS = 133;
constexpr int BEAM_BASE_DIRECTIONS = 5;
constexpr int SHIP_SHIELD_SIZES = 4;
constexpr int BEAM_ENTRIES = 153;
constexpr int BEAM_DIRECTIONS = 16;
constexpr int BURST_FRAMES = 3;

// "FIREPTS.LBX" entry 0: per banner colour 49 pictures of four points, each
// a signed 16-bit x and y in the picture's own coordinates about (26, 24).
constexpr int FIRE_POINT_BANNERS = 8;
constexpr int FIRE_POINT_PICTURES = 49;
constexpr int FIRE_POINTS_PER_PICTURE = 4;
constexpr int FIRE_POINT_RECORD_BYTES = FIRE_POINT_PICTURES * FIRE_POINTS_PER_PICTURE * 4;
constexpr int FIRE_POINT_CENTER_X = 26;
constexpr int FIRE_POINT_CENTER_Y = 24;

// Bubble sizes: shield size by size class (0..5) and planet size (0..4),
// diameters by shield size.
constexpr int SHIELD_SIZES = 8;
constexpr int REFLECTION_SIZES = 4;
extern const std::uint8_t shield_diameters[SHIELD_SIZES];
extern const std::uint8_t reflection_field_diameters[REFLECTION_SIZES];
int Ship_Size_To_Shield_Size(int size_class);
int Planet_Size_To_Shield_Size(int planet_size);
bool XY_In_Shield_Radius(int x, int y, int cx, int cy, int size_class);
bool XY_In_Reflection_Field_Radius(int x, int y, int cx, int cy, int size_class);

// A beam's look: inner and outer colour (0..255), ramp kind 0..2, drawing
// style 0..3, length and speed in pixels, wide sides.
struct s_beam_style {
  std::int32_t inner_red, inner_green, inner_blue;
  std::int32_t outer_red, outer_green, outer_blue;
  std::int32_t ramp;
  std::int32_t style;
  std::int32_t length;
  std::int32_t speed;
  std::int32_t wide;
};

// Per channel: the head reached the aim point this frame (or the shot is in
// its last two frames); the beam is still leaving the ship.
extern std::uint8_t ship_hit_now_flag[BEAM_CHANNELS];
extern std::uint8_t ship_firing_now_flag[BEAM_CHANNELS];
// The head of the beam drawn last is inside the target's shield or
// reflection box.
extern std::uint8_t shield_hit_now_flag;
extern std::uint8_t reflection_field_hit_now_flag;
// Set by the first beam of a volley not stopped at a bubble.
extern std::uint8_t g_pierced_shield_flag;
// 1 while a reflected beam runs back to its shooter.
extern std::uint8_t g_firing_reflected_beam_flag;
extern std::int16_t max_frames;
extern std::int16_t color_depth;
extern std::int16_t old_color[BEAM_CHANNELS];
extern std::int32_t g_beam_fire_sfx_handle[BEAM_CHANNELS * FIRE_POINTS_PER_CHANNEL];

// The frame count of the beam drawn last.
int N_Frames_For_Last_Weapon_Fired();
// max(|dx|, |dy|).
int Get_Ship_Range(int x1, int y1, int x2, int y2);
// The direction (0..15, 0 toward +x, 4 up the screen) a beam from point 1
// to point 2 travels.
int Beam_Direction(int x1, int y1, int x2, int y2);
// Frames of a beam over range pixels of the given length and speed (at
// least minimum); a beam of more than six frames goes twice as fast, and
// *speed comes back as the speed drawn with.
int Beam_Frame_Count(int range, int length, int* speed, int minimum);

// The style of a weapon row with the mount's modification bits; false (the
// record untouched, or cleared for the rows drawn by parameters) when the
// row has none.
bool Build_Marlo_Stuff_Struct_For_Weapon(int row, std::uint16_t mods, s_beam_style* record);
// The 16 colours of a beam from its inner and outer colour (components
// 0..255) into current_palette, in 6-bit components, at most 63.
void Set_Beam_Colors(int first_color, int inner_red, int inner_green, int inner_blue, int outer_red,
                     int outer_green, int outer_blue, int ramp);
void Add_Weapon_Palette_Fragment_To_Current_Palette(int fragment, int first_color, int count);

// Fire points: how many a mount of count weapons fires from (1..5), and the
// offset of fire point index from the shooter's centre.
int N_Fire_Points(int row, int count);
void Calc_FP_Offsets(int* dx, int* dy, int row, int count, int owner, int slot, int picture,
                     int facing, int shield_facing, int index);

// Draws frame `frame` of a beam (and the next two for the three-frame rows)
// from the fire point (x1, y1) to the aim point (x2, y2), in view pixels.
void Fire_Weapon(int x1, int y1, int x2, int y2, int shooter_facing, int target_facing, int row,
                 int frame, int channel, int target_size, int shield_flag, int through_flag,
                 int group_flag, int fire_point, int reflection_state, int shooter_size,
                 std::uint16_t mods);
void Draw_Ship_Burst(int x, int y, int direction, int kind, int frame, int channel);
void Draw_Ship_Explosion(int x, int y, int instance, int frame, int channel);

// The battle's beam art: palette fragments, bursts, explosions, ball and
// fire points (into the screen block); forgets the channels' fragments.
void Load_Ship_Burst();
void Load_Ship_Explosion();
// Whether the fire-points archive gives every banner's points; one that
// cannot is refused with a warning that names it.
bool Fire_Points_Usable();
// The fire points, none (beams from the ships' centres) when the archive
// cannot give them.
void Load_FP_Data_From_LBX();
void Reset_Beam_Swapping_Colors();
void Load_Beam_Art();
