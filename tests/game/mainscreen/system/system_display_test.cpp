// The star-system display on a headless screen with the stand-in pictures:
// orbit slots and their painter's order, the sun's order, ship slots, the
// planet information lines, the fields and the scan, what is drawn, and the
// grey-mask drawing's refusal of other picture kinds.
#include "game/mainscreen/system/system_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/bitmap.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "game/mainscreen/boxes/moveable_boxes.h"
#include "game/mainscreen/screen/main_screen.h"
#include "game/model/access/planets.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/limits.h"
#include "game/model/count_names.h"
#include "game/model/map/orbits.h"
#include "game/model/service_log.h"
#include "game/model/ships/stacks.h"
#include "game/model/techdata.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "tests/game/mainscreen/popups/popup_fixture.h"
#include "tests/support/fatal.h"

namespace {

using namespace fixture;

class SystemDisplayTest : public popuptest::PopupScreenTest {
 protected:
  void SetUp() override {
    PopupScreenTest::SetUp();
    s = Add_Star(200, 200, "Vega");
    p0 = Add_Planet(s, PLANET_TYPE_PLANET, 0);
    belt = Add_Planet(s, PLANET_TYPE_ASTEROIDS, 2);
    giant = Add_Planet(s, PLANET_TYPE_GAS_GIANT, 3);
    p4 = Add_Planet(s, PLANET_TYPE_PLANET, 4);
    planet[p4].size = 4;
    star[s].explored = 1;  // seen by player 0
  }
  int s = -1, p0 = -1, belt = -1, giant = -1, p4 = -1;
};

TEST_F(SystemDisplayTest, OrbitSlotsStandInTheirOrbitPositionsSortedByHeight) {
  Init_System_Display(s);
  EXPECT_EQ(system_star_id, s);
  const int planets[NUM_ORBITS] = {p0, -1, belt, giant, p4};
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int slot = System_Slot_Of_Orbit(o);
    if (planets[o] < 0) {
      EXPECT_EQ(slot, -1) << o;
      continue;
    }
    ASSERT_GE(slot, 0) << o;
    std::int16_t x = 0, y = 0, direction = 0;
    Get_Orbit_Display_X_Y(s, o, &x, &y, &direction);
    const int half = rot_plan_dim[Planet_Picture_Size_Index(planets[o])] / 2;
    EXPECT_EQ(sys_disp[slot].planet, planets[o]);
    EXPECT_EQ(sys_disp[slot].x, x - half) << o;
    EXPECT_EQ(sys_disp[slot].y, y - half) << o;
    EXPECT_EQ(sys_disp[slot].direction, direction) << o;
  }
  // The painter's order: lowest y first, the empty orbit last.
  for (int i = 1; i < SYSTEM_SLOTS; ++i) EXPECT_LE(sys_disp[i - 1].y, sys_disp[i].y);
  EXPECT_EQ(sys_disp[SYSTEM_SLOTS - 1].planet, -1);
  EXPECT_EQ(sys_disp[SYSTEM_SLOTS - 1].x, SYSTEM_EMPTY_XY);
  // Planets keep their place within a turn and move with the star date.
  const std::int16_t before = sys_disp[System_Slot_Of_Orbit(0)].x;
  Init_System_Display(s);
  EXPECT_EQ(sys_disp[System_Slot_Of_Orbit(0)].x, before);
  stardate += 3;
  Init_System_Display(s);  // the same key: nothing reloads
  EXPECT_EQ(sys_disp[System_Slot_Of_Orbit(0)].x, before);
  Clear_System_Display_Loaded_Flag();
  Init_System_Display(s);
  EXPECT_NE(sys_disp[System_Slot_Of_Orbit(0)].x, before);
}

TEST_F(SystemDisplayTest, TheSunGoesOverAnInnerPlanetInFrontOfIt) {
  int in_front = 0, behind = 0;
  for (int date = FIRST_STARDATE; date < FIRST_STARDATE + 400 && (in_front == 0 || behind == 0);
       ++date) {
    stardate = date;
    std::int16_t x = 0, y = 0, direction = 0;
    Get_Orbit_Display_X_Y(s, 0, &x, &y, &direction);
    const bool sun_after = direction <= 2 || (direction >= 12 && direction <= 15);
    Clear_System_Display_Loaded_Flag();
    Init_System_Display(s);
    EXPECT_EQ(draw_sun_before_planet, sun_after ? 0 : 1) << date;
    (sun_after ? in_front : behind)++;
  }
  EXPECT_GT(in_front, 0);
  EXPECT_GT(behind, 0);
}

