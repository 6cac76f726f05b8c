// The information boxes of the star-system display: a planet's lines, a
// ship stack's lines, a gate's text; counting an owner's ships by type.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/fonts/fonts.h"
#include "game/mainscreen/records.h"
#include "game/mainscreen/system/system_display.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colony/limits.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/queries/star_queries.h"
#include "game/model/ships/stacks.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/text.h"

namespace {

// Indices of texts fetched through Q_Message.
constexpr int GAS_GIANT_MESSAGE = 351;
constexpr int ASTEROIDS_MESSAGE = 352;
constexpr int OUTPOST_CLOSE_MESSAGE = 353;
constexpr int INFO_MAX_POPULATION_MESSAGE = 354;
constexpr int POPULATION_MESSAGE = 385;
constexpr int FLEET_OWNER_MESSAGE = 355;
constexpr int COLONY_SHIP_MESSAGE = 356;  // one; 357 several
constexpr int OUTPOST_SHIP_MESSAGE = 358;
constexpr int TRANSPORT_MESSAGE = 360;
// One text per gate icon, indexed by the gate number.
constexpr int GATE_TEXT_MESSAGE[GATE_ICONS] = {380, 378, 377, 379};
constexpr int SHIPS_AT_LOCATION_MESSAGE = 381;
// Extra space before the first building line. SPECIAL_GAP is used before the special line only
// when no building was listed.
constexpr int BUILDING_GAP = 3;
constexpr int SPECIAL_GAP = 4;
constexpr int HULL_INDENT = 3;
constexpr int NO_PLANET_SPECIAL = 0;
constexpr int SPECIAL_STAR_PLANET = 11;
constexpr int NORMAL_GRAVITY = 1;
// Number of hull rows counted. Hull values are clamped into 0 to 5.
constexpr int NUM_HULL_LINES = 6;

void Add_Line(s_info_lines* out, int gap, int indent, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Lines past INFO_MAX_LINES are dropped without notice, and vsnprintf cuts each line to
// INFO_LINE_SIZE. The gap and the indent are stored per line for Measure and Print_Lines.
void Add_Line(s_info_lines* out, int gap, int indent, const char* format, ...) {
  if (out->count >= INFO_MAX_LINES) return;
  va_list args;
  va_start(args, format);
  std::vsnprintf(out->line[out->count], INFO_LINE_SIZE, format, args);
  va_end(args);
  out->gap_before[out->count] = static_cast<std::int16_t>(gap);
  out->indent[out->count] = static_cast<std::int16_t>(indent);
  ++out->count;
}

// The lines' width and height in the current font (line height + 1).
void Measure(const s_info_lines& lines, std::int16_t* width, std::int16_t* height) {
  // Width is the largest indent plus string width over all lines; height is the sum of gap plus
  // line height. Example: font height 7 and gaps 0, 0, 3 give 3 * 8 + 3 = 27.
  int w = 0, h = 0;
  const int lh = Get_Font_Height() + 1;
  for (int i = 0; i < lines.count; ++i) {
    w = std::max(w, lines.indent[i] + Get_String_Width(lines.line[i]));
    h += lines.gap_before[i] + lh;
  }
  *width = static_cast<std::int16_t>(w);
  *height = static_cast<std::int16_t>(h);
}

// Steps down the lines with the same gap and line height as Measure, so the printed text fills the
// measured box.
void Print_Lines(int x, int y, const s_info_lines& lines) {
  const int lh = Get_Font_Height() + 1;
  for (int i = 0; i < lines.count; ++i) {
    y += lines.gap_before[i];
    Print(x + lines.indent[i], y, lines.line[i]);
    y += lh;
  }
}

// Has to be set before measuring or printing, because string widths depend on the current font.
void Planet_Font() {
  Set_Font_Style(2, Font_Colors2(2, 60, 67));
}

// The node's ship and owner, -1 when the node holds none.
int Node_Valid_Ship(int node) {
  // Checks both the node index and the ship index stored in the node.
  if (node < 0 || node >= MAX_SHIP_NODES) return -1;
  const int s = ship_node[node].ship;
  return s >= 0 && s < MAX_SHIPS ? s : -1;
}

// True only for a stack view (single_ship false) of a ship whose owner is a valid player index.
// Every other case gets a one-line box with the design name.
bool Empire_Stack(int node, bool single_ship) {
  const int s = Node_Valid_Ship(node);
  return s >= 0 && !single_ship && ship[s].owner >= 0 && ship[s].owner < MAX_PLAYERS;
}

void Ship_Font(int node, bool single_ship) {
  const int s = Node_Valid_Ship(node);
  if (Empire_Stack(node, single_ship)) {
    // The low three bits of the banner pick one of the player colours; the font uses that colour
    // and the one 5 above it.
    const int banner = player[ship[s].owner].banner & 7;
    const int c = main_palette_player_colors[banner];
    Set_Font_Style(2, Font_Colors2(2, c, c + 5));
  } else {
    Set_Font_Style(2, Font_Colors2(2, 110, 115));
  }
  Set_Font_Spacing(1);
}

}  // namespace

// Gas giants and asteroids get one line and stop there. Other planets get name and owner, size and
// climate, population, minerals and gravity, then buildings and the special.
void Planet_Info_Lines(int planet_index, s_info_lines* out) {
  out->count = 0;
  if (!Planet_In_Galaxy(planet_index)) return;
  const s_planet& pl = planet[planet_index];
  if (pl.type == PLANET_TYPE_GAS_GIANT) {
    Add_Line(out, 0, 0, "%s", Q_Message(GAS_GIANT_MESSAGE));
    return;
  }
  if (pl.type == PLANET_TYPE_ASTEROIDS) {
    Add_Line(out, 0, 0, "%s", Q_Message(ASTEROIDS_MESSAGE));
    return;
  }
  char name[PLANET_NAME_MAX + 1];
  Do_Get_Planet_Name(planet_index, name, true);
  const int c = pl.colony;
  // A planet counts as colonised when its colony index is in range and that colony has an owner of
  // 0 or more.
  const bool colonised = c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0;
  int climate = pl.climate;
  if (colonised) {
    const s_colony& col = colony[c];
    const char* race = Player_Name(col.owner);
    // An outpost keeps the planet's own climate. Only a full colony shows its effective climate.
    if (col.outpost != 0) {
      Add_Line(out, 0, 0, "%s (%s%s", name, race, Q_Message(OUTPOST_CLOSE_MESSAGE));
    } else {
      Add_Line(out, 0, 0, "%s (%s)", name, race);
      climate = col.effective_climate;
    }
  } else {
    Add_Line(out, 0, 0, "%s ", name);
  }
  // Size is capped at 4 and climate is clamped to 0 to 9 before the string tables are indexed.
  Add_Line(out, 0, 0, "%s, %s", Text_Or_Empty(planet_size_string[std::min<int>(pl.size, 4)]),
           Text_Or_Empty(planet_climate_string[std::clamp(climate, 0, 9)]));
  if (colonised) {
    // A colony shows its population and its owner's maximum. A free planet shows the maximum for
    // the local player.
    Add_Line(out, 0, 0, Q_Message(POPULATION_MESSAGE), colony[c].population,
             Planet_Max_Population_For_Player(planet_index, colony[c].owner));
  } else {
    Add_Line(out, 0, 0, Q_Message(INFO_MAX_POPULATION_MESSAGE),
             Planet_Max_Population_For_Player(planet_index, PLAYER_NUM));
  }
  const char* minerals = Text_Or_Empty(mineral_class_string[std::min<int>(pl.minerals, 4)]);
  // Gravity is named only when it differs from normal.
  if (pl.gravity != NORMAL_GRAVITY) {
    Add_Line(out, 0, 0, "%s, %s", minerals,
             Text_Or_Empty(planet_gravity_string[std::min<int>(pl.gravity, 2)]));
  } else {
    Add_Line(out, 0, 0, "%s", minerals);
  }
  bool listed = false;
  const int st = pl.star;
  // Buildings are listed only if the local player has a colony or a ship in the system, or is
  // omniscient.
  const bool seen = Player_Has_Colony_In_System(PLAYER_NUM, st) || player_has_ship_in_system != 0 ||
                    Player_Is_Omniscient(PLAYER_NUM);
  if (colonised && seen) {
    // Buildings come in the order of colony_special_buildings, and only the first one gets
    // BUILDING_GAP. Indices outside the flag range are skipped.
    for (const std::int16_t b : colony_special_buildings) {
      if (b < 0 || b >= NUM_BUILDING_FLAGS || colony[c].building[b] == 0) continue;
      Add_Line(out, listed ? 0 : BUILDING_GAP, 0, "%s", Text_Or_Empty(buildings[b].name));
      listed = true;
    }
  }
  // Specials 0 and 11, and any value of 12 or more, print nothing.
  if (pl.special != NO_PLANET_SPECIAL && pl.special != SPECIAL_STAR_PLANET && pl.special < 12) {
    Add_Line(out, listed ? 0 : SPECIAL_GAP, 0, "%s",
             Text_Or_Empty(planet_special_string[pl.special]));
  }
}

// Builds the same lines in the same font as Print_Planet_Info, so the size matches what gets
// printed.
void Get_Planet_Info_Box_Dimensions(int planet_index, std::int16_t* width, std::int16_t* height) {
  s_info_lines lines;
  Planet_Info_Lines(planet_index, &lines);
  Planet_Font();
  Measure(lines, width, height);
}

void Print_Planet_Info(int x, int y, int planet_index) {
  s_info_lines lines;
  Planet_Info_Lines(planet_index, &lines);
  Planet_Font();
  Print_Lines(x, y, lines);
}

// Counts the owner's ships at (x, y) whose status is below 3. The loop runs over NUM_SHIPS,
// clamped to 0 to MAX_SHIPS.
void N_Ships_By_Type_At_Location(int x, int y, int owner, s_ships_by_type* out) {
  *out = s_ships_by_type{};
  for (int i = 0; i < std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS); ++i) {
    const s_ship& s = ship[i];
    if (s.owner != owner || s.status >= 3 || s.x != x || s.y != y) continue;
    switch (s.design.ship_type) {
      case SHIP_TYPE_COLONY:
        ++out->colony_ships;
        break;
      case SHIP_TYPE_TRANSPORT:
        ++out->transports;
        break;
      case SHIP_TYPE_OUTPOST:
        ++out->outpost_ships;
        break;
      default:
        // Anything other than colony, transport or outpost counts by hull. Example: a hull value
        // of 9 is counted in row 5.
        ++out->by_hull[std::clamp<int>(s.design.hull, 0, NUM_HULL_LINES - 1)];
        break;
    }
    // The total also includes colony ships, outpost ships and transports.
    ++out->total;
  }
}

