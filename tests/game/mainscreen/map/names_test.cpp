// Which stars the local human sees named on the map and in whose colours;
// the route colours of a move and its refusal texts; the pointer's hover
// radius by star size and what the scans report.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "engine/graphics/clip.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/mainscreen/map/icon_draw.h"
#include "game/mainscreen/map/map_draw.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/gamedata.h"
#include "game/model/map/scale.h"
#include "game/model/ships/stacks.h"
#include "game/model/string_ids.h"
#include "game/services/mainscreen.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/text.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class MapStarNameTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    New_Galaxy(3);
    Meet(0, 1);
    home_ = Add_Star(100, 100, "Sol");
    Add_Colony(0, Add_Planet(home_));
    Update_Star_Owners();
  }
  static std::string Name(int s, s_star_name_info* info = nullptr) {
    s_star_name_info i;
    if (!Get_Star_Name(s, 0, &i)) return "<none>";
    if (info != nullptr) *info = i;
    return i.text;
  }
  static void Expect_Ramp(const s_star_name_info& i, const std::uint8_t* expected, int lowered) {
    for (int k = 1; k < 8; ++k) EXPECT_EQ(i.colors[k], expected[k] - lowered) << k;
  }
  int home_ = 0;
};

TEST_F(MapStarNameTest, NamesByWhatTheHumanKnows) {
  const int unknown = Add_Star(200, 100, "Deneb");
  const int explored = Add_Star(300, 100, "Vega");
  star[explored].explored = 1;
  // A met empire's colony at an unexplored star: named through the contact.
  const int met = Add_Star(100, 200, "Rigel");
  Add_Colony(1, Add_Planet(met));
  star[met].explored = 0;
  // An empire not met: nothing, though the star holds a colony.
  const int stranger = Add_Star(200, 200, "Altair");
  Add_Colony(2, Add_Planet(stranger));
  star[stranger].explored = 0;
  Update_Star_Owners();
  s_star_name_info info;
  EXPECT_EQ(Name(home_, &info), "Sol");
  std::uint8_t own[8];
  Get_Player_Font_Colors(0, Zoom_Level_Font_Style(2), own, 0);
  Expect_Ramp(info, own, 0);
  EXPECT_EQ(Name(unknown), "<none>");
  EXPECT_EQ(Name(explored, &info), "Vega");
  std::uint8_t neutral[8];
  Get_Qov_Font_Colors(Zoom_Level_Font_Style(2), 1, 12, neutral);
  Expect_Ramp(info, neutral, 0);
  EXPECT_EQ(Name(met, &info), "Rigel");
  std::uint8_t theirs[8];
  Get_Player_Font_Colors(1, Zoom_Level_Font_Style(2), theirs, 0);
  Expect_Ramp(info, theirs, 0);
  EXPECT_EQ(Name(stranger), "<none>");
  // Omniscience names every star, those neither its own nor explored in
  // parentheses.
  player[0].omniscient = 1;
  Update_Star_Owners();
  EXPECT_EQ(Name(unknown), "(Deneb)");
  EXPECT_EQ(Name(stranger, &info), "(Altair)");
  Get_Player_Font_Colors(2, Zoom_Level_Font_Style(2), theirs, 0);
  Expect_Ramp(info, theirs, 0);
  EXPECT_EQ(Name(explored), "Vega");
  EXPECT_EQ(Name(home_), "Sol");
}

