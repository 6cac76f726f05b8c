// Leaders: levels, experience, skill bonuses, hiring value, cost and upkeep,
// random skills, names and the start-of-game set-up.
#include "game/model/leader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/lbx/lbx.h"
#include "game/model/service_log.h"
#include "game/model/techdata.h"
#include "tests/game/model/tables_fixture.h"

namespace {

using tables_test::GameTablesTest;

constexpr int kLeadersTrait = 30;  // race specials: leaders one level higher

// The calls a rule made of a service still neutral: (first, second) arguments.
std::vector<std::pair<int, int>> Calls(const char* service) {
  // Each logged call of the service gives its first two arguments, in the order the calls were
  // made.
  std::vector<std::pair<int, int>> out;
  for (const s_service_call& c : Service_Calls(service)) out.push_back({c.args[0], c.args[1]});
  return out;
}
// The empires whose totals were recomputed since the last look: the totals
// step always sets the command points, so a mark left there is overwritten.
constexpr std::int16_t kNotRecomputed = -999;
// Shared across calls and cleared only in SetUp, so each Calculations result also holds the
// empires found by earlier calls in the same test.
std::vector<int> recomputed;
// Any empire whose command points no longer hold the mark is added. Every empire is then marked
// again, so the next call sees only later recomputations.
std::vector<int> Calculations() {
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    if (player[p].command_points != kNotRecomputed) recomputed.push_back(p);
    player[p].command_points = kNotRecomputed;
  }
  return recomputed;
}
std::vector<std::pair<int, int>> Popups() {
  return Calls("Officer_Gains_Level_Popup");
}

class LeaderTest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    Start_Service_Log();
    // The first call stamps the mark on every empire. Clearing recomputed afterwards drops the
    // empires that first pass listed, whose points were not yet the mark.
    Calculations();  // marks every empire
    recomputed.clear();
    // Every leader starts zeroed, with no location, no owner and not in play, so each test sets
    // only what it needs.
    for (int i = 0; i < NUM_LEADERS; ++i) {
      s_leader& l = leaders[i];
      std::memset(&l, 0, sizeof l);
      l.location = -1;
      l.owner = -1;
      l.status = LEADER_STATUS_NOT_IN_PLAY;
    }
  }
  s_leader& L(int i) { return leaders[i]; }
  // The row's mask goes into the general or the special field, depending on the row's group.
  void Give(int i, int row) {
    if (skill_data[row].group == SKILL_GROUP_GENERAL) {
      L(i).general_skills |= skill_data[row].mask;
    } else {
      L(i).special_skills |= skill_data[row].mask;
    }
  }
  void Employ(int i, int owner, int status = LEADER_STATUS_POOL) {
    L(i).owner = static_cast<std::int8_t>(owner);
    L(i).status = static_cast<std::uint8_t>(status);
  }
};

