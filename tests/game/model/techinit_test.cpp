// The technology tree set-up: linking, kinds and names at start-up, the
// legality rules, and the starting technology of each technology level and
// race trait.
#include "game/model/techinit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/lbx/lbx.h"
#include "game/model/research/application_ids.h"
#include "game/model/techdata.h"
#include "tests/game/model/tables_fixture.h"
#include "tests/support/fatal.h"

namespace {

using tables_test::GameTablesTest;

// Race-specials block bytes (government at 0, traits after it).
constexpr int kFoodTrait = 18;
constexpr int kFewTechsTrait = 21;
constexpr int kWholeFieldsTrait = 22;
constexpr int kEventsTrait = 23;
constexpr int kFasterDrivesTrait = 29;

// SetUp writes the name archives before Init_Tech, which reads them, and limits the game to two
// players.
class TechInitTest : public GameTablesTest {
 protected:
  void SetUp() override {
    GameTablesTest::SetUp();
    Write_Name_Archives();
    Init_Tech();
    NUM_PLAYERS = 2;
  }
  // Shorthand for player 0, whose tech arrays the tests set and check.
  s_player& P() { return player[0]; }
  // Collects a field's linked applications, skipping the zero slots that mark unused entries. As a
  // result, application 0 is never reported for any field.
  std::set<int> Field_Apps(int f) {
    std::set<int> apps;
    for (int a : technology_fields[f].applications) {
      if (a != 0) apps.insert(a);
    }
    return apps;
  }
};

TEST_F(TechInitTest, LinksEveryApplicationIntoItsField) {
  for (int f = 0; f < NUM_TECH_FIELDS; ++f) {
    std::set<int> expected;
    // Fields 0 and UNLINKED_FIELD must end up with no linked applications, even though the
    // application table names them.
    if (f != 0 && f != UNLINKED_FIELD) {
      for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
        if (technology_applications[a].field == f) expected.insert(a);
      }
    }
    EXPECT_EQ(Field_Apps(f), expected) << "field " << f;
  }
  // The government field's four, in application order.
  const std::int16_t* g = technology_fields[GOVERNMENT_FIELD].applications;
  // The order within the field follows application number.
  EXPECT_EQ((std::vector<int>{g[0], g[1], g[2], g[3]}), (std::vector<int>{42, 65, 77, 92}));
}

TEST_F(TechInitTest, TagsApplicationsWithTheirComponentKind) {
  const std::pair<int, int> kinds[] = {
      {32, APP_TYPE_BUILDING},
      {1, APP_TYPE_SPECIAL},
      {187, APP_TYPE_ARMOR},
      {33, APP_TYPE_SHIELD},
      {104, APP_TYPE_WEAPON},
      {58, APP_TYPE_COMPUTER},
      {120, APP_TYPE_DRIVE},
      {167, APP_TYPE_FUEL},
      {42, APP_TYPE_OTHER},
      // Building 42 and weapon 38 share 174: the weapon table comes later.
      {174, APP_TYPE_WEAPON},
  };
  // The later write wins for 174, which the building table and the weapon table both claim.
  for (auto [a, kind] : kinds) EXPECT_EQ(technology_applications[a].type, kind) << a;
}

TEST_F(TechInitTest, AFifthApplicationInOneFieldIsFatal) {
  // Clearing every link first makes Init_Tech relink from scratch, so the fifth application is the
  // only cause of the failure.
  for (auto& f : technology_fields) {
    for (auto& a : f.applications) a = 0;
  }
  // Field 22 already holds four applications, so this move gives it a fifth.
  technology_applications[200].field = 22;  // field 22 already has four
  // EXPECT_FATAL expects a fatal stop with code 1 and this message.
  EXPECT_FATAL(Init_Tech(), 1, "200 tech has too many apps");
}