TEST_F(MapStarNameTest, OutpostStarsInLowerCaseAndSharedStarsInSlices) {
  const int outposts = Add_Star(200, 100, "Kepler");
  Add_Outpost(0, Add_Planet(outposts));
  const int explored = Add_Star(300, 100, "Tycho");
  star[explored].explored = 1;
  Add_Outpost(2, Add_Planet(explored));
  const int shared = Add_Star(100, 300, "Castor");
  Add_Colony(0, Add_Planet(shared));
  Add_Colony(1, Add_Planet(shared));
  Update_Star_Owners();
  s_star_name_info info;
  EXPECT_EQ(Name(outposts, &info), "kepler");
  std::uint8_t own[8];
  Get_Player_Font_Colors(0, Zoom_Level_Font_Style(2), own, 0);
  Expect_Ramp(info, own, 1);
  EXPECT_FALSE(info.sliced);
  // Known only by exploring: the neutral ramp lowered by 2.
  EXPECT_EQ(Name(explored, &info), "tycho");
  std::uint8_t neutral[8];
  Get_Qov_Font_Colors(Zoom_Level_Font_Style(2), 1, 12, neutral);
  Expect_Ramp(info, neutral, 2);
  EXPECT_EQ(Name(shared, &info), "Castor");
  EXPECT_TRUE(info.sliced);
  EXPECT_EQ(star[shared].owner, 0);  // the local human's colony decides
}

TEST_F(MapStarNameTest, HighlightedNamesAreRaisedByThePulse) {
  selected_star_color_offset = 2;
  s_star_name_info plain, lit;
  Get_Star_Name(home_, 0, &plain);
  Get_Star_Name(home_, 1, &lit);
  for (int k = 1; k < 8; ++k) EXPECT_EQ(lit.colors[k], plain.colors[k] + 3) << k;
  // Highlighting advances the pulse, which turns at 3 and -1.
  selected_star_color_offset = 2;
  selected_star_color_mod = 1;
  std::vector<int> seen;
  for (int i = 0; i < 6; ++i) {
    Advance_Star_Name_Pulse();
    seen.push_back(selected_star_color_offset);
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0, -1, 0}));
}

// Contrast of a palette colour with black (the ratio of relative
// luminances, 1 to 21; text reads well from 4.5).
double Contrast_With_Black(int c) {
  const auto linear = [](int v) {
    const double s = v / 63.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const std::uint8_t* e = current_palette + PALETTE_ENTRY_BYTES * c;
  const double l = 0.2126 * linear(e[1]) + 0.7152 * linear(e[2]) + 0.0722 * linear(e[3]);
  return (l + 0.05) / 0.05;
}

constexpr int kWidth = 640, kHeight = 480;

class MapStarNameColoursTest : public screentest::StandinScreenTest {};

// Every name the map prints on black reads: each empire's by banner colour
// and the names known only by exploring, at every zoom step, as text reads
// (4.5:1); the names of stars with outposts only, a shade lower on purpose,
// as large text and marks do (3:1). Only the outline stays dark.
TEST_F(MapStarNameColoursTest, EveryNameReadsOnBlack) {
  New_Galaxy(3);
  Meet(0, 1);
  const int colony = Add_Star(60, 60, "Colonia");
  Add_Colony(1, Add_Planet(colony));
  const int outposts = Add_Star(60, 60, "Outpost");
  Add_Outpost(1, Add_Planet(outposts));
  const int explored = Add_Star(60, 60, "Explored");
  star[explored].explored = 1;
  const int explored_outposts = Add_Star(60, 60, "Far");
  star[explored_outposts].explored = 1;
  Add_Outpost(2, Add_Planet(explored_outposts));
  Update_Star_Owners();
  static constexpr int kOutlineColors[] = {1, 2};
  const auto drawn_colours = [](int s) {
    Fill(0, 0, kWidth - 1, kHeight - 1, 0);
    Print_A_Star_Name(s, 0);
    std::set<int> colours;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) colours.insert(testenv::Off_Pixel(x, y));
    colours.erase(0);
    for (int c : kOutlineColors) colours.erase(c);
    return colours;
  };
  for (int scale : {10, 15, 20, 30}) {
    cur_map_scale = static_cast<std::int16_t>(scale);
    for (int banner = 0; banner < 8; ++banner) {
      player[1].banner = static_cast<std::uint8_t>(banner);
      for (int s : {colony, outposts, explored, explored_outposts}) {
        const std::set<int> colours = drawn_colours(s);
        const double least = s == outposts || s == explored_outposts ? 3.0 : 4.5;
        EXPECT_FALSE(colours.empty()) << "star " << s;
        for (int c : colours)
          EXPECT_GE(Contrast_With_Black(c), least)
              << "colour " << c << " of star " << s << ", banner " << banner << ", scale " << scale;
      }
    }
  }
}

