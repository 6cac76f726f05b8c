// The program's new game and the headless runner's are one game: made from
// one seed with the same choices, the new-game screens and the runner give
// the same saved image.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/newgame/selection/race_selection.h"
#include "game/newgame/setup/new_game_screen.h"
#include "game/shell/loop/screen_control.h"
#include "tests/support/input_gate.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/runner.h"

namespace {

constexpr int kPass = 30;
constexpr int kFadeIn = 4 * kPass;
constexpr std::uint16_t kEnter = 0x1C0D;

// The image the new game saved as the automatic save when it was made,
// without its description.
std::vector<std::uint8_t> Made_Image() {
  std::vector<std::uint8_t> image(SAVE_GAME_SIZE + 1);
  char name[24];
  Save_Game_File_Name(AUTOSAVE_SLOT, name, sizeof name);
  std::int64_t whole = -1;
  const std::int64_t got = Read_Game_File(name, image.data(), image.size(), &whole);
  EXPECT_EQ(got, SAVE_GAME_SIZE);
  image.resize(SAVE_GAME_SIZE);
  std::memset(image.data() + SAVE_OFS_DESCRIPTION, 0, SAVE_DESCRIPTION_LEN);
  return image;
}

// The offsets where two images differ (the first few).
std::string Differences(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  std::string out;
  int n = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size() && n < 8; ++i) {
    if (a[i] == b[i]) continue;
    out += " " + std::to_string(i) + ": " + std::to_string(a[i]) + "/" + std::to_string(b[i]);
    ++n;
  }
  return out;
}

using ProgramNewGameTest = simtest::Session_Test<>;

TEST_F(ProgramNewGameTest, TheNewGameScreensAndTheRunnerMakeOneGameOfOneSeed) {
  sim::Options o;
  o.seed = 11;
  o.size = 1;
  o.players = 4;
  o.tech = 1;
  o.difficulty = 3;
  o.attackers = true;
  o.events = true;
  o.human = true;
  o.data_dir = test::Standin_Data();

  // The program: the new-game screen with the settings shown accepted, the
  // first race, its drawn emperor's name, the first banner.
  std::string error;
  ASSERT_TRUE(session_.Open_Program(o, &error)) << error;
  settings.difficulty = static_cast<std::uint8_t>(o.difficulty);
  settings.num_players = static_cast<std::uint8_t>(o.players);
  settings.galaxy_size = static_cast<std::uint8_t>(o.size);
  settings.galaxy_age = static_cast<std::uint8_t>(o.age);
  settings.tech_level = static_cast<std::uint8_t>(o.tech);
  settings.random_events = 1;
  settings.zirodozs = 1;
  game_type = GAME_SINGLE;
  return_screen = SCREEN_MAIN_MENU;
  current_screen = SCREEN_NEW_GAME;
  testenv::Install_Input_Gate(kPass);
  testenv::On_Screen(Draw_Newgame_Screen)
      .wait(kFadeIn)
      .click(NEW_GAME_X0 + NEW_GAME_ACCEPT_X + 50, NEW_GAME_Y0 + NEW_GAME_ACCEPT_Y + 13);
  testenv::On_Screen(Draw_Race_Selection_Screen)
      .wait(kFadeIn)
      .click(Race_Button_X(0) + 61, Race_Button_Y(0) + 22);
  testenv::When([] { return input_field_active != 0; }).key(kEnter);
  testenv::On_Screen(Draw_Flag_Screen).click(Banner_X(0) + 40, Banner_Y(0) + 50);
  screen_table[SCREEN_NEW_GAME]();
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  ASSERT_EQ(current_screen, SCREEN_REPORTS);
  const std::vector<std::uint8_t> program = Made_Image();
  // The human's choices on the race screens.
  s_player human{};
  human.race = player[0].race;
  human.banner = player[0].banner;
  std::memcpy(human.race_specials, player[0].base_race_specials, sizeof human.race_specials);
  std::memcpy(human.race_name, player[0].race_name, sizeof human.race_name);
  std::memcpy(human.emperor_name, player[0].emperor_name, sizeof human.emperor_name);
  session_.Close();

  // The runner, with the same choices.
  SetUp();
  o.human_choices = &human;
  Open_Game(o);
  const std::vector<std::uint8_t> runner = Made_Image();
  EXPECT_TRUE(program == runner) << "the images differ at" << Differences(program, runner);
}

}  // namespace
