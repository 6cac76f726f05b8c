// The landing screen and the troop popup on a headless screen with the
// stand-in data set: the planet's data lines, the occupation question for a
// colony that took over pops, the star offered a name only for its first
// colony, and the troop popup's summary with its militia column even for a
// colony without militia.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/ground/ground.h"
#include "game/combat/screens/ground_summary.h"
#include "game/combat/screens/landing.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/empire.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "tests/game/combat/combat_fixture.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

using testenv::When;

using testenv::kScreenPass;
constexpr std::uint16_t kBackspace = 0x0E08;

class ColonyScreensTest : public combat_test::CombatTest {
 protected:
  int st = -1, p0 = -1, p1 = -1, gas = -1;
  testenv::HeadlessOptions Options() const override { return {}; }
  void SetUp() override {
    CombatTest::SetUp();
    Load_Font_File("fonts.lbx");
    Load_Palette(0, 0, 255);
    Set_Page_Off();
    Load_Q_Strings();
    Load_Z_Strings();
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    PLAYER_NUM = 0;
    player[0].objective = 100;
    player[0].race_specials[0] = 4;  // assimilates without asking
    settings.language = 0;
    st = fixture::Add_Star(200, 200, "Vega");
    p0 = fixture::Add_Planet(st, 3, 0);
    p1 = fixture::Add_Planet(st, 3, 1);
    gas = fixture::Add_Planet(st, 2, 2);
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    CombatTest::TearDown();
  }
  void Open(int p) {
    screen_data[0] = static_cast<std::int16_t>(st);
    screen_data[1] = planet[p].orbit;
  }
};

void Null_Function_For_Test() {}

bool Landing_Up() {
  return function == Draw_Colony_Landing_Screen && landing_screen_waiting != 0;
}

TEST_F(ColonyScreensTest, PlanetLinesFollowTheColonyAndThePlanet) {
  const int c = fixture::Add_Colony(0, p0, 3);
  planet[p0].special = 0;
  std::vector<std::string> lines = Landing_Planet_Lines(p0);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_NE(lines[0].find(Get_Planet_Name(p0)), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("colony of the"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(planet_climate_string[colony[c].effective_climate]), std::string::npos)
      << lines[1];
  EXPECT_EQ(lines[2], "Maximum population: " +
                          std::to_string(Planet_Max_Population_For_Player(p0, PLAYER_NUM)));
  EXPECT_EQ(lines[3].rfind("Minerals: ", 0), 0u) << lines[3];
  // The gravity says what it is, as the planet's other descriptions do.
  EXPECT_EQ(lines[4], std::string("Gravity: ") + planet_gravity_string[planet[p0].gravity]);
  // A special adds its line; a planet without a colony that no colony can
  // live on gets its name and the warning only.
  planet[p0].special = 1;
  lines = Landing_Planet_Lines(p0);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[5], planet_special_string[1]);
  lines = Landing_Planet_Lines(gas);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], Get_Planet_Name(gas));
  EXPECT_EQ(lines[1], Z_Strings(ZS_UNINHABITABLE));
  EXPECT_TRUE(Landing_Planet_Lines(-1).empty());
  EXPECT_TRUE(Landing_Planet_Lines(MAX_PLANETS).empty());
}

TEST_F(ColonyScreensTest, TheFirstColonyAtAStarMayNameItTheSecondMayNot) {
  settings.option_animations = 1;
  const int first = fixture::Add_Colony(0, p0, 1);
  colony[first].occupation_policy = 3;
  Open(p0);
  const std::uint32_t seed = Get_Random_Seed();
  When(Landing_Up).click(320, 240);
  When([] { return landing_screen_waiting == 0; }).key(kBackspace).text("Nova").key(KEY_ENTER);
  current_screen = SCREEN_LANDING;
  Colony_Landing_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_STREQ(star[st].name, "Nova");
  EXPECT_EQ(current_screen, SCREEN_COLONY);
  EXPECT_EQ(Get_Random_Seed(), seed);
  // A second colony at the star: one click and the screen is gone.
  const int second = fixture::Add_Colony(0, p1, 1);
  colony[second].occupation_policy = 3;
  Open(p1);
  When(Landing_Up).click(320, 240);
  Colony_Landing_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_STREQ(star[st].name, "Nova");
  EXPECT_TRUE(Service_Calls("Occupation_Policy_Popup").empty());
}

