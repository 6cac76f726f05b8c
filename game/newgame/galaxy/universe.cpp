// The star map of a new galaxy: names and places the stars on a jittered
// grid, gives them spectral classes by the galaxy's age, places the nebulae,
// makes every star's bodies and specials, and places the stars again until
// every ordinary star can be reached.
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/model/map/nebula.h"
#include "game/model/map/scale.h"
#include "game/model/rules/choice.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/galaxy/progress.h"
#include "game/newgame/planets/planets.h"
#include "game/newgame/planets/specials.h"
#include "game/services/newgame.h"
#include "game/services/shell/main_screen_state.h"

// Each row is a spectral class and each column a galaxy age; Generate_Spectral_Class takes one
// column as the weights of a weighted draw. Every column sums to 100, so the numbers are
// percentages: at age 0 the class in row 4 comes up 32 times in 100.
const std::uint8_t star_class_table[NUM_SPECTRAL_CLASSES][NUM_GALAXY_AGES] = {
    {20, 10, 5}, {25, 15, 5}, {10, 16, 30}, {10, 16, 21}, {32, 37, 30}, {1, 2, 3}, {2, 4, 6},
};

// Index into galaxy_shapes, set by Universe_Generation only after the size has been checked.
std::int16_t g_galaxy_size;
std::int16_t g_galaxy_age;
std::int16_t g_difficulty;
// The whole-galaxy attempt now running, counted from 1. Attempts 1 and 2 measure star labels in
// the font; later attempts draw label widths at random.
std::int16_t n_maps_generated;
// The seed comes from settings.galaxy_seed only on the first attempt. Later attempts continue the
// same random stream, so a retry gives a different map. Only the module reset clears this flag.
bool galaxy_seeded_from_settings;

