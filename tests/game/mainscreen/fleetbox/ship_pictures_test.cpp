// Ship pictures of the stand-in set as the fleet box shows them: each owner's
// graphics set, the monsters' set, the palettes, and the box drawing them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/picture.h"
#include "engine/lbx/lbx_file.h"
#include "engine/palette/palette.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/fleetbox/fleet_box.h"
#include "game/model/initship.h"
#include "game/services/empire.h"
#include "game/ui/screen.h"
#include "tests/game/mainscreen/boxes/main_screen_fixture.h"

namespace {

using namespace fixture;

class ShipPicturesTest : public boxtest::MainScreenTest {
 protected:
  // The entry as the archive holds it.
  static std::vector<std::uint8_t> Entry(int entry) {
    LBX lbx;
    LBX_init(&lbx, "SHIPS.LBX");
    std::vector<std::uint8_t> bytes;
    if (lbx.f != nullptr && entry < lbx.entries) {
      bytes.resize(static_cast<std::size_t>(LBX_getRecordLength(&lbx, entry)));
      LBX_readRecord(&lbx, entry, bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    LBX_uninit(&lbx);
    return bytes;
  }
  // Whether a picture fetched is that entry.
  static bool Is_Entry(const std::uint8_t* picture, int entry) {
    const std::vector<std::uint8_t> bytes = Entry(entry);
    return picture != nullptr && !bytes.empty() &&
           std::memcmp(picture, bytes.data(), bytes.size()) == 0;
  }
};

TEST_F(ShipPicturesTest, EachOwnerDrawsFromItsBannersSet) {
  // Empires by banner colour (not by player number); every other owner
  // from set 8.
  player[0].banner = 3;
  player[1].banner = 6;
  struct Case {
    int owner, picture, entry;
  } cases[] = {
      {0, 0, 150},
      {0, 45, 195},
      {1, 17, 317},
      {OWNER_ZIRODOZ, 4, 404},
      {OWNER_DRAGON, 10, 410},
      {OWNER_HYDRA, 24, 424},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    EXPECT_TRUE(Is_Entry(Get_Ship_Picture_Seg(c.owner, c.picture), c.entry));
  }
  // Pictures 0..48 only: 49 is the set's palette.
  EXPECT_EQ(Get_Ship_Picture_Seg(0, 49), nullptr);
  EXPECT_EQ(Get_Ship_Picture_Seg(0, -1), nullptr);
  // A ship record: its designer's set and its picture number.
  const int s = Add_Ship(1, Add_Star(100, 100), 2);
  ship[s].design.graphics_set = 0;
  ship[s].design.picture = 21;
  EXPECT_TRUE(Is_Entry(Get_Ship_Id_Picture_Seg(s), 150 + 21));
  EXPECT_EQ(Get_Ship_Id_Picture_Seg(-1), nullptr);
}

TEST_F(ShipPicturesTest, HullsVariantsAndOwnersLookDifferent) {
  // (Kept as strings: ordered sets of byte vectors trip a false bounds
  // warning of GCC 12's optimiser.)
  std::set<std::string> seen;
  const auto key = [](const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
  };
  int n = 0;
  for (int set : {0, 4, 7}) {
    for (int picture = 0; picture < 48; ++picture) {
      seen.insert(key(Entry(set * 50 + picture)));
      ++n;
    }
  }
  // The guardian and the five monsters, and the attackers' ships.
  for (int picture : {7, 8, 9, 10, 11, 12, 0, 4}) {
    seen.insert(key(Entry(400 + picture)));
    ++n;
  }
  EXPECT_EQ(static_cast<int>(seen.size()), n);
}

TEST_F(ShipPicturesTest, PalettesByBannerAndMonster) {
  player[2].banner = 5;
  std::memset(current_palette + 224 * 4, 0, 16 * 4);
  reloaded_ship_palette = 0;
  Load_Player_Ship_Palette(2);
  EXPECT_EQ(reloaded_ship_palette, 1);
  std::uint8_t banner5[16 * 4];
  std::memcpy(banner5, current_palette + 224 * 4, sizeof banner5);
  bool lit = false;
  for (int i = 0; i < 16; ++i)
    lit = lit || banner5[4 * i + 1] + banner5[4 * i + 2] + banner5[4 * i + 3] > 0;
  EXPECT_TRUE(lit);
  // The monsters' palettes differ from the empire's and from each other.
  std::set<std::string> palettes{std::string(banner5 + 0, banner5 + 16 * 4)};
  for (int owner = OWNER_ZIRODOZ; owner <= OWNER_HYDRA; ++owner) {
    Load_Player_Ship_Palette(owner);
    std::string p(current_palette + 224 * 4, current_palette + 240 * 4);
    for (std::size_t i = 0; i < p.size(); i += 4) p[i] = 0;  // the changed flags
    palettes.insert(p);
  }
  EXPECT_EQ(palettes.size(), 8u);
  // No palette for owners past the monsters: nothing changes.
  std::uint8_t before[PALETTE_BYTES];
  std::memcpy(before, current_palette, sizeof before);
  Load_Player_Ship_Palette(15);
  EXPECT_EQ(std::memcmp(before, current_palette, sizeof before), 0);
}

TEST_F(ShipPicturesTest, TheFleetBoxShowsItsShipsPictures) {
  player[0].banner = 0;
  const int home = Add_Star(100, 100);
  const int s = Add_Ship(0, home, 3);
  ship[s].design.graphics_set = 0;
  ship[s].design.picture = 3 * 8 + 1;
  Rebuild_Icons();
  const int icon = Icon_Of(s);
  ASSERT_GE(icon, 0);
  Do_Fleet_Popup(icon, false);
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Draw_Fleet_Movement_Box();
  // The picture lies in the first cell: every one of its pixels is there.
  std::int16_t ox, oy;
  Get_Fleet_Icon_Button_XY(0, &ox, &oy);
  const int cx = fleet_box.x + ox + 2, cy = fleet_box.y + oy + 2;
  Set_Page_Off();
  Fill(cx, cy, cx + 48, cy + 48, 0);
  Draw(static_cast<std::int16_t>(cx), static_cast<std::int16_t>(cy), Get_Ship_Id_Picture_Seg(s));
  std::vector<std::uint8_t> alone;
  for (int y = cy; y < cy + 49; ++y)
    for (int x = cx; x < cx + 49; ++x) alone.push_back(testenv::Off_Pixel(x, y));
  Fill(0, 0, 639, 479, 0);
  Draw_Fleet_Movement_Box();
  int drawn = 0, same = 0;
  for (int y = cy, i = 0; y < cy + 49; ++y)
    for (int x = cx; x < cx + 49; ++x, ++i) {
      if (alone[i] == 0) continue;
      ++drawn;
      same += testenv::Off_Pixel(x, y) == alone[i];
    }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(same, drawn);
}

}  // namespace
