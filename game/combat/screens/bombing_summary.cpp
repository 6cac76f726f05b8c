// The bombing summary box: the heading, the people, infantry and tanks
// killed, the biological weapons' toll, the buildings destroyed (fifteen
// lines at most, then "and more") and the colony's loss.
#include "game/combat/screens/bombing_summary.h"

#include <cstdio>

#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/boxes.h"

namespace {

// For Italian, these formats replace the ZS_LOST_ITEM text for lost buildings and a lost colony.
constexpr const char* kItalianBuildingLost = "Edificio distrutto: %s";
constexpr const char* kItalianColonyLost = "Perdita di:%s";
// snprintf truncates each line to fit this buffer.
constexpr int kLineRoom = 200;

bool Italian() {
  return settings.language == LANGUAGE_ITALIAN;
}

// An out-of-range colony or planet gives an empty name.
std::string Planet_Name(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return {};
  const int p = colony[colony_index].planet;
  return p >= 0 && p < MAX_PLANETS ? std::string(Get_Planet_Name(p)) : std::string();
}

template <typename... Args>
void Add_Line(std::string* text, const char* format, Args... args) {
  char line[kLineRoom];
  std::snprintf(line, sizeof line, format, args...);
  *text += line;
  *text += BOMBING_SUMMARY_LINE_END;
}

}  // namespace

std::string Bombing_Summary_Text(const s_bomb_results& r) {
  std::string text;
  const std::string planet = Planet_Name(r.colony);
  Add_Line(&text, Z_Strings(ZS_BOMBING_SUMMARY), planet.c_str(),
           std::string(Race_Name_String(r.attacker)).c_str());
  // The heading counts as the first line toward BOMBING_SUMMARY_MAX_LINES.
  int lines = 1;
  if (r.pops_killed != 0) {
    Add_Line(&text, Z_Strings(ZS_POPULATION_LOST), int{r.pops_killed});
    ++lines;
  }
  if (r.infantry_killed != 0) {
    Add_Line(&text, Z_Strings(ZS_INFANTRY_LOST), int{r.infantry_killed});
    ++lines;
  }
  if (r.tanks_killed != 0) {
    Add_Line(&text, Z_Strings(ZS_TANKS_LOST), int{r.tanks_killed});
    ++lines;
  }
  // The line is gated on bio_used, not on the toll, so a zero toll still appears when biological
  // weapons were used.
  if (r.bio_used != 0) {
    Add_Line(&text, Z_Strings(ZS_BIO_LOST), int{r.bio_pops_killed});
    ++lines;
  }
  // Buildings appear in index order, bounded by both tables, until the line count reaches the
  // maximum.
  for (int n = 0; n < NUM_BUILDING_FLAGS && n < NUM_BUILDINGS; ++n) {
    if (lines >= BOMBING_SUMMARY_MAX_LINES) break;
    if (r.building_destroyed[n] == 0) continue;
    Add_Line(&text, Italian() ? kItalianBuildingLost : Z_Strings(ZS_LOST_ITEM),
             buildings[n].name != nullptr ? buildings[n].name : "");
    ++lines;
  }
  // Added whenever the count has reached the maximum. The "%s" format keeps any percent sign in
  // the text from being read as a conversion.
  if (lines >= BOMBING_SUMMARY_MAX_LINES) Add_Line(&text, "%s", Z_Strings(ZS_AND_MORE));
  // The colony loss line comes after the limit check, so it is never cut.
  if (r.wiped_out != 0)
    Add_Line(&text, Italian() ? kItalianColonyLost : Z_Strings(ZS_LOST_ITEM), planet.c_str());
  return text;
}

namespace {

// The summary of the copied record in a text box.
void Do_Summary_String_Popup(const s_bomb_results& copy) {
  const std::string text = Bombing_Summary_Text(copy);
  Text_Box(Z_Strings(ZS_BOMBING_RESULTS), text.c_str());
}

}  // namespace

void Colony_Bombing_Screen(const s_bomb_results* record, int colony_index) {
  // A null record shows nothing and is not logged.
  if (record == nullptr) return;
  Log_Service_Call("Colony_Bombing_Screen", {record->attacker, colony_index});
  // The box reads a copy: the caller's record may change while it shows.
  const s_bomb_results copy = *record;
  Do_Summary_String_Popup(copy);
  // Colony globals are set only for an in-range colony with an owner. The screen then always
  // returns to return_screen.
  if (colony_index >= 0 && colony_index < MAX_COLONIES && colony[colony_index].owner >= 0)
    Set_Colony_Globals(colony_index);
  current_screen = return_screen;
}
