// The event texts: the variant of a slot's report, its template read from
// the language's event archive and the control bytes replaced by names and
// numbers, the galactic status's ranking of the empires.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/events/events.h"
#include "game/diplomacy/news/news.h"
#include "game/diplomacy/screen/text_output.h"
#include "game/diplomacy/screen/texts.h"
#include "game/model/access/planets.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"

// Counts the items told this turn. Setup_Next_Event raises it after each reported slot and reads
// it to choose the opening group while it is still 0 and the transition group after that.
std::uint8_t current_event;

namespace {

using namespace diplo;

// One archive per language, indexed by settings.language. Event_Message_Archive guards the index.
constexpr const char* kEventArchives[NUM_LANGUAGES] = {
    "EVENTMSE.LBX", "EVENTMSG.LBX", "EVENTMSF.LBX", "EVENTMSS.LBX", "EVENTMSI.LBX", "EVENTMSP.LBX"};
// The galactic status shows at most six empires, three to a line. Each column's x position steps
// by 125 from first_column: with the screen's column of 120 the columns sit at 120, 245 and 370.
constexpr int kRankingShown = 6;
constexpr int kRankingPerLine = 3;
constexpr int kRankingColumnStep = 125;
// The size of mineral_class_string, so EVENT_CODE_MINERALS accepts classes 0 to 4 only.
constexpr int kMineralClasses = 5;
// The four ranking measures (0 to 3). The status variant is clamped to them because it also
// chooses the measure.
constexpr int kRankings = 4;
constexpr int kFullPercent = 100;

using Output = Text_Output;

// A player must be below both the array bound and the game's player count.
bool Valid_Empire(int p) {
  return p >= 0 && p < MAX_PLAYERS && p < NUM_PLAYERS;
}
const char* Race_Of(int p) {
  return Valid_Empire(p) ? player[p].race_name : nullptr;
}
// Only English adds the plural "s". For example 0 and 3 give "s", while 1 and any negative number
// give an empty string.
const char* Plural(int n) {
  return settings.language == LANGUAGE_ENGLISH && (n == 0 || n > 1) ? "s" : "";
}
// Returns nullptr out of range. Race_Of does the same for an invalid player.
const char* Field_Name(int f) {
  return f >= 0 && f < NUM_TECH_FIELDS ? technology_fields[f].name : nullptr;
}

// A text of "toktext2.lbx" (loaded once a call).
const char* Tok2(int n, char* buffer, int size) {
  // Emptied first, so a missing archive yields an empty text rather than stale bytes.
  buffer[0] = 0;
  if (Archive_Exists(TOKTEXT2_ARCHIVE) != 0) Get_Tok2_Text(n, buffer, size);
  return buffer;
}

// The player's foreign words (nothing for the human) and whose words (the
// human's own words, else the race).
void Append_Foreign(Output& o, int p) {
  // Nothing is added for the human or for an invalid player.
  if (!Valid_Empire(p) || p == PLAYER_NUM) return;
  char text[DIPLOMACY_TEXT_SIZE];
  o.Append_Opening(Tok2(TOK2_FOREIGN_EMPIRE, text, sizeof text));
}
void Append_Whose(Output& o, int p) {
  if (!Valid_Empire(p)) return;
  if (p == PLAYER_NUM) {
    char text[DIPLOMACY_TEXT_SIZE];
    o.Append_Opening(Tok2(TOK2_OWN_EMPIRE, text, sizeof text));
  } else {
    o.Append(player[p].race_name);
  }
}

// The default case covers measure 3 and any other value, so an unknown measure ranks by fleet
// strength. building_costs is only filled by the caller for measure 0.
std::int64_t Measure(int measure, int p, const std::int32_t* building_costs) {
  switch (measure) {
    case 0:
      return building_costs[p];
    case 1:
      return player[p].total_population;
    case 2:
      return player[p].known_tech_cost;
    default:
      return Event_Get_Fleet_Strength(p);
  }
}

int Draw_Variant() {
  // Which words the news chooses changes nothing in the game.
  return static_cast<int>(Random_Kept(EVENT_VARIANTS)) - 1;
}

// Each helper returns -1 for an index outside either bound, so callers can pass e.place unchecked.
// The monster case relies on Planet_Star_Of's -1 to skip a strike.
int Planet_Colony_Of(int planet_index) {
  if (planet_index < 0 || planet_index >= planet_count || planet_index >= MAX_PLANETS) return -1;
  return planet[planet_index].colony;
}
int Planet_Star_Of(int planet_index) {
  if (planet_index < 0 || planet_index >= planet_count || planet_index >= MAX_PLANETS) return -1;
  return planet[planet_index].star;
}
int Planet_Minerals_Of(int planet_index) {
  if (planet_index < 0 || planet_index >= planet_count || planet_index >= MAX_PLANETS) return -1;
  return planet[planet_index].minerals;
}

}  // namespace

