// The planet summary's rules on fixture galaxies: which planets are listed,
// the filters with the gravity penalties, the sort, the nearest ships and
// their distances, the send buttons, and the orders that send a ship (which
// settles its planet on arrival) or call it back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/diplomacy/events/events.h"
#include "game/empire/planets/planet_summary.h"
#include "game/model/colony.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/research/application_ids.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ship.h"
#include "game/model/techinit.h"
#include "game/services/empire.h"
#include "platform/clock.h"
#include "tests/game/mainscreen/standin_screen.h"
#include "tests/support/input_gate.h"

namespace {

using namespace fixture;
using testenv::When;

using testenv::kScreenPass;

class PlanetListTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    PLAYER_NUM = 0;
    home_ = Add_Star(100, 100, "Home");
    near_ = Add_Star(130, 100, "Near");
    far_ = Add_Star(400, 300, "Far");
    home_colony_ = Add_Colony(0, Add_Planet(home_));
    player[0].home_planet = colony[home_colony_].planet;
    player[0].fuel_range = 40;
    player[0].best_drive_speed = 2;
    for (int s : {home_, near_, far_})
      star[s].explored = With_Player_Bit(star[s].explored, 0, true);
    for (auto& f : planet_filter) f = 0;
    sort_choice = SORT_BY_CLIMATE;
    n_planets_in_summary = 0;
    Start_Service_Log();
  }
  std::vector<int> Listed() {
    Build_Planet_Explored();
    n_planets_in_summary = 0;
    Filter_Explored_Planets();
    std::vector<int> out;
    for (int i = 0; i < n_planets_in_summary; ++i) out.push_back(planet_summary[i].planet);
    return out;
  }
  int home_ = -1, near_ = -1, far_ = -1, home_colony_ = -1;
};

TEST_F(PlanetListTest, OnlyPlanetsOpenToSettlementAreListed) {
  const int free_planet = Add_Planet(near_);
  const int asteroids = Add_Planet(near_, PLANET_TYPE_ASTEROIDS);
  const int gas_giant = Add_Planet(near_, PLANET_TYPE_GAS_GIANT);
  const int own_outpost = Add_Planet(near_);
  Add_Outpost(0, own_outpost);
  const int others = Add_Planet(near_);
  Add_Colony(1, others);
  const int others_outpost = Add_Planet(far_);
  Add_Outpost(1, others_outpost);
  const int at_home = Add_Planet(home_);
  const int unvisited_star = Add_Star(160, 100, "Unvisited");
  const int unvisited = Add_Planet(unvisited_star);
  (void)asteroids;
  (void)gas_giant;
  (void)unvisited;
  star[near_].explored = With_Player_Bit(star[near_].explored, 0, true);
  EXPECT_EQ(Listed(), (std::vector<int>{free_planet, others, at_home}));
  // The enemy filter takes out the whole star of another's colony.
  planet_filter[FILTER_ENEMY] = 1;
  EXPECT_EQ(Listed(), (std::vector<int>{at_home}));
  // An omniscient player lists what he may view even unvisited; a black hole
  // is never viewed.
  planet_filter[FILTER_ENEMY] = 0;
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 1;
  const auto all = Listed();
  EXPECT_NE(std::find(all.begin(), all.end(), unvisited), all.end());
}

TEST_F(PlanetListTest, FiltersAndTheGravityPenalties) {
  // Penalty by race (no trait, low-gravity home, heavy-gravity home) and
  // planet gravity.
  const struct {
    int trait;
    int low, normal, heavy;
  } penalties[] = {
      {-1, 25, 0, 50}, {RACE_TRAIT_LOW_GRAVITY, 0, 25, 50}, {RACE_TRAIT_HEAVY_GRAVITY, 50, 0, 0}};
  for (const auto& c : penalties) {
    player[0].race_specials[RACE_TRAIT_LOW_GRAVITY] = 0;
    player[0].race_specials[RACE_TRAIT_HEAVY_GRAVITY] = 0;
    if (c.trait >= 0) player[0].race_specials[c.trait] = 1;
    EXPECT_EQ(Productivity_Penalty(0, 0), c.low) << c.trait;
    EXPECT_EQ(Productivity_Penalty(0, 1), c.normal) << c.trait;
    EXPECT_EQ(Productivity_Penalty(0, 2), c.heavy) << c.trait;
  }
  player[0].race_specials[RACE_TRAIT_LOW_GRAVITY] = 0;
  player[0].race_specials[RACE_TRAIT_HEAVY_GRAVITY] = 0;
  const int good = Add_Planet(near_);
  const int heavy = Add_Planet(near_);
  planet[heavy].gravity = 2;
  const int barren = Add_Planet(near_);
  planet[barren].food_per_farmer = 0;
  const int poor = Add_Planet(near_);
  planet[poor].minerals = 1;
  const int distant = Add_Planet(far_);
  for (int p : {good, heavy, barren, poor, distant}) {
    if (p != heavy) planet[p].gravity = 1;
  }
  player[0].fuel_range = 4;
  const struct {
    int filter;
    std::vector<int> removed;
  } cases[] = {{FILTER_GRAVITY, {heavy}},
               {FILTER_HOSTILE, {barren}},
               {FILTER_MINERALS, {poor}},
               {FILTER_RANGE, {distant}}};
  const std::vector<int> all = Listed();
  for (int p : {good, heavy, barren, poor, distant})
    EXPECT_NE(std::find(all.begin(), all.end(), p), all.end()) << p;
  for (const auto& c : cases) {
    for (auto& f : planet_filter) f = 0;
    planet_filter[c.filter] = 1;
    const auto shown = Listed();
    for (int p : {good, heavy, barren, poor, distant}) {
      const bool removed = std::find(c.removed.begin(), c.removed.end(), p) != c.removed.end();
      EXPECT_EQ(std::find(shown.begin(), shown.end(), p) == shown.end(), removed)
          << "filter " << c.filter << " planet " << p;
    }
  }
}

