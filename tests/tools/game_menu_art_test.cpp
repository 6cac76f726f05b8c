// The game menu's pictures show over the galaxy screen, whose palette holds
// its own colours only up to MAIN_SCREEN_LAST_FILE_COLOR: the colours above
// are whatever the screens seen before left there (the info screen's
// banner shades, a planet's own colours). So every picture of the menu's
// pages keeps to the colours below, where its labels read as they were
// drawn; the main menu's variant of the load page has a palette of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "game/model/screens.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace {

class GameMenuArt : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {true, false, false}; }
  void SetUp() override {
    testenv::HeadlessTest::SetUp();
    test::Link_Standin_Data(testenv::Game_Dir());
    block_ = Allocate_Space(600000);
  }
  // The colours above the galaxy screen's own that the entry's frames show.
  std::string Foreign_Colours(int entry) {
    std::uint8_t* picture = Far_Reload("GAME.LBX", entry, block_);
    const s_animation_header h = Picture_Header(picture);
    std::string found;
    for (int frame = 0; frame < h.total_frames; ++frame) {
      std::vector<std::uint8_t> bitmap(static_cast<std::size_t>(Get_Bitmap_Size(h.ddx, h.ddy)));
      Create_Blank_Bitmap(h.ddx, h.ddy, bitmap.data());
      Set_Animation_Frame(picture, static_cast<std::int16_t>(frame));
      Draw_Picture_To_Bitmap(bitmap.data(), picture);
      const std::uint8_t* pixels = Bitmap_Pixels(bitmap.data());
      bool seen[256] = {};
      for (int i = 0; i < h.ddx * h.ddy; ++i) {
        const int c = pixels[i];
        if (c <= MAIN_SCREEN_LAST_FILE_COLOR || seen[c]) continue;
        seen[c] = true;
        found += " " + std::to_string(c);
      }
    }
    return found;
  }
  std::uint8_t* block_ = nullptr;
};

TEST_F(GameMenuArt, ThePagesKeepToTheGalaxyScreensOwnColours) {
  // Entries 20..26 are the main menu's load page; 8 is never read.
  for (int entry = 0; entry < 30; ++entry) {
    if (entry == 8 || (entry >= 20 && entry <= 26)) continue;
    EXPECT_EQ(Foreign_Colours(entry), "") << "GAME.LBX entry " << entry;
  }
}

}  // namespace
