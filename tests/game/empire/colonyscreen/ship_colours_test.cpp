// Ship pictures over the colony screen's palette: the production pane, the
// build-queue pane and the refit popup's cells draw an empire's ships with
// their ship colours moved onto the colony screen's ship ramp, centred on
// their points; the stand-in set's ships show alike moved or not.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/mouse/mouse.h"
#include "game/empire/colony/colony_globals.h"
#include "game/empire/colonyscreen/panes/panes.h"
#include "game/empire/refit/refit_popups.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/techinit.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/picture_writer.h"

namespace {

using testenv::When;

constexpr int kSets = 9, kPerSet = 50, kEmpireSets = 8, kPictures = 49;

// A player's own ship picture: 21 x 15 pixels striped with ship colours the
// colony screen moves, and where each lands.
constexpr int kWidth = 21, kHeight = 15;
struct Moved {
  int from, to;
};
constexpr Moved kStripes[] = {{3, 83},    {17, 97},  {31, 111}, {192, 81},
                              {207, 111}, {208, 81}, {223, 111}};
// The stripe count drives the modulo both when painting Own_Ship and when checking in
// Expect_Moved_Ship_At, so the two index the same stripe for each pixel.
constexpr int kStripeCount = static_cast<int>(std::size(kStripes));

// Pixel (x, y) takes stripe (x + y) mod 7, so the colours run in diagonals: (0, 0) gets 3, (1, 0)
// gets 17, and (6, 1) is back to 3.
standin::Grid Own_Ship() {
  standin::Grid g(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      g.at(x, y) = static_cast<std::uint8_t>(kStripes[(x + y) % kStripeCount].from);
  return g;
}

class ShipColoursTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    home_ = fixture::Add_Star(100, 100, "Home");
    const int c = fixture::Add_Colony(0, fixture::Add_Planet(home_));
    player[0].home_planet = colony[c].planet;
    Set_Colony_Globals(c);
  }
  // The set with every ship picture replaced by the player's own.
  void Use_Own_Ships() {
    standin::LbxWriter w;
    const standin::Bytes picture = standin::Write_Sprite(Own_Ship());
    for (int i = 0; i < kSets * kPerSet; ++i) w.Add(picture);
    w.Write(dir_.File("SHIPS.LBX"));
    test::Link_Standin_Data(dir_.path());
    plat::fs::set_game_dir(dir_.path());
  }
  // Whether the page shows the player's own picture centred on (cx, cy) in
  // the moved colours.
  static void Expect_Moved_Ship_At(int cx, int cy, bool shown) {
    // Integer halves place the 21 x 15 picture: centred on (300, 200) it spans x 290 to 310 and y
    // 193 to 207.
    const int left = cx - kWidth / 2, top = cy - kHeight / 2;
    // Counts the pixels that hold the expected moved colour, so a miss gives one failure per
    // centre rather than up to 315.
    int right_colour = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const int expected = kStripes[(x + y) % kStripeCount].to;
        // The off page is read for pictures drawn but not yet shown, and the shown page for the
        // refit popup while it is up.
        const int found =
            shown ? testenv::Shown_Pixel(left + x, top + y) : testenv::Off_Pixel(left + x, top + y);
        right_colour += found == expected;
      }
    EXPECT_EQ(right_colour, kWidth * kHeight) << "centred on " << cx << ", " << cy;
  }
  test::TempGameDir dir_;
  int home_ = -1;
};

TEST_F(ShipColoursTest, TheStandinsEmpireShipsShowAlikeMovedOrNot) {
  // The block adds 16 bytes to the bitmap size of a SHIP_BUFFER_SIZE square. Each picture's blank
  // bitmap is built in this block at the picture's own ddx by ddy.
  std::vector<std::uint8_t> block(
      static_cast<std::size_t>(Get_Bitmap_Size(SHIP_BUFFER_SIZE, SHIP_BUFFER_SIZE)) + 16);
  for (int banner = 0; banner < kEmpireSets; ++banner) {
    player[0].banner = static_cast<std::uint8_t>(banner);
    for (int picture = 0; picture < kPictures; ++picture) {
      std::uint8_t* p = Get_Ship_Picture_Seg(0, picture);
      ASSERT_NE(p, nullptr);
      const s_animation_header h = Picture_Header(p);
      Create_Blank_Bitmap(h.ddx, h.ddy, block.data());
      Draw_Picture_To_Bitmap(block.data(), p);
      const int n = h.ddx * h.ddy;
      // Keeps the pixels from before the remap, so each pixel can be compared with its own
      // unmapped value.
      const std::vector<std::uint8_t> plain(Bitmap_Pixels(block.data()),
                                            Bitmap_Pixels(block.data()) + n);
      Remap_Ship_Colors(block.data());
      int moved = 0;
      for (int i = 0; i < n; ++i) moved += Bitmap_Pixels(block.data())[i] != plain[i];
      EXPECT_EQ(moved, 0) << "banner " << banner << " picture " << picture;
    }
  }
}

TEST_F(ShipColoursTest, ProductPicturesTakeTheColonyShipRampCentredOnTheirPoints) {
  Use_Own_Ships();
  // With Use_Own_Ships every picture number draws the striped sprite, so picture 9 only has to be
  // valid.
  player[0].design[0].picture = 9;
  const int s = fixture::Add_Ship(0, home_, 1);
  // These are the points passed to Draw_Product_Picture. The transport, colony ship and outpost
  // ship products are expected centred at kShipY, and the rest at kY.
  constexpr int kX = 300, kY = 200, kShipY = 150;
  const struct {
    int code, x, y;
  } cases[] = {
      {Design_Slot_Product(0), kX, kY},   {Ship_Product(s), kX, kY},
      {PRODUCT_TRANSPORT, kX, kShipY},    {PRODUCT_COLONY_SHIP, kX, kShipY},
      {PRODUCT_OUTPOST_SHIP, kX, kShipY}, {PRODUCT_FREIGHTERS, kX, kY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each case clears the off page first, so a picture left from the previous case cannot pass
    // the check.
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Draw_Product_Picture(c.code, 0, {kX, kY, kShipY, kY, 250});
    Expect_Moved_Ship_At(c.x, c.y, false);
  }
}

TEST_F(ShipColoursTest, RefitCellsTakeTheColonyShipRampCentredInTheirCells) {
  Use_Own_Ships();
  player[0].fuel_range = 10;
  player[0].best_drive_speed = 2;
  // Six ships at the home star fill cells 0 to 5.
  for (int i = 0; i < 6; ++i) fixture::Add_Ship(0, home_, 1);
  // The clock and input are reset before the gate is installed, so the popup sees only the
  // scripted events.
  plat::clock::reset();
  Init_Mouse_Keyboard();
  Mouse_Button_Handler();
  testenv::Install_Input_Gate(3);
  // The condition holds at once; the wait lets the popup draw before the check, and the key then
  // closes it.
  When([] { return true; })
      .wait(10)
      .check([] {
        // Cell centres step 60 pixels per column and 61 per row from (188, 77), so cell 0 is
        // centred at (188, 77).
        for (int cell : {0, 4, 5}) {
          Expect_Moved_Ship_At(188 + 60 * (cell % REFIT_COLUMNS), 77 + 61 * (cell / REFIT_COLUMNS),
                               true);
        }
      })
      .key(0x011B);
  // Closed by the key, the popup returns -1.
  EXPECT_EQ(Colony_Refit_Popup(), -1);
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
}

}  // namespace