TEST_F(TechInitTest, NamesFollowTheArchiveOrder) {
  EXPECT_STREQ(technology_fields[0].name, "t0");
  // Each table reads on from where the previous one stopped, so the applications' first name
  // follows directly after the fields' last.
  EXPECT_STREQ(technology_applications[0].name, "t83");
  EXPECT_STREQ(buildings[0].name, "t295");
  EXPECT_STREQ(specials[0].name, "t344");
  EXPECT_STREQ(armor[0].name, "t384");
  EXPECT_STREQ(shields[0].name, "t391");
  EXPECT_STREQ(weapons[0].name, "t397");
  EXPECT_STREQ(computers[0].name, "t443");
  EXPECT_STREQ(drives[0].name, "t449");
  EXPECT_STREQ(units[0].name, "t456");
  EXPECT_STREQ(fuel[0].name, "t460");
  EXPECT_STREQ(weapon_modifications[0].name, "t466");
  EXPECT_STREQ(weapon_modifications[0].description, "t481");
  EXPECT_STREQ(weapons[0].description, "t496");
  EXPECT_STREQ(hull_data[0].name, "t542");
  // The last hull description takes the last name in the archive, t559.
  EXPECT_STREQ(hull_data[8].description, "t559");
  EXPECT_STREQ(special_ability_names[31], "a31");
}

TEST_F(TechInitTest, ShortOrPaddedNameListsStopAtTheEndOfTheData) {
  // Runs of zero bytes between names are skipped; past the end every name
  // is empty.
  standin::Bytes block = tables_test::Text_Block({"first", "second"});
  // Offset 6 falls just after "first" and its terminator, so three extra zero bytes separate the
  // two names.
  block.insert(block.begin() + 6, {0, 0, 0});
  standin::Write_Lbx(dir.File("techname.lbx"), {block});
  // A single byte with no terminating zero is still read as a name of its own.
  standin::Bytes abilities = {'x'};  // no terminator at all
  std::vector<standin::Bytes> entries(8, standin::Bytes{0});
  entries.push_back(abilities);
  standin::Write_Lbx(dir.File("RACESTUF.LBX"), entries);
  Farload_Close();
  Load_Tech_Names();
  EXPECT_STREQ(technology_fields[0].name, "first");
  EXPECT_STREQ(technology_fields[1].name, "second");
  EXPECT_STREQ(technology_fields[2].name, "");
  EXPECT_STREQ(hull_data[8].description, "");
  EXPECT_STREQ(special_ability_names[0], "x");
  EXPECT_STREQ(special_ability_names[1], "");
}

TEST_F(TechInitTest, LegalityRules) {
  struct Case {
    const char* what;
    int byte;
    int value;
    std::vector<int> barred;
  };
  const Case cases[] = {
      {"government 6", 0, 6, {86, 141, 195}},
      {"events trait", kEventsTrait, 1, {19, 50, 113, 142}},
      {"food trait", kFoodTrait, 1, {6, 29, 68, 87, 162, 178}},
  };
  settings.zirodozs = 1;
  for (const Case& c : cases) {
    std::memset(P().race_specials, 0, sizeof P().race_specials);
    // Each case first checks that its applications are legal with all race bytes cleared, then
    // barred once the one byte is set.
    for (int a : c.barred) EXPECT_TRUE(Tech_Is_Legal_For_Player(0, a)) << c.what << " " << a;
    P().race_specials[c.byte] = static_cast<std::int8_t>(c.value);
    for (int a : c.barred) EXPECT_FALSE(Tech_Is_Legal_For_Player(0, a)) << c.what << " " << a;
  }
  std::memset(P().race_specials, 0, sizeof P().race_specials);
  EXPECT_TRUE(Tech_Is_Legal_For_Player(0, 52));
  settings.zirodozs = 0;
  EXPECT_FALSE(Tech_Is_Legal_For_Player(0, 52));
  EXPECT_TRUE(Tech_Is_Legal_For_Player(0, 17));
  // Application 17, legal until now, becomes barred once strategic combat is on, while 104 stays
  // legal.
  settings.strategic_combat = 1;
  EXPECT_FALSE(Tech_Is_Legal_For_Player(0, 17));
  EXPECT_TRUE(Tech_Is_Legal_For_Player(0, 104));
}