// A language outside the table falls back to the English archive.
const char* Event_Message_Archive() {
  int language = settings.language;
  if (language < 0 || language >= NUM_LANGUAGES) language = LANGUAGE_ENGLISH;
  return kEventArchives[language];
}

// The variant stays -1 (nothing to tell) unless a case sets it, and the state flags only match
// three states. For example, a comet in any other state, or a pirate update, reports nothing. A
// kind out of range returns the empty report.
s_event_report Event_Report(int kind) {
  s_event_report r;
  if (kind < 0 || kind >= NUM_EVENT_KINDS) return r;
  const s_event& e = event_data[kind];
  s_event_message_params& m = r.params;
  m.player = Event_Player(kind);
  const int state = e.state;
  const bool announced = state == EVENT_ANNOUNCED;
  const bool update = state == EVENT_UPDATE;
  const bool ending = state == EVENT_ENDING;
  switch (kind) {
    case EVENT_DERELICT:
      // A positive value picks variant 1. Place and value are also passed as the two applications,
      // and the expansion names an application only when it is above 0.
      r.variant = e.value > 0 ? 1 : 0;
      m.application_1 = e.place;
      m.application_2 = e.value;
      break;
    case EVENT_CLIMATE_IMPROVEMENT:
      r.variant = 0;
      m.colony = Planet_Colony_Of(e.place);
      break;
    case EVENT_COMET:
      if (announced) {
        r.variant = 0;
      } else if (update) {
        // An update with value 0 is not told.
        r.variant = e.value == 0 ? -1 : 1;
      } else if (ending) {
        r.variant = e.value <= 0 ? 2 : 3;
      }
      m.colony = e.place;
      // Example: start_value 200 and value 50 give (200 - 50) x 100 / 200 = 75 percent.
      m.first_number = e.counter;
      // The share of the comet destroyed; nothing of a comet that had no
      // strength to begin with.
      m.second_number =
          e.start_value == 0 ? 0 : (e.start_value - e.value) * kFullPercent / e.start_value;
      break;
    case EVENT_RESEARCH_LOSS:
      r.variant = 0;
      m.field = e.value;
      m.first_number = e.place;
      break;
    case EVENT_DIPLOMATIC_INCIDENT:
      r.variant = 0;
      m.third_player = e.place;
      break;
    case EVENT_DIPLOMATIC_GOODWILL:
      r.variant = 0;
      m.third_player = e.place;
      m.first_number = kFullPercent;
      break;
    case EVENT_WINDFALL:
      r.variant = 0;
      // The player is also the second player, so EVENT_CODE_SECOND_LEADER names this player's own
      // emperor.
      m.second_player = m.player;
      m.first_number = e.place;
      break;
    case EVENT_EARTHQUAKE:
      // A value below 1 picks variant 1, which names start_value in both numbers. Start 5 and
      // value 3 give variant 0 with the numbers 3 and 5. Start 5 and value 0 give variant 1 with 5
      // and 5.
      r.variant = e.value < 1 ? 1 : 0;
      m.colony = e.place;
      m.first_number = r.variant == 1 ? e.start_value : e.value;
      m.second_number = e.start_value;
      break;
    case EVENT_SHIP_LOST:
      r.variant = e.value != -1 ? 1 : 0;  // leader 0 is a leader too
      m.leader = e.value;
      break;
    case EVENT_HYPERSPACE_FLUX:
    case EVENT_HYPERSPACE_BEAST:
    case EVENT_SILENT:
    case EVENT_SPACE_ANOMALY:
      // Announced picks 3 and ending picks 2; an update tells nothing. Only the anomaly names a
      // star.
      if (announced) r.variant = 3;
      if (ending) r.variant = 2;
      if (kind == EVENT_SPACE_ANOMALY) m.star = e.place;
      break;
    case EVENT_INDUSTRIAL_ACCIDENT:
      r.variant = 0;
      m.star = Planet_Star_Of(e.place);
      break;
    case EVENT_MINERAL_DEPLETION:
      r.variant = 0;
      m.second_player = m.player;
      m.star = Planet_Star_Of(e.place);
      // The mineral class travels as the first number for EVENT_CODE_MINERALS. A -1 from an
      // invalid planet inserts nothing.
      m.first_number = Planet_Minerals_Of(e.place);
      break;
    case EVENT_MINERAL_DEPOSIT:
      r.variant = 0;
      m.star = Planet_Star_Of(e.place);
      m.first_number = Planet_Minerals_Of(e.place);
      break;
    case EVENT_NEVER_CHOSEN:
      break;
    case EVENT_PIRATES:
      if (announced) r.variant = 0;
      if (ending) r.variant = 2;
      m.star = e.place;
      break;
    case EVENT_TREASURY_LOSS:
      r.variant = 0;
      m.star = e.place;
      m.first_number = e.value;
      break;
    case EVENT_PLAGUE:
      if (announced) r.variant = 0;
      if (update) r.variant = 1;
      if (ending) r.variant = 2;
      m.colony = e.place;
      m.first_number = e.value;
      break;
    case EVENT_POPULATION_BOOM:
      if (announced) r.variant = 0;
      if (ending) r.variant = 2;
      m.colony = e.place;
      break;
    case EVENT_BREAKTHROUGH:
      r.variant = 0;
      m.field = e.place;
      break;
    case EVENT_EXPLODING_STAR:
      if (announced) {
        r.variant = 0;
      } else if (update) {
        r.variant = 1;
      } else if (ending) {
        r.variant = e.value <= 0 ? 2 : 3;
      }
      m.star = e.place;
      m.first_number = e.counter;
      m.second_number = e.value;
      break;
    case EVENT_FLEET_ARRIVAL:
      r.variant = 0;
      m.first_number = e.place;
      m.star = e.value;
      break;
    case EVENT_NEWS_ELIMINATED:
    case EVENT_NEWS_ATTACKERS_DEFEATED:
      r.variant = Draw_Variant();
      break;
    case EVENT_NEWS_DOMINANCE:
      // Example: value 7 gives variant 3, and -1 gives 0.
      r.variant = std::clamp<int>(e.value, 0, EVENT_VARIANTS - 1);
      m.first_number = e.place;
      break;
    case EVENT_NEWS_STATUS:
      // Get_Event_Message passes this variant to Append_Event_Ranking as the measure, so the text
      // and the ranking agree.
      r.variant = std::clamp<int>(e.value, 0, kRankings - 1);
      m.first_number = 0;
      break;
    case EVENT_NEWS_SPECIAL_STAR:
      r.variant = Draw_Variant();
      m.second_player = m.player;
      break;
    case EVENT_NEWS_SURRENDER:
      r.variant = Draw_Variant();
      m.third_player = e.place;
      break;
    case EVENT_NEWS_ASSIMILATION:
      r.variant = Draw_Variant();
      m.second_player = e.place;
      break;
    default:
      // A monster's update is told only when its place is a valid planet. The ending tells variant
      // 1 unless the value is -1.
      if (kind >= EVENT_FIRST_MONSTER && kind <= EVENT_LAST_MONSTER) {
        if (announced) {
          r.variant = 0;
        } else if (update) {
          // A monster's strike on a planet.
          if (Planet_Star_Of(e.place) >= 0) {
            r.variant = 3;
            m.star = Planet_Star_Of(e.place);
          }
        } else if (ending) {
          r.variant = e.value != -1 ? 1 : 2;
        }
      }
      break;
  }
  // Applied last, so a slot that is not to be reported gives -1 even after a variant was drawn.
  if (!Event_Reported(kind)) r.variant = -1;
  return r;
}

