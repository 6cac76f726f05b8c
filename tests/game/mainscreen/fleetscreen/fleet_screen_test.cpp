// The fleet screen: its rules (filters, stepping through stacks, crew
// quality, scrapping with its value and the technologies of captured ships,
// relocation targets) on fixture galaxies, and the screen played by clicks
// and keys on a headless screen.
#include "game/mainscreen/fleetscreen/fleet_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/fields/fields.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/keybdjoy/key_words.h"
#include "engine/mouse/mouse.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/model/access/stars.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/map/saved_view.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/fleet_icons.h"
#include "game/services/mainscreen/galaxy_map.h"
#include "game/services/mainscreen/map_data.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/mainscreen/stack_lookups.h"
#include "game/services/shell/main_screen_state.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"

namespace {

using namespace fixture;
using testenv::When;

using testenv::kScreenPass;
// Pumps between the steps of a drag: each reaches the screen's redraw.
constexpr int kDragPumps = 12;

class FleetRulesTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    home_ = Add_Star(50, 50, "Home");
    away_ = Add_Star(150, 80, "Away");
    home_colony_ = Add_Colony(0, Add_Planet(home_));
    player[0].home_planet = colony[home_colony_].planet;
    PLAYER_NUM = 0;
    Start_Service_Log();
  }
  // Lists the stack of the ship as the fleet screen does.
  void Show(int ship_index) {
    Build_Ship_Icons();
    small_ship_stack_ptr = Ship_Stack_From_Ship_Id(ship_index);
    Build_Fltscrn_Big_Icon_Fields(small_ship_stack_ptr, 0);
  }
  int home_ = -1, away_ = -1, home_colony_ = -1;
};

TEST_F(FleetRulesTest, CrewQualityFollowsExperience) {
  const struct {
    int experience, quality;
  } cases[] = {{0, 0},   {19, 0},  {20, 1},  {59, 1},  {60, 2},
               {119, 2}, {120, 3}, {499, 3}, {500, 4}, {30000, 4}};
  for (const auto& c : cases) EXPECT_EQ(Crew_Quality(c.experience), c.quality) << c.experience;
}

TEST_F(FleetRulesTest, MarinesAreDoubledOnlyByAWorkingSpecial36) {
  const int hull = 2;
  const int a = Add_Ship(0, home_, hull);
  const int full = hull_data[hull].combat_byte;
  ASSERT_GT(full, 0);
  EXPECT_EQ(Max_Crew(a), full);
  EXPECT_EQ(Max_Marines(a), full);
  EXPECT_EQ(Crew_Efficiency(a, full), 100);
  EXPECT_EQ(Crew_Efficiency(a, full / 2), full / 2 * 100 / full);
  Set_Special_Bit(ship[a].design.specials, 36, true);
  EXPECT_EQ(Max_Marines(a), 2 * full);
  Set_Special_Bit(ship[a].damaged_specials, 36, true);
  EXPECT_EQ(Max_Marines(a), full);
  EXPECT_EQ(Max_Crew(-1), 0);
  EXPECT_EQ(Crew_Efficiency(-1, 5), 0);
  EXPECT_EQ(Defensive_Bonus(), 30);
}

TEST_F(FleetRulesTest, SelectionsAreCountedFromTheFirstRowShown) {
  int ships[9];
  for (int& s : ships) s = Add_Ship(0, home_);
  Show(ships[0]);
  ASSERT_EQ(n_fltscrn_big_icons, 9);
  std::int16_t first = 0, second = 0;
  EXPECT_FALSE(Get_2_Selected_Fields(&first, &second));
  EXPECT_EQ(first, -1);
  fltscrn_big_icon[1].selected = 1;
  EXPECT_FALSE(Get_2_Selected_Fields(&first, &second));
  EXPECT_EQ(first, fltscrn_big_icon[1].ship);
  EXPECT_EQ(second, -1);
  fltscrn_big_icon[6].selected = 1;
  fltscrn_big_icon[8].selected = 1;
  EXPECT_TRUE(Get_2_Selected_Fields(&first, &second));
  EXPECT_EQ(first, fltscrn_big_icon[1].ship);
  EXPECT_EQ(second, fltscrn_big_icon[6].ship);
  // Four columns: from the second row on, entries 4.. count.
  EXPECT_EQ(N_Fltscrn_Ships_Selected(), 3);
  big_icon_first_row = 1;
  EXPECT_EQ(N_Fltscrn_Ships_Selected(), 2);
  big_icon_first_row = 0;
  // The ship to list first is swapped to the front when the list is built.
  const int last = fltscrn_big_icon[8].ship;
  fleet_icon_ship_id_to_move = static_cast<std::int16_t>(last);
  Build_Fltscrn_Big_Icon_Fields(small_ship_stack_ptr, 0);
  EXPECT_EQ(fltscrn_big_icon[0].ship, last);
  EXPECT_EQ(fleet_icon_ship_id_to_move, -1);
}

