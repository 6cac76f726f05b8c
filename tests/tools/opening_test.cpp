// The opening on the stand-in data set: the studio and game logos are shown
// and the background music plays after them; a key during the logos skips
// the rest of them and the introductory clip.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "game/model/music/music.h"
#include "game/model/startup.h"
#include "game/shell/logos/logos.h"
#include "game/shell/startup/start_up.h"
#include "platform/audio.h"
#include "platform/fs.h"
#include "platform/headless/audio.h"
#include "platform/headless/headless.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

char arg0[] = "astrarch";
char skip[] = "/skipintro";

class OpeningTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::Start_Headless({false, false, false});
    plat::audio::set_device(plat::headless::audio_device());
    plat::headless::set_audio_available(true);
    test::Copy_Standin_Data(testenv::Game_Dir());
    if (!plat::fs::exists("DODEDAZ.INI")) {
      std::FILE* f = plat::fs::open("DODEDAZ.INI", "w");
      std::fputs(".\n", f);
      std::fclose(f);
    }
  }
  void TearDown() override {
    Audio_Uninit();
    plat::audio::set_device(nullptr);
    testenv::Stop_Headless();
  }
  // Colour n of the palette in force, as 6-bit components.
  static void Color(int n, std::uint8_t out[3]) {
    std::memcpy(out, current_palette + 4 * n + 1, 3);
  }
};

TEST_F(OpeningTest, LogosThenTheBackgroundMusic) {
  char* argv[] = {arg0, nullptr};
  const auto before = plat::headless::present_count();
  Start_Up(1, argv);
  // Both logos (24 and 20 frames, each held), the slow fade-in and the clip.
  EXPECT_GT(plat::headless::present_count() - before, 24u + 20u + 100u);
  // The background music: one of the three pieces, looping, from the music
  // archive.
  EXPECT_GE(tok_current_stream, 1);
  EXPECT_LE(tok_current_stream, 3);
  EXPECT_EQ(Is_Stream_Playing(), 1);
  EXPECT_STREQ(stream_file_name, "STREAM.LBX");
}

TEST_F(OpeningTest, AKeySkipsTheRestOfTheLogosAndTheClip) {
  char* argv[] = {arg0, skip, nullptr};
  Start_Up(2, argv);
  // A key while the studio logo fades in.
  testenv::Script().wait(30).key(0x011B);
  const auto before = plat::headless::present_count();
  Draw_Logos();
  // Skipped part of the way into the fade-in, from where the fade-out starts.
  EXPECT_GT(darken_palette_value, 0);
  EXPECT_LT(darken_palette_value, 100);
  // The studio logo was drawn (its own colours are in force) and nothing
  // after it: no game logo and no clip.
  std::uint8_t c[3];
  Color(1, c);
  EXPECT_EQ(c[0], 4);
  EXPECT_EQ(c[1], 8);
  EXPECT_EQ(c[2], 30);
  EXPECT_LT(plat::headless::present_count() - before, 100u);
}

}  // namespace
