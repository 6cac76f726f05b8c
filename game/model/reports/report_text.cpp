// The text of a spy report.
#include <algorithm>
#include <cstring>

#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/gamedata.h"
#include "game/model/messages/formats.h"
#include "game/model/messages/msg_views.h"
#include "game/model/reports/reports.h"
#include "game/model/string_ids.h"
#include "game/model/tech_rows.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

namespace {}  // namespace

// The sentence is chosen by kind and action, and any kind other than own spy or enemy spy leaves
// the empty string. A reader outside 0..MAX_PLAYERS-1 falls back to PLAYER_NUM when the
// application name is looked up.
void sprintf_report(char* out, std::size_t size, const s_report& r) {
  if (out == nullptr || size == 0) return;
  out[0] = 0;
  const int reader = r.reader >= 0 && r.reader < MAX_PLAYERS ? r.reader : PLAYER_NUM;
  const Report_Fields v(r);
  const char* application = Technology_Applications_Name(reader, v.Application());
  char planet_name[PLANET_NAME_MAX + 1] = {};
  const int p = v.Planet();
  // The planet name stays empty when the index is not below the planet count, so the sentence
  // still formats.
  if (p < std::min<int>(planet_count, MAX_PLANETS)) Do_Get_Planet_Name(p, planet_name, true);
  const char* building = Building_Text(v.Building());
  char race[RACE_NAME_TEXT_SIZE];
  if (r.kind == REPORT_OWN_SPY) {
    Race_Name(v.Victim(), race);
    if (r.action == REPORT_TECH_STOLEN) {
      Format_Module_Text(out, size, LS_your_spy_steals_fmt, application, race);
    } else {
      Format_Module_Text(out, size, LS_your_spy_destroys_fmt, race, building, planet_name);
    }
    const int framed = v.Framed();
    // A framed race of -1 means no one was framed. Otherwise its sentence is appended after the
    // text already written, but only while room for at least one more character and the terminator
    // remains.
    if (framed != -1) {
      Race_Name(framed, race);
      const std::size_t used = std::strlen(out);
      if (used + 1 < size) Format_Module_Text(out + used, size - used, LS_you_framed_fmt, race);
    }
  } else if (r.kind == REPORT_ENEMY_SPY) {
    // Enemy reports name the race held in the blamed field, not the victim field that own-spy
    // reports use.
    Race_Name(v.Blamed(), race);
    if (r.action == REPORT_TECH_STOLEN) {
      Format_Module_Text(out, size, LS_enemy_spy_steals_fmt, race, application);
    } else {
      Format_Module_Text(out, size, LS_enemy_spy_destroys_fmt, race, building, planet_name);
    }
  }
}
