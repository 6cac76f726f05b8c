/*
 * Turns message and spy-report records into text with sprintf_msg and sprintf_report, and follows
 * colony notices to their colony with Goto_Msg_Colony. The fixture loads the text tables and the
 * tech data, builds a three-empire galaxy with a home star "Sol" of four planets, names the
 * emperors of empires 1 and 2 and hires leader 5 as "Vela". Each case fills a record byte by byte
 * or word by word at fixed offsets, formats it, and checks the text through Expect_Legible. Planet
 * names are made from the star's name, so a colony notice always names "Sol" and planet 1 reads
 * "Sol II".
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/reports/reports.h"
#include "game/model/screens.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/empire.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace {

using namespace fixture;

// Messages formatted with the texts of the stand-in data set.
class MsgTextTest : public GalaxyTest {
 protected:
  // The string tables and tech data must be loaded before the galaxy and leader exist, since the
  // names checked below are read from them.
  void SetUp() override {
    GalaxyTest::SetUp();
    plat::fs::set_game_dir(test::Standin_Data());
    Load_Z_Strings();
    Load_Q_Strings();
    Load_Lumo_Strings();
    Init_Tech();
    New_Galaxy(3);
    home = Add_Star(100, 100, "Sol");
    for (int i = 0; i < 4; ++i) Add_Planet(home);
    std::snprintf(player[1].emperor_name, sizeof player[1].emperor_name, "Kira");
    std::snprintf(player[2].emperor_name, sizeof player[2].emperor_name, "Oren");
    Hire_Leader(5, 0, 0);
    std::snprintf(leaders[5].name, sizeof leaders[5].name, "Vela");
  }
  std::string Text(const s_msg& m) {
    char out[MSG_TEXT_SIZE];
    // Every byte is 'x' rather than zero, so an empty result (as checked for the silent types
    // below) proves that sprintf_msg wrote the terminator itself.
    std::memset(out, 'x', sizeof out);
    sprintf_msg(out, sizeof out, m);
    return out;
  }
  static s_msg Msg(int type, std::vector<std::pair<int, int>> bytes,
                   std::vector<std::pair<int, int>> words = {}) {
    // Priority 0 throughout; the fields are then set at the byte or word offset the type reads
    // them from.
    s_msg m = Make_Msg(type, 0);
    for (auto [offset, v] : bytes) Set_Msg_Byte(m, offset, static_cast<std::uint8_t>(v));
    for (auto [offset, v] : words) Set_Msg_Word(m, offset, static_cast<std::int16_t>(v));
    return m;
  }
  int home = -1;
};

// Every text is legible: words, no conversion left, each name it must hold.
void Expect_Legible(const std::string& text, std::vector<std::string> parts, const char* what) {
  // More than 8 characters rules out an empty or near-empty text, and a '%' left over would be a
  // format conversion that was never filled in.
  EXPECT_GT(text.size(), 8u) << what;
  EXPECT_EQ(text.find('%'), std::string::npos) << what << ": " << text;
  for (const std::string& part : parts) {
    EXPECT_NE(text.find(part), std::string::npos) << what << ": \"" << part << "\" in " << text;
  }
}

TEST_F(MsgTextTest, EveryColonyNoticeReads) {
  const int s = home;
  // Every colony notice is built for this planet, so each expected list gets its name added in the
  // loop below.
  const int colony_planet = star[s].planet[0];
  const int c = Add_Colony(0, colony_planet);
  (void)c;
  // An armed ship of empire 0, whose product number stands in the word at offset 4 for the
  // ship-built cases.
  const int warship = Add_Ship(0, s, 2);
  const std::string planet_name = "Sol";
  struct Case {
    int kind;
    std::vector<std::pair<int, int>> bytes;
    std::vector<std::pair<int, int>> words;
    std::vector<std::string> parts;
  };
  // Each case sets bytes and words over the colony record for one kind; for example kind 0 with
  // words 4 = 9 and 6 = 150 must name "Capital" and show 150.
  const std::vector<Case> cases = {
      {0, {}, {{4, 9}, {6, 150}}, {"Capital", "150"}},
      {1, {}, {{4, 9}, {6, -1}}, {"Capital"}},
      {1, {{8, 0}}, {{4, Ship_Product(warship)}, {6, PRODUCT_SPY}}, {"Ship "}},
      {1, {{8, 1}, {9, 1}}, {{4, Ship_Product(warship)}, {6, 9}}, {"Ship ", "Capital"}},
      {1, {}, {{4, PRODUCT_ANDROID_FARMER}, {6, -1}}, {}},
      {1, {}, {{4, PRODUCT_ANDROID_WORKER}, {6, -1}}, {}},
      {1, {}, {{4, PRODUCT_ANDROID_SCIENTIST}, {6, -1}}, {}},
      {1, {}, {{4, PRODUCT_SPY}, {6, -1}}, {}},
      {1, {}, {{4, PRODUCT_FREIGHTERS}, {6, -1}}, {}},
      {2, {{4, 1}}, {}, {"Race 1"}},
      {2, {{4, 9}}, {}, {Module_String(LS_native_msg)}},
      {3, {{4, 2}}, {}, {"Race 2"}},
      {4, {{4, 3}, {5, 4}}, {}, {"3", "4"}},
      {4, {{4, 3}}, {}, {"3"}},
      {4, {{5, 7}}, {}, {"7"}},
      {5, {{4, 1}}, {}, {}},
      {5, {{4, 3}, {5, 1}}, {}, {"3"}},
      {5, {{4, 3}, {5, 2}}, {}, {"3", "2"}},
      {5, {{4, 2}, {6, 1}}, {}, {"2"}},
      {6, {}, {}, {}},
      {7, {}, {}, {}},
      {8, {}, {}, {}},
      {9, {{4, 0}, {5, 3}, {6, 1}}, {}, {"3", "1"}},
      {9, {{4, 0}, {5, 3}, {6, 5}}, {}, {"3"}},
      {9, {{4, 1}, {5, 1}, {6, 2}}, {}, {"Race 1"}},
      {9, {{4, 2}, {5, 4}, {6, 5}}, {}, {"Race 2"}},
      {10, {}, {}, {}},
      {11, {{4, 1}}, {}, {"Race 1"}},
  };
  for (const Case& k : cases) {
    // Kind goes into the colony record and is then overwritten only where the case gives a byte or
    // word.
    s_msg m = Make_Colony_Msg(k.kind, colony_planet, 0);
    for (auto [o, v] : k.bytes) Set_Msg_Byte(m, o, static_cast<std::uint8_t>(v));
    for (auto [o, v] : k.words) Set_Msg_Word(m, o, static_cast<std::int16_t>(v));
    std::vector<std::string> parts = k.parts;
    parts.push_back(planet_name);
    Expect_Legible(Text(m), parts, ("kind " + std::to_string(k.kind)).c_str());
  }
}

TEST_F(MsgTextTest, EveryOtherTypeReads) {
  const int ship_index = Add_Ship(1, home, 3);
  const int planet_index = star[home].planet[1];
  // Leader 5 is Vela; the name is taken from Leader_Name so the expected text matches however the
  // game writes it.
  const char* leader = Leader_Name(5, false);
  // Two applications gained from artifacts, each named.
  const std::string first_gain = Technology_Applications_Name(PLAYER_NUM, 10);
  const std::string second_gain = Technology_Applications_Name(PLAYER_NUM, 11);
  // The two must differ, or the case naming both with "and" could pass while repeating one name.
  ASSERT_NE(first_gain, second_gain);
  struct Case {
    s_msg m;
    std::vector<std::string> parts;
  };
  // The second MSG_SCRAP_SHIP case gives star NUM_STARS, one past the last star, so the text must
  // still read but names the ship and no star; byte 6 of MSG_LOST_SHIP decides between the plain
  // ship text (255) and one naming leader 5.
  const std::vector<Case> cases = {
      {Msg(MSG_ALLIANCE, {}, {{2, 1}, {4, 2}}), {"Race 1", "Race 2"}},
      {Msg(MSG_WAR, {}, {{2, 2}, {4, 0}}), {"Race 2", "Race 0"}},
      {Msg(MSG_FINANCIAL, {}, {{2, 40}, {4, -12}}), {"40", "-12"}},
      {Msg(MSG_LOST_SHIP, {{6, 255}}, {{2, home}, {4, ship_index}}), {"Ship ", "Sol"}},
      {Msg(MSG_LOST_SHIP, {{6, 5}, {7, 1}}, {{2, home}, {4, ship_index}}), {"Sol", leader}},
      {Msg(MSG_SCRAP_SHIP, {}, {{2, home}, {4, 77}, {6, ship_index}}), {"Sol", "77"}},
      {Msg(MSG_SCRAP_SHIP, {}, {{2, NUM_STARS}, {4, 77}, {6, ship_index}}), {"Ship "}},
      {Msg(MSG_LOST_COLONY, {{8, 1}}, {{2, planet_index}, {4, 2}, {6, -1}}), {"Sol"}},
      {Msg(MSG_LOST_COLONY, {{8, 0}}, {{2, planet_index}, {4, 0}, {6, 5}}), {"Sol", leader}},
      {Msg(MSG_HYPERSPACE_FLUX, {}), {}},
      {Msg(MSG_HYPERSPACE_BEAST, {}, {{2, -1}}), {}},
      {Msg(MSG_HYPERSPACE_BEAST, {{7, 0}}, {{2, ship_index}}), {"Race 1"}},
      {Msg(MSG_HYPERSPACE_BEAST, {{4, home}, {5, 5}, {6, 2}, {7, 1}}, {{2, ship_index}}),
       {"Ship ", "Sol", leader}},
      {Msg(MSG_LOST_ATTACKING_SPY, {}, {{2, 2}}), {"Race 2"}},
      {Msg(MSG_LOST_DEFENDING_SPIES, {}, {{2, 1}}), {}},
      {Msg(MSG_LOST_DEFENDING_SPIES, {}, {{2, 4}}), {"4"}},
      {Msg(MSG_ARTEMIS, {{2, home}}), {"Sol"}},
      {Msg(MSG_ARTEMIS_LEADER, {{2, home}, {3, 5}, {4, 0}}), {"Sol", leader}},
      {Msg(MSG_FAILED_RETREAT, {{2, home}, {3, 1}, {6, 0}}, {{4, 1}}), {"Sol"}},
      {Msg(MSG_FAILED_RETREAT, {{2, home}, {3, 2}, {6, 2}}, {{4, 3}}), {"Sol", "3"}},
      {Msg(MSG_ASSASSINATION, {{2, 1}, {3, 1}, {4, 5}, {5, 0}}), {leader, "Kira"}},
      {Msg(MSG_ASSASSINATION, {{2, 1}, {3, 2}, {4, 5}, {5, 0}}), {leader, "Kira", "Oren"}},
      {Msg(MSG_ASSASSINATION, {{2, 0}, {3, 2}, {4, 5}, {5, 1}}), {"Oren"}},
      {Msg(MSG_ANOMALY, {{2, home}}), {"Sol"}},
      {Msg(MSG_DIPLOMACY, {{2, 0}, {3, 1}, {4, 2}}), {"Race 1", "Race 2"}},
      {Msg(MSG_DIPLOMACY, {{2, 1}, {3, 1}, {4, 2}}), {"Race 1", "Race 2"}},
      {Msg(MSG_DIPLOMACY, {{2, 2}, {3, 1}, {4, 2}}), {"Race 1", "Race 2"}},
      {Msg(MSG_DIPLOMACY, {{2, 3}, {3, 1}, {4, 2}}), {"Race 1", "Race 2"}},
      {Msg(MSG_DIPLOMACY, {{2, 4}, {3, 1}, {4, 2}}), {"Race 1", "Race 2"}},
      {Msg(MSG_EEL_SPAWNED, {{2, home}}), {}},
      {Msg(MSG_EEL_VANISHED, {{2, home}}), {}},
      {Msg(MSG_ARTIFACTS, {{2, home}, {3, 10}}),
       {"Sol", Technology_Applications_Name(PLAYER_NUM, 10)}},
      {Msg(MSG_ARTIFACTS, {{2, home}, {3, 10}, {4, 11}}), {first_gain + " and " + second_gain}},
      {Msg(MSG_APRIL1, {}), {}},
      {Msg(MSG_SCRAP_LEADER, {{2, 5}}), {leader}},
  };
  for (const Case& c : cases) {
    Expect_Legible(Text(c.m), c.parts, ("type " + std::to_string(c.m.type)).c_str());
  }
  // A type with no text, a type number past the last, and a diplomacy kind of 9 all give the empty
  // string.
  EXPECT_EQ(Text(Msg(MSG_NO_TEXT, {})), "");
  EXPECT_EQ(Text(Msg(NUM_MSG_TYPES, {})), "");
  EXPECT_EQ(Text(Msg(MSG_DIPLOMACY, {{2, 9}})), "");
}

// Who did what, as the records say it: the leader of empire 0 killed by a
// spy of empire 1 sent against empire 0 (byte 2 the spy's empire, byte 3
// the empire it works against); the officers lost in a failed retreat; a
// ship of another empire eaten, its owners named as a people.
TEST_F(MsgTextTest, WhoDidWhatReadsAsTheRecordsSay) {
  // Empire 0's emperor is named so that the check below can tell whether the victim's emperor is
  // wrongly given as the spy's master.
  std::snprintf(player[0].emperor_name, sizeof player[0].emperor_name, "Tamsin");
  const std::string killed = Text(Msg(MSG_ASSASSINATION, {{2, 1}, {3, 0}, {4, 5}, {5, 0}}));
  EXPECT_NE(killed.find("Kira"), std::string::npos) << killed;
  EXPECT_EQ(killed.find("working for Tamsin"), std::string::npos) << killed;
  // Byte 3 is 0 here, and the text must then speak of officers.
  const std::string retreat = Text(Msg(MSG_FAILED_RETREAT, {{2, home}, {3, 0}, {6, 2}}, {{4, 3}}));
  EXPECT_NE(retreat.find("Officers"), std::string::npos) << retreat;
  const int other = Add_Ship(1, home, 2);
  const std::string eaten = Text(Msg(MSG_HYPERSPACE_BEAST, {{7, 0}}, {{2, other}}));
  EXPECT_NE(eaten.find("Race 1"), std::string::npos) << eaten;
  // The owners are named as a people, so the article "a" must not stand before the race name.
  EXPECT_EQ(eaten.find("a Race 1"), std::string::npos) << eaten;
}

TEST_F(MsgTextTest, TextsAreCutToTheBuffer) {
  // A diplomacy text is longer than 11 characters, so it must be cut to exactly sizeof small - 1
  // characters with its terminator in the last byte.
  const s_msg m = Msg(MSG_DIPLOMACY, {{2, 0}, {3, 1}, {4, 2}});
  char small[12];
  sprintf_msg(small, sizeof small, m);
  EXPECT_EQ(std::strlen(small), sizeof small - 1);
}

TEST_F(MsgTextTest, ColonyNoticesLeadToTheirColony) {
  const int pl = star[home].planet[2];
  Add_Colony(0, pl);
  // A planet above 255 is found again from its two bytes.
  while (planet_count <= 300) {
    // Each new star sits 4 pixels further right than the last, and filling every orbit raises
    // planet_count quickly until planet 300 exists.
    const int s = Add_Star(10 + 4 * NUM_STARS, 300);
    for (int o = 0; o < NUM_ORBITS; ++o) Add_Planet(s);
  }
  const int far_planet = 300;
  Add_Colony(0, far_planet);
  for (int p : {pl, far_planet}) {
    // Goto_Msg_Colony changes the screen, so each planet starts again from the main screen.
    current_screen = SCREEN_MAIN;
    // Planet 300 needs the record's high byte, while the home planet fits in the low one; both
    // must land on the colony screen with the info screen to return to and the planet's star and
    // orbit in screen_data.
    ASSERT_EQ(Goto_Msg_Colony(Make_Colony_Msg(COLONY_MSG_PLAGUE, p, 0)), 1);
    EXPECT_EQ(current_screen, SCREEN_COLONY);
    EXPECT_EQ(return_screen, SCREEN_INFO);
    EXPECT_EQ(screen_data[0], planet[p].star);
    EXPECT_EQ(screen_data[1], planet[p].orbit);
  }
  current_screen = SCREEN_MAIN;
  // A colony of empire 1 does not belong to player 0, so its notice leads nowhere and returns 0.
  Add_Colony(1, star[home].planet[3]);
  EXPECT_EQ(Goto_Msg_Colony(Make_Colony_Msg(COLONY_MSG_PLAGUE, star[home].planet[3], 0)), 0);
  EXPECT_EQ(Goto_Msg_Colony(Make_Colony_Msg(COLONY_MSG_PLAGUE, star[home].planet[1], 0)), 0);
  // Only colony notices lead to a colony; an anomaly record returns 0 and leaves the main screen
  // in place.
  EXPECT_EQ(Goto_Msg_Colony(Msg(MSG_ANOMALY, {{2, pl}})), 0);
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

TEST_F(MsgTextTest, SpyReportsRead) {
  const int pl = star[home].planet[1];
  // Application 44 is what the theft reports name, as both a word at offset 6 and the expected
  // text.
  const char* app = Technology_Applications_Name(0, 44);
  s_report steal = Make_Report(REPORT_OWN_SPY, 0, REPORT_TECH_STOLEN);
  Set_Report_Byte(steal, 4, 0xFF);  // nobody framed
  Set_Report_Byte(steal, 5, 1);
  Set_Report_Word(steal, 6, 44);
  s_report framed = steal;
  // Byte 4 names the empire framed for the theft, so the framed copy must also name Race 2.
  Set_Report_Byte(framed, 4, 2);
  s_report sabotage = Make_Report(REPORT_OWN_SPY, 0, REPORT_BUILDING_DESTROYED);
  Set_Report_Byte(sabotage, 4, 0xFF);
  Set_Report_Byte(sabotage, 5, 2);
  Set_Report_Planet(sabotage, pl);
  // Byte 7 of 9 reads as "Capital", as word 9 did in the colony notices, and the report names the
  // planet as "Sol II".
  Set_Report_Byte(sabotage, 7, 9);
  s_report stolen_from_us = Make_Report(REPORT_ENEMY_SPY, 0, REPORT_TECH_STOLEN);
  Set_Report_Word(stolen_from_us, 4, 1);
  Set_Report_Word(stolen_from_us, 6, 44);
  s_report sabotaged = sabotage;
  sabotaged.kind = REPORT_ENEMY_SPY;
  // Reports of an enemy's spy carry that empire as a word at offset 4, written over the bytes
  // copied from sabotage after the kind change.
  Set_Report_Word(sabotaged, 4, 2);
  const struct {
    s_report r;
    std::vector<std::string> parts;
  } cases[] = {
      {steal, {app, "Race 1"}},
      {framed, {app, "Race 1", "Race 2"}},
      {sabotage, {"Race 2", "Capital", "Sol II"}},
      {stolen_from_us, {"Race 1", app}},
      {sabotaged, {"Race 2", "Capital", "Sol II"}},
  };
  for (const auto& c : cases) {
    char out[MSG_TEXT_SIZE];
    sprintf_report(out, sizeof out, c.r);
    Expect_Legible(out, c.parts, "report");
  }
  char out[MSG_TEXT_SIZE];
  sprintf_report(out, sizeof out, steal);
  // With byte 4 at 0xFF nobody is framed, so the theft text must not name Race 2.
  EXPECT_EQ(std::string(out).find("Race 2"), std::string::npos);
}

}  // namespace