// A star of three owners shows its name in three slices, left to right in
// player order, each in its owner's colours and as wide as its share of the
// star's colonies.
TEST_F(MapStarNameColoursTest, ASharedStarsNameIsSlicedByColonies) {
  New_Galaxy(3);
  Meet(0, 1);
  Meet(0, 2);
  for (int p = 0; p < 3; ++p) player[p].banner = static_cast<std::uint8_t>(p);
  const int shared = Add_Star(150, 150, "Castorpollux");
  Add_Colony(0, Add_Planet(shared));
  Add_Colony(1, Add_Planet(shared));
  Add_Colony(1, Add_Planet(shared));
  Add_Colony(2, Add_Planet(shared));
  Update_Star_Owners();
  cur_map_scale = 10;
  s_star_name_info info;
  ASSERT_TRUE(Get_Star_Name(shared, 0, &info));
  ASSERT_TRUE(info.sliced);
  std::set<int> body[3];
  for (int p = 0; p < 3; ++p) {
    std::uint8_t c[8];
    Get_Player_Font_Colors(p, info.style, c, 0);
    body[p].insert(c + 1, c + 8);
  }
  for (int p = 0; p < 3; ++p)
    for (int q = p + 1; q < 3; ++q)
      for (int c : body[p]) ASSERT_EQ(body[q].count(c), 0u) << p << " " << q;
  Fill(0, 0, kWidth - 1, kHeight - 1, 0);
  Print_A_Star_Name(shared, 0);
  int first[3] = {-1, -1, -1}, last[3] = {-1, -1, -1};
  for (int x = 0; x < kWidth; ++x)
    for (int y = 0; y < kHeight; ++y)
      for (int p = 0; p < 3; ++p)
        if (body[p].count(testenv::Off_Pixel(x, y)) != 0) {
          if (first[p] < 0) first[p] = x;
          last[p] = x;
        }
  for (int p = 0; p < 3; ++p) ASSERT_GE(first[p], 0) << "owner " << p << " not drawn";
  EXPECT_LT(last[0], first[1]);
  EXPECT_LT(last[1], first[2]);
  // Two colonies of four: about half the name; one: about a quarter.
  const int whole = last[2] - first[0] + 1;
  const int middle = last[1] - first[1] + 1;
  EXPECT_GE(middle, whole / 2 - 4) << whole;
  EXPECT_LE(middle, whole / 2 + 2) << whole;
  EXPECT_LE(last[0] - first[0] + 1, whole / 4 + 2) << whole;
}

// The turns to arrival printed on a moving icon are in its owner's
// colours, each empire's by banner and every monster's, and read on the
// black of space at every zoom level.
TEST_F(MapStarNameColoursTest, ArrivalCountsInTheOwnersColoursRead) {
  New_Galaxy(3);
  const int target = Add_Star(200, 200, "Target");
  const int s = Add_Ship(0, target, 1);
  ship[s].turns_to_arrival = 8;
  ship_node[0].ship = static_cast<std::int16_t>(s);
  ship_node[0].next = -1;
  struct Owner {
    int owner, banner;
  };
  std::vector<Owner> owners;
  for (int banner = 0; banner < 8; ++banner) owners.push_back({0, banner});
  for (int monster = 8; monster <= 14; ++monster) owners.push_back({monster, 0});
  for (const Owner& o : owners) {
    ship[s].owner = static_cast<std::int8_t>(o.owner);
    player[0].banner = static_cast<std::uint8_t>(o.banner);
    for (int zoom = 0; zoom < 4; ++zoom) {
      const int style = zoom <= 1 ? 1 : 0;
      std::uint8_t ramp[8];
      Get_Player_Font_Colors(o.owner, style, ramp, 0);
      const std::set<int> allowed(ramp, ramp + 8);
      Fill(0, 0, kWidth - 1, kHeight - 1, 0);
      Print_Eta_On_Ship_Icon(0, zoom, 300, 200);
      std::set<int> colours;
      for (int y = 150; y < 260; ++y)
        for (int x = 250; x < 400; ++x) colours.insert(testenv::Off_Pixel(x, y));
      colours.erase(0);
      EXPECT_FALSE(colours.empty()) << "owner " << o.owner << " zoom " << zoom;
      for (int c : colours) {
        EXPECT_EQ(allowed.count(c), 1u) << "colour " << c << " of owner " << o.owner;
        EXPECT_GE(Contrast_With_Black(c), 3.0) << "colour " << c << " of owner " << o.owner
                                               << ", banner " << o.banner << ", zoom " << zoom;
      }
    }
  }
}