TEST_F(PlanetListTest, SortsAreStableAndTheListStaysWhileItHoldsTheSamePlanets) {
  // Climates 6, 8, 6, 3; minerals 2, 2, 4, 0.
  const int a = Add_Planet(near_);
  const int b = Add_Planet(near_);
  planet[b].climate = 8;
  const int c = Add_Planet(near_);
  planet[c].minerals = 4;
  const int d = Add_Planet(near_);
  planet[d].climate = 3;
  planet[d].minerals = 0;
  const auto order = [&](int key) {
    sort_choice = static_cast<std::int16_t>(key);
    const auto list = Listed();
    return std::vector<int>(list.begin(), list.end());
  };
  const int home_planet = colony[home_colony_].planet;
  (void)home_planet;
  EXPECT_EQ(order(SORT_BY_CLIMATE), (std::vector<int>{b, a, c, d}));
  EXPECT_EQ(order(SORT_BY_INDUSTRY), (std::vector<int>{c, a, b, d}));
  // Resorting in place keeps ties in the order they stand.
  sort_choice = SORT_BY_CLIMATE;
  Sort_Planet_Summary();
  std::vector<int> now;
  for (int i = 0; i < n_planets_in_summary; ++i) now.push_back(planet_summary[i].planet);
  EXPECT_EQ(now, (std::vector<int>{b, c, a, d}));
  // A filter that removes nothing keeps the list and its order.
  planet_filter[FILTER_HOSTILE] = 1;
  Filter_Explored_Planets();
  std::vector<int> kept;
  for (int i = 0; i < n_planets_in_summary; ++i) kept.push_back(planet_summary[i].planet);
  EXPECT_EQ(kept, now);
}

