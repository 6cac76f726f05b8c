// The texts about a planet: the colonisation confirmation with the planet's
// prospects, and the planet or colony description the colony screen shows.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "game/mainscreen/popups/choice.h"
#include "game/mainscreen/records.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/queries.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/boxes.h"
#include "game/ui/help_lists.h"

namespace {

// The justification command byte, passed through the formats as a character argument. It has the
// same value as the '\x1a' inside NEXT_LINE.
constexpr char JUSTIFY = 26;
// Every appended line starts with this: a carriage return, then the justification command with the
// digit '0'. The line's own format supplies the command again with '1' before its value.
const char* const NEXT_LINE =
    "\r\x1a"
    "0";

// A line "label <right> value" from a format that takes the justification
// command and its digit before the value.
void Value_Line(std::string& text, int format, int value) {
  char line[160];
  // The arguments follow the order the format expects: the command, its digit '1', then the value.
  // Text longer than 159 characters is cut off rather than overrunning the buffer.
  std::snprintf(line, sizeof line, Z_Strings(format), JUSTIFY, '1', value);
  text += NEXT_LINE;
  text += line;
}

void Text_Line(std::string& text, const char* line) {
  text += NEXT_LINE;
  text += line;
}

// half_units counts halves of a unit. For example, 4 prints 2, and 5 takes the half branch and
// prints 2 with the decimal digit 5.
void Food_Line(std::string& text, int half_units) {
  char line[160];
  if (half_units % 2 == 0) {
    std::snprintf(line, sizeof line, Z_Strings(ZS_PROSPECT_FOOD), JUSTIFY, '1', half_units / 2);
  } else {
    // The odd half unit shows as the decimal digit 5 (a remainder of 1
    // after the point would read as a tenth).
    std::snprintf(line, sizeof line, Z_Strings(ZS_PROSPECT_FOOD_HALF), JUSTIFY, '1', half_units / 2,
                  5);
  }
  text += NEXT_LINE;
  text += line;
}

// Adds nothing when PLAYER_NUM is out of range. confirmation picks between the prospect and
// description formats for research, gravity and maximum population. Food, industry and environment
// use the same formats either way.
void Prospects(std::string& text, int planet_index, bool confirmation) {
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) return;
  s_potential_colony info{};
  Compute_Potential_Colony_Info(&player[PLAYER_NUM], planet_index, &info);
  Food_Line(text, info.food_per_farmer);
  Value_Line(text, ZS_PROSPECT_INDUSTRY, info.industry_per_worker);
  Value_Line(text, confirmation ? ZS_PROSPECT_RESEARCH : ZS_DESCRIPTION_RESEARCH,
             info.research_per_scientist);
  Value_Line(text, ZS_PROSPECT_ENVIRONMENT, info.upkeep_percent);
  Value_Line(text, confirmation ? ZS_PROSPECT_GRAVITY : ZS_DESCRIPTION_GRAVITY,
             info.gravity_penalty);
  Value_Line(text, confirmation ? ZS_PROSPECT_MAX_POPULATION : ZS_DESCRIPTION_MAX_POPULATION,
             Planet_Max_Population_For_Player(planet_index, PLAYER_NUM));
}

// b defaults to an empty string so one-argument formats can share this helper. The result is cut
// to 199 characters.
std::string Formatted(int format, const char* a, const char* b = "") {
  char line[200];
  std::snprintf(line, sizeof line, Z_Strings(format), a, b);
  return line;
}

void Special_Line(std::string& text, const s_planet& pl) {
  // Only specials 1 to 11 get a line.
  if (pl.special == 0 || pl.special >= 12) return;
  char line[120];
  std::snprintf(line, sizeof line, Z_Strings(ZS_SPECIAL_LINE),
                Text_Or_Empty(planet_special_string[pl.special]));
  Text_Line(text, line);
}

void Copy_Out(const std::string& text, char* out, int size) {
  // A null buffer or a size of zero or less writes nothing. Otherwise the text is cut to size - 1
  // characters and always terminated.
  if (out == nullptr || size <= 0) return;
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text.c_str());
}

}  // namespace

// Appends to whatever out already holds, so out must contain a terminated string. An unknown
// planet leaves out untouched.
void Append_Prospect_Lines(int planet_index, bool confirmation, char* out, int size) {
  if (!Planet_In_Galaxy(planet_index) || out == nullptr) return;
  std::string text = out;
  Prospects(text, planet_index, confirmation);
  Copy_Out(text, out, size);
}