TEST_F(SystemDisplayTest, ShipSlotsOneByOwnerInARow) {
  Add_Ship(0, s);
  Add_Ship(0, s);
  Add_Ship(1, s, 2);
  Add_Ship(12, s);
  const int other = Add_Star(400, 400);
  Add_Moving_Ship(3, 150, 150, other, 1);
  Build_Ship_Icons();
  Init_System_Display(s);
  Build_System_Display_Ships(s, 100, 50);
  std::vector<int> owners;
  for (int o = 0; o < NUM_SYSTEM_SHIP_SLOTS; ++o) {
    if (system_display_ships[o].node >= 0) owners.push_back(o);
  }
  EXPECT_EQ(owners, (std::vector<int>{0, 1, 12}));
  EXPECT_EQ(ship[ship_node[system_display_ships[1].node].ship].owner, 1);
  EXPECT_EQ(system_display_ships[0].x, 100 + 18);
  for (std::size_t i = 1; i < owners.size(); ++i) {
    const s_system_ship_slot& a = system_display_ships[owners[i - 1]];
    const s_system_ship_slot& b = system_display_ships[owners[i]];
    const int width = Picture_Header(System_Ship_Icon(owners[i - 1])).ddx;
    EXPECT_EQ(b.x, a.x + width + 3);
  }
  const int h = Picture_Header(System_Ship_Icon(0)).ddy;
  EXPECT_EQ(system_display_ships[0].y, 50 + 236 + (25 - h) / 2);
  EXPECT_EQ(player_has_ship_in_system, 1);
}

// An empire's ship box counts its warships by hull, each hull named for its
// count: "1 Cruiser", "2 Frigates".
TEST_F(SystemDisplayTest, ShipInformationLinesNameEachHullForItsCount) {
  Add_Ship(0, s, 0);
  Add_Ship(0, s, 0);
  Add_Ship(0, s, 2);
  Build_Ship_Icons();
  Init_System_Display(s);
  Build_System_Display_Ships(s, 100, 50);
  ASSERT_GE(system_display_ships[0].node, 0);
  s_info_lines l;
  System_Ship_Info_Lines(system_display_ships[0].node, false, &l);
  std::vector<std::string> lines(l.line + 1, l.line + l.count);
  ASSERT_STRNE(hull_data[0].description, hull_data[0].name);
  EXPECT_EQ(lines, (std::vector<std::string>{std::string(" 2 ") + hull_data[0].description,
                                             std::string(" 1 ") + hull_data[2].name}));
}

TEST_F(SystemDisplayTest, PlanetInformationLines) {
  auto lines = [](int p) {
    s_info_lines l;
    Planet_Info_Lines(p, &l);
    std::vector<std::string> v;
    for (int i = 0; i < l.count; ++i) v.push_back(l.line[i]);
    return v;
  };
  EXPECT_EQ(lines(giant), (std::vector<std::string>{Q_Message(351)}));
  EXPECT_EQ(lines(belt), (std::vector<std::string>{Q_Message(352)}));
  // A free planet: name, size and climate, room, minerals (gravity when not
  // normal).
  planet[p0].gravity = 2;
  auto free_lines = lines(p0);
  ASSERT_EQ(free_lines.size(), 4u);
  char name[40];
  Do_Get_Planet_Name(p0, name, true);
  EXPECT_EQ(free_lines[0], std::string(name) + " ");
  EXPECT_EQ(free_lines[1], std::string(planet_size_string[2]) + ", " + planet_climate_string[6]);
  EXPECT_NE(free_lines[2].find(std::to_string(Planet_Max_Population_For_Player(p0, 0))),
            std::string::npos);
  EXPECT_EQ(free_lines[3], std::string(mineral_class_string[2]) + ", " + planet_gravity_string[2]);
  // An outpost, then a colony with buildings seen by its owner and a special.
  const int c = Add_Outpost(1, p4);
  Do_Get_Planet_Name(p4, name, true);
  const std::string p4_name = name;
  EXPECT_EQ(lines(p4)[0], p4_name + " (Race 1" + std::string(Q_Message(353)));
  colony[c].outpost = 0;
  colony[c].population = 5;
  colony[c].building[BUILDING_STAR_FORTRESS] = 1;
  colony[c].building[BUILDING_BATTLESTATION] = 1;
  planet[p4].special = 4;
  auto colony_lines = lines(p4);
  EXPECT_EQ(colony_lines[0], p4_name + " (Race 1)");
  // Buildings are listed only where the player sees the colony.
  EXPECT_EQ(colony_lines.size(), 5u);
  EXPECT_EQ(colony_lines.back(), planet_special_string[4]);
  fixture::Add_Colony(0, p0);
  colony_lines = lines(p4);
  ASSERT_EQ(colony_lines.size(), 7u);
  EXPECT_EQ(colony_lines[4],
            buildings[BUILDING_STAR_FORTRESS].name);  // in the listed order: 41 before 8
  EXPECT_EQ(colony_lines[5], buildings[BUILDING_BATTLESTATION].name);
  s_info_lines l;
  Planet_Info_Lines(p4, &l);
  EXPECT_EQ(l.gap_before[4], 3);
  EXPECT_EQ(l.gap_before[6], 0);
  planet[p4].special = 11;  // the special star's world: no line
  EXPECT_EQ(lines(p4).size(), 6u);
}