void System_Ship_Info_Lines(int node, bool single_ship, s_info_lines* out) {
  out->count = 0;
  const int s = Node_Valid_Ship(node);
  if (s < 0) return;
  const s_ship& sh = ship[s];
  if (!Empire_Stack(node, single_ship)) {
    Add_Line(out, 0, 0, "%s", sh.design.name);
    return;
  }
  Add_Line(out, 0, 0, Q_Message(FLEET_OWNER_MESSAGE), Player_Name(sh.owner));
  s_ships_by_type counts;
  // Counts every ship of the owner at this ship's position, not only the one in the node.
  N_Ships_By_Type_At_Location(sh.x, sh.y, sh.owner, &counts);
  for (int h = 0; h < NUM_HULL_LINES; ++h) {
    if (counts.by_hull[h] <= 0) continue;
    Add_Line(out, 0, HULL_INDENT, "%2d %s", counts.by_hull[h],
             Hull_Count_Name(h, counts.by_hull[h]));
  }
  const struct {
    std::int16_t count;
    int message;
  } kinds[3] = {{counts.colony_ships, COLONY_SHIP_MESSAGE},
                {counts.outpost_ships, OUTPOST_SHIP_MESSAGE},
                {counts.transports, TRANSPORT_MESSAGE}};
  for (const auto& k : kinds) {
    if (k.count <= 0) continue;
    // A count of 1 uses the message itself and larger counts use the next one. Example: 2
    // transports print message 361.
    Add_Line(out, 0, 0, Q_Message(k.count == 1 ? k.message : k.message + 1), k.count);
  }
}