// The star line gives the route of every selected ship together: a ship
// that reaches the star alone does not carry one that cannot; a star out of
// range that the player has not explored goes unnamed.
TEST_F(FleetRulesTest, TheStarLineGivesTheWholeSelectionsRoute) {
  constexpr int kExtendedFuel = 11;
  player[0].fuel_range = 3;  // 90 units: Away, 104 away, lies beyond
  player[0].best_drive_speed = 2;
  const int a = Add_Ship(0, home_);
  Add_Ship(0, home_);
  Show(a);
  ASSERT_EQ(n_fltscrn_big_icons, 2);
  const std::int16_t far = fltscrn_big_icon[0].ship, near = fltscrn_big_icon[1].ship;
  ship[far].design.specials[kExtendedFuel / 8] |= 1 << (kExtendedFuel % 8);
  star[away_].explored = 1;
  const auto route_of = [&](std::initializer_list<std::int16_t> ships) {
    std::vector<std::int16_t> list(ships);
    list.push_back(-1);
    s_ship_route route{};
    Ships_Try_To_Move_To(list.data(), away_, &route);
    return route;
  };
  ASSERT_EQ(route_of({far}).allowed, 1);
  const s_ship_route both = route_of({far, near});
  ASSERT_EQ(both.out_of_range, 1);
  const int p = both.parsecs_to_range;
  char text[160], expected[160];
  fltscrn_big_icon[0].selected = 1;
  ASSERT_TRUE(Fltscrn_Route_Text(away_, text, sizeof text));
  EXPECT_NE(std::string(text).find("Away"), std::string::npos) << text;
  fltscrn_big_icon[1].selected = 1;
  ASSERT_TRUE(Fltscrn_Route_Text(away_, text, sizeof text));
  Format_Message(expected, sizeof expected, p == 1 ? QS_ROUTE_RANGE_1 : QS_ROUTE_RANGE_N, "%d%s",
                 "%d: %s", p, "Away");
  EXPECT_STREQ(text, expected);
  star[away_].explored = 0;
  ASSERT_TRUE(Fltscrn_Route_Text(away_, text, sizeof text));
  Format_Count_Message(expected, sizeof expected, QS_PARSECS_OUT, p, "%d", "%d", p);
  EXPECT_STREQ(text, expected);
  // Without a selection the line names the star instead.
  fltscrn_big_icon[0].selected = fltscrn_big_icon[1].selected = 0;
  EXPECT_FALSE(Fltscrn_Route_Text(away_, text, sizeof text));
}

