// Boxes over the map, run as a player meets them: the side panel's windows
// that open one (the command points, the freighters window without
// freighters) and a battle the player is in (the attack, then the result).
// While a box waits, the screen around it is the one the player saw, with
// its stars and figures, and the box shows its text.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/battles/battles.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/empire/totals.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/shell/main_screen_state.h"
#include "game/shell/loop/screen_control.h"
#include "platform/video.h"
#include "tests/game/mainscreen/screen/screen_fixture.h"
#include "tests/support/input_gate.h"

namespace screentest {
namespace {

// The map's left edge and the side panel's windows: no box reaches them.
struct Area {
  int x1, y1, x2, y2;
};
constexpr Area kAround[] = {{22, 22, 80, 415}, {545, 45, 635, 415}};

std::vector<std::uint8_t> Shown_Page() {
  std::vector<std::uint8_t> page(640 * 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) page[y * 640 + x] = testenv::Shown_Pixel(x, y);
  return page;
}

int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, Area r) {
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) n += a[y * 640 + x] != b[y * 640 + x];
  return n;
}

// Pixels of the shown page in the area that stand out clearly from the
// area's most common colour (its page): the strokes of a legible text.
int Legible_Pixels(const std::vector<std::uint8_t>& page, Area r) {
  int count[256] = {};
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x) ++count[page[y * 640 + x]];
  int ground = 0;
  for (int c = 1; c < 256; ++c)
    if (count[c] > count[ground]) ground = c;
  auto light = [](int c) {
    const std::uint8_t* v = plat::dac::table()[c];
    return 2 * v[0] + 5 * v[1] + v[2];
  };
  int n = 0;
  for (int y = r.y1; y <= r.y2; ++y)
    for (int x = r.x1; x <= r.x2; ++x)
      n += std::abs(light(page[y * 640 + x]) - light(ground)) > 8 * 16;
  return n;
}

class BoxOverMapTest : public MainScreenTest {
 protected:
  void SetUp() override {
    MainScreenTest::SetUp();
    testenv::Install_Input_Gate(kPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    MainScreenTest::TearDown();
  }
  // Steps that, once the box is up and some frames have passed, compare the
  // shown page with the still screen and close the box with a click.
  void Check_Box_Then_Close(Area box_text) {
    testenv::When([] { return true; }).move(300, 240).wait(4 * kPass);
    testenv::When([] { return true; })
        .check([this, box_text] {
          const std::vector<std::uint8_t> page = Shown_Page();
          for (const Area& r : kAround) EXPECT_EQ(Differing(page, still, r), 0) << r.x1;
          EXPECT_GT(Differing(page, still, box_text), 500);
          EXPECT_GT(Legible_Pixels(page, box_text), 150);
        })
        .click(300, 240);
  }
  std::vector<std::uint8_t> still;
};

TEST_F(BoxOverMapTest, TheFreightersBoxShowsOverTheScreenAsItWas) {
  player[0].freighters = 0;
  // What the player sees just before the click.
  testenv::On_Screen(Draw_Main_Screen).wait(2 * kPass);
  testenv::When([] { return true; }).check([this] { still = Shown_Page(); }).click(579, 310);
  Check_Box_Then_Close({170, 180, 470, 300});
  testenv::On_Screen(Draw_Main_Screen).wait(kPass).click(260, 10);
  Main_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_GAME_MENU);
}

TEST_F(BoxOverMapTest, TheCommandPointsBoxShowsOverTheScreenAsItWas) {
  // The panel's figures as the box computes them.
  Compute_Player_Maintenance(0, nullptr);
  Draw_Still();
  still = Shown_Page();
  testenv::On_Screen(Draw_Main_Screen).click(579, 160);
  Main_Screen();
  ASSERT_EQ(current_screen, SCREEN_COMMAND_POINTS);
  Check_Box_Then_Close({150, 150, 480, 330});
  screen_table[SCREEN_COMMAND_POINTS]();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

// The first turn's offer to rename the home star stands over the map too.
TEST_F(BoxOverMapTest, TheHomeStarRenameStandsOverTheMap) {
  given_chance_to_rename_home_star[0] = 0;
  stardate = FIRST_STARDATE;
  Draw_Still();
  still = Shown_Page();
  testenv::When([] { return true; }).move(300, 240).wait(4 * kPass);
  testenv::When([] { return true; })
      .check([this] {
        const std::vector<std::uint8_t> page = Shown_Page();
        for (const Area& r : kAround) EXPECT_EQ(Differing(page, still, r), 0) << r.x1;
      })
      .key(0x1C0D);
  testenv::On_Screen(Draw_Main_Screen).wait(kPass).click(260, 10);
  Main_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_STREQ(star[g.home].name, "Sol");
}

// A rival's fleet attacks the player's home fleet in a game of computed
// battles: the attack is told, the battle is computed and its result box
// shows, each over the map as it was. (In a game of tactical battles the
// battle screen takes over; its own tests play it.)
TEST_F(BoxOverMapTest, ABattleIsToldAndItsResultShownOverTheMap) {
  for (int computed : {1}) {
    SCOPED_TRACE(computed);
    settings.strategic_combat = static_cast<std::uint8_t>(computed);
    std::int16_t attackers[1] = {static_cast<std::int16_t>(g.rival_ship)};
    std::int16_t defenders[2] = {static_cast<std::int16_t>(g.home_fleet_ship),
                                 static_cast<std::int16_t>(g.home_fleet_ship + 1)};
    // The same fleets in each battle.
    const int fleet[3] = {g.rival_ship, g.home_fleet_ship, g.home_fleet_ship + 1};
    const s_ship kept[3] = {ship[fleet[0]], ship[fleet[1]], ship[fleet[2]]};
    ship[g.rival_ship].location = static_cast<std::int16_t>(g.home);
    // The battle phase draws the still screen below its boxes.
    Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
    Draw_Still();
    still = Shown_Page();
    Check_Box_Then_Close({208, 190, 434, 290});
    Check_Box_Then_Close({100, 150, 440, 330});
    Start_Service_Log();
    s_battle_result result{};
    Lumo_Combat(1, attackers, 1, 0, defenders, 2, g.home, -1, 0, &result);
    EXPECT_TRUE(testenv::All_Sent());
    EXPECT_EQ(Service_Calls("Player_Attacked_Popup").size(), 1u);
    const auto shown = Service_Calls("Text_Box");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].text.empty());
    Deactivate_Auto_Function();
    for (int i = 0; i < 3; ++i) ship[fleet[i]] = kept[i];
    Update_Ship_Icons_In_Between_Turns();
  }
}

}  // namespace
}  // namespace screentest