TEST_F(SystemDisplayTest, FieldsOfPlanetsShipsGatesAndTheArea) {
  Add_Ship(0, s);  // the local player sees the other fleets here
  Add_Ship(1, s);
  Build_Ship_Icons();
  star[s].artemis_net = 1 << 1;
  Init_System_Display(s);
  skip_draw_system_display = 0;
  Clear_Fields();
  std::int16_t whole = -1, close = -1, grid = -1;
  Add_System_Display_Popup_Fields(s, 100, 60, 0, 0, SYSTEM_INSET_X, SYSTEM_INSET_Y, &whole, &close,
                                  &grid);
  EXPECT_GT(close, 0);
  EXPECT_NE(planet_buttons[0], -1000);
  EXPECT_EQ(planet_buttons[1], -1000);  // empty orbit
  EXPECT_EQ(planet_buttons[2], -1000);  // asteroid belt
  EXPECT_NE(planet_buttons[3], -1000);
  EXPECT_NE(planet_buttons[4], -1000);
  // Orbit 4's field comes first.
  EXPECT_LT(planet_buttons[4], planet_buttons[0]);
  const int slot = System_Slot_Of_Orbit(0);
  const int size = rot_plan_dim[Planet_Picture_Size_Index(p0)];
  const s_fields& f = fields[planet_buttons[0]];
  EXPECT_EQ(f.xmin, 100 + 13 + 161 + sys_disp[slot].x - 2);
  EXPECT_EQ(f.ymin, 60 + 47 + 90 + sys_disp[slot].y - 2);
  EXPECT_EQ(f.xmax - f.xmin, size - 1);
  EXPECT_GT(system_display_ships[1].field, 0);
  EXPECT_NE(gate_icon_field[GATE_ARTEMIS], -1000);
  EXPECT_EQ(gate_icon_field[GATE_PORTAL], -1000);
  EXPECT_EQ(grid, system_display_grid_field);
  EXPECT_EQ(whole, Get_Field_Counter() - 1);
  // An invalid star or a box that is not drawn adds nothing.
  const int count = Get_Field_Counter();
  Add_System_Display_Popup_Fields(NUM_STARS, 100, 60, 0, 0, 13, 47, nullptr, nullptr, nullptr);
  skip_draw_system_display = 1;
  Add_System_Display_Popup_Fields(s, 100, 60, 0, 0, 13, 47, nullptr, nullptr, nullptr);
  EXPECT_EQ(Get_Field_Counter(), count);
}

TEST_F(SystemDisplayTest, TheScanFindsClickedAndHoveredPlanetsAndShips) {
  Add_Ship(0, s);
  Add_Ship(1, s);
  Build_Ship_Icons();
  Init_System_Display(s);
  skip_draw_system_display = 0;
  Clear_Fields();
  Add_System_Display_Popup_Fields(s, 100, 60, 0, 0, 13, 47, nullptr, nullptr, nullptr);
  s_system_scan scan{};
  EXPECT_EQ(Scan_System_Display_Fields(0, planet_buttons[4], 100, 60, &scan), 0);
  EXPECT_EQ(scan.clicked_orbit, 4);
  EXPECT_EQ(Scan_System_Display_Fields(planet_buttons[3], 0, 100, 60, &scan), 4);
  EXPECT_EQ(scan.hovered_orbit, 3);
  EXPECT_EQ(scan.scanned, 3);
  const s_system_ship_slot& slot = system_display_ships[1];
  EXPECT_EQ(Scan_System_Display_Fields(0, slot.field, 100, 60, &scan), 0);
  EXPECT_EQ(scan.clicked_node, slot.node);
  EXPECT_EQ(Scan_System_Display_Fields(slot.field, 0, 100, 60, &scan), 4);
  EXPECT_EQ(scan.scanned, SCANNED_SHIP + slot.node);
  // A right click on a gas giant opens nothing; on a planet the prospects.
  Start_Service_Log();
  Scan_System_Display_Fields(0, -planet_buttons[3], 100, 60, &scan);
  EXPECT_TRUE(Service_Calls("Text_Box").empty());
  testenv::Script().wait(80).click(320, 240).wait(20).click(320, 240);
  EXPECT_EQ(Scan_System_Display_Fields(0, -planet_buttons[0], 100, 60, &scan), -1);
  EXPECT_EQ(Service_Calls("Text_Box").size(), 1u);
}