// The data of the ship under the pointer names each weapon for its count:
// "2 Laser Beams (...)", "1 Nuclear Missile (...)".
TEST_F(FleetRulesTest, TheShipDataNamesEachWeaponForItsCount) {
  constexpr int kBeam = 3, kMissile = 14;
  ASSERT_STRNE(weapons[kBeam].description, weapons[kBeam].name);
  const int s = Add_Ship(0, home_);
  ship[s].design.weapon[0] = {kBeam, 2, 1, 15, 0, 0};
  ship[s].design.weapon[1] = {kMissile, 1, 1, 1, 0, 0};
  Text_Check_Enable(true);
  Print_Scanned_Ship_Data(s);
  Toggle_Pages();
  const std::vector<std::string> printed = Text_Check_Frame_Texts();
  Text_Check_Enable(false);
  Text_Check_Clear();
  const auto shown = [&](const std::string& start) {
    for (const std::string& t : printed) {
      if (t.rfind(start, 0) == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(shown(std::string("2 ") + weapons[kBeam].description + " (")) << printed.size();
  EXPECT_TRUE(shown(std::string("1 ") + weapons[kMissile].name + " ("));
}

// The officer's portrait stands in a frame from 2 pixels above and left of
// it to 2 pixels past its size, in his colours aboard and on the way.
TEST_F(FleetRulesTest, TheOfficersFrameIsTwoPixelsLargerThanHisPortrait) {
  constexpr int kOfficer = 3, kX = 240, kY = 282;
  const struct { int eta, first_color; } cases[] = {{0, 63}, {4, 76}};
  const int s = Add_Ship(0, home_);
  Hire_Leader(kOfficer, 0, LEADER_SHIP_OFFICER);
  Post_Officer(kOfficer, s);
  fltscrn_officer_portraits[kOfficer] = Load_Fltscrn_Officer_Picture(kOfficer, screen_seg);
  ASSERT_NE(fltscrn_officer_portraits[kOfficer], nullptr);
  const s_animation_header portrait = Picture_Header(fltscrn_officer_portraits[kOfficer]);
  const int right = kX + portrait.ddx + 2, bottom = kY + portrait.ddy + 2;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.eta);
    leaders[kOfficer].eta = static_cast<std::uint8_t>(c.eta);
    Fill(0, 0, 639, 479, 0);
    Print_Scanned_Ship_Data(s);
    EXPECT_EQ(testenv::Off_Pixel(kX, kY + 10), c.first_color);
    EXPECT_EQ(testenv::Off_Pixel(right, kY + 10), c.first_color + 3);
    EXPECT_EQ(testenv::Off_Pixel(right - 1, kY + 10), c.first_color + 2);
    EXPECT_EQ(testenv::Off_Pixel(kX + 10, bottom), c.first_color);
    EXPECT_EQ(testenv::Off_Pixel(kX + 10, bottom - 1), c.first_color + 1);
    for (int d = 1; d <= 3; ++d) {
      EXPECT_EQ(testenv::Off_Pixel(right + d, kY + 10), 0) << d;
      EXPECT_EQ(testenv::Off_Pixel(kX + 10, bottom + d), 0) << d;
    }
  }
  fltscrn_officer_portraits[kOfficer] = nullptr;
}

TEST_F(FleetRulesTest, FiltersChooseTheShipsListed) {
  const int warship = Add_Ship(0, home_);
  const int settler = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  const int outpost = Add_Ship(0, home_, 0, SHIP_TYPE_OUTPOST);
  const struct {
    int combat, support, status;
    bool warship, settler;
  } cases[] = {{1, 1, 0, true, true},
               {1, 0, 2, true, false},
               {0, 1, 1, false, true},
               {0, 0, -1, false, false}};
  for (const auto& c : cases) {
    fltscrn_combat_button_status = static_cast<std::int16_t>(c.combat);
    fltscrn_support_button_status = static_cast<std::int16_t>(c.support);
    EXPECT_EQ(Get_Filter_Button_Status(), c.status);
    EXPECT_EQ(Ok_To_Add_Ship(warship), c.warship);
    EXPECT_EQ(Ok_To_Add_Ship(settler), c.settler);
    EXPECT_EQ(Ok_To_Add_Ship(outpost), c.settler);
  }
  fltscrn_combat_button_status = 1;
  fltscrn_support_button_status = 0;
  Show(warship);
  ASSERT_EQ(n_fltscrn_big_icons, 1);
  EXPECT_EQ(fltscrn_big_icon[0].ship, warship);
}

TEST_F(FleetRulesTest, SteppingSkipsStacksOfTheOtherSideAndEmptyOnes) {
  const int a = Add_Ship(0, home_);
  const int foreign = Add_Ship(1, home_);
  const int b = Add_Ship(0, away_, 0, SHIP_TYPE_COLONY);
  const int third = Add_Star(250, 150, "Third");
  const int c = Add_Ship(0, third);
  (void)foreign;
  Build_Ship_Icons();
  fltscrn_combat_button_status = fltscrn_support_button_status = 1;
  const int sa = Ship_Stack_From_Ship_Id(a), sb = Ship_Stack_From_Ship_Id(b),
            sc = Ship_Stack_From_Ship_Id(c);
  // Every own stack is visited before coming back, never the foreign one.
  std::set<int> seen;
  int k = sa;
  for (int step = 0; step < 3; ++step) {
    k = Next_Ship_Icon(k);
    EXPECT_EQ(ship[ship_node[ship_stack_start[k]].ship].owner, 0);
    seen.insert(k);
  }
  EXPECT_EQ(seen, (std::set<int>{sa, sb, sc}));
  // Combat ships only: the colony ship's stack is skipped.
  fltscrn_support_button_status = 0;
  for (int step = 0; step < 4; ++step) {
    k = Previous_Ship_Icon(k);
    EXPECT_NE(k, sb);
  }
}

TEST_F(FleetRulesTest, AStackUnderThePointerIsDescribedByOwnerAndKind) {
  Load_Q_Strings();
  const int a = Add_Ship(0, home_);
  Add_Ship(0, home_);
  Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  Build_Ship_Icons();
  char text[300];
  Galmap_Scanned_Ship_Text(Small_Icon_Of_Stack(Ship_Stack_From_Ship_Id(a)), text, sizeof text);
  const std::string t = text;
  EXPECT_NE(t.find("FLEET"), std::string::npos) << t;
  EXPECT_NE(t.find("1 colony ship"), std::string::npos) << t;
  EXPECT_NE(t.find(std::string("2 ") + hull_data[0].name), std::string::npos) << t;
  EXPECT_NE(t.substr(t.size() - 2), ", ") << t;
  Galmap_Scanned_Ship_Text(-1, text, sizeof text);
  EXPECT_STREQ(text, "");
}

TEST_F(FleetRulesTest, ScrappingAtAColonyPaysAQuarterAndReturnsTheOfficer) {
  const int first = Add_Ship(0, home_);
  const int second = Add_Ship(0, home_);
  ship[first].design.cost = 100;
  ship[second].design.cost = 41;
  Hire_Leader(3, 0, LEADER_SHIP_OFFICER);
  Post_Officer(3, first);
  player[0].treasury = 10;
  Show(first);
  Set_Fltscrn_Big_Icons(true);
  EXPECT_EQ(Get_Scrap_Ship_Value(), 25 + 10);
  std::int16_t list[MAX_FLTSCRN_BIG_ICONS];
  int count = 0;
  Build_Scrap_List(list, &count);
  ASSERT_EQ(count, 2);
  EXPECT_TRUE(Scrap_Ships(0, list, count, false));
  EXPECT_EQ(+player[0].treasury, 10 + 35);
  EXPECT_EQ(ship[first].status, SHIP_FREE);
  EXPECT_EQ(ship[second].status, SHIP_FREE);
  EXPECT_EQ(leaders[3].status, LEADER_STATUS_POOL);
  EXPECT_EQ(+leaders[3].location, -1);
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(FleetRulesTest, ScrappingAwayFromAColonyAsksAndPaysNothing) {
  const int lone = Add_Ship(0, away_);
  ship[lone].design.cost = 100;
  player[0].treasury = 10;
  const std::int16_t list[1] = {static_cast<std::int16_t>(lone)};
  // No to the question: nothing is scrapped, and a warning says so.
  testenv::Install_Input_Gate(kScreenPass);
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x316E);  // 'n'
  When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(10).click(320, 240);
  EXPECT_FALSE(Scrap_Ships(0, list, 1, true));
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_EQ(ship[lone].status, SHIP_AT_STAR);
  EXPECT_FALSE(Service_Calls("Confirmation_Box").empty());
  EXPECT_TRUE(Scrap_Ships(0, list, 1, false));
  EXPECT_EQ(+player[0].treasury, 10);
  EXPECT_EQ(ship[lone].status, SHIP_FREE);
}

TEST_F(FleetRulesTest, ACapturedShipGivesAtMostSixOfItsNewTechnologies) {
  const int captured = Add_Ship(0, home_);
  s_ship_design& d = ship[captured].design;
  d.graphics_set = 1;  // designed by empire 1
  d.drive = 3;
  d.computer = 3;
  d.armor = 3;
  for (int w = 0; w < NUM_WEAPON_SLOTS; ++w)
    d.weapon[w] = {static_cast<std::int16_t>(w + 2), 1, 1, 1, 0, 0};
  d.weapon[1].weapon = d.weapon[0].weapon;  // two mounts of one weapon count once
  for (int k = 1; k <= 20; ++k) d.specials[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
  std::int16_t candidates[64];
  const int n = Scrap_Technology_Candidates(captured, 0, candidates, 64);
  ASSERT_GT(n, 6);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) EXPECT_NE(candidates[i], candidates[j]);
  for (std::uint32_t seed : {1u, 2u, 77u, 1234u}) {
    Set_Random_Seed(seed);
    for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) player[0].tech_app[a] = 0;
    std::int16_t picked[6];
    const int got = Get_Technology_From_Scrapped_Ship(captured, 0, false, picked);
    EXPECT_GE(got, 1);
    EXPECT_LE(got, 6);
    for (int i = 0; i < got; ++i) EXPECT_EQ(player[0].tech_app[picked[i]], TECH_KNOWN);
  }
  // The same seed gives the same technologies.
  Set_Random_Seed(77);
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) player[0].tech_app[a] = 0;
  std::int16_t again[6];
  const int got = Get_Technology_From_Scrapped_Ship(captured, 0, false, again);
  Set_Random_Seed(77);
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) player[0].tech_app[a] = 0;
  std::int16_t once_more[6];
  ASSERT_EQ(Get_Technology_From_Scrapped_Ship(captured, 0, false, once_more), got);
  for (int i = 0; i < got; ++i) EXPECT_EQ(again[i], once_more[i]);
  // Known components give nothing, nor does the player's own design.
  for (int i = 0; i < n; ++i) player[0].tech_app[candidates[i]] = TECH_KNOWN;
  EXPECT_EQ(Scrap_Technology_Candidates(captured, 0, candidates, 64), 0);
  EXPECT_EQ(Get_Technology_From_Scrapped_Ship(captured, 0, false), 0);
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) player[0].tech_app[a] = 0;
  d.graphics_set = 0;
  const std::int16_t list[1] = {static_cast<std::int16_t>(captured)};
  Plunder_Ships_For_Tech(list, 1, false);
  for (int a = 1; a < NUM_TECH_APPLICATIONS; ++a) EXPECT_NE(player[0].tech_app[a], TECH_KNOWN) << a;
}

