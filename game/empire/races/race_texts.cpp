// The races screen's words for a relation and the treaty text between the
// local player and another empire.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "game/empire/info/info.h"
#include "game/empire/races/races.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/texts.h"

namespace {

// Upper bounds on the relation shifted into 0..200, in rising order: Relation_Name_Index takes the
// first entry not below the shifted value. The last entry, 255, lies above every shifted value, so
// the search always ends.
constexpr std::uint8_t relation_name_table[RELATION_NAMES] = {
    9, 21, 33, 45, 57, 69, 81, 93, 107, 119, 131, 143, 155, 167, 179, 191, 255};
// Indexed by the shifted relation divided by 8, which gives 0..25 for the 26 entries. The entries
// fall from 74 to 0, so a better relation gives a smaller offset.
constexpr std::uint8_t slider_remap_list[26] = {74, 72, 68, 66, 62, 60, 56, 54, 50, 48, 44, 42, 38,
                                                36, 32, 30, 26, 24, 20, 18, 14, 12, 8,  6,  2,  0};
// Info_Text entries that open the research-treaty, trade-treaty and tribute lines.
constexpr int kResearchTreaty = 57;
constexpr int kTradeTreaty = 58;
constexpr int kGivingTribute = 59;
constexpr int kReceivingTribute = 60;
// Treaty states above this share its label.
constexpr int kMaxTreatyLabel = 5;

int Relation_Value(int relation) {
  // Clamps to -100..100 and then shifts, so -100 gives 0 and 100 gives 200.
  return std::clamp(relation, -100, 100) + 100;
}

// Precondition: out already holds a NUL-terminated string within size. When only the terminator
// fits, nothing is added; otherwise snprintf cuts the text to the room left.
void Append(char* out, int size, const char* text) {
  const std::size_t used = std::strlen(out);
  if (used + 1 >= static_cast<std::size_t>(size)) return;
  std::snprintf(out + used, static_cast<std::size_t>(size) - used, "%s", text);
}

}  // namespace

int Relation_Name_Index(int relation) {
  const int r = Relation_Value(relation);
  for (int i = 0; i < RELATION_NAMES; ++i) {
    // For example, relation 0 shifts to 100; the first bound not below 100 is 107, so the index is
    // 8.
    if (r <= relation_name_table[i]) return i;
  }
  return RELATION_NAMES - 1;
}

int Relation_Slider_Offset(int relation) {
  // For example, relation 0 gives 100 / 8 = 12, the entry is 38, and the offset is 32. Relation
  // 100 gives entry 0, so the offset is -6.
  return slider_remap_list[Relation_Value(relation) / 8] - 6;
}

void Race_Treaty_Text(int p, char* out, int size) {
  // Cleared first, so each Append adds after what came before, and the empty check at the end
  // works.
  out[0] = '\0';
  const s_player& me = player[PLAYER_NUM];
  const int state = me.treaty[p];
  const int language = settings.language;
  if (state > 0) {
    char label[64];
    const char* text = treaty_labels[std::min(state, kMaxTreatyLabel)];
    std::snprintf(label, sizeof label, "%s", text != nullptr ? text : "");
    for (char* c = label; *c != '\0'; ++c) *c = static_cast<char>(std::toupper(*c));
    Append(out, size, label);
  }
  char line[TEMPLATE_RECORD_SIZE + 32];
  if (me.research_treaty[p] != 0) {
    const int amount = me.research_value[p];
    const char* unit = "RP";
    // A negative research value takes the currency unit of the language instead of its research
    // unit.
    if (language == LANGUAGE_GERMAN) {
      unit = amount >= 0 ? "FP" : "MC";
    } else if (language == LANGUAGE_ITALIAN) {
      unit = amount >= 0 ? "PR" : "BC";
    } else {
      unit = amount >= 0 ? "RP" : "BC";
    }
    std::snprintf(line, sizeof line, "\r%s%i%s", Info_Text(kResearchTreaty), amount, unit);
    Append(out, size, line);
  }
  if (me.trade_treaty[p] != 0) {
    std::snprintf(line, sizeof line, language == LANGUAGE_GERMAN ? "\r%s%iMC" : "\r%s%iBC",
                  Info_Text(kTradeTreaty), me.trade_value[p]);
    Append(out, size, line);
  }
  const int giving = me.tribute[p];
  const int receiving = player[p].tribute[PLAYER_NUM];
  // When both sides pay, only the local player's tribute is shown.
  if (giving != 0 || receiving != 0) {
    char tribute[TEMPLATE_RECORD_SIZE + 16];
    std::snprintf(tribute, sizeof tribute, "%s",
                  Info_Text(giving != 0 ? kGivingTribute : kReceivingTribute));
    // Passes 5 when the shown tribute is 1, and 10 otherwise.
    Decode_Text_Stat(tribute, (giving != 0 ? giving : receiving) == 1 ? 5 : 10, sizeof tribute);
    Append(out, size, "\r");
    Append(out, size, tribute);
  }
  // When no label, treaty or tribute was written, label 0 stands for the whole text.
  if (out[0] == '\0' && treaty_labels[0] != nullptr) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", treaty_labels[0]);
  }
}