TEST_F(SystemDisplayTest, PlanetsAreDrawnFromTheSecondDrawAfterLoading) {
  Init_System_Display(s);
  const int slot = System_Slot_Of_Orbit(0);
  const int size = rot_plan_dim[Planet_Picture_Size_Index(p0)];
  const int px = 100 + 13 + 161 + sys_disp[slot].x - 2 + size / 2;
  const int py = 60 + 47 + 90 + sys_disp[slot].y - 2 + size / 2;
  current_screen = SCREEN_REPORTS;  // no map window clipping
  Set_Page_Off();
  Draw_System_Display_Popup(s, 100, 60);
  const std::uint8_t first = testenv::Off_Pixel(px, py);
  Draw_System_Display_Popup(s, 100, 60);
  const std::uint8_t second = testenv::Off_Pixel(px, py);
  EXPECT_NE(first, second);
  EXPECT_GE(second, 192);  // the planets' colours lie in the reduced range
  // A star not explored shows its description instead.
  star[s].explored = 0;
  Clear_System_Display_Loaded_Flag();
  Init_System_Display(s);
  EXPECT_STREQ(star_description_string, Q_Message(15 + star[s].spectral_class));
}

// The leaders screen shows the display in its colony window above the
// galaxy map box (306, 235): its planet area at (306, 17), no frame, title
// or close button, and neither its drawing nor its fields reach the map.
TEST_F(SystemDisplayTest, TheLeadersScreenKeepsTheDisplayAboveItsGalaxyMap) {
  constexpr int kMapTop = 235;
  Add_Ship(0, s);
  Build_Ship_Icons();
  current_screen = SCREEN_LEADERS;
  Init_System_Display(s);
  skip_draw_system_display = 1;  // box 0 of the main screen is closed
  Clear_Fields();
  Wrapper_For_Offscrn_System_Fields(s);
  ASSERT_GT(Get_Field_Counter(), 1);
  for (int f = 1; f < Get_Field_Counter(); ++f) {
    EXPECT_GE(fields[f].ymin, OFFSCRN_SYSTEM_Y) << f;
    EXPECT_LT(fields[f].ymax, kMapTop) << f;
    EXPECT_LT(fields[f].xmax, 640) << f;
  }
  const int slot = System_Slot_Of_Orbit(0);
  EXPECT_EQ(fields[planet_buttons[0]].xmin, OFFSCRN_SYSTEM_X + 161 + sys_disp[slot].x - 2);
  EXPECT_EQ(fields[planet_buttons[0]].ymin, OFFSCRN_SYSTEM_Y + 90 + sys_disp[slot].y - 2);
  EXPECT_EQ(system_display_ships[0].y + Picture_Header(System_Ship_Icon(0)).ddy,
            OFFSCRN_SYSTEM_Y + 180);
  // Two draws (the planets come with the second); below the window the page
  // stays as it was.
  Set_Page_Off();
  Fill(0, 0, 639, 479, 7);
  Wrapper_For_Offscrn_System_Popup(s);
  Wrapper_For_Offscrn_System_Popup(s);
  int drawn = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (testenv::Off_Pixel(x, y) == 7) continue;
      ++drawn;
      EXPECT_LT(y, kMapTop) << x << "," << y;
      if (y >= kMapTop) return;
    }
  }
  EXPECT_GT(drawn, 1000);
}

TEST_F(SystemDisplayTest, PotentialColonyTextListsTheProspects) {
  char text[600];
  Potential_Colony_Info_Text(p0, text, sizeof text);
  const std::string t = text;
  EXPECT_NE(t.find(Q_Message(368)), std::string::npos);
  EXPECT_NE(t.find(std::to_string(Planet_Max_Population_For_Player(p0, 0))), std::string::npos);
  EXPECT_NE(t.find("--"), std::string::npos);  // no gravity penalty here
}

using SystemDisplayDeathTest = SystemDisplayTest;

TEST_F(SystemDisplayDeathTest, TheGreyMaskDrawsSpritesOnly) {
  std::vector<std::uint8_t> bitmap(Get_Bitmap_Size(4, 4));
  Create_Blank_Bitmap(4, 4, bitmap.data());
  EXPECT_FATAL(Remap_Draw_With_Mask(10, 10, bitmap.data(), nullptr), 1,
               "Remap draw not support bitmaps");
}

}  // namespace
