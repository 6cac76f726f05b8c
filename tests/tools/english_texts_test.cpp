// The generated English archives load through the game's own loaders, and
// every index constant finds the text its source table gives.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <regex>
#include <set>
#include <string>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/screen/statement.h"
#include "game/model/access/planets.h"
#include "game/model/colony/building_ids.h"
#include "game/model/count_names.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "platform/fs.h"
#include "platform/mem.h"
#include "tests/support/standin_data.h"
#include "tools/standin/text_formats.h"

namespace {

class EnglishTextsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The resets come before set_game_dir, so the directory is set on a fresh file system and no
    // test sees another test's state.
    Reset_All_Modules();
    plat::mem::reset();
    plat::fs::reset();
    plat::fs::set_game_dir(test::Standin_Data());
    std::memset(&settings, 0, sizeof settings);
    // Allocate_Data_Space runs first. The tech name and special name segments then get the sizes
    // their constants give, and the screen segment gets a fixed 200000 bytes.
    Allocate_Data_Space();
    techname_seg = Allocate_Space(TECHNAME_SEG_SIZE);
    special_names_seg = Allocate_Space(SPECIAL_NAMES_SIZE);
    screen_seg = Allocate_Space(200000);
  }
};

// Format_Conversions keeps only each conversion letter with its %. Flags, widths, precisions and
// length modifiers drop out, %% counts as a literal, and a lone % at the end yields nothing, so
// "%ld %5.2f" gives "%d%f".
TEST(TextFormats, Conversions) {
  EXPECT_EQ(standin::Format_Conversions("plain"), "");
  EXPECT_EQ(standin::Format_Conversions("%s has %d%% of %+d, %03d and %.10s"), "%s%d%d%d%s");
  EXPECT_EQ(standin::Format_Conversions("+%d%"), "%d");
  EXPECT_EQ(standin::Format_Conversions("%s%c%s"), "%s%c%s");
  EXPECT_EQ(standin::Format_Conversions("%ld %5.2f"), "%d%f");
}