TEST_F(PlanetListTest, NearestShipsDistancesAndButtons) {
  const int target = Add_Planet(near_);
  const int distant = Add_Planet(far_);
  player[0].fuel_range = 4;
  Listed();
  // No ship: nothing to send.
  Build_Ship_Summary();
  Determine_Button_Status();
  EXPECT_EQ(draw_colony_button_status, SEND_BUTTON_UNAVAILABLE);
  EXPECT_EQ(draw_outpost_button_status, SEND_BUTTON_UNAVAILABLE);
  EXPECT_EQ(send_choice, SEND_NONE);
  // An outpost ship alone, then with a colony ship, then the flux.
  const int outpost_ship = Add_Ship(0, home_, 0, SHIP_TYPE_OUTPOST);
  Build_Ship_Summary();
  Determine_Button_Status();
  EXPECT_EQ(draw_colony_button_status, SEND_BUTTON_UNAVAILABLE);
  EXPECT_EQ(draw_outpost_button_status, SEND_BUTTON_SELECTED);
  EXPECT_EQ(send_choice, SEND_OUTPOST_SHIPS);
  const int colony_ship = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  Build_Ship_Summary();
  Determine_Button_Status();
  EXPECT_EQ(draw_colony_button_status, SEND_BUTTON_SELECTED);
  EXPECT_EQ(draw_outpost_button_status, SEND_BUTTON_AVAILABLE);
  EXPECT_EQ(send_choice, SEND_COLONY_SHIPS);
  const int e = Planet_Summary_Entry(target);
  ASSERT_GE(e, 0);
  EXPECT_EQ(+planet_summary[e].nearest_colony, colony_ship);
  EXPECT_EQ(+planet_summary[e].nearest_outpost, outpost_ship);
  const int turns = planet_summary[e].colony_distance;
  EXPECT_GT(turns, 0);
  EXPECT_LT(turns, DISTANCE_ORDERED);
  EXPECT_EQ(can_reach_star[near_], 1);
  // Out of fuel range: unreachable, no distance.
  const int d = Planet_Summary_Entry(distant);
  ASSERT_GE(d, 0);
  EXPECT_EQ(+planet_summary[d].colony_distance, DISTANCE_NONE);
  EXPECT_EQ(+planet_summary[d].unreachable, 1);
  EXPECT_EQ(can_reach_star[far_], 0);
  // A closer colony ship becomes the nearest.
  const int closer = Add_Ship(0, near_, 0, SHIP_TYPE_COLONY);
  Build_Ship_Summary();
  EXPECT_EQ(+planet_summary[e].nearest_colony, closer);
  EXPECT_EQ(+planet_summary[e].colony_distance, 0);
  // Ordered but not gone counts 1000 more, in transit 2000 more.
  ship[closer].status = SHIP_ORDERED;
  ship[closer].location = static_cast<std::int16_t>(LOCATION_ORDERED + home_);
  Learn(0, APP_REDIRECT_ANYWHERE);  // ships in transit may be redirected
  ship[colony_ship].status = SHIP_IN_TRANSIT;
  ship[colony_ship].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + far_);
  ship[colony_ship].x = 110;
  ship[colony_ship].y = 100;
  send_choice = SEND_COLONY_SHIPS;
  Build_Ship_Summary();
  Reset_Ship_To_Star_Distances();
  EXPECT_GE(+planet_summary[e].colony_distance, DISTANCE_ORDERED);
  EXPECT_LT(+planet_summary[e].colony_distance, DISTANCE_IN_TRANSIT);
  ship[closer].status = SHIP_FREE;
  Build_Ship_Summary();
  Reset_Ship_To_Star_Distances();
  EXPECT_GE(+planet_summary[e].colony_distance, DISTANCE_IN_TRANSIT);
  EXPECT_EQ(+planet_summary[e].nearest_colony, colony_ship);
  // The flux stops everything.
  Run_Event(EVENT_HYPERSPACE_FLUX, 0);
  Determine_Button_Status();
  EXPECT_EQ(draw_colony_button_status, SEND_BUTTON_UNAVAILABLE);
  EXPECT_EQ(draw_outpost_button_status, SEND_BUTTON_UNAVAILABLE);
}

TEST_F(PlanetListTest, AnEmptyListOffersNothing) {
  Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  EXPECT_TRUE(Listed().empty());
  Build_Ship_Summary();
  Determine_Button_Status();
  EXPECT_EQ(draw_colony_button_status, SEND_BUTTON_UNAVAILABLE);
  EXPECT_EQ(send_choice, SEND_NONE);
  EXPECT_FALSE(Send_Nearest_Ship(0));
  EXPECT_EQ(First_Entry_At_Star(home_), -1);
}

class PlanetOrdersTest : public PlanetListTest {
 protected:
  void SetUp() override {
    PlanetListTest::SetUp();
    plat::clock::reset();
    testenv::Install_Input_Gate(kScreenPass);
  }
  void TearDown() override {
    testenv::Remove_Input_Gate();
    PlanetListTest::TearDown();
  }
  // Lists the planets and the ships, then sends the nearest colony ship to
  // the planet; the message box that tells the turns is answered.
  bool Send_Colony_Ship(int target) {
    Listed();
    Build_Ship_Summary();
    Determine_Button_Status();
    EXPECT_EQ(send_choice, SEND_COLONY_SHIPS);
    When([] { return Service_Calls("Message_Box").size() == 1; }).wait(10).click(320, 240);
    return Send_Nearest_Ship(target);
  }
};

TEST_F(PlanetOrdersTest, SendingSetsTheTargetAndANoChangesNothing) {
  const int target = Add_Planet(near_);
  const int colony_ship = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  // Sent: the message box tells the turns.
  ASSERT_TRUE(Send_Colony_Ship(target));
  EXPECT_EQ(ship[colony_ship].status, SHIP_ORDERED);
  EXPECT_EQ(Colony_Ship_Auto_Colonization(colony_ship), target);
  EXPECT_EQ(last_ship_moved, colony_ship);
  EXPECT_GT(+planet_summary[Planet_Summary_Entry(target)].colony_on_its_way, 0);
  // Recalled with a "no": the order stands.
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x316E);  // 'n'
  EXPECT_FALSE(Undo_Send_Order(target, SHIP_TYPE_COLONY));
  EXPECT_EQ(Colony_Ship_Auto_Colonization(colony_ship), target);
  // With a "yes": the ship stays home without a target.
  When([] { return Service_Calls("Confirmation_Box").size() == 2; }).key(0x1579);  // 'y'
  EXPECT_TRUE(Undo_Send_Order(target, SHIP_TYPE_COLONY));
  EXPECT_EQ(Colony_Ship_Auto_Colonization(colony_ship), -1);
  EXPECT_EQ(+planet_summary[Planet_Summary_Entry(target)].colony_on_its_way, -1);
  EXPECT_TRUE(testenv::All_Sent());
}