// The thresholds are 60, 150, 300 and 500 for levels 1 to 4. Level 5 is reached at 1000 only with
// the trait, and 30000 stays at 4 or 5.
TEST_F(LeaderTest, LevelsFromExperience) {
  const struct {
    int experience;
    int without_trait;
    int with_trait;
  } cases[] = {{0, 0, 0},   {59, 0, 0},  {60, 1, 1},  {149, 1, 1}, {150, 2, 2},  {299, 2, 2},
               {300, 3, 3}, {499, 3, 3}, {500, 4, 4}, {999, 4, 4}, {1000, 4, 5}, {30000, 4, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(Get_Officer_Base_Level(c.experience, false), c.without_trait) << c.experience;
    EXPECT_EQ(Get_Officer_Base_Level(c.experience, true), c.with_trait) << c.experience;
  }
}

// Both leaders have 1200 experience under an owner with the trait. Only leader 3 gets level 5;
// Officer_Level ignores the trait, and Leader_Level uses it only when there is an owner.
TEST_F(LeaderTest, OwnedLevelUsesTheOwnersTraitExceptForLeader66) {
  player[1].race_specials[kLeadersTrait] = 1;
  for (int i : {3, LEADER_NEVER_OFFERED}) {
    L(i).experience = 1200;
    Employ(i, 1);
  }
  EXPECT_EQ(Owned_Officer_Level(3), 5);
  EXPECT_EQ(Owned_Officer_Level(LEADER_NEVER_OFFERED), 4);
  EXPECT_EQ(Officer_Level(3), 4);
  L(4).experience = 1200;  // no owner: no trait
  EXPECT_EQ(Leader_Level(4), 4);
  EXPECT_EQ(Leader_Level(3), 5);
}

TEST_F(LeaderTest, ExperienceIsCappedAndLevelChangesAreReported) {
  L(5).kind = LEADER_COLONY_LEADER;
  L(5).location = 12;
  Employ(5, 2, LEADER_STATUS_ASSIGNED);
  L(5).experience = 59;
  // 59 + 1 = 60 reaches level 1. The flag is set and owner 2, with a colony leader placed at 12,
  // is recomputed.
  Give_Officer_XP(2, 5, 1);
  EXPECT_EQ(+L(5).experience, 60);
  EXPECT_EQ(L(5).level_up, 1);
  EXPECT_EQ(Calculations(), std::vector<int>{2});

  // No level change: the flag stays as it was and nothing is recomputed.
  L(5).level_up = 0;
  Give_Officer_XP(2, 5, 10);
  EXPECT_EQ(L(5).level_up, 0);
  EXPECT_EQ(Calculations().size(), 1u);

  // Experience is capped at 30000: 29990 + 100 stops there, and another point changes nothing.
  L(5).experience = 29990;
  Give_Officer_XP(2, 5, 100);
  EXPECT_EQ(+L(5).experience, 30000);
  Give_Officer_XP(2, 5, 1);
  EXPECT_EQ(+L(5).experience, 30000);
  EXPECT_EQ(L(5).level_up, 0);

  // A ship officer's level change recomputes nothing.
  L(6).location = 3;
  Employ(6, 2, LEADER_STATUS_ASSIGNED);
  L(6).experience = 149;
  Give_Officer_XP(2, 6, 1);
  EXPECT_EQ(L(6).level_up, 1);
  EXPECT_EQ(Calculations().size(), 1u);
}

TEST_F(LeaderTest, TurnExperienceGoesToEmployedLeadersOnly) {
  // Pool and assigned leaders of an owner gain one point each turn; an offered leader and one
  // without an owner gain none.
  Employ(0, 0, LEADER_STATUS_POOL);
  Employ(1, 0, LEADER_STATUS_ASSIGNED);
  Employ(2, 0, LEADER_STATUS_OFFERED);
  Employ(3, -1, LEADER_STATUS_POOL);
  Check_For_Officer_Level();
  EXPECT_EQ(+L(0).experience, 1);
  EXPECT_EQ(+L(1).experience, 1);
  EXPECT_EQ(+L(2).experience, 0);
  EXPECT_EQ(+L(3).experience, 0);
}

TEST_F(LeaderTest, OneLevelHigher) {
  // 170 is level 2, so one level higher sets experience to level 3's 300.
  L(0).experience = 170;
  Increase_Officer_Level_By_One(0);
  EXPECT_EQ(+L(0).experience, 300);
  // One level up from 700 gives 1000.
  L(0).experience = 700;  // level 4 is the highest without the trait
  Increase_Officer_Level_By_One(0);
  EXPECT_EQ(+L(0).experience, 1000);
  player[0].race_specials[kLeadersTrait] = 1;
  Employ(0, 0);
  L(0).experience = 1500;
  Increase_Officer_Level_By_One(0);
  // With the trait, 1500 is already level 5, so nothing changes.
  EXPECT_EQ(+L(0).experience, 1500);
}

TEST_F(LeaderTest, SkillBonusSteps) {
  // A level-2 leader with the basic engineer skill: 3 x 20 / 10.
  L(0).experience = 150;
  EXPECT_EQ(Officer_Skill_Bonus(0, 0, SKILL_ENGINEER), 6);
  // The navigator steps every second level.
  const int navigator[] = {1, 1, 2, 2, 3};
  const int thresholds[] = {0, 60, 150, 300, 500};
  for (int level = 0; level < 5; ++level) {
    L(0).experience = static_cast<std::int16_t>(thresholds[level]);
    EXPECT_EQ(Officer_Skill_Bonus(0, 0, SKILL_NAVIGATOR), navigator[level]) << level;
    // Levels 0 to 4 give 1, 1, 2, 2 and 3, matching the navigator table above.
    EXPECT_EQ(Skill_Bonus(level, SKILL_NAVIGATOR), (level / 2 + 1) * 10 / 10) << level;
  }
  // At level 3 the famous row above the base one gives 4 x 900 / 10 = 360.
  EXPECT_EQ(Skill_Bonus(3, SKILL_FAMOUS + 1), 4 * 900 / 10);
}

TEST_F(LeaderTest, SpecialSkillsCountOnlyForTheLeadersKind) {
  // Leader_Has_Skill reads the special bit by the leader's kind: the same bit means engineer for
  // the zeroed kind and pollution control for a colony leader.
  Give(0, SKILL_ENGINEER);  // bit 0x1 of the special mask
  EXPECT_TRUE(Officer_Has_Special_Skill(0, 0, SKILL_POLLUTION_CONTROL));  // same bit
  EXPECT_TRUE(Leader_Has_Skill(0, SKILL_ENGINEER));
  EXPECT_FALSE(Leader_Has_Skill(0, SKILL_POLLUTION_CONTROL));
  L(0).kind = LEADER_COLONY_LEADER;
  EXPECT_FALSE(Leader_Has_Skill(0, SKILL_ENGINEER));
  EXPECT_TRUE(Leader_Has_Skill(0, SKILL_POLLUTION_CONTROL));
}

TEST_F(LeaderTest, HiringValue) {
  Give(0, SKILL_ASSASSIN);               // 2
  Give(0, SKILL_COMMANDO + 1);           // 6 for a ship officer
  Give(0, SKILL_HELMSMAN + 1);           // 8
  Give(0, SKILL_POLLUTION_CONTROL + 1);  // the same bit as engineer + 1: 6
  EXPECT_EQ(Officer_Skill_Value(0), 2 + 6 + 8 + 6);
  L(0).kind = LEADER_COLONY_LEADER;
  // Commando gives 2, and the special bits now read as colony skills:
  // pollution control + 1 (4) and instructor + 1 (2).
  EXPECT_EQ(Officer_Skill_Value(0), 2 + 2 + 4 + 2);

  // Technologies: field 57 costs 50, field 5 (app 20) 250, field 40 (app
  // 95) 10000; an application of no field makes the sum 1.
  L(1).techs[0] = 100;
  L(1).techs[1] = 20;
  L(1).techs[2] = 95;
  // With the cost steps below, 50 and 250 each give 1, and 10000 gives 4.
  EXPECT_EQ(Officer_Skill_Value(1), 1 + 1 + 4);
  L(1).techs[0] = 13;  // field 4, cost 80
  L(1).techs[1] = 12;  // field 13, cost 2000
  // 80 is under 1000 so it gives 1; 2000 falls in 1000 to 4999 so it gives 3.
  EXPECT_EQ(Officer_Skill_Value(1), 1 + 3 + 4);
  Give(1, SKILL_RESEARCH + 1);
  L(1).techs[1] = 125;  // gained by other means
  // The middle term is gone: with the research skill, technology 125 adds nothing.
  EXPECT_EQ(Officer_Skill_Value(1), 1 + 4);
  EXPECT_EQ(Get_Research_Cost_Skill_Value(999), 1);
  EXPECT_EQ(Get_Research_Cost_Skill_Value(1000), 3);
  EXPECT_EQ(Get_Research_Cost_Skill_Value(4999), 3);
  EXPECT_EQ(Get_Research_Cost_Skill_Value(5000), 4);
}

TEST_F(LeaderTest, CostAndUpkeep) {
  // The figures fit value x 10 x (level + 1): 5 x 10 x 1 = 50 at level 0 and 5 x 10 x 3 = 150 at
  // level 2.
  L(0).value = 5;
  EXPECT_EQ(Officer_Cost(0, 0), 50);
  EXPECT_EQ(Officer_Maintenance(0, 0), 1);
  L(0).experience = 150;
  EXPECT_EQ(Officer_Cost(0, 0), 150);
  EXPECT_EQ(Officer_Maintenance(0, 0), 2);
  // The owner's trait does not make the hiring dearer.
  player[0].race_specials[kLeadersTrait] = 1;
  Employ(0, 0);
  L(0).experience = 1000;
  // 5 x 10 x 5 = 250, the level-4 price, although the trait gives this leader level 5.
  EXPECT_EQ(Officer_Cost(0, 0), 250);
  L(0).experience = 150;
  L(0).owner = -1;

  // Wealth doubles the price (150 to 300, 50 to 100) and drops upkeep to 0.
  Give(0, SKILL_WEALTH);
  EXPECT_EQ(Officer_Cost(0, 0), 300);
  EXPECT_EQ(Officer_Maintenance(0, 0), 0);
  L(0).experience = 0;
  EXPECT_EQ(Officer_Cost(0, 0), 100);
  std::int16_t cost = 0;
  std::int16_t upkeep = 0;
  // Returns the same price and upkeep as the separate calls, through the two pointers.
  Get_Officer_Costs(0, &cost, &upkeep);
  EXPECT_EQ(cost, 100);
  EXPECT_EQ(upkeep, 0);

  L(1).value = 3;
  EXPECT_EQ(Officer_Maintenance(0, 1), 1);  // cost 30
  EXPECT_EQ(Officer_Maintenance(0, LEADER_RESCUED_HERO), 0);

  // A famous leader of the player at level 1 takes 2 x 600 / 10 off.
  Give(9, SKILL_FAMOUS);
  Employ(9, 0, LEADER_STATUS_ASSIGNED);
  L(9).experience = 60;
  // Only leader 9, employed by player 0, counts; player 1 gets nothing.
  EXPECT_EQ(Bonus_For_Famous_Heroes(0), 120);
  EXPECT_EQ(Bonus_For_Famous_Heroes(1), 0);
  // The price stops at 0 and does not go negative.
  EXPECT_EQ(Officer_Cost(0, 0), 0);         // 100 - 120
  EXPECT_EQ(Officer_Maintenance(0, 1), 1);  // cost 0, at least 1
  L(1).value = 20;
  // 20 x 10 = 200 less the 120 gives 80; without the bonus it is the full 200.
  EXPECT_EQ(Officer_Cost(0, 1), 80);
  L(9).status = LEADER_STATUS_OFFERED;  // not employed: no bonus
  EXPECT_EQ(Officer_Cost(0, 1), 200);
}

TEST_F(LeaderTest, DiplomatAndGovernmentHelpers) {
  Give(4, SKILL_DIPLOMAT + 1);
  Employ(4, 3, LEADER_STATUS_OFFERED);
  // An offered leader already counts for player 3's best diplomat bonus.
  EXPECT_EQ(Best_Diplomat_Skill_Bonus(3), 150 / 10);
  const int tech[] = {0, 42, 0, 92, 0, 65, 0, 77, 0};
  // Values g and g + 1 share an advanced type. Only odd values have a technology, and 8 gives type
  // 0 with technology 0.
  const int type[] = {1, 1, 3, 3, 5, 5, 7, 7, 0};
  for (int g = 0; g <= 8; ++g) {
    player[0].race_specials[0] = static_cast<std::int8_t>(g);
    EXPECT_EQ(Get_Advanced_Government_Type(0), type[g]) << g;
    EXPECT_EQ(Get_Advanced_Government_Tech(g), tech[g]) << g;
  }
  // Galactic lore is found here through the player's omniscient flag, with no leader set up.
  player[2].omniscient = 1;
  EXPECT_TRUE(One_Leader_With_Galactic_Lore(2));
  EXPECT_FALSE(One_Leader_With_Galactic_Lore(1));
}

TEST_F(LeaderTest, StatusTests) {
  // Statuses 0, 1, 3 and 4 are fine, but only 0 to 2 can be assigned. The values 254 and 255 pass
  // neither test.
  const bool ok[] = {true, true, false, true, true, false, false};
  const bool assignable[] = {true, true, true, false, false, false, false};
  for (int s = 0; s <= 6; ++s) {
    L(0).status = static_cast<std::uint8_t>(s);
    EXPECT_EQ(Officer_Status_Ok(0), ok[s]) << s;
    EXPECT_EQ(Leader_Can_Be_Assigned(0), assignable[s]) << s;
  }
  for (int s : {254, 255}) {
    L(0).status = static_cast<std::uint8_t>(s);
    EXPECT_FALSE(Officer_Status_Ok(0));
    EXPECT_FALSE(Leader_Can_Be_Assigned(0));
  }
}

TEST_F(LeaderTest, RandomSkillsStayInTheirGroupAndNeverRepeatAPair) {
  for (int group : {SKILL_GROUP_OFFICER, SKILL_GROUP_COLONY}) {
    for (bool general : {false, true}) {
      // Both words start with every bit set, so the checks show the call replaces them rather than
      // adding to them.
      std::uint32_t special = 0xFFFFFFFF;
      std::uint32_t gen = 0xFFFFFFFF;
      Get_Random_Skills(&special, &gen, group, 5, general);
      std::uint32_t allowed_special = 0;
      std::uint32_t allowed_general = 0;
      for (int row = 0; row < NUM_SKILL_ROWS; ++row) {
        if (skill_data[row].group == group) allowed_special |= skill_data[row].mask;
        if (skill_data[row].group == SKILL_GROUP_GENERAL) allowed_general |= skill_data[row].mask;
      }
      EXPECT_EQ(special & ~allowed_special, 0u);
      EXPECT_EQ(gen & ~allowed_general, 0u);
      if (!general) {
        EXPECT_EQ(gen, 0u);
      }
      // Five pairs, each with one grade.
      int pairs = 0;
      // Sixteen two-bit pairs fill 32 bits; the value 3 would give one skill two grades at once.
      for (int j = 0; j < 16; ++j) {
        const std::uint32_t s2 = (special >> (2 * j)) & 3;
        const std::uint32_t g2 = (gen >> (2 * j)) & 3;
        EXPECT_NE(s2, 3u);
        EXPECT_NE(g2, 3u);
        pairs += (s2 != 0) + (g2 != 0);
      }
      EXPECT_EQ(pairs, 5);
    }
  }
  // With every pair taken the draw falls back on row 0's bit.
  std::uint32_t special = 0;
  std::uint32_t gen = 0;
  // Nine skills are asked for, yet only the low eight pairs are counted, with row 0's bit among
  // them.
  Get_Random_Skills(&special, &gen, SKILL_GROUP_OFFICER, 9, false);
  int pairs = 0;
  for (int j = 0; j < 8; ++j) pairs += ((special >> (2 * j)) & 3) != 0;
  EXPECT_EQ(pairs, 8);
  EXPECT_NE(special & 1u, 0u);
}

TEST_F(LeaderTest, RandomSkillUpgradesOrAdds) {
  std::uint32_t gen = 0;
  std::uint32_t special = 0;
  int group = -1;
  int pair = -1;
  // A leader without skills gets exactly one mask, pollution control's, whether general or
  // special.
  Random_Skill2(&gen, &special, false, &group, &pair);
  EXPECT_EQ(gen | special, skill_data[SKILL_POLLUTION_CONTROL].mask);  // a leader without skills
  // Twenty upgrades with general skills allowed still never push a pair to 3.
  for (int n = 0; n < 20; ++n) Random_Skill(&gen, &special, true);
  for (int j = 0; j < 16; ++j) {
    EXPECT_NE((gen >> (2 * j)) & 3, 3u);
    EXPECT_NE((special >> (2 * j)) & 3, 3u);
  }
}

class LeaderNameTest : public LeaderTest {
 protected:
  // Writes a message file where only three messages are non-empty and loads it. It then sets level
  // titles and two named leaders: 10 with the zeroed kind and 11 as a colony leader.
  void SetUp() override {
    LeaderTest::SetUp();
    // Messages 272, 386 and 390 as articles; titles by kind.
    std::vector<std::string> q(NUM_Q_STRINGS, "");
    q[272] = " the ";
    q[386] = " she the ";
    q[390] = " l'";
    standin::Bytes block = tables_test::Text_Block(q);
    standin::Write_Lbx(dir.File("QESTRNGS.LBX"), {block});
    Load_Q_Strings();
    for (int i = 0; i < 6; ++i) {
      // Officer titles are Ensign at level 0 and Captain above; colony titles are Governor at
      // every level.
      officer_level_names[i] = i == 0 ? "Ensign" : "Captain";
      star_officer_level_names[i] = "Governor";
    }
    std::strcpy(L(10).name, "Lyra");
    std::strcpy(L(10).epithet, "Bright");
    std::strcpy(L(11).name, "Havel");
    std::strcpy(L(11).epithet, "Elder");
    L(11).kind = LEADER_COLONY_LEADER;
  }
};

TEST_F(LeaderNameTest, TitleNameArticleAndEpithet) {
  // Leader 10 takes the officer title and message 386 as its article, while colony leader 11 takes
  // message 272.
  EXPECT_STREQ(Leader_Name(10, true), "Ensign Lyra she the Bright");
  EXPECT_STREQ(Leader_Name(11, true), "Governor Havel the Elder");
  EXPECT_STREQ(Leader_Name(11, false), "Governor Havel");
  L(11).epithet[0] = 0;
  EXPECT_STREQ(Leader_Name(11, true), "Governor Havel");
  settings.language = LANGUAGE_FRENCH;
  // In French the article changes only for the second epithet, so the choice depends on the
  // epithet as well as the language.
  EXPECT_STREQ(Leader_Name(10, true), "Ensign Lyra she the Bright");
  std::strcpy(L(10).epithet, "Aube");
  EXPECT_STREQ(Leader_Name(10, true), "Ensign Lyra l'Aube");
  settings.language = LANGUAGE_ITALIAN;
  std::strcpy(L(26).name, "Dino");
  std::strcpy(L(26).epithet, "Grande");
  // The Italian ", lo " is none of the three messages written in SetUp.
  EXPECT_STREQ(Leader_Name(26, true), "Ensign Dino, lo Grande");
  // One shared buffer.
  const char* first = Leader_Name(10, false);
  EXPECT_EQ(first, Leader_Name(11, false));
  char out[64];
  Officer_Name(out, 0, 11);
  EXPECT_STREQ(out, "Governor Havel");
}

TEST_F(LeaderNameTest, NamesWithoutTerminatorsStayBounded) {
  // Name and epithet are filled with no terminator. The result holds 15 N's and 20 E's, so the
  // reads stop at fixed lengths.
  std::memset(L(12).name, 'N', sizeof L(12).name);
  std::memset(L(12).epithet, 'E', sizeof L(12).epithet);
  const std::string name = Leader_Name(12, true);
  EXPECT_EQ(name, "Ensign " + std::string(15, 'N') + " the " + std::string(20, 'E'));
}

TEST_F(LeaderTest, LevelReportFindsTheFirstFlaggedLeader) {
  NUM_SHIPS = 10;
  ship[4].location = 7;
  ship[5].location = 507;                 // in transit
  Employ(20, 1, LEADER_STATUS_ASSIGNED);  // a ship officer on ship 5
  L(20).location = 5;
  L(20).level_up = 1;
  Employ(30, 1, LEADER_STATUS_ASSIGNED);
  L(30).kind = LEADER_COLONY_LEADER;
  L(30).location = 9;
  L(30).level_up = 1;
  Employ(40, 1, LEADER_STATUS_OFFERED);  // not reported
  L(40).level_up = 1;
  // Without popups a report is still found but none is logged. With popups, leader 20 then leader
  // 30 are reported, and the third call finds none.
  EXPECT_TRUE(Officer_Made_Level_Report(1, false));
  EXPECT_TRUE(Popups().empty());
  EXPECT_TRUE(Officer_Made_Level_Report(1, true));
  EXPECT_TRUE(Officer_Made_Level_Report(1, true));
  EXPECT_FALSE(Officer_Made_Level_Report(1, true));
  // Ship 5 is in transit, so its officer's popup gets -1; the colony leader gets its location, 9.
  EXPECT_EQ(Popups(), (std::vector<std::pair<int, int>>{{-1, 20}, {9, 30}}));
  EXPECT_EQ(L(40).level_up, 1);
  L(20).location = 4;
  L(20).level_up = 1;
  EXPECT_TRUE(Officer_Made_Level_Report(1, true));
  // On ship 4, which is at 7, the officer's popup gets 7.
  EXPECT_EQ(Popups().back(), (std::pair<int, int>{7, 20}));
}

TEST_F(LeaderTest, InitLeadersLoadsAndPreparesTheRecords) {
  std::vector<s_leader> records(NUM_LEADERS);
  // Each record gets a name with no terminator and the trade skill, which is worth 2, over a
  // stored value of 99.
  for (int i = 0; i < NUM_LEADERS; ++i) {
    s_leader& l = records[i];
    std::memset(&l, 0, sizeof l);
    std::memset(l.name, 'A' + i % 26, sizeof l.name);  // no terminator
    l.kind = i % 2 == 0 ? LEADER_SHIP_OFFICER : LEADER_COLONY_LEADER;
    l.location = -1;
    l.owner = -1;
    l.status = LEADER_STATUS_NOT_IN_PLAY;
    l.general_skills = skill_data[SKILL_TRADE].mask;  // 2 points
    l.value = 99;
  }
  records[LEADER_RANDOM_COLONY_SKILLS].kind = LEADER_COLONY_LEADER;
  records[LEADER_RANDOM_OFFICER_SKILLS].kind = LEADER_SHIP_OFFICER;
  standin::Write_Lbx(dir.File("HERODATA.LBX"), {standin::Record_Entry(records)});
  Init_Leaders();
  for (int i = 0; i < NUM_LEADERS; ++i) {
    // Every loaded name is cut at 14, and every value is worked out again from the skills except
    // for the three special records.
    EXPECT_EQ(L(i).name[14], 0) << i;
    if (i != LEADER_RANDOM_COLONY_SKILLS && i != LEADER_RANDOM_OFFICER_SKILLS &&
        i != LEADER_RESCUED_HERO) {
      EXPECT_EQ(+L(i).value, 2) << i;
    }
  }
  for (int i : {LEADER_RANDOM_COLONY_SKILLS, LEADER_RANDOM_OFFICER_SKILLS}) {
    // The two random-skill records get new skills whose value is recomputed.
    EXPECT_NE(L(i).general_skills | L(i).special_skills, skill_data[SKILL_TRADE].mask) << i;
    EXPECT_EQ(+L(i).value, Officer_Skill_Value(i));
    EXPECT_GT(+L(i).value, 0);
  }
  // The rescued hero's two technologies fall at most at 101 and between 102 and 203.
  EXPECT_LE(L(LEADER_RESCUED_HERO).techs[0], 101);
  EXPECT_GE(L(LEADER_RESCUED_HERO).techs[1], 102);
  EXPECT_LE(L(LEADER_RESCUED_HERO).techs[1], 203);
  EXPECT_EQ(+L(LEADER_RESCUED_HERO).value, Officer_Skill_Value(LEADER_RESCUED_HERO));

  // The titles reload only the epithets.
  std::strcpy(records[3].epithet, "the Renamed");
  std::memset(records[4].epithet, 'x', sizeof records[4].epithet);
  standin::Write_Lbx(dir.File("HERODATA.LBX"), {standin::Record_Entry(records)});
  // Called between rewriting the file and loading again, so the next read uses the new contents.
  Farload_Close();
  L(3).experience = 77;
  Load_Leader_Titles();
  EXPECT_STREQ(L(3).epithet, "the Renamed");
  EXPECT_EQ(+L(3).experience, 77);
  // The unterminated epithet comes back as 19 characters and is terminated.
  EXPECT_EQ(std::string(L(4).epithet), std::string(19, 'x'));
}

}  // namespace
