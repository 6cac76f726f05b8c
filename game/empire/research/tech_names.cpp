// The names of the technology fields and applications, as the research and
// report screens print them.
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"

// The names of the tables (the hyper-advanced fields share one title).
const char* Technology_Fields_Name(int field) {
  if (field < 0 || field >= NUM_TECH_FIELDS) return "";
  const char* name = field >= FIRST_HYPER_FIELD ? hyper_field_title : technology_fields[field].name;
  return name != nullptr ? name : "";
}

const char* Technology_Applications_Name(int, int application) {
  if (application < 0 || application >= NUM_TECH_APPLICATIONS) return "";
  const char* name = technology_applications[application].name;
  return name != nullptr ? name : "";
}