namespace {

// After this many rejected places in its own cell, a star is thrown anywhere on the map. After as
// many rejections there too, Place_Star fails.
constexpr int kConflictsBeforeFreePlacement = 150;
constexpr int kLeftEdge = 24;
constexpr int kTopEdge = 22;
// Squared scaled distance. Two stars 20 and 20 pixels apart give 400 + 400 = 800, which is still
// too close.
constexpr int kCloseSquare = 800;
constexpr int kRowHeight = 15;
constexpr int kRowWidth = 60;
constexpr int kBlackHoleParsecs = 5;
// Free placement draws x from Random(393) + 20, so x runs from 21 to 413 on the scaled map before
// it is scaled up again.
constexpr int kFreeRangeX = 393;
constexpr int kFreeRangeY = 341;
constexpr int kFreeEdge = 20;
constexpr int kRandomLabelWidth = 32;
// Names shorter than this are measured with an extra "w", so short names still reserve some room
// for their label.
constexpr int kShortName = 7;
// Up to this many redraws look for a class other than black hole. After that, class 4 is used.
constexpr int kReclassDraws = 200;
constexpr int kReclassFallback = 4;
// Side of the square, in map units, whose corners and edge midpoints are tested against the
// nebulae.
constexpr int kBlackHoleCorner = 24;

// The shuffled star names of the current call, in the screen block.
const char* star_names;
// A permutation of 0..NUM_STAR_NAMES-1 in screen_seg, so no two stars take the same entry. It is
// allocated again on every attempt.
std::int16_t* star_name_index;

void Reset_Galaxy() {
  g_galaxy_size = 0;
  g_galaxy_age = 0;
  g_difficulty = 0;
  n_maps_generated = 0;
  galaxy_seeded_from_settings = false;
  star_names = nullptr;
  star_name_index = nullptr;
}

Module_Reset_Registration reset_galaxy("galaxy generation", Reset_Galaxy);

// Constructed before main, so the globals are in their reset state before the first reset pass.
struct Galaxy_Init {
  Galaxy_Init() { Reset_Galaxy(); }
} galaxy_init;

// Star-name spacing: row height and bottom margin by the map scale.
int Spacing_Height() {
  // Closer zoom scales give the star-name rows more room: scale 15 gives 50 pixels, 18 gives 36,
  // anything above 20 gives 30.
  if (cur_map_scale <= 15) return 50;
  if (cur_map_scale <= 20) return 36;
  return 30;
}

int Bottom_Margin() {
  if (cur_map_scale <= 15) return 8;
  if (cur_map_scale <= 20) return 6;
  return 4;
}

// Loads the fixed-length name records and shuffles them. It starts from the identity and makes
// NUM_STAR_NAMES random swaps; a swap of an index with itself is skipped.
void Load_Star_Names() {
  star_names = reinterpret_cast<const char*>(Far_Reload_Data(
      STAR_NAME_ARCHIVE, STAR_NAMES_ENTRY, screen_seg, 0, NUM_STAR_NAMES, STAR_NAME_LEN));
  star_name_index = reinterpret_cast<std::int16_t*>(
      Allocate_Next_Block(screen_seg, NUM_STAR_NAMES * static_cast<int>(sizeof(std::int16_t))));
  for (int i = 0; i < NUM_STAR_NAMES; ++i) star_name_index[i] = static_cast<std::int16_t>(i);
  for (int i = 0; i < NUM_STAR_NAMES; ++i) {
    const int a = static_cast<int>(Random(NUM_STAR_NAMES));
    const int b = static_cast<int>(Random(NUM_STAR_NAMES));
    // Random(n) yields 1..n here, which the index relies on, hence the - 1.
    if (a != b) std::swap(star_name_index[a - 1], star_name_index[b - 1]);
  }
}

void Name_Star(int i) {
  char* name = star[i].name;
  // The last byte is forced to NUL, so a name keeps at most STAR_NAME_LEN - 1 characters even when
  // its record fills every byte.
  std::memcpy(name, star_names + star_name_index[i] * STAR_NAME_LEN, STAR_NAME_LEN);
  name[STAR_NAME_LEN - 1] = 0;
}

// The width of the star's label in the map's star-name font.
int Label_Width(int i, bool measured) {
  // An unmeasured width is 32 plus three draws of 1..8, so it lies between 35 and 56.
  if (!measured)
    return kRandomLabelWidth + static_cast<int>(Random(8)) + static_cast<int>(Random(8)) +
           static_cast<int>(Random(8));
  // Four bytes more than the name, for the two parentheses, the padding "w" and the NUL. "Sol" is
  // measured as "(Sol)w".
  char label[STAR_NAME_LEN + 4];
  std::snprintf(label, sizeof label, "(%s)", star[i].name);
  if (std::strlen(star[i].name) < kShortName)
    std::strncat(label, "w", sizeof label - std::strlen(label) - 1);
  // The width depends on the font, so the map's player font is selected before measuring.
  Set_Player_Font_Style(0, 0);
  return Get_String_Width(label);
}

// Scaled positions of the stars placed so far.
int scaled_x[MAX_STARS];
// Only entries below the star being placed are meaningful. Place_Star writes entry i before
// calling Too_Close.
int scaled_y[MAX_STARS];

// Compares star i with every earlier star. A pair that includes a black hole is judged only by
// parsecs. Any other pair is judged by pixel distance, label overlap and row crowding.
bool Too_Close(int i, int label_width) {
  const s_star& a = star[i];
  const int ax = scaled_x[i], ay = scaled_y[i];
  const int spacing = Spacing_Height();
  const int row_width = Get_Scaled_Value(kRowWidth);
  // This is tested inside the pair loop after the distance tests, so it rejects only when star i
  // has an earlier partner that is not in a black-hole pair.
  const bool label_past_edge = 2 * label_width / 3 + ax > Get_Scaled_Value(MAP_MAX_X);
  for (int j = 0; j < i; ++j) {
    const s_star& b = star[j];
    if (a.spectral_class == SPECTRAL_BLACK_HOLE || b.spectral_class == SPECTRAL_BLACK_HOLE) {
      if (Parsecs_Between_Stars(i, j) < kBlackHoleParsecs) return true;
      continue;
    }
    const int dx = ax - scaled_x[j], dy = ay - scaled_y[j];
    const int adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    if (dx * dx + dy * dy <= kCloseSquare) return true;
    // Two labels overlap when the rows are closer than the scale's spacing and the stars are
    // closer sideways than the label's width.
    if (ady < spacing && adx < label_width) return true;
    if (ady < kRowHeight && adx < row_width) return true;
    if (label_past_edge) return true;
  }
  return false;
}

// A coordinate of the star's cell, drawn until it lies inside the edges.
int Draw_In_Cell(int corner, int cell, int map_max, int low, int high) {
  // corner + Random(2 * cell) can reach into the next cell, and the modulo wraps it back onto the
  // map. A value is kept only when its scaled form lies between low and high.
  for (int tries = 0; tries < GENERATION_ATTEMPT_CAP; ++tries) {
    const int v = (corner + static_cast<int>(Random(2 * cell))) % map_max;
    const int scaled = Get_Scaled_Value(v);
    if (scaled >= low && scaled <= high) return v;
  }
  Exit_With_Message("A star's place could not be drawn inside the map");
}

// Star i's home cell is found from the shape's columns. Its place is drawn there until Too_Close
// accepts it. After 150 rejections the star gets a free place anywhere, and after 150 more it
// returns false.
bool Place_Star(int i, int label_width) {
  const s_galaxy_shape& shape = galaxy_shapes[g_galaxy_size];
  const int cell_w = MAP_MAX_X / shape.columns;
  const int cell_h = MAP_MAX_Y / shape.rows;
  const int x0 = (i % shape.columns) * cell_w;
  // The start moves down by cell_h / columns for each star, not once per row. With 5 columns and
  // cell_h 40, star 7 starts at 7 * 40 / 5 = 56.
  const int y0 = i * cell_h / shape.columns;
  // Keeps half a star picture inside the right edge. The bottom edge also keeps the scale's
  // margin.
  const int max_x = Get_Scaled_Value(MAP_MAX_X) - STAR_PICTURE_SIZE / 2;
  const int max_y = Get_Scaled_Value(MAP_MAX_Y) - (STAR_PICTURE_SIZE / 2 + Bottom_Margin());
  bool free_placement = false;
  int conflicts = 0;
  for (;;) {
    s_star& s = star[i];
    if (!free_placement) {
      s.x = static_cast<std::int16_t>(Draw_In_Cell(x0, cell_w, MAP_MAX_X, kLeftEdge, max_x));
      s.y = static_cast<std::int16_t>(Draw_In_Cell(y0, cell_h, MAP_MAX_Y, kTopEdge, max_y));
    } else {
      s.x = static_cast<std::int16_t>(
          Get_Up_Scaled_Value(static_cast<int>(Random(kFreeRangeX)) + kFreeEdge));
      s.y = static_cast<std::int16_t>(
          Get_Up_Scaled_Value(static_cast<int>(Random(kFreeRangeY)) + kFreeEdge));
    }
    scaled_x[i] = Get_Scaled_Value(s.x);
    scaled_y[i] = Get_Scaled_Value(s.y);
    if (!Too_Close(i, label_width)) return true;
    if (++conflicts > kConflictsBeforeFreePlacement) {
      // Both phases used up: the caller decides whether to retry.
      if (free_placement) return false;
      free_placement = true;
      conflicts = 0;
    }
  }
}

// Everything of a star but its place: owner, links, size, picture, bodies
// and special.
void Fill_Star(int i) {
  // -1 marks each link as none. Every other field was zeroed by the memset in Universe_Generation.
  s_star& s = star[i];
  s.owner = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    s.relocation[p] = -1;
    s.colony_leader[p] = -1;
  }
  s.wormhole = -1;
  // Random(10) - 1 gives 0..9: values 0..2 (30%) give size 0, values 3..6 (40%) give size 1, and
  // the rest (30%) give size 2.
  const int size_roll = static_cast<int>(Random(10)) - 1;
  s.size = static_cast<std::uint8_t>(size_roll <= 2 ? 0 : (size_roll <= 6 ? 1 : 2));
  s.picture = static_cast<std::int8_t>(Random(3) - 1);
  for (int o = 0; o < NUM_ORBITS; ++o) s.planet[o] = -1;
  // Cleared for each star so that the state of one star's planet generation does not carry into
  // the next.
  companion_star = 0;
  // Black holes get no bodies and no special here. Black_Hole_Fix may give them a body later, once
  // they stop being black holes.
  if (s.spectral_class == SPECTRAL_BLACK_HOLE) return;
  const int bodies = Generate_Number_Of_Bodies(i);
  for (int b = 0; b < bodies; ++b) {
    Qov_Update();
    Planet_Generation(i);
  }
  bool any = false;
  for (int o = 0; o < NUM_ORBITS; ++o) any = any || s.planet[o] >= 0;
  // Only a star with at least one body can get a special, and star 0 never gets one.
  if (any && i != 0) Generate_Star_Special(i);
}