// Reads up to EVENT_MESSAGE_SIZE bytes or up to the terminator. Every byte that is not a listed
// code, including bytes above EVENT_CODE_LAST, is copied unchanged. The name buffer is shared by
// all cases.
void Expand_Event_Message(const char* text, const s_event_message_params& m, char* out, int size) {
  if (out == nullptr || size < 1) return;
  out[0] = 0;
  if (text == nullptr) return;
  Output o{out, size};
  char name[EVENT_MESSAGE_SIZE];
  for (int i = 0; i < EVENT_MESSAGE_SIZE && text[i] != 0; ++i) {
    const auto code = static_cast<std::uint8_t>(text[i]);
    switch (code) {
      case EVENT_CODE_PLANET:
        // The colony must be in both bounds and have an owner other than -1.
        if (m.colony >= 0 && m.colony < NUM_COLONIES && m.colony < MAX_COLONIES &&
            colony[m.colony].owner != -1) {
          Do_Get_Planet_Name(colony[m.colony].planet, name, false);
          o.Append(name);
        }
        break;
      case EVENT_CODE_FIRST_NUMBER:
        o.Append_Number(m.first_number);
        break;
      case EVENT_CODE_SECOND_NUMBER:
        o.Append_Number(m.second_number);
        break;
      case EVENT_CODE_FIRST_PLURAL:
        o.Append(Plural(m.first_number));
        break;
      case EVENT_CODE_SECOND_PLURAL:
        o.Append(Plural(m.second_number));
        break;
      case EVENT_CODE_RACE:
        o.Append(Race_Of(m.player));
        break;
      case EVENT_CODE_FIELD:
        o.Append(Field_Name(m.field));
        break;
      case EVENT_CODE_FIRST_NUMBER_FIELD:
        o.Append(Field_Name(m.first_number));
        break;
      case EVENT_CODE_SECOND_LEADER:
        if (Valid_Empire(m.second_player)) o.Append(player[m.second_player].emperor_name);
        break;
      case EVENT_CODE_LEADER:
        // The %.* precision limits the read to the name field's size, so a name that fills its
        // field still ends in the buffer.
        if (m.leader >= 0 && m.leader < NUM_LEADERS && leaders != nullptr) {
          std::snprintf(name, sizeof name, "%.*s", static_cast<int>(sizeof leaders[0].name),
                        leaders[m.leader].name);
          o.Append(name);
        }
        break;
      case EVENT_CODE_THIRD_RACE:
        o.Append(Race_Of(m.third_player));
        break;
      case EVENT_CODE_STAR:
        if (m.star >= 0 && m.star < NUM_STARS && m.star < MAX_STARS) o.Append(star[m.star].name);
        break;
      case EVENT_CODE_MINERALS:
        if (m.first_number >= 0 && m.first_number < kMineralClasses) {
          o.Append(mineral_class_string[m.first_number]);
        }
        break;
      case EVENT_CODE_APPLICATION_1:
      case EVENT_CODE_APPLICATION_2: {
        const int a = code == EVENT_CODE_APPLICATION_1 ? m.application_1 : m.application_2;
        // Application 0 names nothing. The name is given as seen by the report's player.
        if (a > 0 && a < NUM_TECH_APPLICATIONS && Valid_Empire(m.player)) {
          Technology_Applications_Name_To(m.player, a, name, sizeof name);
          o.Append(name);
        }
        break;
      }
      case EVENT_CODE_FOREIGN:
        Append_Foreign(o, m.player);
        break;
      case EVENT_CODE_WHOSE:
        Append_Whose(o, m.player);
        break;
      case EVENT_CODE_THIRD_FOREIGN:
        Append_Foreign(o, m.third_player);
        break;
      case EVENT_CODE_THIRD_WHOSE:
        Append_Whose(o, m.third_player);
        break;
      default:
        o.Append(text[i]);
        break;
    }
  }
}

