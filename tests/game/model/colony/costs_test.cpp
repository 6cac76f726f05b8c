// Product costs, turns, buying and buildability.
#include "game/model/colony/costs.h"

#include "game/model/colony/building_ids.h"
#include "game/model/research/application_ids.h"
#include "game/services/empire.h"
#include "tests/game/model/colony/colony_fixture.h"

namespace {

// Checks the pricing and buildability queries over queue product codes: positive building codes,
// small negative special products, -50 minus a slot for a design, and -100 minus an index for a
// ship. Colony_Product_Cost gives a price after the credit for a building being replaced and after
// the government reduction. The turn count and buy functions work from that price and the colony's
// store. Colony_Can_Build_Product sorts each code into CAN_BUILD, CAN_BUILD_NO_USE or
// CANNOT_BUILD. SetUp picks a government without a cost reduction, so prices equal the table
// figures unless a test changes it.
class CostTest : public colony_test::ColonyRulesTest {
 protected:
  void SetUp() override {
    ColonyRulesTest::SetUp();
    player[0].race_specials[0] = 4;  // a government without a cost reduction
  }
  s_colony& C() { return colony[home]; }
};

TEST_F(CostTest, BuildingCostsWithUpgradeCredit) {
  // With nothing to credit, code 7 costs its table figure.
  EXPECT_EQ(Colony_Product_Cost(home, 7), buildings[BUILDING_INDUSTRY_1].cost);
  // With both shields present, only the stronger one's 200 comes off code 23's 500; once shield 2
  // goes, shield 1's 80 is the credit for both 23 and 24.
  C().building[BUILDING_PLANETARY_SHIELD_2] = 1;
  C().building[BUILDING_PLANETARY_SHIELD_1] = 1;
  EXPECT_EQ(Colony_Product_Cost(home, 23), 500 - 200);  // only 24's cost counts
  C().building[BUILDING_PLANETARY_SHIELD_2] = 0;
  EXPECT_EQ(Colony_Product_Cost(home, 23), 500 - 80);
  EXPECT_EQ(Colony_Product_Cost(home, 24), 200 - 80);
  // A star base credits 400 toward codes 8 and 41. With a battlestation as well, 41 is credited
  // the battlestation's 1000 instead, giving 2500 - 1000 = 1500.
  C().building[BUILDING_STAR_BASE] = 1;
  EXPECT_EQ(Colony_Product_Cost(home, 8), 1000 - 400);
  EXPECT_EQ(Colony_Product_Cost(home, 41), 2500 - 400);
  C().building[BUILDING_BATTLESTATION] = 1;
  EXPECT_EQ(Colony_Product_Cost(home, 41), 2500 - 1000);
  // The price of 44 grows with the planet's times_built_44 count; at a count of 2 it is 750.
  planet[home_planet].times_built_44 = 2;
  EXPECT_EQ(Colony_Product_Cost(home, 44), 250 + 500);
}

TEST_F(CostTest, OtherProductCosts) {
  struct Case {
    int code;
    std::int32_t cost;
  } cases[] = {{-12, 500}, {-11, 100}, {-17, 100}, {-15, 50}, {-6, 50}, {-5, 50}, {-4, 50},
               {-7, 100},  {-3, 0},    {-2, 0},    {-1, 0},   {-37, 0}, {0, 0}};
  // Fixed prices of special products; housing (-3), -2, -1, -37 and 0 cost nothing.
  for (const Case& c : cases) EXPECT_EQ(Colony_Product_Cost(home, c.code), c.cost) << c.code;
  player[0].design[2].cost = 321;
  // Design slot codes count down from -50, so -52 prices design[2].
  EXPECT_EQ(Colony_Product_Cost(home, -52), 321);
  EXPECT_EQ(Colony_Product_Cost(home, -56), 0);  // no seventh design slot
  const int s = fixture::Add_Ship(0, home_star);
  ship[s].design.cost = 77;
  // A ship entry is priced by that ship's own design cost.
  EXPECT_EQ(Colony_Product_Cost(home, -100 - s), 77);
  EXPECT_EQ(Ship_Type_Cost_For_Player(SHIP_TYPE_COLONY, 0), 500);
  EXPECT_EQ(Ship_Type_Cost_For_Player(SHIP_TYPE_OUTPOST, 0), 100);
  EXPECT_EQ(Ship_Type_Cost_For_Player(SHIP_TYPE_WARSHIP, 0), 0);
  // The government's reduction: value 0 two thirds, value 1 one third.
  player[0].race_specials[0] = 0;
  // The reduced price is rounded up: (2 * 500 + 2) / 3 = 334, and for value 1, (100 + 2) / 3 = 34.
  EXPECT_EQ(Colony_Product_Cost(home, -12), (2 * 500 + 2) / 3);
  player[0].race_specials[0] = 1;
  EXPECT_EQ(Colony_Product_Cost(home, -17), (100 + 2) / 3);
}

TEST_F(CostTest, TurnsToProduce) {
  C().queue[0] = BUILDING_INDUSTRY_1;  // 60
  C().production_stored = 10;
  C().industry = 12;
  C().industry_upkeep = 2;
  // A cost of 60 less 10 stored leaves 50. At 12 - 2 = 10 net a turn, that takes 5 turns, and a
  // store that already covers the cost still counts as 1 turn.
  EXPECT_EQ(Colony_N_Turns_To_Produce(home), 5);
  C().production_stored = 60;
  EXPECT_EQ(Colony_N_Turns_To_Produce(home), 1);
  C().production_stored = 0;
  C().industry = 2;
  // Industry equal to upkeep makes nothing a turn, and -1 means the product is never reached.
  EXPECT_EQ(Colony_N_Turns_To_Produce(home), -1);
}

TEST_F(CostTest, BuyPrice) {
  C().queue[0] = BUILDING_INDUSTRY_1;  // cost 60: half 30, tenth 6
  // Each unit still missing is priced by its place: 10 each within the first tenth, 5 from there
  // up to the half, and 2 in the last half. With nothing done that is 6 at 10, 24 at 5 and 30 at
  // 2, making 240; with 45 done only 15 units at 2 remain.
  struct Case {
    std::int32_t done, price;
  } cases[] = {
      {0, 2 * 30 + 5 * 24 + 10 * 6},
      {3, 2 * 30 + 5 * 24 + 10 * 3},
      {6, 2 * 30 + 5 * 24},
      {20, 2 * 30 + 5 * 10},
      {30, 2 * 30},
      {45, 2 * 15},
      {60, 0},
      {99, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Colony_Cost_To_Buy_Given_Product(home, 7, c.done), c.price) << c.done;
  }
  // These codes cost nothing to buy even with nothing done.
  for (int code : {-38, -37, -3, -2, -1}) {
    EXPECT_EQ(Colony_Cost_To_Buy_Given_Product(home, static_cast<std::int16_t>(code), 0), 0);
  }
  // With 20 stored the price is 2 * 30 + 5 * 10 = 110, so 100 falls short and 110 is enough.
  // Buying spends all 110 and records the 40 still missing as bought.
  C().production_stored = 20;
  player[0].treasury = 100;
  EXPECT_FALSE(Colony_Can_Afford_To_Buy_Product(home));
  player[0].treasury = 110;
  EXPECT_TRUE(Colony_Can_Afford_To_Buy_Product(home));
  Colony_Buy_Outright(home);
  EXPECT_EQ(+player[0].treasury, 0);
  EXPECT_EQ(+C().production_bought, 40);
}

TEST_F(CostTest, BuildingBuildability) {
  // Unknown application: never.
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_INDUSTRY_1), CANNOT_BUILD);
  for (int b = 1; b < NUM_BUILDINGS; ++b) fixture::Learn(0, buildings[b].application);
  // Once the applications are learned, code 7 is buildable until the colony has it.
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_INDUSTRY_1), CAN_BUILD);
  C().building[BUILDING_INDUSTRY_1] = 1;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_INDUSTRY_1), CANNOT_BUILD);  // already there
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_GALACTIC_EXCHANGE), CANNOT_BUILD);
  // Chains.
  C().building[BUILDING_ATMOSPHERIC_FILTER] = 1;
  // A higher building already present bars every lower one of its chain.
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_POLLUTION_SCRUBBER), CANNOT_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_WASTE_RECYCLER), CANNOT_BUILD);
  C().building[BUILDING_STAR_FORTRESS] = 1;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_BATTLESTATION), CANNOT_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_STAR_BASE), CANNOT_BUILD);
  C().building[BUILDING_PLANETARY_SHIELD_3] = 1;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_PLANETARY_SHIELD_2), CANNOT_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_PLANETARY_SHIELD_1), CANNOT_BUILD);
  // Assimilation centre: of use with conquered units or two races.
  colony_test::Set_Units(home, {{0, JOB_FARMER}});
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_POLICE), CAN_BUILD_NO_USE);
  colony_test::Set_Units(home, {{0, JOB_FARMER}, {1, JOB_FARMER}});
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_POLICE), CAN_BUILD);
  // race_specials value 6 makes two races alone no reason to build it and bars the capital and
  // BUILDING_MORALE_1. A conquered unit still makes it useful.
  player[0].race_specials[0] = 6;  // unification
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_POLICE), CAN_BUILD_NO_USE);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_CAPITAL), CANNOT_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_MORALE_1), CANNOT_BUILD);
  colony_test::Set_Units(home, {{0, JOB_FARMER}, {1, JOB_FARMER, true}});
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_POLICE), CAN_BUILD);
  player[0].race_specials[0] = 0;
  // Climates.
  C().effective_climate = 8;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_GAIA_TRANSFORMER), CAN_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_TERRAFORMING), CANNOT_BUILD);
  C().effective_climate = 2;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_GAIA_TRANSFORMER), CANNOT_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_SOIL_ENRICHMENT), CANNOT_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_TERRAFORMING), CAN_BUILD);
  C().effective_climate = 5;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_SOIL_ENRICHMENT), CAN_BUILD);
  planet[home_planet].flags = 2;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_SOIL_ENRICHMENT), CANNOT_BUILD);
  // Gravity generator: of use only with a gravity penalty.
  planet[home_planet].gravity = 1;
  // Gravity 1 leaves the generator of no use, while at 2 it is useful.
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_GRAVITY_GENERATOR), CAN_BUILD_NO_USE);
  planet[home_planet].gravity = 2;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_GRAVITY_GENERATOR), CAN_BUILD);
  // Farming building: of use only where the colony farms.
  C().food_per_farmer = 0;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_WEATHER_CONTROL), CAN_BUILD_NO_USE);
}

