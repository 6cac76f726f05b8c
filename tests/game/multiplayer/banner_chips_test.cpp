// The hot-seat choice shows each empire's large banner: its colour chip is
// in the empire's own colours (its map colour), whatever its race.
#include <gtest/gtest.h>

#include "engine/cache/cache.h"
#include "engine/graphics/picture.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/multiplayer/screens/screens.h"
#include "tests/game/mainscreen/standin_screen.h"

namespace {

class BannerChipsTest : public screentest::StandinScreenTest {};

TEST_F(BannerChipsTest, TheChipIsInTheEmpiresColours) {
  fixture::New_Galaxy(1);
  for (const int race : {0, 12}) {
    for (int banner = 0; banner < 8; ++banner) {
      player[0].race = static_cast<std::uint8_t>(race);
      player[0].banner = static_cast<std::uint8_t>(banner);
      std::uint8_t* picture =
          Buffer_Reload(MULTIGM_ARCHIVE, Mp_Large_Banner_Entry(0), global_cache_seg);
      ASSERT_NE(picture, nullptr);
      Set_Page_Off();
      Fill(0, 0, 639, 479, 0);
      Draw(0, 0, picture);
      const int own = MP_PLAYER_FIRST_COLOR + MP_PLAYER_COLOR_COUNT * banner;
      const int chip = off_page_buffer[14 * 640 + 14];
      EXPECT_GE(chip, own) << "race " << race << " banner " << banner;
      EXPECT_LT(chip, own + MP_PLAYER_COLOR_COUNT) << "race " << race << " banner " << banner;
    }
  }
}

}  // namespace
