// Race specials blocks: the two forms and their conversions, the pick
// arithmetic, the pick and mutation screens' click rules, the custom race
// file, the computer races' customisation and the evolutionary upgrade.
#include "game/newgame/races/race_picks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/game_file.h"
#include "game/newgame/races/customization.h"
#include "game/newgame/races/pick_rules.h"
#include "game/newgame/races/race_file.h"
#include "tests/game/newgame/newgame_fixture.h"

namespace {

// Graded traits 0..8 at levels 1..3, governments 0..3, specials 0..21.
const std::int8_t kCosts[NUM_ABILITY_COSTS] = {
    -4, 3, 6, -3, 4,  7, -3, 3, 6, -3, 3,  6, -3, 3,  6,  -2, 2,  4, -2, 2, 4, -2, 2, 4, -2, 2, 4,
    -1, 0, 4, 6,  -5, 6, 5,  6, 1, 2,  -1, 3, 4,  10, -6, 3,  -4, 8, 10, 4, 6, 3,  3, 4, 5,  4,
};

// SetUp loads kCosts into ability_costs and clears the options, so each test starts with 10 picks
// and government 1. The table holds levels 1 to 3 of traits 0 to 8 at indexes 0 to 26, governments
// at 27 to 30, and specials after those.
class RacePicksTest : public newgame_test::NewGameTest {
 protected:
  void SetUp() override {
    newgame_test::NewGameTest::SetUp();
    std::copy(std::begin(kCosts), std::end(kCosts), ability_costs);
    Race_Option_Clear();
  }
  // Levels missing from the list are padded with 0, which means no level taken. button_variable[9]
  // holds the government. Race_Option_Snapshot runs before Calculate_Picks recomputes picks and
  // negative_picks, and no click rules are applied to a state set here.
  void Set_State(std::vector<int> levels, int government, std::vector<int> specials) {
    levels.resize(NUM_GRADED_TRAITS, 0);
    for (int t = 0; t < NUM_GRADED_TRAITS; ++t)
      button_variable[t] = static_cast<std::int16_t>(levels[t]);
    button_variable[9] = static_cast<std::int16_t>(government);
    std::fill(std::begin(option_toggle), std::end(option_toggle), 0);
    for (int s : specials) option_toggle[s] = 1;
    Race_Option_Snapshot();
    Calculate_Picks();
  }
  // Writes six placeholder entries, then kCosts as entry 6 of RACESTUF.LBX in the test directory.
  // The score-modifier test writes this before calling Player_Score_Modifier.
  void Write_Costs_Archive() {
    std::vector<standin::Bytes> entries(6, standin::Bytes{'x', 0});
    entries.emplace_back(std::begin(kCosts), std::end(kCosts));
    standin::Write_Lbx(dir.File("RACESTUF.LBX"), entries);
  }
};

TEST_F(RacePicksTest, PickCountSpendsEveryChosenCostAndSumsTheDrawbacks) {
  Set_State({}, 1, {});
  EXPECT_EQ(picks, 10);
  EXPECT_EQ(negative_picks, 0);
  // Growth poor (-4), industry superb (6), government 0 (-1), specials 10 (-6)
  // and 9 (10).
  Set_State({1, 0, 3}, 0, {10, 9});
  // Drawbacks give picks back and costs spend them: 10 + 4 - 6 + 1 + 6 - 10 = 5 picks.
  // negative_picks sums only the negative costs.
  EXPECT_EQ(picks, 10 + 4 - 6 + 1 + 6 - 10);
  EXPECT_EQ(negative_picks, -4 - 1 - 6);
}

TEST_F(RacePicksTest, RealAbilityCostCountsPartnerAndFoodTrait) {
  // The food trait (1) is at level 2, the government is 1, and specials 0 and 8 are on.
  // Real_Ability_Cost takes a special index and gives the net picks that toggling it would spend.
  Set_State({0, 2}, 1, {0, 8});
  EXPECT_EQ(Real_Ability_Cost(0), 5);           // on: switching off gives its cost back
  EXPECT_EQ(Real_Ability_Cost(1), 6 - (-5));    // replaces partner 0
  EXPECT_EQ(Real_Ability_Cost(9), 10 - 4 - 4);  // replaces 8 and clears food level 2
  EXPECT_EQ(Real_Ability_Cost(2), 5);
  // With nothing chosen, special 9 costs only its table value.
  Set_State({}, 1, {});
  EXPECT_EQ(Real_Ability_Cost(9), 10);
}

TEST_F(RacePicksTest, ScoreFigureNeverNegative) {
  // The pairs fit 100 + 10 * picks, clamped at 0. For example, -9 gives 10, 2 gives 120, and -10
  // or less gives 0.
  for (auto [p, figure] :
       std::vector<std::pair<int, int>>{{-11, 0}, {-10, 0}, {-9, 10}, {0, 100}, {2, 120}}) {
    picks = static_cast<std::int16_t>(p);
    EXPECT_EQ(Race_Option_Score_Figure(), figure) << p;
  }
}

TEST_F(RacePicksTest, ConversionsBetweenLevelAndValueForms) {
  s_player& e = player[0];
  std::memset(e.race_specials, 0, sizeof e.race_specials);
  e.race_specials[0] = 4;  // government 2, level form
  e.race_specials[1] = 3;
  e.race_specials[2] = 1;
  e.race_specials[9] = 2;
  e.race_specials[15] = -1;  // poor home world
  e.race_specials[18] = 1;   // special 9
  e.race_specials[30] = 1;   // special 21
  // Reading the level form: byte 0 holds twice the government, bytes 1, 2 and 9 hold traits 0, 1
  // and 8, byte 15 at -1 ticks special 6 rather than 5, and bytes 18 and 30 tick specials 9 and
  // 21.
  Convert_Player_To_Flags(&e);
  EXPECT_EQ(button_variable[0], 3);
  EXPECT_EQ(button_variable[1], 1);
  EXPECT_EQ(button_variable[8], 2);
  EXPECT_EQ(button_variable[9], 2);
  EXPECT_EQ(option_toggle[5], 0);
  EXPECT_EQ(option_toggle[6], 1);
  EXPECT_EQ(option_toggle[9], 1);
  EXPECT_EQ(option_toggle[21], 1);

  // Writing back in value form turns levels into each trait's value: trait 0 level 3 becomes 100,
  // trait 1 level 1 becomes -1, and trait 8 level 2 becomes 10. Byte 0 and the special bytes keep
  // their encoding.
  Convert_Flags_To_Player(&e);
  EXPECT_EQ(e.race_specials[0], 4);
  EXPECT_EQ(e.race_specials[1], 100);
  EXPECT_EQ(e.race_specials[2], -1);
  EXPECT_EQ(e.race_specials[9], 10);
  EXPECT_EQ(e.race_specials[15], -1);
  EXPECT_EQ(e.race_specials[18], 1);

  // Back from the value form; the evolved bit is dropped, a value that is no
  // level's converts to level 0; byte 0 is kept by the EM writer.
  std::int8_t block[RACE_SPECIALS_SIZE];
  std::memcpy(block, e.race_specials, sizeof block);
  block[0] = 5;
  block[3] = 7;
  Convert_Player_To_Flags_EM(block);
  EXPECT_EQ(button_variable[9], 2);
  EXPECT_EQ(button_variable[0], 3);
  EXPECT_EQ(button_variable[2], 0);
  // Turning special 5 on and special 6 off makes byte 15 go from -1 to 1 on the way back.
  option_toggle[5] = 1;
  option_toggle[6] = 0;
  Convert_Flags_To_Player_EM(block);
  EXPECT_EQ(block[0], 5);
  EXPECT_EQ(block[3], 0);
  EXPECT_EQ(block[15], 1);

  // Converts the value-form block back to levels in place: 100 becomes 3, -1 becomes 1 and 10
  // becomes 2, while special bytes stay as they are.
  Convert_Custom_Race_Flags(block);
  EXPECT_EQ(block[1], 3);
  EXPECT_EQ(block[2], 1);
  EXPECT_EQ(block[9], 2);
  EXPECT_EQ(block[18], 1);
}

TEST_F(RacePicksTest, ScoreModifierFromUnspentPicksAndEvolution) {
  Write_Costs_Archive();
  s_player& e = player[2];
  std::memset(e.race_specials, 0, sizeof e.race_specials);
  e.race_specials[0] = 2;   // government 1, cost 0
  e.race_specials[1] = 50;  // growth level 2, cost 3
  // Government 1 costs 0 and growth level 2 costs 3, which leaves 7 unspent picks, each worth 10
  // over the base of 100.
  EXPECT_EQ(Player_Score_Modifier(2), 100 + 10 * 7);
  e.tech_app[APP_EVOLUTIONARY_MUTATION] = 3;
  // The evolutionary mutation raises the unspent picks from 7 to 11.
  EXPECT_EQ(Player_Score_Modifier(2), 100 + 10 * 11);
  e.tech_app[APP_EVOLUTIONARY_MUTATION] = 0;
  e.race_specials[27] = 1;  // special 18, cost 3
  e.race_specials[18] = 1;  // special 9, cost 10
  // Spending 13 more leaves 7 - 13 = -6 picks, and the modifier is then 100.
  EXPECT_EQ(Player_Score_Modifier(2), 100);
  // The selection state of an open screen is left alone.
  Set_State({2}, 3, {4});
  const std::int16_t before = picks;
  Player_Score_Modifier(2);
  EXPECT_EQ(picks, before);
  EXPECT_EQ(button_variable[0], 2);
}

TEST_F(RacePicksTest, ClickingTheTickedLevelClearsTheTraitButNotTheGovernment) {
  Set_State({0, 0, 2}, 2, {});
  EXPECT_EQ(Race_Option_Click_Level(2, 2), 0);
  EXPECT_EQ(button_variable[2], 0);
  EXPECT_EQ(Race_Option_Click_Level(2, 3), 0);
  EXPECT_EQ(button_variable[2], 3);
  // Industry superb costs 6 and government 2 costs 4, leaving 0 of the 10 picks.
  EXPECT_EQ(picks, 10 - 6 - 4);
  EXPECT_EQ(Race_Option_Click_Government(2), 0);
  EXPECT_EQ(button_variable[9], 2);
}

// Government 1 costs 0, so after the clear all 10 picks are free again.
TEST_F(RacePicksTest, ClearSetsGovernmentOne) {
  Set_State({3, 3, 3}, 3, {1, 2, 3});
  Race_Option_Clear();
  for (int t = 0; t < NUM_GRADED_TRAITS; ++t) EXPECT_EQ(button_variable[t], 0);
  EXPECT_EQ(button_variable[9], 1);
  for (int s = 0; s < NUM_SPECIAL_ABILITIES; ++s) EXPECT_EQ(option_toggle[s], 0);
  EXPECT_EQ(picks, 10);
}

TEST_F(RacePicksTest, DrawbackLimitRefusesAndKeepsTheSnapshot) {
  // Drawbacks worth -9 already: growth poor (-4), special 0 (-5).
  Set_State({1, 0, 2}, 1, {0});
  ASSERT_EQ(negative_picks, -9);
  // Industry poor would add -3 and bring drawbacks to -12, past the limit of -10. The click is
  // refused and industry stays at level 2.
  EXPECT_EQ(Race_Option_Click_Level(2, 1), PICK_WARNING_NEGATIVE_LIMIT);
  EXPECT_EQ(button_variable[2], 2);
  EXPECT_EQ(Race_Option_Click_Government(0), 0);  // -9 - 1 = -10 is allowed
  EXPECT_EQ(button_variable[9], 0);
  EXPECT_EQ(Race_Option_Click_Government(1), 0);
  // A refused special still switches its partner off (12 refused, 13 off).
  Set_State({1}, 0, {0, 13});
  // Growth poor (-4), special 0 (-5) and government 0 (-1) reach the limit exactly, and special 12
  // at -4 would pass it.
  ASSERT_EQ(negative_picks, -10);
  EXPECT_EQ(Race_Option_Click_Special(12), PICK_WARNING_NEGATIVE_LIMIT);
  EXPECT_EQ(option_toggle[12], 0);
  EXPECT_EQ(option_toggle[13], 0);
}

TEST_F(RacePicksTest, NoFoodSpecialClearsTheFoodTrait) {
  // Special 9 replaces its partner 8 and also sets the food trait back from level 3 to 0.
  Set_State({0, 3}, 1, {8});
  EXPECT_EQ(Race_Option_Click_Special(9), 0);
  EXPECT_EQ(option_toggle[9], 1);
  EXPECT_EQ(option_toggle[8], 0);
  EXPECT_EQ(button_variable[1], 0);
  // While special 9 is on, every food level is refused with the no-food warning and reported
  // unavailable.
  EXPECT_EQ(Race_Option_Click_Level(1, 2), PICK_WARNING_NO_FOOD);
  EXPECT_EQ(button_variable[1], 0);
  for (int l = 1; l <= 3; ++l) EXPECT_TRUE(Race_Option_Level_Unavailable(1, l));
  // Special 9 refused for the limit still clears the food trait.
  Set_State({1, 2}, 0, {0, 10});
  // Set_State applies no click rules, so this state sits at -4 - 1 - 5 - 6 = -16, already past the
  // limit.
  EXPECT_EQ(negative_picks, -16);
  EXPECT_EQ(Race_Option_Click_Special(9), PICK_WARNING_NEGATIVE_LIMIT);
  EXPECT_EQ(option_toggle[9], 0);
  EXPECT_EQ(button_variable[1], 0);
}

TEST_F(RacePicksTest, OverspendingIsAllowedUntilAccept) {
  Set_State({}, 1, {});
  EXPECT_EQ(Race_Option_Accept(), 0);
  Race_Option_Click_Special(9);   // 10
  Race_Option_Click_Special(14);  // 10
  EXPECT_EQ(picks, -10);
  EXPECT_EQ(option_toggle[14], 1);
  // Only accept checks the balance. With picks at -10, special 2 (cost 5) shows unavailable, but a
  // ticked special never does.
  EXPECT_EQ(Race_Option_Accept(), PICK_WARNING_OVERSPENT);
  EXPECT_TRUE(Race_Option_Special_Unavailable(2));
  EXPECT_FALSE(Race_Option_Special_Unavailable(14));  // on: drawn ticked
}

TEST_F(RacePicksTest, AvailabilityByNetCostAndDrawbackLimit) {
  Set_State({0, 0, 1}, 1, {});  // industry poor: 13 picks
  ASSERT_EQ(picks, 13);
  EXPECT_FALSE(Race_Option_Level_Unavailable(2, 1));  // the chosen level
  EXPECT_FALSE(Race_Option_Level_Unavailable(2, 3));  // net 6 - (-3) = 9
  EXPECT_TRUE(Race_Option_Level_Unavailable(2, 3, false));
  // Special 9 takes 10 of the 13 picks, leaving 3.
  Set_State({0, 0, 1}, 1, {9});                      // 3 picks
  EXPECT_TRUE(Race_Option_Level_Unavailable(2, 2));  // net 6 > 3
  EXPECT_FALSE(Race_Option_Government_Unavailable(0));
  EXPECT_TRUE(Race_Option_Government_Unavailable(2));  // net 4 > 3
  EXPECT_FALSE(Race_Option_Special_Unavailable(8));    // 4 - 10: gives picks back
  // Growth poor (-4), industry poor (-3), government 0 (-1) and special 6 (-1) add up to -9.
  Set_State({1, 0, 1}, 0, {6});                        // drawbacks -9
  EXPECT_TRUE(Race_Option_Special_Unavailable(10));    // -9 - 6 < -10
  EXPECT_FALSE(Race_Option_Special_Unavailable(5));    // replaces 6: 2 - (-1)
}

class MutationTest : public RacePicksTest {
 protected:
  // A value-form block spending exactly 10 picks: growth rapid (6), special
  // 2 (5), special 0 (-5), government 1 (0), research good (3), spying poor
  // (-2), ship defence good (2), special 4 (1).
  void Make_Block() {
    std::memset(block, 0, sizeof block);
    block[0] = 3;  // government 1, evolved
    // Bytes 1 to 9 are traits 0 to 8 in value form. So 100 in byte 1 is growth at level 3, and -10
    // in byte 9 is spying at level 1.
    block[1] = 100;
    block[12] = 1;
    block[10] = 1;
    block[4] = 1;
    block[9] = -10;
    block[6] = 25;
    block[14] = 1;
    // Mutation_Begin loads the block into the screen state and records the entry levels and the
    // budget in mutation_entry.
    Mutation_Begin(block);
  }
  std::int8_t block[RACE_SPECIALS_SIZE];
};

TEST_F(MutationTest, FullySpentRaceStartsWithFourPicks) {
  Make_Block();
  EXPECT_EQ(picks, 4);
  EXPECT_EQ(mutation_entry.budget, 4);
  EXPECT_EQ(mutation_entry.levels[0], 3);
  EXPECT_EQ(mutation_entry.levels[8], 1);
}

TEST_F(MutationTest, FieldsOfferedByEntryLevelAndBudget) {
  Make_Block();
  // Research (trait 3) at entry level 2 (3): level 3 costs 6 - 3 = 3 <= 4.
  EXPECT_TRUE(Mutation_Level_Has_Field(3, 3));
  EXPECT_TRUE(Mutation_Level_Has_Field(3, 2));
  EXPECT_FALSE(Mutation_Level_Has_Field(3, 1));  // negative cost, entry level not 1
  // Spying (trait 8) entered at level 1: its negative level keeps a field.
  EXPECT_TRUE(Mutation_Level_Has_Field(8, 1));
  EXPECT_TRUE(Mutation_Level_Has_Field(8, 2));
  EXPECT_FALSE(Mutation_Level_Has_Field(8, 3));  // 4 - (-2) = 6 > 4
  // Industry (trait 2) at level 0: level 2 (3) fits, level 3 (6) does not.
  EXPECT_TRUE(Mutation_Level_Has_Field(2, 2));
  EXPECT_FALSE(Mutation_Level_Has_Field(2, 3));
  // Specials: 0 held with a negative cost keeps a field, 2 held with a
  // positive one has none, 4..7 never, 9 (10) is beyond the budget.
  EXPECT_TRUE(Mutation_Special_Has_Field(0));
  EXPECT_FALSE(Mutation_Special_Has_Field(2));
  EXPECT_FALSE(Mutation_Special_Has_Field(5));
  EXPECT_FALSE(Mutation_Special_Has_Field(9));
  // Special 11 costs 3, which fits the budget of 4.
  EXPECT_TRUE(Mutation_Special_Has_Field(11));
  EXPECT_FALSE(Mutation_Special_Has_Field(10));  // negative cost, off at entry
}

TEST_F(MutationTest, HeldDrawbackCannotBeDroppedNorATraitLowered) {
  Make_Block();
  // The click is accepted, but special 0 stays ticked and picks stay at 4, because a drawback held
  // at entry cannot be dropped.
  EXPECT_EQ(Mutation_Click_Special(0), 0);
  EXPECT_EQ(option_toggle[0], 1);
  EXPECT_EQ(picks, 4);
  // Clicking the ticked research level would clear it; it goes back to 2.
  EXPECT_EQ(Mutation_Click_Level(3, 2), 0);
  EXPECT_EQ(button_variable[3], 2);
  EXPECT_EQ(Mutation_Click_Level(3, 3), 0);
  EXPECT_EQ(button_variable[3], 3);
  EXPECT_EQ(picks, 1);
  EXPECT_EQ(Mutation_Click_Special(11), 0);  // 3 more
  EXPECT_EQ(picks, -2);
  EXPECT_EQ(Mutation_Accept(), PICK_WARNING_OVERSPENT);
  // A second click unticks special 11 and returns its 3 picks. That leaves 1 pick, so accept
  // passes.
  EXPECT_EQ(Mutation_Click_Special(11), 0);
  EXPECT_EQ(Mutation_Accept(), 0);
  // The spying drawback may be dropped: its level is clicked off.
  EXPECT_EQ(Mutation_Click_Level(8, 1), 0);
  EXPECT_EQ(button_variable[8], 0);
  // Dropping the -2 drawback costs 2 picks and takes picks from 1 to -1. The click is allowed even
  // though it overspends.
  EXPECT_EQ(picks, -1);
}

TEST_F(MutationTest, EndWritesValuesAndKeepsTheGovernment) {
  Make_Block();
  Mutation_Click_Level(3, 3);
  std::int8_t out[RACE_SPECIALS_SIZE];
  std::memcpy(out, block, sizeof out);
  out[0] = 6;
  // Mutation_End writes the state into out in value form, so research at level 3 puts 2 in byte 4.
  // Byte 0, set to 6 just before the call, is kept.
  Mutation_End(out);
  EXPECT_EQ(out[0], 6);
  EXPECT_EQ(out[4], 2);
  EXPECT_EQ(out[1], 100);
  EXPECT_EQ(out[10], 1);
}

class RaceFileTest : public RacePicksTest {
 protected:
  // Builds a record that reads back as valid: value-form specials, picture race 7 and a short
  // name.
  s_last_race_file Good() {
    s_last_race_file f{};
    f.specials[0] = 4;
    f.specials[1] = 50;
    f.specials[4] = 2;
    f.specials[15] = -1;
    f.specials[29] = 1;
    f.picture_race = 7;
    std::strcpy(f.race_name, "Quill");
    return f;
  }
  // Writes raw bytes under the last-race file name, so a test can plant a record of any length or
  // content.
  void Write(const void* data, std::size_t n) {
    ASSERT_EQ(Write_Game_File(LAST_RACE_FILE_NAME, data, n), 0);
  }
};

TEST_F(RaceFileTest, RoundTrip) {
  const s_last_race_file f = Good();
  ASSERT_TRUE(Write_Last_Race_File(f.specials, f.picture_race, f.race_name));
  EXPECT_EQ(plat::fs::file_length(LAST_RACE_FILE_NAME), 47);
  s_last_race_file back;
  ASSERT_TRUE(Read_Last_Race_File(&back));
  EXPECT_EQ(std::memcmp(&back, &f, sizeof f), 0);

  std::int8_t buffer[RACE_SPECIALS_SIZE];
  // Load_Last_Race converts the record to level form in the caller's buffer and points
  // race_specials[CUSTOM_RACE_SLOT] at it. In the buffer, 50 in byte 1 becomes 2 and 2 in byte 4
  // becomes 3.
  ASSERT_TRUE(Load_Last_Race(buffer));
  ASSERT_EQ(race_specials[CUSTOM_RACE_SLOT], buffer);
  EXPECT_EQ(buffer[1], 2);  // level form
  EXPECT_EQ(buffer[4], 3);
  EXPECT_EQ(buffer[15], -1);
  EXPECT_STREQ(last_race_name, "Quill");
}

TEST_F(RaceFileTest, OutsideBytesMakeTheFileAbsent) {
  struct Case {
    const char* what;
    int offset;
    int value;
  };
  // Each case changes one raw byte of a good record. Offset 31 is the picture race, 0 the
  // government, 10 and 20 specials, and 15 the home-world byte.
  const Case cases[] = {
      {"picture race 13", 31, 13}, {"government 8", 0, 8}, {"government -2", 0, -2},
      {"special 2", 20, 2},        {"special -1", 10, -1}, {"minerals 2", 15, 2},
      {"minerals -2", 15, -2},
  };
  for (const Case& c : cases) {
    s_last_race_file f = Good();
    reinterpret_cast<std::uint8_t*>(&f)[c.offset] = static_cast<std::uint8_t>(c.value);
    Write(&f, sizeof f);
    s_last_race_file back;
    EXPECT_FALSE(Read_Last_Race_File(&back)) << c.what;
  }
  // A file one byte short or one byte long is also rejected: the length must match the record
  // exactly.
  s_last_race_file f = Good();
  Write(&f, sizeof f - 1);
  s_last_race_file back;
  EXPECT_FALSE(Read_Last_Race_File(&back)) << "short";
  std::vector<std::uint8_t> longer(sizeof f + 1, 0);
  std::memcpy(longer.data(), &f, sizeof f);
  Write(longer.data(), longer.size());
  EXPECT_FALSE(Read_Last_Race_File(&back)) << "long";
  plat::fs::remove(LAST_RACE_FILE_NAME);
  EXPECT_FALSE(Read_Last_Race_File(&back)) << "missing";
  // A failed load sets race_specials[CUSTOM_RACE_SLOT] back to null even though it was set
  // beforehand.
  std::int8_t buffer[RACE_SPECIALS_SIZE];
  race_specials[CUSTOM_RACE_SLOT] = buffer;
  EXPECT_FALSE(Load_Last_Race(buffer));
  EXPECT_EQ(race_specials[CUSTOM_RACE_SLOT], nullptr);
}

TEST_F(RaceFileTest, NameIsAlwaysTerminated) {
  s_last_race_file f = Good();
  // Fifteen bytes fill race_name with no terminator, and reading it back cuts the name to 14
  // characters.
  std::memcpy(f.race_name, "ABCDEFGHIJKLMNO", 15);
  Write(&f, sizeof f);
  s_last_race_file back;
  ASSERT_TRUE(Read_Last_Race_File(&back));
  EXPECT_STREQ(back.race_name, "ABCDEFGHIJKLMN");
  // Bytes after the name's end are dropped.
  std::memcpy(f.race_name, "Ab\0CD\0\0\0\0\0\0\0\0\0\1", 15);
  Write(&f, sizeof f);
  ASSERT_TRUE(Read_Last_Race_File(&back));
  // Every byte after the first zero reads back as zero, so the non-zero byte at the end is
  // dropped.
  const char expected[15] = {'A', 'b'};
  EXPECT_EQ(std::memcmp(back.race_name, expected, sizeof expected), 0);
  // A 17-character name is also stored as at most 14 characters, and an empty name reads back
  // empty.
  ASSERT_TRUE(Write_Last_Race_File(f.specials, 0, "ABCDEFGHIJKLMNOPQ"));
  ASSERT_TRUE(Read_Last_Race_File(&back));
  EXPECT_STREQ(back.race_name, "ABCDEFGHIJKLMN");
  ASSERT_TRUE(Write_Last_Race_File(f.specials, 0, ""));
  ASSERT_TRUE(Read_Last_Race_File(&back));
  EXPECT_STREQ(back.race_name, "");
}

class CustomizationTest : public RacePicksTest {
 protected:
  // A seed whose first Random(3) gives the variant.
  std::uint32_t Seed_For_Variant(int variant) {
    for (std::uint32_t seed = 1;; ++seed) {
      Set_Random_Seed(seed);
      if (static_cast<int>(Random(3)) - 1 == variant) return seed;
    }
  }
  // Stocks a player with a race, objective 1 and a level-form block of government 1 with bytes 3
  // and 10 set. The same block is copied in as the second block.
  void Stock(int p, int race) {
    player[p].race = static_cast<std::uint8_t>(race);
    player[p].objective = 1;
    std::memset(player[p].race_specials, 0, RACE_SPECIALS_SIZE);
    player[p].race_specials[0] = 2;
    player[p].race_specials[3] = 1;
    player[p].race_specials[10] = 1;
    std::memcpy(player[p].base_race_specials, player[p].race_specials, RACE_SPECIALS_SIZE);
  }
};

TEST_F(CustomizationTest, LowDifficultiesKeepTheStockBlocks) {
  // Difficulties 0 to 2 must draw no random number and leave both blocks unchanged.
  for (int d = 0; d <= 2; ++d) {
    settings.difficulty = static_cast<std::uint8_t>(d);
    Stock(1, 4);
    std::int8_t before[RACE_SPECIALS_SIZE];
    std::memcpy(before, player[1].race_specials, sizeof before);
    const std::uint32_t seed = Get_Random_Seed();
    Race_Customization(1);
    EXPECT_EQ(Get_Random_Seed(), seed);
    EXPECT_EQ(std::memcmp(player[1].race_specials, before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(player[1].base_race_specials, before, sizeof before), 0);
  }
}

TEST_F(CustomizationTest, TablePairsGoToBothBlocksAndTheEvolutionPairsToTheSecond) {
  struct Case {
    int race, difficulty, variant;
    std::vector<std::pair<int, int>> active, second;
  };
  const Case cases[] = {
      // 0=6 writes government 3; the second block also gets 4=0.
      {2, 3, 1, {{4, 1}, {0, 6}}, {{4, 0}, {0, 6}}},
      // 10=0 removes a trait.
      {4, 4, 1, {{10, 0}, {1, 2}, {3, 1}}, {{10, 0}, {1, 2}, {3, 3}}},
      {12,
       4,
       2,
       {{21, 1}, {19, 1}, {3, 2}, {4, 2}, {14, 1}, {16, 1}, {15, 1}, {1, 2}},
       {{3, 3}, {7, 2}, {1, 2}}},
      {0, 3, 0, {{7, 2}, {8, 2}}, {{7, 3}, {8, 3}}},
  };
  for (const Case& c : cases) {
    settings.difficulty = static_cast<std::uint8_t>(c.difficulty);
    Stock(3, c.race);
    // The seed makes the first draw in Race_Customization pick the case's variant. The active
    // pairs are checked in race_specials and the second pairs in base_race_specials.
    Set_Random_Seed(Seed_For_Variant(c.variant));
    Race_Customization(3);
    for (auto [byte, value] : c.active)
      EXPECT_EQ(player[3].race_specials[byte], value) << c.race << " " << byte;
    for (auto [byte, value] : c.second)
      EXPECT_EQ(player[3].base_race_specials[byte], value) << c.race << " second " << byte;
  }
}

TEST_F(CustomizationTest, ComputerUpgradeTakesTheSecondBlockAndKeepsTheGovernment) {
  Stock(1, 0);
  player[1].race_specials[0] = 3;
  player[1].base_race_specials[0] = 6;
  player[1].base_race_specials[7] = 50;
  // The active block takes the second block's bytes, such as 50 in byte 7. Byte 0 keeps its 3
  // rather than the second block's 6, and evolution_done becomes 1.
  Setup_Evolutionary_Upgrade(1);
  EXPECT_EQ(player[1].race_specials[0], 3);
  EXPECT_EQ(player[1].race_specials[7], 50);
  EXPECT_EQ(player[1].evolution_done, 1);
}

}  // namespace
