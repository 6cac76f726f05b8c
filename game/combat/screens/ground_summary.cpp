// The summary lines of a side's ground defence, shared by the ground-combat
// screen and the troop popup.
#include "game/combat/screens/ground_summary.h"

#include <cstdio>

#include "engine/cache/cache.h"
#include "engine/init/init.h"
#include "engine/lbx/lbx.h"
#include "game/combat/screens/screen_art.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"

namespace {

// The application whose name labels the ground-technology line in Best_Summary_Lines.
constexpr int kApplicationGroundBonus = 9;
// Officer value meaning the side has none; Race_Summary_Lines prints no officer line for it.
constexpr std::uint8_t kNoOfficer = 255;

// "%+d" always writes a sign: 3 gives "+3", -2 gives "-2". Zero would give "+0", but every caller
// skips zero values first.
std::string Signed(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%+d", value);
  return text;
}

// An owner outside 0..MAX_PLAYERS-1 is named as player 0 sees it, so the lookup never gets an
// out-of-range viewer.
std::string Application_Name(int owner, int application) {
  const int viewer = owner >= 0 && owner < MAX_PLAYERS ? owner : 0;
  char name[80];
  Technology_Applications_Name_To(viewer, application, name, sizeof name);
  return name;
}

// The Z string is the printf format and takes one int; the text is cut at 119 characters.
std::string Format_Z_String(int id, int value) {
  char text[120];
  std::snprintf(text, sizeof text, Z_Strings(id), value);
  return text;
}

}  // namespace

// Lines come in a fixed order: ground technology, then armour, shield and rifle. Ground technology
// is skipped when its value is 0. Gear is skipped only when its application is 0, so gear of
// strength 0 still gets a "+0" line.
std::vector<Summary_Line> Best_Summary_Lines(const s_ground_combat_info& side) {
  const s_ground_combat_bonuses& b = side.bonuses;
  std::vector<Summary_Line> lines;
  if (b.ground_tech != 0)
    lines.push_back({Application_Name(side.owner, kApplicationGroundBonus), Signed(b.ground_tech)});
  // A local table lets the three gear pieces share one loop; its order is the order of the lines.
  const struct {
    std::uint8_t application, strength;
  } gear[] = {{b.armor_application, b.armor_strength},
              {b.shield_application, b.shield_strength},
              {b.rifle_application, b.rifle_strength}};
  for (const auto& g : gear) {
    if (g.application == 0) continue;
    lines.push_back({Application_Name(side.owner, g.application), Signed(g.strength)});
  }
  return lines;
}

std::vector<Summary_Line> Race_Summary_Lines(const s_ground_combat_info& side) {
  const s_ground_combat_bonuses& b = side.bonuses;
  std::vector<Summary_Line> lines;
  // Each term is skipped when it is 0. The difficulty line also needs Check_Release_Version() to
  // return 0.
  if (b.race_trait != 0) lines.push_back({Z_Strings(ZS_GROUND_TRAIT), Signed(b.race_trait)});
  if (b.low_gravity_penalty != 0)
    lines.push_back({Z_Strings(ZS_LOW_GRAVITY_PENALTY), Signed(b.low_gravity_penalty)});
  if (b.defence_trait != 0) lines.push_back({Z_Strings(ZS_DEFENCE_TRAIT), Signed(b.defence_trait)});
  if (Check_Release_Version() == 0 && b.difficulty != 0)
    lines.push_back({Z_Strings(ZS_DIFFICULTY_TERM), Signed(b.difficulty)});
  // The officer needs a nonzero bonus and an index inside 0..NUM_LEADERS-1. The zeroed name buffer
  // leaves the label empty if the lookup writes nothing.
  if (b.officer_bonus != 0 && b.officer != kNoOfficer && b.officer < NUM_LEADERS) {
    char name[80] = {};
    Officer_Name(name, 0, b.officer);
    lines.push_back({name, Signed(b.officer_bonus)});
  }
  return lines;
}

std::string Summary_Data_Text(const Summary_Line& line) {
  // Two-character justify codes. ZS_DATA_LINE takes four strings: the left code, the label, the
  // right code and the value.
  const char left[3] = {static_cast<char>(PARA_JUSTIFY), '0', 0};
  const char right[3] = {static_cast<char>(PARA_JUSTIFY), '1', 0};
  char text[200];
  std::snprintf(text, sizeof text, Z_Strings(ZS_DATA_LINE), left, line.label.c_str(), right,
                line.value.c_str());
  return text;
}

// Out-of-range kinds give 0. The difficulty term is taken off, so strength 12 with difficulty 2
// shows as 10.
int Summary_Unit_Strength(const s_ground_combat_info& side, int kind) {
  if (kind < 0 || kind >= NUM_GROUND_KINDS) return 0;
  return side.strength[kind] - side.bonuses.difficulty;
}

std::string Summary_Strength_Text(const s_ground_combat_info& side, int kind) {
  return Format_Z_String(ZS_UNIT_STRENGTH, Summary_Unit_Strength(side, kind));
}

std::string Summary_Hits_Text(const s_ground_combat_info& side, int kind) {
  // Out-of-range kinds count as 0 hits; both 0 and 1 use the single-hit text.
  const int hits = kind >= 0 && kind < NUM_GROUND_KINDS ? side.hits_per_unit[kind] : 0;
  return hits <= 1 ? std::string(Z_Strings(ZS_ONE_HIT_PER_UNIT))
                   : Format_Z_String(ZS_HITS_PER_UNIT, hits);
}

std::string Summary_Count_Text(const s_ground_combat_info& side, int kind) {
  const int count = kind >= 0 && kind < NUM_GROUND_KINDS ? side.units[kind] : 0;
  // A null troop name becomes "" so snprintf never receives a null string.
  const char* name = Player_Troop_Name(side.owner, kind);
  if (name == nullptr) name = "";
  char text[120];
  // Italian uses a fixed "name: count" format. Other languages use the Z string, with the count
  // before the name.
  if (settings.language == LANGUAGE_ITALIAN) {
    std::snprintf(text, sizeof text, "%s: %d", name, count);
  } else {
    std::snprintf(text, sizeof text, Z_Strings(ZS_UNIT_COUNT), count, name);
  }
  return text;
}

// Null for a negative entry, a missing cache segment or a missing archive. Otherwise the entry is
// reloaded into the global cache on every call.
std::uint8_t* Combat_Screen_Picture(const char* archive, int entry) {
  if (entry < 0 || global_cache_seg == nullptr || Archive_Exists(archive) == 0) return nullptr;
  return Buffer_Reload(archive, entry, global_cache_seg);
}

// Line n goes to y + step*n. With y 339 and step 11, three lines land at 339, 350 and 361, and the
// function returns 3. The caller can use that count to place the next block.
int Print_Summary_Lines(const std::vector<Summary_Line>& lines, int x, int y, int width, int step) {
  int n = 0;
  for (const Summary_Line& line : lines) {
    const std::string text = Summary_Data_Text(line);
    Print_Formatted_Paragraph(x, y + step * n, width, text.c_str(), JUSTIFY_LEFT);
    ++n;
  }
  return n;
}
