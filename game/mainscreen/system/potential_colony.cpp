// What a colony of the local player on a free planet would give: the text
// box of a right-clicked planet of the star-system display.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/mainscreen/system/system_display.h"
#include "game/model/access/planets.h"
#include "game/model/colony/limits.h"
#include "game/model/colony/queries.h"
#include "game/model/gamedata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"

namespace {

// Indices of texts fetched through Q_Message.
constexpr int POTENTIAL_TITLE_MESSAGE = 376;
constexpr int POTENTIAL_MAX_POPULATION_MESSAGE = 368;
constexpr int FOOD_MESSAGE = 369;
constexpr int INDUSTRY_MESSAGE = 370;
constexpr int RESEARCH_MESSAGE = 371;
constexpr int ENVIRONMENT_NONE_MESSAGE = 372;
constexpr int ENVIRONMENT_MESSAGE = 373;
constexpr int GRAVITY_NONE_MESSAGE = 374;
constexpr int GRAVITY_MESSAGE = 375;
constexpr int ENVIRONMENT_WORSE = 394;  // a positive upkeep
constexpr int ENVIRONMENT_BETTER = 393;
constexpr int GRAVITY_PLUS = 395;
constexpr int GRAVITY_MINUS = 396;
// Label left, value right.
const char* const LEFT =
    "\x1a"
    "0";
const char* const RIGHT =
    "\x1a"
    "1";

// Appends the label between the LEFT and RIGHT markers, then the value and a carriage return.
void Line(std::string& text, const char* label, const std::string& value) {
  text += LEFT;
  text += label;
  text += RIGHT;
  text += value;
  text += "\r";
}

std::string Number(int n) {
  return std::to_string(n);
}

// A modifier line: the label, then a sign word and the percentage; two
// dashes with the other tab stop when it is 0.
void Modifier(std::string& text, int value, int label, int none_label, int plus, int minus) {
  // A positive value uses the plus word and a negative one the minus word, followed by its
  // absolute value. Example: upkeep -25 gives the ENVIRONMENT_BETTER text followed by "25%".
  if (value != 0) {
    text += "\x07T25,17.";
    Line(text, Q_Message(label),
         std::string(Q_Message(value > 0 ? plus : minus)) + Number(std::abs(value)) + "%");
  } else {
    text += "\x07T25,27.";
    Line(text, Q_Message(none_label), "--");
  }
}

}  // namespace

void Potential_Colony_Info_Text(int planet_index, char* out, int size) {
  // out is emptied first, so a bad planet or player index returns an empty string.
  out[0] = 0;
  if (planet_index < 0 || planet_index >= planet_count || PLAYER_NUM < 0 ||
      PLAYER_NUM >= MAX_PLAYERS) {
    return;
  }
  s_potential_colony info{};
  Compute_Potential_Colony_Info(&player[PLAYER_NUM], planet_index, &info);
  std::string text = "\x07T25,30.";
  Line(text, Q_Message(POTENTIAL_MAX_POPULATION_MESSAGE),
       Number(Planet_Max_Population_For_Player(planet_index, PLAYER_NUM)));
  Line(text, Q_Message(FOOD_MESSAGE),
       Number(info.food_per_farmer > 0 ? info.food_per_farmer / 2 : 0));
  Line(text, Q_Message(INDUSTRY_MESSAGE), Number(info.industry_per_worker));
  Line(text, Q_Message(RESEARCH_MESSAGE), Number(info.research_per_scientist));
  Modifier(text, info.upkeep_percent, ENVIRONMENT_MESSAGE, ENVIRONMENT_NONE_MESSAGE,
           ENVIRONMENT_WORSE, ENVIRONMENT_BETTER);
  Modifier(text, info.gravity_penalty, GRAVITY_MESSAGE, GRAVITY_NONE_MESSAGE, GRAVITY_PLUS,
           GRAVITY_MINUS);
  // snprintf cuts the built text to size bytes.
  std::snprintf(out, static_cast<std::size_t>(size), "%s", text.c_str());
}

// The title is cut to 100 bytes and the body to 1000.
void Potential_Colony_Info_Popup(int planet_index) {
  if (planet_index < 0 || planet_index >= planet_count) return;
  char title[100];
  std::snprintf(title, sizeof title, Q_Message(POTENTIAL_TITLE_MESSAGE),
                Get_Planet_Name(planet_index));
  char body[1000];
  Potential_Colony_Info_Text(planet_index, body, sizeof body);
  Text_Box(title, body);
}
