// The colony screen's star-system pane: each orbit's body with a line of
// text, the orbit rings and the marker of the shown colony's orbit.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/colony_state.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/model/access/names.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/ui/screen.h"
#include "game/ui/sounds.h"
#include "game/ui/text.h"

// Draws the colony screen's star-system pane and adds its click fields. Each shown orbit of the
// star in colony_sys_disp_star gets a ring picture, a body picture chosen from the planet's type
// or from its climate and size, and a summary text. An animated marker is drawn at orbit_n, but
// only when the pane shows star_handle. Add_Col_Sys_Disp_Fields puts one picture field and one
// text field per orbit into sys_disp_planet_fields and sys_disp_summ_fields, and the screen's
// click check compares clicks against these. The fields are cleared first, so an orbit without a
// planet keeps FIELD_NONE.
std::int16_t sys_disp_planet_fields[NUM_ORBITS_SHOWN];
std::int16_t sys_disp_summ_fields[NUM_ORBITS_SHOWN];

namespace {

// Vertical pixels between orbit rows. Drawing, the marker and the field rectangles all use this
// step, so each click box lines up with the row it covers.
constexpr int kPaneRowStep = 24;
constexpr int kTextWidth = 82;
constexpr int kTextRight = 113;
// Half the side of the square hit box around a body picture: 24 by 24 pixels centred on the
// picture.
constexpr int kPictureHalf = 12;
// Archive entries of the pictures that are not planets. Ordinary planets use entries 11 to 60,
// which Body_Entry computes.
constexpr int kGasGiant = 62, kAsteroids = 63, kMarker = 64, kRing = 65;
// The marker runs through 6 phases over every 50 ticks of g_count.
constexpr int kMarkerPhases = 6, kMarkerCycle = 50;

// Returns null when there is no cache segment or the archive is missing. Every caller tests for
// null and then skips that picture.
std::uint8_t* Cached_System_Picture(int entry) {
  if (global_cache_seg == nullptr || Archive_Exists(COLSYSDI_ARCHIVE) == 0) return nullptr;
  return Buffer_Reload(COLSYSDI_ARCHIVE, entry, global_cache_seg);
}

// Returns -1 for an out-of-range star, which makes the drawing and field functions do nothing.
int Star_Shown() {
  return colony_sys_disp_star >= 0 && colony_sys_disp_star < MAX_STARS
             ? static_cast<int>(colony_sys_disp_star)
             : -1;
}

// Gas giants and asteroids have fixed entries. Other bodies use 11 + 5 * climate + size, with
// climate clamped to 0..9 and size to 0..4, so entries run from 11 to 60. For example, climate 3
// and size 2 give 11 + 15 + 2 = 28. A colony's effective climate takes the place of the planet's
// own climate.
int Body_Entry(int p) {
  const s_planet& pl = planet[p];
  if (pl.type == PLANET_TYPE_GAS_GIANT) return kGasGiant;
  if (pl.type == PLANET_TYPE_ASTEROIDS) return kAsteroids;
  int climate = pl.climate;
  if (pl.colony >= 0 && pl.colony < MAX_COLONIES) climate = colony[pl.colony].effective_climate;
  return 11 + 5 * std::clamp(climate, 0, 9) + std::clamp<int>(pl.size, 0, 4);
}

// Clamps value into the first count entries of the string table. For example, value 7 with count 5
// reads table + 4, and a negative value reads table + 0.
const char* Clamped_Label(int table, int value, int count) {
  return Z_Strings(table + std::clamp(value, 0, count - 1));
}

}  // namespace

// Sets both arrays to FIELD_NONE, so an id left over from an earlier field list can never match a
// click.
void Clear_Col_Sys_Disp_Fields() {
  std::fill(std::begin(sys_disp_planet_fields), std::end(sys_disp_planet_fields),
            std::int16_t{FIELD_NONE});
  std::fill(std::begin(sys_disp_summ_fields), std::end(sys_disp_summ_fields),
            std::int16_t{FIELD_NONE});
}

// The last parameter is unused. The output is empty for a bad index, and nothing is written at all
// when size is 0 or less. Text longer than size is cut off by snprintf.
void Planet_Summary_String(char* out, int size, int planet_index, int) {
  if (size <= 0) return;
  out[0] = 0;
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return;
  const s_planet& pl = planet[planet_index];
  const std::size_t n = static_cast<std::size_t>(size);
  // Bodies that are not planets show only their type label, taken from 4 entries.
  if (pl.type != PLANET_TYPE_PLANET) {
    std::snprintf(out, n, Z_Strings(ZS_TEXT), Clamped_Label(ZS_PLANET_TYPES, pl.type, 4));
    return;
  }
  const int c = pl.colony;
  // An owner of 0 or more marks a colony record in use. Such a planet shows the race, gravity,
  // minerals and a population-of-limit figure.
  if (c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0) {
    char race[RACE_NAME_TEXT_SIZE];
    Race_Name(colony[c].owner, race);
    char population[32];
    // The population text is formatted into its own small buffer first, then inserted into the
    // summary as one string.
    std::snprintf(population, sizeof population, Z_Strings(ZS_POPULATION_OF),
                  static_cast<int>(colony[c].population),
                  Colony_Race_Pop_Limit(c, colony[c].owner));
    std::snprintf(out, n, Z_Strings(ZS_COLONY_SUMMARY), race,
                  Clamped_Label(ZS_PLANET_GRAVITIES, pl.gravity, 3),
                  Clamped_Label(ZS_MINERAL_CLASSES, pl.minerals, 5), population);
    return;
  }
  // A planet without a colony shows size, climate, gravity and minerals, each clamped to its own
  // table size.
  std::snprintf(out, n, Z_Strings(ZS_BARE_PLANET_SUMMARY),
                Clamped_Label(ZS_PLANET_SIZES, pl.size, 5),
                Clamped_Label(ZS_PLANET_CLIMATES, pl.climate, 10),
                Clamped_Label(ZS_PLANET_GRAVITIES, pl.gravity, 3),
                Clamped_Label(ZS_MINERAL_CLASSES, pl.minerals, 5));
}