// Appends after the text already in out, because the output starts at its current length. Only
// players not eliminated among Players() are ranked. stable_sort keeps ties in player order.
// Example: with first_column 120 the fifth entry is placed at column 245 as "5." followed by the
// race name.
void Append_Event_Ranking(int measure, int first_column, char* out, int size) {
  if (out == nullptr || size < 1) return;
  std::int32_t costs[MAX_PLAYERS] = {};
  if (measure == 0) Compute_Total_Building_Costs(costs);
  int order[MAX_PLAYERS];
  int n = 0;
  for (int p = 0; p < Players(); ++p) {
    if (player[p].eliminated == 0) order[n++] = p;
  }
  std::stable_sort(order, order + n, [&](int a, int b) {
    return Measure(measure, a, costs) > Measure(measure, b, costs);
  });
  Output o{out, size, static_cast<int>(std::strlen(out))};
  o.Append(static_cast<char>(PARA_NEW_LINE));
  o.Append(static_cast<char>(PARA_JUSTIFY));
  o.Append('0');
  char entry[64];
  for (int i = 0; i < n && i < kRankingShown; ++i) {
    std::snprintf(entry, sizeof entry, "%cX%d.%d. %s", PARA_FUNCTION,
                  first_column + kRankingColumnStep * (i % kRankingPerLine), i + 1,
                  player[order[i]].race_name);
    o.Append(entry);
    // A line ends after every third entry (at the end it adds no height).
    if ((i + 1) % kRankingPerLine == 0) o.Append(static_cast<char>(PARA_NEW_LINE));
  }
}