TEST_F(CostTest, StarBuildingsAndCapital) {
  for (int b = 1; b < NUM_BUILDINGS; ++b) fixture::Learn(0, buildings[b].application);
  // The net once a star.
  const int second = fixture::Add_Colony(0, fixture::Add_Planet(home_star), 1);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_ARTEMIS_NET), CAN_BUILD);
  // One net queued anywhere at the star is enough: the home colony may still build it, but to no
  // use.
  colony[second].queue[0] = BUILDING_ARTEMIS_NET;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_ARTEMIS_NET), CAN_BUILD_NO_USE);
  // The capital: one an empire.
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_CAPITAL), CAN_BUILD);  // no capital yet
  // The capital counts once the player's home planet points at a colony that has the flag.
  player[0].home_planet = colony[second].planet;
  colony[second].building[BUILDING_CAPITAL] = 1;
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_CAPITAL), CANNOT_BUILD);
  // Colony base: free planets at the star.
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_COLONY_BASE),
            CAN_BUILD_NO_USE);  // every planet taken
  fixture::Add_Planet(home_star);
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_COLONY_BASE), CAN_BUILD);
  const int lone = fixture::Add_Star(300, 300);
  const int rock = fixture::Add_Planet(lone, PLANET_TYPE_ASTEROIDS);
  const int outpost = fixture::Add_Colony(0, rock, 1);
  EXPECT_EQ(Colony_Can_Build_Product(outpost, BUILDING_COLONY_BASE),
            CANNOT_BUILD);  // no planet proper
}