TEST_F(TechInitTest, LevelZeroKnowsFieldZeroAndTheFirstConstructionField) {
  settings.tech_level = 0;
  settings.zirodozs = 1;
  P().objective = OBJECTIVE_HUMAN;
  Init_Player_Tech(0);
  // Field 0 and field 29 get 3, the fields listed next get 2, every other linked field gets 1, and
  // the unlinked field gets 0.
  EXPECT_EQ(P().tech_field[0], 3);
  EXPECT_EQ(P().tech_field[29], 3);
  for (int f : {18, 55, 57, 7, 22, 28, 10, 4}) EXPECT_EQ(P().tech_field[f], 2) << f;
  for (int f = 1; f < NUM_TECH_FIELDS; ++f) {
    if (f == 29 || f == 4 || f == UNLINKED_FIELD) continue;
    if (f == 18 || f == 55 || f == 57 || f == 7 || f == 22 || f == 28 || f == 10) continue;
    EXPECT_EQ(P().tech_field[f], 1) << f;
  }
  EXPECT_EQ(P().tech_field[UNLINKED_FIELD], 0);
  // The applications of field 29 and the four known from the start are marked 3.
  for (int a : {40, 103, 168, 32, 145, 166}) EXPECT_EQ(P().tech_app[a], 3) << a;
  EXPECT_EQ(P().tech_app[0], 0);
  EXPECT_EQ(P().tech_app[125], 1);                  // gained by other means, researchable here
  EXPECT_EQ(P().tech_app[APP_BIG_HULL_WEAPON], 1);  // the unlinked field's
  EXPECT_EQ(P().tech_app[104], 1);
  // Government 0 may evolve through 42 only.
  EXPECT_EQ(P().tech_app[APP_GOVERNMENT_0], 1);
  for (int a : {65, 77, 92}) EXPECT_EQ(P().tech_app[a], 0) << a;
  EXPECT_EQ(P().objective, OBJECTIVE_HUMAN);
  EXPECT_EQ(P().best_drive, 0);
  EXPECT_EQ(P().best_drive_speed, 0);
}

TEST_F(TechInitTest, LevelOneKnowsTheSixStartingFields) {
  settings.tech_level = 1;
  settings.zirodozs = 1;
  P().race_specials[kFasterDrivesTrait] = 1;
  Init_Player_Tech(0);
  // Each of the six starting fields and all of its applications are marked 3.
  for (int f : {29, 55, 22, 57, 28, 23}) {
    EXPECT_EQ(P().tech_field[f], 3) << f;
    for (int a : Field_Apps(f)) EXPECT_EQ(P().tech_app[a], 3) << a;
  }
  // The next fields of the six (23 itself was next of 55 and became known).
  for (int f : {4, 9, 31, 56, 5}) EXPECT_EQ(P().tech_field[f], 2) << f;
  // Field 55 brings the first drive: 2 parsecs, 2 more with the trait.
  EXPECT_EQ(P().best_drive, 1);
  EXPECT_EQ(P().best_drive_speed, 4);
}

TEST_F(TechInitTest, GovernmentsOpenTheirOwnEvolution) {
  const std::pair<int, int> governments[] = {{0, 42}, {2, 92}, {4, 65}, {6, 77}};
  for (auto [government, app] : governments) {
    // The whole player record is cleared so that no value from the previous government carries
    // over.
    std::memset(&P(), 0, sizeof P());
    P().race_specials[0] = static_cast<std::int8_t>(government);
    Init_Player_Tech(0);
    for (int a : {42, 65, 77, 92}) EXPECT_EQ(P().tech_app[a], a == app ? 1 : 0) << government;
    // Government 6 leaves 86, 141 and 195 at 0, matching the government-6 case of the legality
    // test.
    const int barred = government == 6 ? 0 : 1;
    for (int a : {86, 141, 195}) EXPECT_EQ(P().tech_app[a], barred) << government << " " << a;
  }
}

TEST_F(TechInitTest, TraitsAndSettingsBarApplications) {
  P().race_specials[kFoodTrait] = 1;
  P().race_specials[kEventsTrait] = 1;
  settings.strategic_combat = 1;
  settings.zirodozs = 0;
  Init_Player_Tech(0);
  // Each application barred by the two traits, by strategic combat or by the zirodozs setting
  // stays at 0 after initialisation.
  for (int a : {6, 29, 68, 87, 162, 178, 19, 50, 113, 142, 17, 197, 52}) {
    EXPECT_EQ(P().tech_app[a], 0) << a;
  }
  EXPECT_EQ(P().tech_app[104], 1);
}