// The Z and Q table rows expand here into one check each: the loaded archive must return the row's
// text for its id, so a table and its generated archive cannot drift apart.
TEST_F(EnglishTextsTest, EveryStringIndexFindsItsText) {
  Load_Q_Strings();
  Load_Z_Strings();
// The row whose index is ZS_MAIN_TEXT_ARCHIVE is skipped here and checked on its own after the
// tables.
#define ZSTRING(index, id, conversions, text)      \
  if (index != ZS_MAIN_TEXT_ARCHIVE) {             \
    EXPECT_STREQ(Z_Strings(ZS_##id), text) << #id; \
  }
#include "game/model/zstrings_table.h"
#undef ZSTRING
// No Q row is skipped: each one must come back through Q_Message exactly as its table gives it.
#define QSTRING(index, id, conversions, text) EXPECT_STREQ(Q_Message(QS_##id), text) << #id;
#include "game/model/qstrings_table.h"
#undef QSTRING
  // After the tables come the archive name, the empty string and one entry of each name table the
  // loaders fill.
  EXPECT_STREQ(Z_Strings(ZS_MAIN_TEXT_ARCHIVE), "maintext.lbx");
  EXPECT_STREQ(Z_Strings(ZS_EMPTY), "");
  EXPECT_STREQ(race_names[0], "Aurelians");
  EXPECT_STREQ(government_labels[6], "Unification");
  EXPECT_STREQ(officer_level_names[5], "Admiral");
  EXPECT_STREQ(star_officer_level_names[0], "Steward");
  EXPECT_STREQ(planet_climate_string[8], "Terran");
  EXPECT_STREQ(skill_data[SKILL_SECURITY].name, "Security");
  // Each skill row must have a name, and a blank one fails with its row number.
  for (int row = 0; row < NUM_SKILL_ROWS; ++row) EXPECT_STRNE(skill_data[row].name, "") << row;
}

// A planet has one name: the numeral a system's first planet may take of
// its own is the one the lists and summaries print.
TEST_F(EnglishTextsTest, TheFirstPlanetHasOneName) {
  Load_Q_Strings();
  // STREQ compares text, not pointers, so the numeral may be stored in two places as long as both
  // read alike.
  EXPECT_STREQ(Q_Message(QS_FIRST_NUMERAL), roman_numeral[0]);
}

// A text that prints a count reads right for a count of one: its form for
// one says "1 turn", not "1 turns". The texts a caller prints only for
// other counts (it has a text of its own for one) are left out.
TEST(EnglishTexts, CountsOfOneTakeTheSingular) {
  // One row of any of the three tables: the id spelt as a string, its declared conversions and its
  // text.
  struct Named_Text {
    const char* id;
    const char* conversions;
    const char* text;
  };
  // The Z, Q and L tables expand into one array at compile time, so a text added to any table is
  // checked without editing this test.
  static constexpr Named_Text kTexts[] = {
#define ZSTRING(index, id, conversions, text) {#id, conversions, text},
#include "game/model/zstrings_table.h"
#undef ZSTRING
#define QSTRING(index, id, conversions, text) {#id, conversions, text},
#include "game/model/qstrings_table.h"
#undef QSTRING
#define LSTRING(module, id, conversions, text) {#id, conversions, text},
#include "game/model/lstrings_table.h"
#undef LSTRING
  };
  // Ids whose count is printed only when it is not one. These are skipped, along with every text
  // whose conversions hold no %d.
  const std::set<std::string> only_others = {"HITS_PER_UNIT",
                                             "FLEET_ETA_N",
                                             "FLEET_ETA_UNKNOWN_N",
                                             "ROUTE_RANGE_N",
                                             "LEADER_ARRIVES_N",
                                             "RESEARCH_N_TURNS",
                                             "ASK_ATTACK_HOME_N",
                                             "WAITING_FOR_SEVERAL",
                                             "RACES_RECEIVED",
                                             "COLONY_SHIPS",
                                             "OUTPOST_SHIPS",
                                             "TRANSPORTS",
                                             "SHIP_SENT_N_TURNS",
                                             "N_TURNS",
                                             "ETA_N_TURNS_TO",
                                             "COLONISTS_CAPTURED",
                                             "N_ELIMINATED",
                                             "COLONY_SHIPS_INFO",
                                             "OUTPOST_SHIPS_INFO",
                                             "TRANSPORTS_INFO",
                                             "d_from_d_star_bases_msg",
                                             "d_from_d_battlestations_msg",
                                             "d_from_d_fortresses_msg",
                                             "d_from_d_s_ships_msg",
                                             "d_from_d_noncombat_ships_msg",
                                             "msg_colony_d_settlers_arrived_fmt",
                                             "msg_colony_d_settlers_arrived_over_limit_fmt",
                                             "msg_colony_d_rebels_won_fmt",
                                             "msg_colony_d_rebels_lost_fmt",
                                             "msg_lost_defending_spies_fmt",
                                             "msg_d_ships_killed_retreating_fmt",
                                             "CHEAT_ALL_TECH"};
  // Matches "1", an optional lower-case word, then a plural noun, as in "1 turns" or "1 enemy
  // ships". The leading \b keeps "11 turns" from matching, since there is no word boundary between
  // two digits.
  const std::regex plural(
      "\\b1 ([a-z]+ )?(turns|parsecs|buildings|hits|colonists|rebels|ships|settlers|empires|"
      "technologies|players|points|warships|transports|spies|units|votes)\\b");
  // Counts the texts actually checked, so the last check catches filters that skip nearly
  // everything.
  int counts = 0;
  for (const Named_Text& t : kTexts) {
    const std::string conversions = t.conversions;
    // The filter reads the table's declared conversions, not the text itself, to decide whether a
    // count is printed.
    if (conversions.find("%d") == std::string::npos || only_others.count(t.id) != 0) continue;
    // Every count 1, every name a star's.
    char form[512];
    // Count_Form writes the text's form for a count of one into form. The result still holds
    // conversions, which the loop below fills by hand.
    const std::string one = Count_Form(t.text, 1, form, sizeof form);
    std::string printed;
    // Each %d becomes 1 and each %s becomes Vega. Any other %x keeps only x, and a % at the very
    // end is kept. So "%d turns to %s" prints "1 turns to Vega", which the regex flags.
    for (std::size_t i = 0; i < one.size(); ++i) {
      if (one[i] != '%' || i + 1 >= one.size()) {
        printed += one[i];
      } else if (one[++i] == 'd') {
        printed += '1';
      } else if (one[i] == 's') {
        printed += "Vega";
      } else {
        printed += one[i];
      }
    }
    ++counts;
    EXPECT_FALSE(std::regex_search(printed, plural)) << t.id << ": " << printed;
  }
  // More than 20 texts must get through the filters, so an emptied table or an over-broad skip
  // list fails instead of passing unchecked.
  EXPECT_GT(counts, 20);
}

// The service log starts before Load_Lumo_Strings so that the loader calls it makes are recorded.
TEST_F(EnglishTextsTest, ModuleStringsReachEachModule) {
  Start_Service_Log();
  Load_Lumo_Strings();
  // first_text takes the named loader's single recorded call and returns the text its first
  // argument reaches as an offset into lumo_strings. It returns an empty string when the loader
  // was called zero times or more than once.
  const auto first_text = [](const char* loader) -> std::string {
    const auto calls = Service_Calls(loader);
    return calls.size() == 1 ? lumo_strings + calls[0].args[0] : "";
  };
  // A non-empty result means Load_Netqov_Strings was called exactly once and its offset points at
  // text, not at a terminator.
  EXPECT_EQ(first_text("Load_Netqov_Strings").empty(), false);
  // Two module strings are read back through Module_String by their LS ids and compared word for
  // word.
  EXPECT_STREQ(Module_String(LS_noncombat_ships_destroyed_msg), "Unarmed ships were destroyed.");
  EXPECT_STREQ(Module_String(LS_your_spy_steals_fmt), "Your spy stole %s from the %s.");
}

TEST_F(EnglishTextsTest, TheModelsModuleTextsAreLegible) {
  Load_Lumo_Strings();
  // Only ids whose module is one of the four listed must be non-empty; ids of other modules are
  // not checked here.
  for (int id = 0; id < NUM_LSTRINGS; ++id) {
    const int m = lstring_modules[id];
    if (m == LSTRING_MODULE_COLCALC || m == LSTRING_MODULE_COMBFIND || m == LSTRING_MODULE_MSG ||
        m == LSTRING_MODULE_REPORT) {
      EXPECT_STRNE(Module_String(id), "") << id;
    }
  }
}

TEST_F(EnglishTextsTest, TechnologyNamesResolveToTheirRows) {
  Init_Tech();
  // A null pointer counts as empty, so a row whose name was never set fails like a blank one.
  auto nonempty = [](const char* name) { return name != nullptr && name[0] != 0; };
  // Every field and application needs a name. Weapons and hulls need a name and a description, and
  // modifications only a description.
  for (const auto& r : technology_fields) EXPECT_TRUE(nonempty(r.name));
  for (const auto& r : technology_applications) EXPECT_TRUE(nonempty(r.name));
  for (const auto& r : weapons) EXPECT_TRUE(nonempty(r.name) && nonempty(r.description));
  for (const auto& r : weapon_modifications) EXPECT_TRUE(nonempty(r.description));
  for (const auto& r : hull_data) EXPECT_TRUE(nonempty(r.name) && nonempty(r.description));
  // The spot checks tie fixed indices to names. For weapon 3 and drive 6, the application each row
  // points to must carry the same name, so the stored application index matches its row.
  EXPECT_STREQ(technology_fields[0].name, "Starting Knowledge");
  EXPECT_STREQ(technology_fields[UNLINKED_FIELD].name, "Forbidden Knowledge");
  EXPECT_STREQ(buildings[BUILDING_CAPITAL].name, "Capital");
  EXPECT_STREQ(technology_applications[APP_CAPITAL].name, "Capital");
  EXPECT_STREQ(weapons[3].name, "Laser Beam");
  EXPECT_STREQ(technology_applications[weapons[3].application].name, "Laser Beam");
  EXPECT_STREQ(drives[6].name, "Void Drive");
  EXPECT_STREQ(technology_applications[drives[6].application].name, "Void Drive");
  EXPECT_STREQ(units[3].name, "Tanks");
  EXPECT_STREQ(fuel[5].name, "Thorium Cells");
  EXPECT_STREQ(weapon_modifications[2].name, "Point Defense");
  EXPECT_STREQ(weapons[44].description, "Eel Lightning");
  // A count of 2 gives the plural and 1 the singular. Weapon 18's plural, Torpedoes, is not a
  // plain added s.
  EXPECT_STREQ(Weapon_Count_Name(3, 2), "Laser Beams");
  EXPECT_STREQ(Weapon_Count_Name(18, 2), "Proton Torpedoes");
  EXPECT_STREQ(Weapon_Count_Name(3, 1), "Laser Beam");
  EXPECT_STREQ(hull_data[5].name, "Doom Star");
  EXPECT_STREQ(hull_data[8].description, "Star Fortresses");
  EXPECT_STREQ(Hull_Count_Name(0, 1), "Frigate");
  EXPECT_STREQ(Hull_Count_Name(0, 3), "Frigates");
  EXPECT_STREQ(special_ability_names[0], "Government");
  EXPECT_STREQ(special_ability_names[31], "Poor Home World");
}

// Recomputes each stock race's pick total from RACESTUF.LBX. Entry 6 holds the signed pick costs,
// and entry 7 holds 13 race records of 31 bytes, all read as signed bytes.
TEST_F(EnglishTextsTest, StockRacesStayWithinThePickBudget) {
  const auto* costs = reinterpret_cast<const std::int8_t*>(Farload("RACESTUF.LBX", 6));
  ASSERT_EQ(Get_Farload_Data_Record_Count("RACESTUF.LBX", 7), 13);
  for (int r = 0; r < 13; ++r) {
    const auto* b = reinterpret_cast<const std::int8_t*>(Farload_Data("RACESTUF.LBX", 7, r, 1, 31));
    // Half of byte 0 indexes the costs from 27 on, so byte 0 equal to 4 reads costs[29]. That cost
    // starts the total, and if it is negative it also starts the sum of negatives.
    int spent = costs[27 + b[0] / 2];
    int negative = std::min(0, spent);
    auto add = [&](int c) {
      spent += c;
      if (c < 0) negative += c;
    };
    for (int t = 0; t < 9; ++t) {
      // Bytes 1 to 9 hold a level per trait. A positive level L of trait t costs costs[3*t + L -
      // 1], so trait 2 at level 3 reads costs[8]; level 0 or below adds nothing.
      if (b[1 + t] > 0) add(costs[3 * t + b[1 + t] - 1]);
    }
    // Bytes 10 to 14 are on/off picks costed at 31 to 35. Byte 15 is three-way: 1 costs 36, -1
    // costs 37 and 0 nothing. Bytes 16 to 30 are on/off picks costed at 38 to 52.
    for (int s = 0; s <= 4; ++s) {
      if (b[10 + s]) add(costs[31 + s]);
    }
    if (b[15] == 1) add(costs[31 + 5]);
    if (b[15] == -1) add(costs[31 + 6]);
    for (int s = 7; s <= 21; ++s) {
      if (b[16 + s - 7]) add(costs[31 + s]);
    }
    // Each stock race spends exactly the 10-pick budget and takes at most 10 in negative picks.
    // Byte 0 must be even so that halving it loses nothing.
    EXPECT_EQ(10 - spent, 0) << "race " << r;
    EXPECT_GE(negative, -10) << "race " << r;
    EXPECT_EQ(b[0] % 2, 0) << "race " << r;
    // Byte 18 is the on/off pick costed at costs[40]; when it is set, trait 1's level in byte 2
    // must be zero.
    if (b[18]) {
      EXPECT_EQ(b[2], 0) << "a race that needs no food has no farming level";
    }
  }
  // Entry 0 of RACENAME.LBX is read as 14 times 8 records of 20 bytes, and each must hold a
  // non-empty name shorter than its record.
  for (int r = 0; r < 14 * 8; ++r) {
    const char* name = reinterpret_cast<const char*>(Farload_Data("RACENAME.LBX", 0, r, 1, 20));
    EXPECT_GT(std::strlen(name), 0u);
    EXPECT_LT(std::strlen(name), 20u);
  }
}

// Init_Leaders must leave every leader out of play, with no location or owner and a positive
// value. strnlen checks that names and epithets end inside their fixed buffers without reading
// past them.
TEST_F(EnglishTextsTest, LeadersHaveTheirFixedRolesAndGrowStronger) {
  Init_Leaders();
  for (int i = 0; i < NUM_LEADERS; ++i) {
    const s_leader& l = leaders[i];
    EXPECT_GT(strnlen(l.name, sizeof l.name), 0u) << i;
    EXPECT_LT(strnlen(l.name, sizeof l.name), sizeof l.name) << i;
    EXPECT_LT(strnlen(l.epithet, sizeof l.epithet), sizeof l.epithet) << i;
    // A full name reads "Title Name, the Epithet": the article is the name's.
    EXPECT_NE(std::strncmp(l.epithet, "the ", 4), 0) << l.epithet;
    EXPECT_NE(std::strncmp(l.epithet, "of ", 3), 0) << l.epithet;
    EXPECT_EQ(l.status, LEADER_STATUS_NOT_IN_PLAY) << i;
    // The unary plus promotes the field to int, so a failing check prints a number even if the
    // field is a character type.
    EXPECT_EQ(+l.location, -1) << i;
    EXPECT_EQ(l.owner, -1) << i;
    EXPECT_GT(+l.value, 0) << i;
  }
  EXPECT_EQ(leaders[LEADER_RANDOM_COLONY_SKILLS].kind, LEADER_COLONY_LEADER);
  EXPECT_EQ(leaders[LEADER_RANDOM_OFFICER_SKILLS].kind, LEADER_SHIP_OFFICER);
  EXPECT_EQ(leaders[LEADER_RESCUED_HERO].kind, LEADER_SHIP_OFFICER);
  // The offers reach later leaders as the game goes on: each third of the
  // list is stronger than the one before.
  auto mean = [](int first, int last) {
    int sum = 0;
    for (int i = first; i <= last; ++i) sum += leaders[i].value;
    return sum / (last - first + 1);
  };
  EXPECT_LT(mean(0, 21), mean(22, 43));
  EXPECT_LT(mean(22, 43), mean(44, 64));
  // Both kinds among the marooned ones and among those offered first.
  int officers = 0;
  // Counts ship officers among leaders 0 to LEADER_MAROONED_LAST. A count from 11 to 27 leaves
  // both kinds present.
  for (int i = 0; i <= LEADER_MAROONED_LAST; ++i)
    officers += leaders[i].kind == LEADER_SHIP_OFFICER;
  EXPECT_GT(officers, 10);
  EXPECT_LT(officers, 28);
  std::int16_t cost = 0;
  std::int16_t upkeep = 0;
  // Get_Officer_Costs writes through both pointers, but only the hiring cost for index 0 is
  // checked.
  Get_Officer_Costs(0, &cost, &upkeep);
  EXPECT_GT(cost, 0);
}

TEST_F(EnglishTextsTest, SkillDescriptionsAndTemplates) {
  // SKILDESC.LBX entries 0 and 1 each hold half the skill rows. Each help text in entry 1, read as
  // a 255-byte record, must take a name and then a number.
  ASSERT_EQ(Get_Farload_Data_Record_Count("SKILDESC.LBX", 0), NUM_SKILL_ROWS / 2);
  ASSERT_EQ(Get_Farload_Data_Record_Count("SKILDESC.LBX", 1), NUM_SKILL_ROWS / 2);
  for (int i = 0; i < NUM_SKILL_ROWS / 2; ++i) {
    const char* help = reinterpret_cast<const char*>(Farload_Data("SKILDESC.LBX", 1, i, 1, 255));
    EXPECT_EQ(standin::Format_Conversions(help), "%s%d") << i;
  }
  char out[100];
  // Every message number of both tables is fetched once; here it is only required that each fetch
  // returns.
  for (int n = 0; n < NUM_PELTEXT_MESSAGES + NUM_PELTEXT1_MESSAGES; ++n) {
    Pel_Get_Text_Message(n, out, 100);
  }
  // The list joiner goes between two names on its own.
  Pel_Get_Text_Message(PT_AND, out, 100);
  EXPECT_STREQ(out, " and ");
  // The arc names fit a six-byte buffer.
  for (int n : {PT_ARC_FORWARD, PT_ARC_FORWARD_WIDE, PT_ARC_REAR, PT_ARC_REAR_WIDE}) {
    // Each arc name is fetched with a limit of 6 and must come back non-empty.
    Pel_Get_Text_Message(n, out, 6);
    EXPECT_GT(std::strlen(out), 0u) << n;
  }
  // Every refusal and question of the battle screen has its words.
  for (int n : {PT_PLANET_CANNOT_SELF_DESTRUCT, PT_ASK_SELF_DESTRUCT, PT_RETREAT_HELD,
                PT_RETREAT_NO_DRIVE, PT_ALREADY_BOARDED, PT_ASK_RELEASE_STASIS, PT_BOARD_MONSTER,
                PT_BOARD_PLANET, PT_BOARD_OWN_SIDE, PT_BOARD_BEING_CAPTURED, PT_BOARD_OUT_OF_REACH,
                PT_BOARD_TARGET_MOVING, PT_BOARD_NO_MARINES, PT_BOARD_SHIELD_UP,
                PT_BOARD_SPECIAL_BLOCKS, PT_RETREAT_NOT_MOVING, PT_TARGET_CLOAKED}) {
    // More than 10 characters rules out an empty or token text for any refusal or question of the
    // battle screen.
    Pel_Get_Text_Message(n, out, 100);
    EXPECT_GT(std::strlen(out), 10u) << n;
  }
  Pel_Get_Text_Message(PT_TOO_MANY_PICKS, out, 100);
  EXPECT_STREQ(out, "You have spent more picks than you have.");
}

// Every race has a readable default name for each hull size and picture,
// and two races name the same hull and picture apart.
TEST_F(EnglishTextsTest, DefaultShipNames) {
  // A name is fetched into 16 bytes for each of 14 races, 6 hull sizes and 8 pictures, and each
  // must be longer than 3 characters.
  char name[16];
  for (int race = 0; race < 14; ++race) {
    for (int hull = 0; hull < 6; ++hull) {
      for (int variant = 0; variant < 8; ++variant) {
        Get_Ship_Design_Name(race, hull, variant, name);
        EXPECT_GT(std::strlen(name), 3u) << race << " " << hull << " " << variant;
      }
    }
  }
  char other[16];
  // Races 0 and 1 with the same hull 2 and picture 3 must not share a name.
  Get_Ship_Design_Name(0, 2, 3, name);
  Get_Ship_Design_Name(1, 2, 3, other);
  EXPECT_STRNE(name, other);
  Get_Ship_Design_Name(14, 0, 0, name);  // no such race
  EXPECT_STREQ(name, "");
}

// The listener (the Aurelians of Ada) and the speaker (the Corvani of Bor)
// of the statements' tests.
void Name_Two_Empires() {
  // snprintf cuts each name to its field and always terminates it.
  NUM_PLAYERS = 2;
  std::snprintf(player[0].race_name, sizeof player[0].race_name, "Aurelians");
  std::snprintf(player[0].emperor_name, sizeof player[0].emperor_name, "Ada");
  std::snprintf(player[1].race_name, sizeof player[1].race_name, "Corvani");
  std::snprintf(player[1].emperor_name, sizeof player[1].emperor_name, "Bor");
}

// The ambassadors' greetings name the listener's people as the plural
// race name reads: no article before it ("of an Aurelians people").
TEST_F(EnglishTextsTest, GreetingsNameTheListenersPeopleAsItsNameReads) {
  // Statements 1 to 17 must name the Aurelians and never put "a" or "an" in front of that plural.
  Name_Two_Empires();
  // The first contacts, the cool greetings and the greetings.
  for (int n = 1; n <= 17; ++n) {
    // Zeroed on each pass, so one statement's text cannot carry into the next.
    char text[STATEMENT_TEXT_SIZE] = {};
    Get_Diplomacy_Statement(n, 0, 1, text);
    const std::string said = text;
    EXPECT_NE(said.find("Aurelians"), std::string::npos) << n << ": " << said;
    EXPECT_EQ(said.find("a Aurelians"), std::string::npos) << n << ": " << said;
    EXPECT_EQ(said.find("an Aurelians"), std::string::npos) << n << ": " << said;
  }
}

// Every statement is the ambassador's own words: none opens with a label
// (words without a stop before a colon, "Cool greeting: Yes, Ada?"). The
// ships destroyed read right after one ship as after many.
TEST_F(EnglishTextsTest, StatementsAreTheAmbassadorsOwnWords) {
  Name_Two_Empires();
  // Matches a text that opens with a letter and reaches a colon and a space with no stop, comma,
  // semicolon, ! or ? before it. "Cool greeting: Yes, Ada?" matches; "Yes, Ada: now" does not,
  // since the comma comes first.
  const std::regex label("^[A-Za-z][^.,;!?:]*: ");
  for (int n = 1; n < STATEMENT_COUNT; ++n) {
    // Each statement is fetched three times, so a statement with several wordings has more than
    // one chance to show a label.
    for (int draw = 0; draw < 3; ++draw) {
      char text[STATEMENT_TEXT_SIZE] = {};
      Get_Diplomacy_Statement(n, 0, 1, text);
      EXPECT_FALSE(std::regex_search(text, label)) << n << ": " << text;
    }
  }
  char text[STATEMENT_TEXT_SIZE] = {};
  // The ships-destroyed statement must not use the word "ships" at all, so it reads right after
  // one ship as after many.
  Get_Diplomacy_Statement(MESSAGE_WAR_SHIPS_DESTROYED, 0, 1, text);
  EXPECT_FALSE(std::regex_search(text, std::regex("\\bships\\b"))) << text;
}

}  // namespace