// Every candidate after the first takes one draw, also once six are picked
// and its chance is nothing: a scrapping's draws depend only on the ship.
TEST_F(FleetRulesTest, EachLaterCandidateOfACapturedShipTakesOneDraw) {
  const int captured = Add_Ship(0, home_);
  s_ship_design& d = ship[captured].design;
  d.graphics_set = 1;
  d.drive = 3;
  d.computer = 3;
  d.armor = 3;
  for (int w = 0; w < NUM_WEAPON_SLOTS; ++w)
    d.weapon[w] = {static_cast<std::int16_t>(w + 2), 1, 1, 1, 0, 0};
  for (int k = 1; k <= LAST_LISTED_SPECIAL; ++k)
    d.specials[k / 8] |= static_cast<std::uint8_t>(1u << (k % 8));
  std::int16_t candidates[64];
  const int n = Scrap_Technology_Candidates(captured, 0, candidates, 64);
  ASSERT_GT(n, 6);
  int six_picked = 0;
  for (std::uint32_t seed = 1; seed <= 4000; ++seed) {
    Set_Random_Seed(seed);
    Random(static_cast<std::uint32_t>(n));
    for (int k = 1; k < n; ++k) Random(100);
    const std::uint32_t after = Get_Random_Seed();
    for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) player[0].tech_app[a] = 0;
    Set_Random_Seed(seed);
    six_picked += Get_Technology_From_Scrapped_Ship(captured, 0, false) == 6;
    ASSERT_EQ(Get_Random_Seed(), after) << "seed " << seed;
  }
  EXPECT_GT(six_picked, 0);
}