void Get_Event_Message(int group, int variant, const s_event_message_params& params, char* out,
                       int size, int first_column) {
  if (out == nullptr || size < 1) return;
  out[0] = 0;
  // out is emptied first, so each early return leaves an empty text.
  if (group < 0 || group >= EVENT_GROUPS || variant < 0 || variant >= EVENT_VARIANTS) return;
  const char* archive = Event_Message_Archive();
  if (Archive_Exists(archive) == 0) return;
  // Example: kind 3 is group 5, and variant 1 of it is entry 5 x 4 + 1 = 21.
  const int entry = group * EVENT_VARIANTS + variant;
  std::int32_t offset = 0, length = 0;
  // The archive is opened first so that lbx_header describes it before the entry count is checked.
  Farload_Open_Entry(archive, 0, &offset, &length);
  if (entry >= lbx_header.entries) return;
  if (Get_Farload_Data_Record_Count(archive, entry) < 1) return;
  // One byte larger than a record and zeroed on each call, so a full 300-byte record is still
  // terminated.
  static char record[EVENT_MESSAGE_SIZE + 1];
  std::memset(record, 0, sizeof record);
  Farload_Data_Static(archive, entry, record, 0, 1, EVENT_MESSAGE_SIZE);
  Expand_Event_Message(record, params, out, size);
  if (group == EVENT_GROUP_STATUS) Append_Event_Ranking(variant, first_column, out, size);
}
