// Galaxy generation with a screen up: the progress message is drawn over the
// naming background, and the galaxy is the one made without a screen.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/services/newgame.h"
#include "game/ui/screen.h"
#include "platform/headless/headless.h"
#include "tests/game/newgame/galaxy_fixture.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

class ProgressTest : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {true, false, false}; }
  void SetUp() override {
    HeadlessTest::SetUp();
    test::Copy_Standin_Data(testenv::Game_Dir());
    Allocate_Data_Space();
    screen_seg = Allocate_Space(400000);
    Load_Font_File("fonts.lbx");
    Load_Palette(0, 0, 255);
    Load_Q_Strings();
  }
  std::uint64_t Generate(std::uint32_t seed) {
    settings.galaxy_size = 2;
    settings.galaxy_age = 1;
    settings.galaxy_seed = seed;
    Set_Random_Seed(seed);
    galaxy_seeded_from_settings = true;
    Universe_Generation(2, 1, 1);
    return newgame_test::Galaxy_Digest();
  }
};

TEST_F(ProgressTest, MessageIsDrawnAndTheGalaxyDoesNotDependOnIt) {
  const std::uint64_t with_screen = Generate(31337u);
  // The message row holds the text; the naming background's title stays.
  int lit = 0;
  for (int y = 215; y < 245; ++y)
    for (int x = 0; x < 640; ++x) lit += testenv::Shown_Pixel(x, y) > 1;
  EXPECT_GT(lit, 200);
  EXPECT_EQ(newgame_test::Check_Star_Map(), "");
  // Without a screen the same galaxy comes out.
  std::uint8_t* const off = off_page_buffer;
  off_page_buffer = nullptr;
  const std::uint64_t without = Generate(31337u);
  off_page_buffer = off;
  EXPECT_EQ(without, with_screen);
}

// Come from a screen that faded out, the message's page comes out of the
// dark.
TEST_F(ProgressTest, AfterAFadeOutThePageFadesIn) {
  Darken_Palette(100);
  Set_Fade_Percent(100);
  Generate(4242u);
  EXPECT_EQ(Get_Fade_Percent(), 0);
  // Lit as the player sees it: through the colours shown, not only drawn.
  int lit = 0;
  for (int y = 215; y < 245; ++y)
    for (int x = 0; x < 640; ++x)
      lit += testenv::Shown_Pixel(x, y) > 1 &&
             plat::headless::rgb(x, y) != plat::headless::Rgb{0, 0, 0};
  EXPECT_GT(lit, 200);
}

}  // namespace