// The relocation lines join the middles of the star markers: a source and
// a target on one row of the small map give a line three rows below their
// points.
TEST_F(FleetRulesTest, RelocationLinesJoinTheMiddlesOfTheMarkers) {
  const int west = Add_Star(100, 300, "West");
  const int east = Add_Star(400, 300, "East");
  Set_Fltscrn_Small_Ship_Icon_XYs(15, 52, 305, 182);
  Set_Relocation(west, 0, east);
  std::int16_t wx, wy, ex, ey;
  Small_Map_Point(star[west].x, star[west].y, &wx, &wy);
  Small_Map_Point(star[east].x, star[east].y, &ex, &ey);
  ASSERT_EQ(wy, ey);
  ASSERT_GT(ex - wx, 8);
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  Draw_Fltscrn_Relocation_Lines(0);
  const int mid = (wx + ex) / 2;
  EXPECT_NE(off_page_buffer[(wy + 3) * 640 + mid], 0);
  EXPECT_EQ(off_page_buffer[wy * 640 + mid], 0);
}

TEST_F(FleetRulesTest, RelocationTargetsAreSetCancelledAndRefused) {
  star[home_].explored = star[away_].explored = 1;
  // The notice of the cancelled target and the two refusals are closed.
  testenv::Install_Input_Gate(kScreenPass);
  When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
  When([] { return Service_Calls("Warning_Box").size() == 1; }).wait(10).click(320, 240);
  When([] { return Service_Calls("Warning_Box").size() == 2; }).wait(10).click(320, 240);
  std::int16_t source = -1, target = -1;
  Star_Relocation(&source, &target, home_);
  EXPECT_EQ(source, home_);
  Star_Relocation(&source, &target, away_);
  EXPECT_EQ(Relocation(home_, 0), away_);
  EXPECT_EQ(source, -1);
  // The source again as target cancels its relocation.
  Star_Relocation(&source, &target, home_);
  Star_Relocation(&source, &target, home_);
  EXPECT_EQ(Relocation(home_, 0), -1);
  // A star without a colony is no source; a path through a black hole is
  // refused.
  Star_Relocation(&source, &target, away_);
  EXPECT_EQ(source, -1);
  star[home_].black_hole_paths[away_ / 8] |= static_cast<std::uint8_t>(1u << (away_ % 8));
  Star_Relocation(&source, &target, home_);
  Star_Relocation(&source, &target, away_);
  EXPECT_EQ(Relocation(home_, 0), -1);
  EXPECT_EQ(source, home_);  // still waiting for a target
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
}

