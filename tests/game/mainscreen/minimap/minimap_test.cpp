/*
 * Checks the galaxy minimap that the fleet and leaders screens draw in a box. It covers the scale
 * factors taken from a box's pixel size, where a star falls inside the box and where its marker
 * goes, and how a field scan turns a click or hover on a star into a result. It also checks star
 * colours by owner and palette, the draw flag, and the leaders screen's star labels. Several tests
 * set max_map_scale first, because the star offsets divide map coordinates by it.
 */
#include "game/mainscreen/minimap/minimap.h"

#include <gtest/gtest.h>

#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "game/model/access/names.h"
#include "game/model/leader.h"
#include "game/model/screens.h"
#include "tests/game/mainscreen/boxes/main_screen_fixture.h"

namespace {

using namespace fixture;

class MinimapTest : public boxtest::MainScreenTest {};

TEST_F(MinimapTest, ScaleFactorsOfTheScreensBoxes) {
  // The expected factors equal 506000 divided by the box width and 400000 divided by the height,
  // truncated: 506000 / 305 = 1659, and 400000 / 182 = 2197.
  EXPECT_EQ(Galaxy_Map_X_Factor(305), 1659);  // fleet screen
  EXPECT_EQ(Galaxy_Map_Y_Factor(182), 2197);
  EXPECT_EQ(Galaxy_Map_X_Factor(318), 1591);  // leaders screen
  EXPECT_EQ(Galaxy_Map_Y_Factor(169), 2366);
  EXPECT_EQ(Galaxy_Map_X_Factor(0), 0);
  // A star at the far corner of the map lands at the far corner of a box.
  max_map_scale = 20;
  const int s = Add_Star(1000, 800);
  std::int16_t x, y;
  Galaxy_Map_Star_Offset(s, Galaxy_Map_X_Factor(305), Galaxy_Map_Y_Factor(182), &x, &y);
  // 1000 * 1000 / 20 = 50000, times 10 is 500000, and 500000 / 1659 = 301, inside the 305-pixel
  // width; y is 400000 / 2197 = 182, exactly the box height.
  EXPECT_EQ(x, (1000 * 1000 / 20) * 10 / 1659);
  EXPECT_EQ(y, (800 * 1000 / 20) * 10 / 2197);
  // Markers use factors one larger: they may lie a pixel off the picture.
  std::int16_t mx, my;
  Get_Galaxy_Map_Star_XY(s, 15, 52, 305, 182, 0, 0, 0, &mx, &my);
  // With factors 1660 and 2198, x is 15 + 301 - 2 = 314 and y is 52 + 181 - 2 = 231, so the larger
  // y factor takes one pixel off.
  EXPECT_EQ(mx, 15 + (1000 * 1000 / 20) * 10 / 1660 - 2);
  EXPECT_EQ(my, 52 + (800 * 1000 / 20) * 10 / 2198 - 2);
  max_map_scale = 0;  // no division by zero
  Galaxy_Map_Star_Offset(s, 1659, 2197, &x, &y);
  EXPECT_EQ(x, 0);
}

TEST_F(MinimapTest, ClicksAndHoversOverStars) {
  max_map_scale = 10;
  const int a = Add_Star(100, 100);
  const int hole = Add_Black_Hole(300, 200);
  Clear_Fields();
  std::int16_t preset = 0, grid = 0;
  // Registers one field per star, with galaxy_map_star_field indexed by star number, so the scans
  // below can pass those field numbers as the hovered and clicked fields.
  Add_Galaxy_Map_Fields_2(15, 52, 305, 182, 0, 0, 0, 0, 0, &preset, galaxy_map_star_field, &grid);
  std::int16_t hovered, clicked;
  // The first argument is the field under the pointer and the second the clicked field; a click
  // reports the star and leaves hovered at -1.
  EXPECT_EQ(Scan_Galaxy_Map_Fields(0, galaxy_map_star_field[hole], &hovered, &clicked),
            GALAXY_MAP_CLICKED);
  EXPECT_EQ(clicked, hole);
  EXPECT_EQ(hovered, -1);
  // Resting on a black hole reports nothing; a click wins over a hover.
  EXPECT_EQ(Scan_Galaxy_Map_Fields(galaxy_map_star_field[hole], 0, &hovered, &clicked),
            GALAXY_MAP_NOTHING);
  EXPECT_EQ(Scan_Galaxy_Map_Fields(galaxy_map_star_field[a], 0, &hovered, &clicked),
            GALAXY_MAP_HOVERED);
  EXPECT_EQ(hovered, a);
  EXPECT_EQ(Scan_Galaxy_Map_Fields(galaxy_map_star_field[hole], galaxy_map_star_field[a], &hovered,
                                   &clicked),
            GALAXY_MAP_CLICKED);
  EXPECT_EQ(hovered, -1);
}

TEST_F(MinimapTest, StarsTakeTheirOwnersColours) {
  max_map_scale = 10;
  const int own = Add_Star(100, 100);
  const int free_star = Add_Star(300, 100);
  const int hole = Add_Black_Hole(300, 300);
  star[own].owner = 1;
  EXPECT_EQ(Galaxy_Map_Star_Color(own), player[1].banner);
  EXPECT_EQ(Galaxy_Map_Star_Color(free_star), 8);
  EXPECT_EQ(Galaxy_Map_Star_Color(hole), 10);
  using_colony_screen_palette = 1;
  EXPECT_EQ(Galaxy_Map_Star_Color(hole), 9);
  using_colony_screen_palette = 0;
  // Drawn: the owned star's marker in its banner's main-palette colour.
  Fill(0, 0, 639, 479, 0);
  Draw_Galaxy_Map_Box(nullptr, nullptr, 100, 100, 253, 200, 0, 0, 0, 0, GALAXY_MAP_MAIN, 0);
  std::int16_t x, y;
  Galaxy_Map_Star_Offset(own, Galaxy_Map_X_Factor(253), Galaxy_Map_Y_Factor(200), &x, &y);
  // The offset is computed for the same 253 by 200 box the draw used, so this pixel falls on the
  // owned star's marker.
  EXPECT_EQ(testenv::Off_Pixel(100 + x, 100 + y), main_palette_player_colors[player[1].banner]);
  // Flag 1 draws nothing.
  Fill(0, 0, 639, 479, 0);
  Draw_Galaxy_Map_Box(nullptr, nullptr, 100, 100, 253, 200, 0, 0, 0, 0, GALAXY_MAP_MAIN, 1);
  EXPECT_EQ(testenv::Off_Pixel(100 + x, 100 + y), 0);
}

TEST_F(MinimapTest, LeadersScreenLabels) {
  const int s = Add_Star(100, 100);
  Add_Colony(0, Add_Planet(s));
  char text[200];
  Officer_Screen_Star_Label(s, text, sizeof text);
  EXPECT_STREQ(text, "Star 0");
  Hire_Leader(40, 0, LEADER_COLONY_LEADER);
  Post_Colony_Leader(40, s);
  const std::string name = leaders[40].name;
  // An eta of 1 gives the singular "turn", 3 the plural, and 0 drops the arrival text, leaving
  // only the name.
  leaders[40].eta = 1;
  Officer_Screen_Star_Label(s, text, sizeof text);
  EXPECT_EQ(std::string(text), "Star 0 (" + name + " arrives in 1 turn)");
  leaders[40].eta = 3;
  Officer_Screen_Star_Label(s, text, sizeof text);
  EXPECT_EQ(std::string(text), "Star 0 (" + name + " arrives in 3 turns)");
  leaders[40].eta = 0;
  Officer_Screen_Star_Label(s, text, sizeof text);
  EXPECT_EQ(std::string(text), "Star 0 (" + name + ")");
  // The new star, with no colony on it, reads "Unexplored" rather than its name.
  const int unknown = Add_Star(300, 300);
  Officer_Screen_Star_Label(unknown, text, sizeof text);
  EXPECT_STREQ(text, "Unexplored");
}

}  // namespace