// x is unused. Pictures sit at fixed x positions 9 and 22, and each row's centre is y + 24 * orbit
// + 14. For example, y = 24 and orbit 2 give 86.
void Draw_Col_Sys_Disp(int x, int y) {
  const int s = Star_Shown();
  if (s < 0) return;
  for (int o = 0; o < NUM_ORBITS_SHOWN; ++o) {
    const int row = y + kPaneRowStep * o + 14;
    // The ring is drawn before the planet check, so an empty orbit still shows its ring.
    std::uint8_t* ring = Cached_System_Picture(kRing);
    if (ring != nullptr) Draw_Centered(9, row - 2, ring);
    const int p = star[s].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    std::uint8_t* body = Cached_System_Picture(Body_Entry(p));
    if (body != nullptr) Draw_Centered(22, row, body);
    char text[160];
    Planet_Summary_String(text, sizeof text, p, 1);
    const int c = planet[p].colony;
    if (c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0) {
      // A colony's text uses its owner's colour; other bodies use the plain colony font.
      Set_Colony_Font_To_Player(1, colony[c].owner);
    } else {
      Set_Colony_Font_To(1);
    }
    // The text has its orbit's whole row: squeezed into it, in the small
    // labels when it needs three lines, it stays clear of the next orbit's.
    Squeeze_Print_Paragraph(35, 31 + kPaneRowStep * o - 7, kTextWidth, kPaneRowStep, text, 0);
  }
  (void)x;
}

// Draws nothing unless the pane shows star_handle. The frame count is forced to at least 1 so the
// modulo below never divides by zero.
void Draw_Col_Sys_Disp_Last_Scanned(int, int y) {
  if (Star_Shown() != star_handle) return;
  std::uint8_t* marker = Cached_System_Picture(kMarker);
  if (marker == nullptr) return;
  const int frames = std::max<int>(Picture_Header(marker).total_frames, 1);
  // Maps the tick to a phase from 0 to 5. For example, g_count 37 gives 37 * 6 / 50 = 4, and frame
  // 4 % frames is drawn.
  const int phase = (g_count % kMarkerCycle) * kMarkerPhases / kMarkerCycle;
  Set_Animation_Frame(marker, static_cast<std::int16_t>(phase % frames));
  // Placed 2 pixels higher than the body row for the same orbit (+12 instead of +14).
  Draw_Centered(9, y + kPaneRowStep * orbit_n + 12, marker);
}

// Clears both arrays first, so orbits without a planet keep FIELD_NONE. The rows use the same
// formula as Draw_Col_Sys_Disp. The picture field is the 24-pixel square around (22, row), and the
// text field spans x 35 to 113 at the same height.
void Add_Col_Sys_Disp_Fields(int x, int y, int) {
  Clear_Col_Sys_Disp_Fields();
  const int s = Star_Shown();
  if (s < 0) return;
  for (int o = 0; o < NUM_ORBITS_SHOWN; ++o) {
    const int p = star[s].planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const int row = y + kPaneRowStep * o + 14;
    sys_disp_planet_fields[o] = static_cast<std::int16_t>(
        Add_Hidden_Field(22 - kPictureHalf, row - kPictureHalf, 22 + kPictureHalf,
                         row + kPictureHalf, "", SOUND_WINDOW_CLICK));
    sys_disp_summ_fields[o] = static_cast<std::int16_t>(Add_Hidden_Field(
        35, row - kPictureHalf, kTextRight, row + kPictureHalf, "", SOUND_WINDOW_CLICK));
  }
  (void)x;
}

// Resets this pane's fields and every other pane's field arrays, including each building column.
// This keeps a stale id from matching after the field list is rebuilt.
void Reset_Pane_Fields() {
  Clear_Col_Sys_Disp_Fields();
  std::fill(std::begin(job_fields), std::end(job_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(military_fields), std::end(military_fields), std::int16_t{FIELD_NONE});
  std::fill(std::begin(satellite_fields), std::end(satellite_fields), std::int16_t{FIELD_NONE});
  for (auto& column : bldg_fields) {
    std::fill(std::begin(column), std::end(column), std::int16_t{FIELD_NONE});
  }
}