TEST(RouteLines, Colours) {
  struct Case {
    std::uint8_t black_hole, unused_1, no_drive, turns, allowed, out_of_range, flux;
    int kind;
  } cases[] = {
      {0, 0, 0, 3, 1, 0, 0, 1},    // possible: green
      {0, 0, 0, 0, 1, 0, 0, 0},    // already there: no line
      {1, 0, 0, 255, 0, 0, 0, 2},  // a black hole: red
      {0, 0, 0, 255, 0, 0, 1, 2},  // the flux: red
      {0, 0, 0, 255, 0, 1, 0, 2},  // out of range: red
      {0, 0, 1, 255, 0, 1, 0, 0},  // no drive: no line
      {0, 1, 0, 255, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    s_ship_route r{};
    r.black_hole = c.black_hole;
    r.unused_1 = c.unused_1;
    r.no_drive = c.no_drive;
    r.turns = c.turns;
    r.allowed = c.allowed;
    r.out_of_range = c.out_of_range;
    r.hyperspace_flux = c.flux;
    EXPECT_EQ(Route_Line_Kind(r), c.kind) << int(c.turns) << int(c.black_hole);
  }
}

class ScanTest : public GalaxyTest {};

TEST_F(ScanTest, HoverRadiusFollowsTheStarSize) {
  // Screen positions at scale 10: star (x, y) at (x + 21, y + 21).
  const int big = Add_Star(100, 100);
  const int middle = Add_Star(200, 100);
  const int small = Add_Star(300, 100);
  const int hole = Add_Black_Hole(400, 100);
  star[big].size = 0;
  star[middle].size = 1;
  star[small].size = 2;
  struct Case {
    int x, y, star;
  } cases[] = {
      {121 + 12, 121, big},    {121 + 13, 121, -1}, {121 + 8, 121 + 8, big},
      {221 + 10, 121, middle}, {221, 121 + 11, -1}, {321 + 8, 121, small},
      {321 + 6, 121 + 6, -1},  {421, 121, hole},  // black holes are found too
  };
  for (const Case& c : cases) EXPECT_EQ(Star_At_Point(c.x, c.y), c.star) << c.x << "," << c.y;
}

TEST_F(ScanTest, MouseFieldsReportClicksBeforeHovering) {
  std::int16_t hovered, clicked;
  std::memset(&mouse_xy, 0xFF, sizeof mouse_xy);
  EXPECT_EQ(Get_Mouse_Field(0, &hovered, &clicked), -1);
  EXPECT_EQ(hovered, -1);
  mouse_xy.hovered_star = 4;
  EXPECT_EQ(Get_Mouse_Field(0, &hovered, &clicked), 4);
  EXPECT_EQ(hovered, 4);
  EXPECT_EQ(clicked, -1);
  mouse_xy.clicked_star = 2;
  mouse_xy.button = 1;
  EXPECT_EQ(Get_Mouse_Field(0, &hovered, &clicked), 0);
  EXPECT_EQ(clicked, 2);
  EXPECT_EQ(hovered, -1);
  mouse_xy.button = 2;
  EXPECT_EQ(Get_Mouse_Field(0, &hovered, &clicked), 1);
  // Icons are their own kind.
  EXPECT_EQ(Get_Mouse_Field(1, &hovered, &clicked), -1);
  mouse_xy.clicked_icon = 7;
  EXPECT_EQ(Get_Mouse_Field(1, &hovered, &clicked), 1);
  EXPECT_EQ(clicked, 7);
}

}  // namespace