// Tests the four corners and four edge midpoints of a 24-unit square whose top-left corner is (x,
// y).
bool Point_In_Nebula_Near(int x, int y) {
  const int points[8][2] = {{0, 0},
                            {kBlackHoleCorner, 0},
                            {0, kBlackHoleCorner},
                            {kBlackHoleCorner, kBlackHoleCorner},
                            {kBlackHoleCorner / 2, 0},
                            {kBlackHoleCorner / 2, kBlackHoleCorner},
                            {0, kBlackHoleCorner / 2},
                            {kBlackHoleCorner, kBlackHoleCorner / 2}};
  for (const auto& p : points)
    if (Point_Is_In_Some_Nebula(x + p[0], y + p[1])) return true;
  return false;
}

}  // namespace

void Init_Main_Screen() {
  const int size = Galaxy_Size_From_N_Stars();
  // An unknown size falls back to shape 0, so the map bounds are always set from a real shape.
  const s_galaxy_shape& shape = galaxy_shapes[size >= 0 && size < NUM_GALAXY_SIZES ? size : 0];
  MAP_MAX_X = shape.map_max_x;
  MAP_MAX_Y = shape.map_max_y;
  // The map starts fully zoomed out: the current scale and zoom equal their maxima.
  cur_map_scale = max_map_scale = shape.map_scale;
  zoom_count = max_zoom_count = shape.zoom_count;
}