// ------------------------------------------------------------ the screen

class FleetScreenTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    Load_Tech_Names();
    Set_Saved_View_Defaults();
    Kestin_Defaults();
    settings.language = LANGUAGE_ENGLISH;
    PLAYER_NUM = 0;
    plat::clock::reset();
    Init_Mouse_Keyboard();
    Mouse_Button_Handler();
    home_ = Add_Star(100, 100, "Home");
    away_ = Add_Star(300, 200, "Away");
    home_colony_ = Add_Colony(0, Add_Planet(home_));
    player[0].home_planet = colony[home_colony_].planet;
    star[home_].explored = star[away_].explored = 1;
    player[0].best_drive_speed = 2;
    player[0].fuel_range = 20;
    Start_Service_Log();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    StandinScreenTest::TearDown();
  }
  static bool Up() { return current_screen == SCREEN_FLEETS && function == Draw_Fleet_Screen; }
  int home_ = -1, away_ = -1, home_colony_ = -1;
};

// A star's point on the fleet screen's small map.
void Map_Point(int s, int* x, int* y) {
  std::int16_t px, py;
  Small_Map_Point(star[s].x, star[s].y, &px, &py);
  *x = px;
  *y = py;
}

TEST_F(FleetScreenTest, TwoShipsAreSentAndACapturedOneScrappedAtTheColony) {
  const int a = Add_Ship(0, home_);
  const int b = Add_Ship(0, home_);
  const int captured = Add_Ship(0, home_);
  ship[captured].design.graphics_set = 1;
  ship[captured].design.cost = 80;
  player[0].treasury = 0;
  int known_before = 0;
  for (int k = 1; k < NUM_TECH_APPLICATIONS; ++k)
    known_before += player[0].tech_app[k] == TECH_KNOWN;
  Set_Fltscrn_Small_Ship_Icon_XYs(15, 52, 305, 182);
  int away_x = 0, away_y = 0;
  Map_Point(away_, &away_x, &away_y);
  current_screen = SCREEN_FLEETS;
  // The first two cells, then the star Away.
  When(Up).click(347 + 20, 53 + 20);
  When([] { return Up() && Update_Selection_Flags() == 1; }).click(347 + 62 + 20, 53 + 20);
  When([] { return Up() && Update_Selection_Flags() == 2; }).click(away_x, away_y);
  // The captured ship is left: chosen and scrapped, with the question and
  // the technologies it brings.
  When([&] { return Up() && ship[a].status == SHIP_ORDERED && n_fltscrn_big_icons == 1; })
      .check([&] {
        EXPECT_EQ(ship[b].status, SHIP_ORDERED);
        EXPECT_EQ(fltscrn_big_icon[0].ship, captured);
      })
      .click(347 + 20, 53 + 20);
  When([] { return Up() && Update_Selection_Flags() == 1; }).key(0x1F73);          // 's'
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x1579);  // 'y'
  When([] { return Service_Calls("Text_Box").size() == 1; }).wait(10).click(320, 240);
  When([&] { return Up() && ship[captured].status == SHIP_FREE; }).wait(2).key(KEY_ESC);
  Fleet_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(+player[0].treasury, 20);
  int known_after = 0;
  for (int k = 1; k < NUM_TECH_APPLICATIONS; ++k)
    known_after += player[0].tech_app[k] == TECH_KNOWN;
  EXPECT_GE(known_after, known_before + 1);
  EXPECT_LE(known_after, known_before + 6);
  EXPECT_EQ(Check_Galaxy(), 0);
}