void New_Colony_Confirmation_Text(int planet_index, char* out, int size) {
  if (out == nullptr || size <= 0) return;
  // Cleared before the planet check so an invalid planet yields an empty string, not stale text.
  out[0] = 0;
  if (!Planet_In_Galaxy(planet_index)) return;
  char name[PLANET_NAME_MAX + 1];
  Do_Get_Planet_Name(planet_index, name, true);
  std::string text = Formatted(ZS_ASK_COLONISE, name);
  Prospects(text, planet_index, true);
  Copy_Out(text, out, size);
}

bool New_Colony_Confirmation_Box(int planet_index) {
  // The confirmation help list is active only while the box is open and is deactivated once it
  // answers.
  Set_New_Colony_Confirmation_Box_Help_List();
  char text[1000];
  New_Colony_Confirmation_Text(planet_index, text, sizeof text);
  const bool yes = Confirmation_Box(text);
  Deactivate_Help_List();
  return yes;
}

void Build_Generic_Planet_Or_Colony_Description_String_Formatted(int planet_index, char* out) {
  constexpr int DESCRIPTION_SIZE = 1000;
  // out must hold at least DESCRIPTION_SIZE (1000) bytes, because Copy_Out is always given that
  // size.
  if (out == nullptr) return;
  out[0] = 0;
  if (!Planet_In_Galaxy(planet_index)) return;
  const s_planet& pl = planet[planet_index];
  char name[PLANET_NAME_MAX + 1];
  Do_Get_Planet_Name(planet_index, name, true);
  const int c = pl.colony;
  // A colony slot with a negative owner counts as uncolonised, so the planet is described by its
  // prospects.
  const bool colonised = c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0;
  // Sizes above 4 use entry 4. The mineral and gravity lines below cap their tables the same way,
  // at 4 and 2.
  const char* size_name = Text_Or_Empty(planet_size_string[std::min<int>(pl.size, 4)]);
  std::string text;
  // An uncolonised body that is not a planet gets only a title and the nothing-to-settle line,
  // with no prospects or special.
  if (!colonised && pl.type != PLANET_TYPE_PLANET) {
    text = Formatted(ZS_BARREN_TITLE, name);
    text += "\r";
    text += Z_Strings(ZS_NOTHING_TO_SETTLE);
    Copy_Out(text, out, DESCRIPTION_SIZE);
    return;
  }
  // A colony uses its effective climate, which can differ from the planet's own. Either value is
  // clamped to 0..9 for the name table.
  const int climate = colonised ? colony[c].effective_climate : pl.climate;
  text = colonised ? Formatted(ZS_COLONY_DESCRIPTION_TITLE, name, Player_Name(colony[c].owner))
                   : Formatted(ZS_PLANET_TITLE, name);
  Text_Line(text, Formatted(ZS_SIZE_AND_CLIMATE, size_name,
                            Text_Or_Empty(planet_climate_string[std::clamp(climate, 0, 9)]))
                      .c_str());
  Text_Line(text, Formatted(ZS_MINERAL_LINE,
                            Text_Or_Empty(mineral_class_string[std::min<int>(pl.minerals, 4)]))
                      .c_str());
  Text_Line(text, Formatted(ZS_GRAVITY_LINE,
                            Text_Or_Empty(planet_gravity_string[std::min<int>(pl.gravity, 2)]))
                      .c_str());
  if (!colonised) {
    Prospects(text, planet_index, false);
  } else {
    const s_colony& col = colony[c];
    // Integer halving drops an odd half unit: 5 shows 2, unlike Food_Line's 2.5 in the prospects.
    Value_Line(text, ZS_COLONY_FOOD_LINE, col.food_per_farmer / 2);
    Value_Line(text, ZS_COLONY_INDUSTRY_LINE, col.industry_per_worker);
    Value_Line(text, ZS_COLONY_RESEARCH_LINE, col.research_per_scientist);
    // Morale is shown only for the current player's colonies and is scaled by 5; for example,
    // morale 4 shows 20.
    if (col.owner == PLAYER_NUM) Value_Line(text, ZS_COLONY_MORALE_LINE, col.morale * 5);
    char line[160];
    // This format takes two values after the command: the current population and the owner's
    // maximum population for this planet.
    std::snprintf(line, sizeof line, Z_Strings(ZS_COLONY_POPULATION_LINE), JUSTIFY, '1',
                  col.population, Planet_Max_Population_For_Player(planet_index, col.owner));
    Text_Line(text, line);
  }
  Special_Line(text, pl);
  Copy_Out(text, out, DESCRIPTION_SIZE);
}