// The landing shows the planet's view over the colony screen's frame: with
// views that cover only the top left corner, the frame shows beside them.
TEST_F(ColonyScreensTest, TheLandingDrawsThePlanetsViewOverTheColonyFrame) {
  constexpr std::uint8_t kFrameColor = 77, kViewColor = 78;
  constexpr int kFrameEntry = 49, kViews = 60;
  // The stand-in set, but for the two archives written here.
  const std::string dir = testenv::Game_Dir();
  test::Link_Standin_Data(dir);
  for (const char* name : {"COLONY2.LBX", "PLANETS.LBX"}) std::filesystem::remove(dir + "/" + name);
  std::vector<standin::Bytes> frames(kFrameEntry, standin::Write_Sprite(standin::Grid(2, 2, 1)));
  frames.push_back(standin::Write_Sprite(standin::Grid(640, 480, kFrameColor)));
  standin::Write_Lbx(dir + "/COLONY2.LBX", frames);
  standin::Write_Lbx(dir + "/PLANETS.LBX",
                     std::vector<standin::Bytes>(
                         kViews, standin::Write_Sprite(standin::Grid(16, 16, kViewColor))));
  Farload_Close();
  plat::fs::set_game_dir(dir);
  settings.option_animations = 0;
  fixture::Add_Colony(0, p0, 1);
  Open(p0);
  When(Landing_Up)
      .check([&] {
        EXPECT_EQ(testenv::Back_Pixel(4, 4), kViewColor);
        EXPECT_EQ(testenv::Back_Pixel(630, 470), kFrameColor);
      })
      .click(320, 240);
  Colony_Landing_Screen();
  EXPECT_TRUE(testenv::All_Sent());
}

TEST_F(ColonyScreensTest, ConqueredPopsAskForAPolicyBeforeTheLanding) {
  settings.option_animations = 0;
  const int c = fixture::Add_Colony(0, p0, 2);
  colony[c].occupation_policy = 4;
  colony[c].pop_unit[1] = Pop_With_Conquered(colony[c].pop_unit[1], true);
  Open(p0);
  When(Landing_Up)
      .check([&] { EXPECT_EQ(Service_Calls("Occupation_Policy_Popup").size(), 1u); })
      .click(320, 240);
  Colony_Landing_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_NE(colony[c].occupation_policy, 4);
  EXPECT_STREQ(star[st].name, "Vega");
}

TEST_F(ColonyScreensTest, TheTroopPopupShowsEveryColumnAndLeavesOnAnyInput) {
  const int c = fixture::Add_Colony(0, p0, 3);
  colony[c].occupation_policy = 3;
  s_ground_combat_info side{};
  Compute_Colony_Ground_Combat_Info(c, &side);
  ASSERT_EQ(side.units[GROUND_MILITIA], 0);
  EXPECT_EQ(Summary_Count_Text(side, GROUND_MILITIA),
            "0 " + std::string(Player_Troop_Name(0, GROUND_MILITIA)));
  EXPECT_EQ(Summary_Hits_Text(side, GROUND_INFANTRY), Z_Strings(ZS_ONE_HIT_PER_UNIT));
  side.hits_per_unit[GROUND_TANKS] = 3;
  EXPECT_EQ(Summary_Hits_Text(side, GROUND_TANKS), "3 hits");
  side.bonuses.difficulty = 2;
  side.strength[GROUND_TANKS] = 30;
  EXPECT_EQ(Summary_Strength_Text(side, GROUND_TANKS), "Strength 28");
  // The popup runs over the screen below and hands it back its redraw.
  Open(p0);
  Assign_Auto_Function(Null_Function_For_Test, 1);
  int clicks_seen = 0;
  When([] {
    return function != Null_Function_For_Test;
  }).check([&] {
      ++clicks_seen;
    }).click(100, 100);
  Troop_Popup();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(clicks_seen, 1);
  EXPECT_EQ(function, Null_Function_For_Test);
}

TEST_F(ColonyScreensTest, SummaryLinesNameWhatTheSideHas) {
  s_ground_combat_info side{};
  side.owner = 0;
  EXPECT_TRUE(Best_Summary_Lines(side).empty());
  EXPECT_TRUE(Race_Summary_Lines(side).empty());
  side.bonuses.ground_tech = 10;
  side.bonuses.rifle_application = 101;
  side.bonuses.rifle_strength = 15;
  side.bonuses.race_trait = -10;
  side.bonuses.defence_trait = 10;
  side.bonuses.officer = 255;
  side.bonuses.officer_bonus = 4;  // no officer named: no line
  const std::vector<Summary_Line> best = Best_Summary_Lines(side);
  ASSERT_EQ(best.size(), 2u);
  EXPECT_EQ(best[0].value, "+10");
  EXPECT_FALSE(best[1].label.empty());
  EXPECT_EQ(best[1].value, "+15");
  const std::vector<Summary_Line> race = Race_Summary_Lines(side);
  ASSERT_EQ(race.size(), 2u);
  EXPECT_EQ(race[0].label, Z_Strings(ZS_GROUND_TRAIT));
  EXPECT_EQ(race[0].value, "-10");
  EXPECT_EQ(race[1].label, Z_Strings(ZS_DEFENCE_TRAIT));
  // The label goes left and the value right.
  const std::string text = Summary_Data_Text(race[0]);
  EXPECT_EQ(text, std::string("\x1a"
                              "0") +
                      race[0].label +
                      "\x1a"
                      "1" +
                      "-10");
}

}  // namespace