TEST_F(CostTest, ShipsAndSpecialProducts) {
  const int warship = fixture::Add_Ship(0, home_star, 3);
  // An entry for this ship needs a star base. A hull 4 design also needs APP_HULL_SIZE_4, and a
  // fuel range of 0 bars the ship again.
  EXPECT_EQ(Colony_Can_Build_Product(home, -100 - warship), CANNOT_BUILD);  // no station
  C().building[BUILDING_STAR_BASE] = 1;
  EXPECT_EQ(Colony_Can_Build_Product(home, -100 - warship), CAN_BUILD);
  ship[warship].design.hull = 4;
  EXPECT_EQ(Colony_Can_Build_Product(home, -100 - warship), CANNOT_BUILD);
  fixture::Learn(0, APP_HULL_SIZE_4);
  EXPECT_EQ(Colony_Can_Build_Product(home, -100 - warship), CAN_BUILD);
  player[0].fuel_range = 0;
  EXPECT_EQ(Colony_Can_Build_Product(home, -100 - warship), CANNOT_BUILD);
  player[0].fuel_range = 4;
  player[0].design[0].hull = 1;
  // -50 builds design slot 0; slot 1 as a transport needs both the barracks and APP_TRANSPORTS.
  EXPECT_EQ(Colony_Can_Build_Product(home, -50), CAN_BUILD);
  player[0].design[1].ship_type = SHIP_TYPE_TRANSPORT;
  EXPECT_EQ(Colony_Can_Build_Product(home, -51), CANNOT_BUILD);
  C().building[BUILDING_BARRACKS] = 1;
  fixture::Learn(0, APP_TRANSPORTS);
  EXPECT_EQ(Colony_Can_Build_Product(home, -51), CAN_BUILD);
  // With this set-up the first list of codes is buildable and the second is not.
  for (int code : {-38, -37, -7, -3, -2, -1}) {
    EXPECT_EQ(Colony_Can_Build_Product(home, static_cast<std::int16_t>(code)), CAN_BUILD);
  }
  for (int code : {0, -11, -12, -16, -17, 49, -15}) {
    EXPECT_EQ(Colony_Can_Build_Product(home, static_cast<std::int16_t>(code)), CANNOT_BUILD);
  }
  fixture::Learn(0, APP_ANDROID_FARMERS);
  colony_test::Set_Units(home, {{0, JOB_FARMER}});
  // Only android farmers are learned, so -4 is buildable and -5 is not; with 42 units, -4 is of no
  // use.
  EXPECT_EQ(Colony_Can_Build_Product(home, -4), CAN_BUILD);
  EXPECT_EQ(Colony_Can_Build_Product(home, -5), CANNOT_BUILD);
  colony_test::Set_Same_Units(home, 0, JOB_WORKER, 42);
  EXPECT_EQ(Colony_Can_Build_Product(home, -4), CAN_BUILD_NO_USE);
}

TEST_F(CostTest, ArtificialPlanetsLeaveTheQueueWhenNoBeltIsLeft) {
  fixture::Learn(0, buildings[BUILDING_ARTIFICIAL_PLANET].application);
  // With no asteroid belt or gas giant at the star, the building is refused.
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_ARTIFICIAL_PLANET), CANNOT_BUILD);
  const int belt = fixture::Add_Planet(home_star, PLANET_TYPE_ASTEROIDS, 0);
  EXPECT_TRUE(Star_Has_Asteroid_Or_Gas_Giant(home_star));
  EXPECT_EQ(Colony_Can_Build_Product(home, BUILDING_ARTIFICIAL_PLANET), CAN_BUILD);
  C().queue[0] = BUILDING_ARTIFICIAL_PLANET;
  // The queued 48 stays while a belt exists and is cleared to -1 once the belt has become a
  // planet.
  Delete_Obsolete_Artifical_Planets_Under_Construction(home_star);
  EXPECT_EQ(+C().queue[0], 48);
  planet[belt].type = PLANET_TYPE_PLANET;
  Delete_Obsolete_Artifical_Planets_Under_Construction(home_star);
  EXPECT_EQ(+C().queue[0], -1);
}

}  // namespace
