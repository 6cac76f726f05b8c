// The names of the technology fields and applications, as the research and
// report screens print them.
#include <cstdio>

#include "game/model/access/planets.h"
#include "game/model/gamedata.h"
#include "game/model/research/application_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"

namespace {

char application_name[80];

}  // namespace

// The names of the tables (the hyper-advanced fields share one title).
const char* Technology_Fields_Name(int field) {
  if (field < 0 || field >= NUM_TECH_FIELDS) return "";
  const char* name = field >= FIRST_HYPER_FIELD ? hyper_field_title : technology_fields[field].name;
  return name != nullptr ? name : "";
}

void Technology_Applications_Name_To(int player_index, int application, char* out, int size) {
  if (size <= 0) return;
  out[0] = 0;
  if (application < 0 || application >= NUM_TECH_APPLICATIONS) return;
  const char* name = technology_applications[application].name;
  if (name == nullptr) name = "";
  if (application < APP_FIRST_HYPER || player_index < 0 || player_index >= MAX_PLAYERS) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", name);
    return;
  }
  // A repeatable field's application is named with the level it stands at.
  const int level = player[player_index].hyper_advanced[application - APP_FIRST_HYPER];
  if (level >= 1 && level <= NUM_ROMAN_NUMERALS) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s %s", name, roman_numeral[level - 1]);
  } else {
    std::snprintf(out, static_cast<std::size_t>(size), "%s %d", name, level);
  }
}

const char* Technology_Applications_Name(int player_index, int application) {
  Technology_Applications_Name_To(player_index, application, application_name,
                                  sizeof application_name);
  return application_name;
}