TEST_F(TechInitTest, FewTechsTraitLeavesOneRandomApplicationPerField) {
  settings.zirodozs = 1;
  P().race_specials[kFewTechsTrait] = 1;
  Init_Player_Tech(0);
  for (int f = 1; f <= 73; ++f) {
    // The government field and field 29 are left out of the one-application rule.
    if (f == GOVERNMENT_FIELD || f == 29) continue;
    int open = 0;
    for (int a : Field_Apps(f)) open += P().tech_app[a] != 0;
    // Level-one fields and field 23 keep every application open.
    const bool whole = technology_fields[f].level == 1 || f == 23;
    if (whole) {
      EXPECT_EQ(open, static_cast<int>(Field_Apps(f).size())) << f;
    } else {
      EXPECT_EQ(open, 1) << f;
    }
  }
  EXPECT_EQ(P().tech_app[125], 1);                  // gained by other means: not cut
  EXPECT_EQ(P().tech_app[APP_BIG_HULL_WEAPON], 0);  // the unlinked field's: cut
}

// The advanced start: after the six starting fields, nineteen more chosen by
// the computer players' valuation (a human counts as a computer player while
// they are chosen), each field with its chosen application or, for a race
// that learns whole fields, with all of them.
TEST_F(TechInitTest, LevelTwoAddsTheComputerPlayersChoices) {
  // The same checks run with and without the whole-fields trait.
  for (const bool whole_fields : {false, true}) {
    SCOPED_TRACE(whole_fields);
    std::memset(&P(), 0, sizeof P());
    P().objective = OBJECTIVE_HUMAN;
    P().race_specials[kWholeFieldsTrait] = whole_fields ? 1 : 0;
    settings.tech_level = 1;
    Set_Random_Seed(777);
    Init_Player_Tech(0);
    // The level-one result is kept so that the later loop can tell the nineteen chosen fields from
    // the six starting fields.
    std::vector<std::uint8_t> level_one(P().tech_field, P().tech_field + NUM_TECH_FIELDS);

    std::memset(&P(), 0, sizeof P());
    P().objective = OBJECTIVE_HUMAN;
    P().race_specials[kWholeFieldsTrait] = whole_fields ? 1 : 0;
    settings.tech_level = 2;
    Set_Random_Seed(777);
    Init_Player_Tech(0);
    EXPECT_EQ(P().objective, OBJECTIVE_HUMAN);
    int known = 0;
    for (int f = 1; f < NUM_TECH_FIELDS; ++f) {
      if (P().tech_field[f] != 3) continue;
      ++known;
      // Fields already known at level one are not part of the choice, so their applications are
      // not counted.
      if (level_one[f] == 3) continue;
      // A chosen field: its chosen application known, or all with the trait.
      int apps_known = 0;
      int apps = 0;
      for (int a : Field_Apps(f)) {
        ++apps;
        apps_known += P().tech_app[a] == 3;
      }
      if (whole_fields) {
        EXPECT_GE(apps_known, 1) << f;
      } else {
        EXPECT_EQ(apps_known, apps > 0 ? 1 : 0) << f;
      }
      // No field chosen this way may be at or past FIRST_HYPER_FIELD.
      EXPECT_LT(f, FIRST_HYPER_FIELD) << "a field to research was on offer";
    }
    // 6 starting fields plus 19 chosen fields gives 25 fields marked 3.
    EXPECT_EQ(known, 25);

    // The same seed gives the same start.
    std::vector<std::uint8_t> first(P().tech_app, P().tech_app + NUM_TECH_APPS);
    std::memset(&P(), 0, sizeof P());
    P().objective = OBJECTIVE_HUMAN;
    P().race_specials[kWholeFieldsTrait] = whole_fields ? 1 : 0;
    // settings.tech_level is still 2 here, so this run repeats the advanced start with the same
    // seed.
    Set_Random_Seed(777);
    Init_Player_Tech(0);
    EXPECT_EQ(std::vector<std::uint8_t>(P().tech_app, P().tech_app + NUM_TECH_APPS), first);
  }
}

TEST_F(TechInitTest, AtLeastOneApplicationResearchable) {
  const std::int16_t list[] = {100, 101, 157};
  for (int a : list) P().tech_app[a] = 0;
  // With all three closed, exactly one of them is set to 1.
  At_Least_One_App_Researchable(0, list, 3);
  int open = 0;
  for (int a : list) open += P().tech_app[a] == 1;
  EXPECT_EQ(open, 1);
  P().tech_app[APP_BEAM_SHIPS] = 3;
  P().tech_app[101] = P().tech_app[157] = 0;
  // With APP_BEAM_SHIPS marked 3, this second call leaves 101 and 157 closed.
  At_Least_One_App_Researchable(0, list, 3);
  EXPECT_EQ(P().tech_app[101] + P().tech_app[157], 0);
}

}  // namespace