void Get_System_Ship_Info_Box_Dimensions(int node, bool single_ship, std::int16_t* width,
                                         std::int16_t* height) {
  s_info_lines lines;
  System_Ship_Info_Lines(node, single_ship, &lines);
  Ship_Font(node, single_ship);
  Measure(lines, width, height);
  // For a stack, the height is set to one line more than the line count. Example: 4 lines at font
  // height 7 give 40 instead of the measured 32.
  if (Empire_Stack(node, single_ship)) {
    *height = static_cast<std::int16_t>((lines.count + 1) * (Get_Font_Height() + 1));
  }
}

void Print_System_Ship_Data(int x, int y, int node, bool single_ship) {
  s_info_lines lines;
  System_Ship_Info_Lines(node, single_ship, &lines);
  Ship_Font(node, single_ship);
  Print_Lines(x, y, lines);
}

// out is emptied first, so bad arguments leave an empty string. For the portal and Artemis gates,
// the names of players whose bits are set are added, separated by commas; the portal uses emperor
// names and ends with ")".
void Gate_Info_Text(int star_index, int gate, char* out, int size) {
  out[0] = 0;
  if (gate < 0 || gate >= GATE_ICONS || star_index < 0 || star_index >= MAX_STARS) return;
  std::string text = Q_Message(GATE_TEXT_MESSAGE[gate]);
  if (gate == GATE_PORTAL || gate == GATE_ARTEMIS) {
    const std::uint8_t bits =
        gate == GATE_PORTAL ? star[star_index].dimensional_portal : star[star_index].artemis_net;
    bool first = true;
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      if (!Player_Bit(bits, p)) continue;
      if (!first) text += ", ";
      text += gate == GATE_PORTAL ? player[p].emperor_name : Player_Name(p);
      first = false;
    }
    if (gate == GATE_PORTAL) text += ")";
  }
  // snprintf cuts the text to size bytes, including the terminator.
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text.c_str());
}

void Ships_At_Location_String(int owner, int x, int y, char* out, int size) {
  s_ships_by_type counts;
  N_Ships_By_Type_At_Location(x, y, owner, &counts);
  int combat = 0;
  // Only hull-counted ships are summed here, so colony ships, outpost ships and transports count
  // in the total but not in this number.
  for (const std::int16_t n : counts.by_hull) combat += n;
  std::snprintf(out, static_cast<std::size_t>(size), Q_Message(SHIPS_AT_LOCATION_MESSAGE),
                static_cast<int>(counts.total), Player_Name(owner), combat);
}