// The screen opens on the player's first stack in map-icon order, where the
// stacks in flight come first, and shows that stack again when the one shown
// is scrapped whole, although stacks at rest come earlier in stack order.
TEST_F(FleetScreenTest, TheFirstOwnMapIconsStackIsShownOnEntryAndAfterAScrap) {
  const int docked = Add_Ship(0, home_);
  ship[docked].design.cost = 0;  // scrapped without the value question
  const int resting = Add_Ship(0, away_);
  const int foreign = Add_Moving_Ship(1, 120, 120, home_, 2);
  const int flying = Add_Moving_Ship(0, 200, 150, away_, 2);
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 1;  // the foreign stack is on the map
  const auto shown = [](int s) { return Up() && small_ship_stack_ptr == Stack_Holding_Ship(s); };
  current_screen = SCREEN_FLEETS;
  When(Up)
      .check([&] {
        EXPECT_EQ(Small_Icon_Of_Stack(Stack_Holding_Ship(foreign)), 0);
        EXPECT_LT(Stack_Holding_Ship(resting), Stack_Holding_Ship(flying));
        EXPECT_EQ(small_ship_stack_ptr, Stack_Holding_Ship(flying));
      })
      .key(0x342E);                                 // '.': the next own stack in stack order
  When([&] { return shown(docked); }).key(0x1E61);  // 'a'
  When([] { return Up() && Update_Selection_Flags() == 1; }).key(0x1F73);  // 's'
  When([&] { return Up() && ship[docked].status == SHIP_FREE; })
      .check([&] {
        EXPECT_EQ(small_ship_stack_ptr, Stack_Holding_Ship(flying));
        EXPECT_EQ(fltscrn_stack_owner, 0);
        EXPECT_EQ(big_icon_first_row, 0);
      })
      .key(KEY_ESC);
  Fleet_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
  EXPECT_EQ(ship[resting].status, SHIP_AT_STAR);
}