// The question that calls a ship back tells its turns as the turn message
// has them, in the question's own words.
TEST_F(PlanetOrdersTest, TheRecallQuestionTellsTheTurnsAsTheyStand) {
  const int target = Add_Planet(near_);
  Learn(0, APP_REDIRECT_ANYWHERE);  // ships in transit may be called back
  const int s = Add_Moving_Ship(0, 120, 105, near_, 2);
  ship[s].design.ship_type = SHIP_TYPE_COLONY;
  ship[s].design.weapon[0].weapon = static_cast<std::int16_t>(target);
  ship[s].design.weapon[1].weapon = 1;
  Listed();
  Build_Ship_Summary();
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x316E);  // 'n'
  EXPECT_FALSE(Undo_Send_Order(target, SHIP_TYPE_COLONY));
  EXPECT_TRUE(testenv::All_Sent());
  const std::vector<s_service_call> asked = Service_Calls("Confirmation_Box");
  ASSERT_EQ(asked.size(), 1u);
  const std::string& text = asked[0].text;
  EXPECT_EQ(text.find('('), std::string::npos) << text;
  EXPECT_NE(text.find(" turn"), std::string::npos) << text;
}

TEST_F(PlanetOrdersTest, ANoToAMonsterOrARedirectKeepsTheShip) {
  const int target = Add_Planet(near_);
  const int colony_ship = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  const int monster = Add_Ship(OWNER_GUARDIAN, near_);
  (void)monster;
  Listed();
  Build_Ship_Summary();
  Determine_Button_Status();
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x316E);  // 'n'
  EXPECT_FALSE(Send_Nearest_Ship(target));
  EXPECT_EQ(ship[colony_ship].status, SHIP_AT_STAR);
  EXPECT_EQ(Colony_Ship_Auto_Colonization(colony_ship), -1);
  const auto asked = Service_Calls("Confirmation_Box");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].text.find("guarded"), std::string::npos) << asked[0].text;
  EXPECT_TRUE(testenv::All_Sent());
}

// Only a monster or the special star's guardian guards a star: an empire's
// ship or a raid of the attackers from beyond standing there is no guard,
// and a colony ship is sent there without the question.
TEST_F(PlanetOrdersTest, OnlyAMonsterOrTheGuardianGuardsAStar) {
  const int target = Add_Planet(near_);
  const int colony_ship = Add_Ship(0, home_, 0, SHIP_TYPE_COLONY);
  const int other = Add_Ship(1, home_);
  for (int owner = 0; owner <= OWNER_HYDRA; ++owner) {
    SCOPED_TRACE(owner);
    ship[other].owner = static_cast<std::int8_t>(owner);
    ship[other].location = static_cast<std::int16_t>(near_);
    EXPECT_EQ(Planet_Summary_Guard(near_), owner >= OWNER_GUARDIAN ? other : -1);
    EXPECT_EQ(Planet_Summary_Guard(home_), -1);
  }
  ship[other].owner = OWNER_ZIRODOZ;
  ASSERT_TRUE(Send_Colony_Ship(target));
  EXPECT_TRUE(Service_Calls("Confirmation_Box").empty());
  EXPECT_EQ(Colony_Ship_Auto_Colonization(colony_ship), target);
  EXPECT_TRUE(testenv::All_Sent());
}

// The redirect question formats only the arguments its text takes, whatever
// the player knows of the stars.
TEST_F(PlanetOrdersTest, TheRedirectQuestionNamesOnlyKnownStars) {
  const int target = Add_Planet(near_);
  const int hidden = Add_Star(200, 100, "Hidden");
  Learn(0, APP_REDIRECT_ANYWHERE);  // ships in transit may be redirected
  const int colony_ship = Add_Moving_Ship(0, 110, 100, hidden, 1);
  ship[colony_ship].design.ship_type = SHIP_TYPE_COLONY;
  Listed();
  send_choice = SEND_COLONY_SHIPS;
  Build_Ship_Summary();
  Reset_Ship_To_Star_Distances();
  ASSERT_EQ(+planet_summary[Planet_Summary_Entry(target)].nearest_colony, colony_ship);
  When([] { return Service_Calls("Confirmation_Box").size() == 1; }).key(0x316E);  // 'n'
  EXPECT_FALSE(Send_Nearest_Ship(target));
  const auto asked = Service_Calls("Confirmation_Box");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text.find("Hidden"), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find("Near"), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[0].text.find(ship[colony_ship].design.name), std::string::npos);
  EXPECT_EQ(+ship[colony_ship].location, LOCATION_IN_TRANSIT + hidden);
  EXPECT_TRUE(testenv::All_Sent());
}

}  // namespace