int Generate_Spectral_Class(int galaxy_age) {
  // An out-of-range age is read as age 0.
  if (galaxy_age < 0 || galaxy_age >= NUM_GALAXY_AGES) galaxy_age = 0;
  std::uint8_t weights[NUM_SPECTRAL_CLASSES];
  for (int c = 0; c < NUM_SPECTRAL_CLASSES; ++c) weights[c] = star_class_table[c][galaxy_age];
  return Get_Weighted_Choice_Char(weights, NUM_SPECTRAL_CLASSES);
}

// The first pass gives each star a class and a name, places it and advances the progress bar.
// Later passes only move the stars and keep their classes, names and bodies. The pass stops with
// false at the first star that finds no place.
bool Set_Star_XYs(bool first_pass) {
  for (int i = 0; i < NUM_STARS; ++i) {
    Qov_Update();
    if (first_pass) Generation_Progress_Step();
    if (first_pass) {
      star[i].spectral_class = static_cast<std::uint8_t>(Generate_Spectral_Class(g_galaxy_age));
      Name_Star(i);
    }
    const int label_width = Label_Width(i, first_pass && n_maps_generated < 3);
    if (!Place_Star(i, label_width)) return false;
  }
  return true;
}

// A black hole lying in or next to a nebula is redrawn as another class and gets one body from
// Planet_Generation. Its explored state is cleared.
void Black_Hole_Fix() {
  for (int i = 0; i < NUM_STARS; ++i) {
    s_star& s = star[i];
    if (s.spectral_class != SPECTRAL_BLACK_HOLE || !Point_In_Nebula_Near(s.x, s.y)) continue;
    int spectral_class = SPECTRAL_BLACK_HOLE;
    for (int draw = 0; draw < kReclassDraws && spectral_class == SPECTRAL_BLACK_HOLE; ++draw)
      spectral_class = Generate_Spectral_Class(g_galaxy_age);
    if (spectral_class == SPECTRAL_BLACK_HOLE) spectral_class = kReclassFallback;
    s.spectral_class = static_cast<std::uint8_t>(spectral_class);
    companion_star = 0;
    Qov_Update();
    Planet_Generation(i);
    s.explored = 0;
  }
}