// A held button paints the selection over the cells it passes: from an
// unselected cell it selects, from a selected one it deselects.
TEST_F(FleetScreenTest, DraggingOverTheCellsPaintsTheirSelection) {
  for (int k = 0; k < 4; ++k) Add_Ship(0, home_);
  constexpr int kY = 53 + 20;
  constexpr int kCellX[4] = {347 + 20, 347 + 62 + 20, 347 + 124 + 20, 347 + 186 + 20};
  const auto selected = [] {
    std::vector<int> v;
    for (int i = 0; i < n_fltscrn_big_icons; ++i) v.push_back(fltscrn_big_icon[i].selected);
    return v;
  };
  current_screen = SCREEN_FLEETS;
  When(Up).drag(kCellX[0], kY, kCellX[2], kY, kDragPumps);
  When([] { return Up() && Mouse_Button() == 0 && Update_Selection_Flags() >= 3; })
      .check([&] {
        EXPECT_EQ(selected(), (std::vector<int>{1, 1, 1, 0}));
      })
      .wait(kDragPumps)
      .drag(kCellX[2], kY, kCellX[1], kY, kDragPumps);
  When([] {
    return Up() && Mouse_Button() == 0 && Update_Selection_Flags() <= 1;
  }).check([&] {
      EXPECT_EQ(selected(), (std::vector<int>{1, 0, 0, 0}));
    }).key(KEY_ESC);
  Fleet_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

// While relocation targets are chosen the pointer tells which click comes
// next: the source star's shape, then the target's; the arrow after.
TEST_F(FleetScreenTest, ThePointerShowsWhichRelocationClickIsExpected) {
  constexpr int kSourceShape = 2, kTargetShape = 20, kArrowShape = 1;
  Set_Fltscrn_Small_Ship_Icon_XYs(15, 52, 305, 182);
  int home_x = 0, home_y = 0, away_x = 0, away_y = 0;
  Map_Point(home_, &home_x, &home_y);
  Map_Point(away_, &away_x, &away_y);
  const auto shape = [] { return current_mouse_list[0].image_num; };
  current_screen = SCREEN_FLEETS;
  When(Up).key(0x1372);  // 'r'
  When([] {
    return Up() && relocate_button_mode == RELOCATE_CHOOSING;
  }).check([&] {
      EXPECT_EQ(shape(), kSourceShape);
    }).click(home_x, home_y);
  When([&] {
    return Up() && relocation_source == home_;
  }).check([&] {
      EXPECT_EQ(shape(), kTargetShape);
    }).click(away_x, away_y);
  When([&] { return Up() && Relocation(home_, 0) == away_; })
      .check([&] {
        EXPECT_EQ(relocation_source, -1);
        EXPECT_EQ(shape(), kSourceShape);
      })
      .key(0x1372);
  When([] {
    return Up() && relocate_button_mode == RELOCATE_OFF;
  }).check([&] {
      EXPECT_EQ(shape(), kArrowShape);
    }).key(KEY_ESC);
  Fleet_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

// A stack of 25 ships is longer than the grid's page of 20: the thumb
// dragged to the bottom of its track shows the last page, and the last ship
// is under the pointer in the last row.
TEST_F(FleetScreenTest, DraggingTheThumbToTheBottomShowsTheLastShip) {
  std::vector<int> ships;
  for (int k = 0; k < 25; ++k) ships.push_back(Add_Ship(0, home_));
  current_screen = SCREEN_FLEETS;
  constexpr int kThumbX = FLTSCRN_SCROLL_X + FLTSCRN_SCROLL_WIDTH / 2;
  constexpr int kBottom = FLTSCRN_SCROLL_Y + FLTSCRN_SCROLL_TRACK;
  // The last cell of the last page: entry 24 is cell 16, column 0, row 4.
  constexpr int kLastCellX = 347 + 20, kLastCellY = 53 + 4 * 60 + 20;
  int last = -1;
  When(Up)
      .check([&] {
        ASSERT_EQ(n_fltscrn_big_icons, 25);
        EXPECT_EQ(big_icon_first_row, 0);
        EXPECT_EQ(fltscrn_big_icon[24].field, -1000);  // not on the first page
        last = fltscrn_big_icon[24].ship;
        EXPECT_EQ(fltscrn_scroll_bar.items, 7);
        EXPECT_EQ(fltscrn_scroll_bar.visible, 5);
      })
      .drag(kThumbX, FLTSCRN_SCROLL_Y + 10, kThumbX, kBottom, kDragPumps);
  When([] {
    return Up() && big_icon_first_row == 2 && fltscrn_big_icon[24].field > 0;
  }).move(kLastCellX, kLastCellY);
  When([&] { return Up() && scanned_big_ship == 24; })
      .check([&] {
        EXPECT_EQ(fltscrn_big_icon[scanned_big_ship].ship, last);
        // The thumb stands at the bottom of its track.
        EXPECT_EQ(fltscrn_scroll_bar.position, fltscrn_scroll_bar.thumb_height / 2);
      })
      .key(KEY_ESC);
  Fleet_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

// The small map is drawn over the lines: a star that sends its new ships on
// keeps its picture where its relocation line begins and ends.
TEST_F(FleetScreenTest, TheSmallMapsStarsStandOverTheRelocationLines) {
  Set_Relocation(home_, 0, away_);
  constexpr int kLineFirst = 6, kLineLast = 10;  // the relocation line's colours
  const auto line_pixels_on_star = [](int s) {
    std::int16_t x = 0, y = 0;
    Get_Galaxy_Map_Star_XY(s, 15, 52, 305, 182, 0, 0, 0, &x, &y);
    std::vector<int> found;
    for (int dy = 1; dy <= 3; ++dy) {
      for (int dx = 1; dx <= 3; ++dx) {
        const int c = testenv::Shown_Pixel(x + dx, y + dy);
        if (c >= kLineFirst && c <= kLineLast) found.push_back(c);
      }
    }
    return found;
  };
  current_screen = SCREEN_FLEETS;
  When(Up)
      .wait(2)
      .check([&] {
        EXPECT_EQ(line_pixels_on_star(home_), std::vector<int>{});
        EXPECT_EQ(line_pixels_on_star(away_), std::vector<int>{});
      })
      .key(KEY_ESC);
  Fleet_Screen();
  EXPECT_TRUE(testenv::All_Sent());
  EXPECT_EQ(current_screen, SCREEN_MAIN);
}

}  // namespace