// Tries whole galaxies until every star finds a place. It then re-places the stars until the map
// is connected and evenly spaced. It exits with a message after GENERATION_ATTEMPT_CAP tries of
// either kind.
void Universe_Generation(int galaxy_size, int galaxy_age, int difficulty) {
  if (galaxy_size < 0 || galaxy_size >= NUM_GALAXY_SIZES) {
    char message[64];
    std::snprintf(message, sizeof message, "Galaxy size %d is undefined", galaxy_size);
    Exit_With_Message(message);
  }
  g_galaxy_size = static_cast<std::int16_t>(galaxy_size);
  // An unknown age becomes age 0; an unknown size exits instead.
  g_galaxy_age =
      static_cast<std::int16_t>(galaxy_age >= 0 && galaxy_age < NUM_GALAXY_AGES ? galaxy_age : 0);
  g_difficulty = static_cast<std::int16_t>(difficulty);
  n_maps_generated = 0;
  const s_galaxy_shape& shape = galaxy_shapes[galaxy_size];
  for (;;) {
    if (n_maps_generated >= GENERATION_ATTEMPT_CAP)
      Exit_With_Message("No galaxy could be generated: the stars found no places");
    make_food_planet = 0;
    ++n_maps_generated;
    companion_star = 0;
    std::memset(planet, 0, sizeof(s_planet) * MAX_PLANETS);
    Load_Star_Names();
    // Two steps per star: one in the first Set_Star_XYs pass and one in each Fill_Star.
    Begin_Generation_Progress(QS_MAKING_GALAXY, 2 * shape.stars);
    if (!galaxy_seeded_from_settings) {
      Set_Random_Seed(settings.galaxy_seed);
      galaxy_seeded_from_settings = true;
    }
    // NUM_STARS is set before Init_Main_Screen, because that function picks its shape from
    // Galaxy_Size_From_N_Stars.
    NUM_STARS = shape.stars;
    Init_Main_Screen();
    planet_count = 0;
    // The nebulae exist before the stars, so Black_Hole_Fix can test the stars against them.
    Generate_Nebulae(galaxy_size);
    Load_Nebula_Pictures();
    NUM_COLONIES = 0;
    planet_count = 0;
    n_wormholes = n_marooned_heroes = n_space_monsters = 0;
    std::memset(planet, 0, sizeof(s_planet) * MAX_PLANETS);
    std::memset(star, 0, sizeof(s_star) * MAX_STARS);
    if (!Set_Star_XYs(true)) {
      // The bar is shown full before the whole galaxy, nebulae and names included, is made again.
      Generation_Progress_Step(true);
      continue;
    }
    for (int i = 0; i < NUM_STARS; ++i) {
      Qov_Update();
      Generation_Progress_Step();
      Fill_Star(i);
    }
    // A re-placement pass that found no place for some star leaves stars too
    // close together; such a galaxy is not taken: the stars are placed again.
    bool spaced = true;
    // Each round repeats Black_Hole_Fix, because a moved black hole may now touch a nebula. Stars
    // already reclassified are no longer black holes.
    for (int round = 0;; ++round) {
      if (round >= GENERATION_ATTEMPT_CAP)
        Exit_With_Message("No galaxy could be generated: the stars stay unconnected");
      if (NUM_NEBULAS > 0) Black_Hole_Fix();
      Initialize_Black_Hole_Blocks(BLACK_HOLE_BLOCK_DISTANCE);
      if (Map_Is_Connected() && spaced) break;
      spaced = Set_Star_XYs(false);
    }
    return;
  }
}

// Black holes count as fully explored by every player.
void Set_Black_Hole_Visited_Flags() {
  for (int i = 0; i < NUM_STARS; ++i)
    if (star[i].spectral_class == SPECTRAL_BLACK_HOLE) star[i].explored = 0xFF;
}
