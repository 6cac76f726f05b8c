/*
 * Checks sim::Check_Invariants against a small hand-built galaxy. The fixture places two stars, a
 * colony of empire 0 and one of empire 1, and a ship of empire 0 with a posted officer, plus a
 * colony leader at the first star. Left untouched, that galaxy must break nothing. Each case then
 * spoils one record on a fresh galaxy and expects the invariant's exact name among those reported,
 * so renaming an invariant in the checker breaks these tests. Other cases confirm that records
 * which look odd but are allowed, such as ships bound for the attackers' home, raise nothing.
 */
#include "tools/sim/invariants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/race_ranges.h"
#include "game/services/diplomacy.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class InvariantsTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    SetUp_Galaxy();
  }
  // A fresh galaxy for the next case.
  void SetUp_Again() {
    // Rebuilding the galaxy keeps one case's spoiled record from leaking into the next. n_reports
    // is cleared as well, since one case sets it to 51.
    New_Galaxy(2);
    n_reports = 0;
    SetUp_Galaxy();
  }
  void SetUp_Galaxy() {
    a_ = Add_Star(50, 50);
    b_ = Add_Star(150, 50);
    // Empire 0's colony is at star a and empire 1's at star b; the ship, which is also empire 0's,
    // starts at star a.
    colony_ = Add_Colony(0, Add_Planet(a_), 3);
    other_colony_ = Add_Colony(1, Add_Planet(b_), 2);
    ship_ = Add_Ship(0, a_);
    // Leader 2 is empire 0's officer on the ship and leader 1 is its colony leader at star a, so
    // each post and its leader name each other.
    Hire_Leader(2, 0, LEADER_SHIP_OFFICER);
    Post_Officer(2, ship_);
    Hire_Leader(1, 0, LEADER_COLONY_LEADER);
    Post_Colony_Leader(1, a_);
    // These history values pass the ring-index and divisor check; cases break it with ring_index
    // 350 or fleet_divisor 0.
    daro_savegame = {2, 0, 1, 1, 1, 1};
    // The message slots are shared out so that the shares tile the table, which the case setting
    // max_msgs[1] to 10 upsets.
    Allocate_Msg_Slots();
  }

 public:
  // Public so that the spoiling lambdas, which receive the fixture by reference, can name the
  // records they change.
  int a_, b_, colony_, other_colony_, ship_;
};

// The invariants that a broken record trips, by name.
std::vector<std::string> Broken() {
  // Only the names are kept, in the order the checker reports them.
  std::vector<std::string> names;
  for (const sim::Broken_Invariant& b : sim::Check_Invariants()) names.push_back(b.name);
  return names;
}

TEST_F(InvariantsTest, ASoundGalaxyHoldsThemAll) {
  // A report here would let a case below pass without its spoil doing anything.
  for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
    ADD_FAILURE() << b.name << ": " << b.detail;
  }
}

// A computer's sneak attack planned against a human outlives the human's
// elimination by another empire (the plan lapses with its countdown).
TEST_F(InvariantsTest, ASneakPlanOutlivesItsEliminatedVictim) {
  // The plan targets empire 0's colony and names empire 0, a human, as its victim; before the
  // elimination nothing is broken.
  player[1].sneak_attack_target = static_cast<std::int16_t>(colony[colony_].planet);
  player[1].sneak_victim = 0;
  EXPECT_TRUE(Broken().empty());
  // Eliminating empire 0 also breaks other invariants, such as the one about an eliminated
  // empire's ships, so the test only checks that the sneak-plan invariant is absent.
  player[0].eliminated = 1;
  for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
    EXPECT_NE(b.name, std::string("messages and sneak plans toward living humans")) << b.detail;
  }
}

// An empire's ships may be sent to the attackers' home, star NUM_STARS,
// which has no star record.
TEST_F(InvariantsTest, EmpireShipsMayGoToTheAttackersHome) {
  // Each status is tried on a fresh galaxy.
  for (const int status : {SHIP_ORDERED, SHIP_IN_TRANSIT, SHIP_AT_STAR}) {
    SetUp_Again();
    s_ship& s = ship[ship_];
    s.status = static_cast<std::uint8_t>(status);
    // The location code is the star index plus an offset chosen by status: LOCATION_ORDERED for an
    // ordered ship, LOCATION_IN_TRANSIT for one in transit, and none for one at a star.
    const int base = status == SHIP_ORDERED      ? LOCATION_ORDERED
                     : status == SHIP_IN_TRANSIT ? LOCATION_IN_TRANSIT
                                                 : 0;
    s.location = static_cast<std::int16_t>(base + NUM_STARS);
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      ADD_FAILURE() << "status " << status << ": " << b.name << ": " << b.detail;
    }
  }
}

TEST_F(InvariantsTest, EachBrokenRecordIsNamed) {
  struct Case {
    const char* invariant;
    std::function<void(InvariantsTest&)> spoil;
  };
  // Each entry pairs an invariant's name with a change to one record that must trip it. Several
  // names appear more than once because different records feed one check.
  const Case cases[] = {
      {"planet and colony link each other",
       [](InvariantsTest& t) { planet[colony[t.colony_].planet].colony = -1; }},
      {"star orbits match planets",
       [](InvariantsTest& t) { planet[colony[t.colony_].planet].orbit = 4; }},
      {"star colony bits match the colonies", [](InvariantsTest& t) { star[t.b_].has_colony = 0; }},
      {"population units valid",
       [](InvariantsTest& t) {
         // Gives the first population unit job 3, which the unit check does not accept.
         colony[t.colony_].pop_unit[0] = Pop_With_Job(colony[t.colony_].pop_unit[0], 3);
       }},
      {"population units valid", [](InvariantsTest& t) { colony[t.colony_].population = 43; }},
      {"stored production within range",
       [](InvariantsTest& t) { colony[t.colony_].production_stored = -5; }},
      {"a ship at a star stands at its position", [](InvariantsTest& t) { ship[t.ship_].x += 3; }},
      {"ships in transit have consistent codes",
       [](InvariantsTest& t) { ship[t.ship_].status = SHIP_IN_TRANSIT; }},
      {"no ship of an eliminated empire", [](InvariantsTest&) { player[0].eliminated = 1; }},
      {"leaders and their posts name each other",
       [](InvariantsTest& t) { ship[t.ship_].officer = -1; }},
      {"leaders and their posts name each other",
       [](InvariantsTest& t) { star[t.a_].colony_leader[0] = 3; }},
      // Two empires play: the third record is no empire's of the game.
      {"leaders of nobody or of an empire in the game",
       [](InvariantsTest&) { Hire_Leader(10, 2, LEADER_SHIP_OFFICER); }},
      {"leaders of nobody or of an empire in the game",
       [](InvariantsTest&) {
         // This leader is only offered, and its owner is an empire slot beyond the two playing.
         Hire_Leader(10, MAX_PLAYERS - 1, LEADER_COLONY_LEADER);
         leaders[10].status = LEADER_STATUS_OFFERED;
       }},
      {"leaders and their posts name each other",
       [](InvariantsTest& t) {
         // The leader and the star slot agree on empire 2, but star a's colony belongs to empire
         // 0.
         leaders[1].owner = 2;
         star[t.a_].colony_leader[0] = -1;
         star[t.a_].colony_leader[2] = 1;
       }},
      {"at most four leaders of each kind",
       [](InvariantsTest&) {
         // Hires leaders 10, 12, 14, 16 and 18: five ship officers for empire 1, one more than
         // four.
         for (int l = 10; l < 20; l += 2) Hire_Leader(l, 1, LEADER_SHIP_OFFICER);
       }},
      {"counts within their limits", [](InvariantsTest&) { NUM_SHIPS = 0; }},
      {"settler groups within their limits",
       [](InvariantsTest&) { player[1].n_settler_groups = 26; }},
      {"settler groups within their limits",
       [](InvariantsTest&) {
         player[1].n_settler_groups = 1;
         player[1].settler_group[0] = Make_Settler_Group(0, 0, 1, 0, 0);
       }},
      {"message shares tile the table", [](InvariantsTest&) { max_msgs[1] = 10; }},
      {"relations within bounds", [](InvariantsTest&) { player[0].relation[1] = -101; }},
      {"relations and treaties symmetric", [](InvariantsTest&) { player[0].relation[1] = 30; }},
      {"relations and treaties symmetric",
       [](InvariantsTest&) { player[1].treaty[0] = TREATY_ALLIANCE; }},
      {"reports at most 50", [](InvariantsTest&) { n_reports = 51; }},
      {"history ring index and divisors valid",
       [](InvariantsTest&) { daro_savegame.ring_index = 350; }},
      {"history ring index and divisors valid",
       [](InvariantsTest&) { daro_savegame.fleet_divisor = 0; }},
      // Star NUM_STARS is the attackers' home: no star beyond it, and only
      // empires' ships go there.
      {"a ship at a star stands at its position",
       [](InvariantsTest& t) {
         // One past the attackers' home, NUM_STARS, there is no star at all.
         ship[t.ship_].location = static_cast<std::int16_t>(NUM_STARS + 1);
       }},
      {"ships in transit have consistent codes",
       [](InvariantsTest& t) {
         ship[t.ship_].status = SHIP_IN_TRANSIT;
         // The same index, given as an in-transit code.
         ship[t.ship_].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + NUM_STARS + 1);
       }},
      {"ships in transit have consistent codes",
       [](InvariantsTest& t) {
         // The attackers' own ship is ordered to their home, breaking the rule that only empires'
         // ships go there.
         ship[t.ship_].owner = OWNER_ZIRODOZ;
         ship[t.ship_].status = SHIP_ORDERED;
         ship[t.ship_].location = static_cast<std::int16_t>(LOCATION_ORDERED + NUM_STARS);
       }},
      {"ships have an owner, a place on the map and a design",
       [](InvariantsTest& t) { ship[t.ship_].owner = 15; }},
      {"ships have an owner, a place on the map and a design",
       [](InvariantsTest& t) {
         // A y of MAP_MAX_Y + 1 puts the travelling ship one row past the map's edge.
         ship[t.ship_].status = SHIP_IN_TRANSIT;
         ship[t.ship_].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + t.b_);
         ship[t.ship_].y = static_cast<std::int16_t>(MAP_MAX_Y + 1);
       }},
      {"ships have an owner, a place on the map and a design",
       [](InvariantsTest& t) { ship[t.ship_].design.hull = 6; }},
      // Everything placed on the map lies on it.
      {"stars and nebulae on the map",
       [](InvariantsTest& t) { star[t.b_].x = static_cast<std::int16_t>(MAP_MAX_X + 1); }},
      {"stars and nebulae on the map", [](InvariantsTest& t) { star[t.a_].y = -1; }},
      {"stars and nebulae on the map",
       [](InvariantsTest&) {
         // One nebula at x = MAP_MAX_X + 1, one column off the map.
         NUM_NEBULAS = 1;
         nebula[0] = {static_cast<std::int16_t>(MAP_MAX_X + 1), 10, 2};
       }},
      {"stars and nebulae on the map",
       [](InvariantsTest&) {
         // A picture index of NUM_NEBULA_PICTURES is one past the last picture.
         NUM_NEBULAS = 1;
         nebula[0] = {10, 10, NUM_NEBULA_PICTURES};
       }},
      {"the map within the largest galaxy's", [](InvariantsTest&) { MAP_MAX_X = 4000; }},
      {"the map within the largest galaxy's", [](InvariantsTest&) { MAP_MAX_Y = -5; }},
      {"wormhole ends name each other",
       [](InvariantsTest& t) { star[t.a_].wormhole = static_cast<std::int8_t>(t.b_); }},
      {"wormhole ends name each other",
       [](InvariantsTest& t) { star[t.a_].wormhole = static_cast<std::int8_t>(t.a_); }},
      {"wormhole ends name each other",
       [](InvariantsTest& t) { star[t.a_].wormhole = static_cast<std::int8_t>(NUM_STARS); }},
      {"a monster without a drive stays at its star",
       [](InvariantsTest& t) {
         // A dragon with ftl_speed 0 is marked as travelling to star b.
         ship[t.ship_].owner = OWNER_DRAGON;
         ship[t.ship_].design.ftl_speed = 0;
         ship[t.ship_].status = SHIP_IN_TRANSIT;
         ship[t.ship_].location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + t.b_);
       }},
      {"population within the planet's limit",
       [](InvariantsTest& t) {
         // One more than Planet_Max_Population_For_Player allows for empire 0 on that planet.
         s_colony& c = colony[t.colony_];
         c.population =
             static_cast<std::uint8_t>(Planet_Max_Population_For_Player(c.planet, 0) + 1);
       }},
      {"colonies exactly of the empires in the game",
       [](InvariantsTest&) { player[1].eliminated = 1; }},
      {"colonies exactly of the empires in the game",
       [](InvariantsTest& t) { colony[t.colony_].owner = 1; }},
      {"treasury and research not negative", [](InvariantsTest&) { player[0].treasury = -1; }},
      {"technology states are known codes", [](InvariantsTest&) { player[1].tech_app[5] = 2; }},
      {"technology states are known codes", [](InvariantsTest&) { player[0].tech_field[9] = 4; }},
      {"treaty codes and mutual contact",
       [](InvariantsTest&) { player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_LAST + 1; }},
      {"treaty codes and mutual contact",
       [](InvariantsTest&) {
         // Contact runs from empire 0 to empire 1 without the reverse.
         player[0].contact[1] = 1;
         player[1].contact[0] = 0;
       }},
      {"planet fields within their ranges",
       [](InvariantsTest& t) { planet[colony[t.colony_].planet].climate = 10; }},
      // Race traits the rules read as they stand: a graded trait that is none
      // of its effect values, a government past the evolved unification, an
      // ability neither on nor off, the race past the custom one.
      {"race traits within their ranges",
       [](InvariantsTest&) { player[1].race_specials[RACE_TRAIT_MONEY] = -85; }},
      {"race traits within their ranges",
       [](InvariantsTest&) { player[0].base_race_specials[RACE_SPECIAL_GOVERNMENT] = 8; }},
      {"race traits within their ranges",
       [](InvariantsTest&) { player[0].race_specials[RACE_TRAIT_HOME_MINERALS] = -2; }},
      {"race traits within their ranges",
       [](InvariantsTest&) { player[1].base_race_specials[RACE_TRAIT_LUCKY] = 2; }},
      {"race traits within their ranges", [](InvariantsTest&) { player[1].race = NUM_RACES; }},
      {"messages and sneak plans toward living humans",
       [](InvariantsTest& t) {
         // A plan against a computer.
         player[0].sneak_attack_target = static_cast<std::int16_t>(colony[t.other_colony_].planet);
         // Empire 1 is a computer, so a plan against it breaks the rule that victims are living
         // humans.
         player[0].sneak_victim = 1;
       }},
  };
  // Each case starts from a fresh galaxy and only needs its named invariant among those reported,
  // not reported alone.
  for (const Case& c : cases) {
    SetUp_Again();
    c.spoil(*this);
    const std::vector<std::string> names = Broken();
    EXPECT_NE(std::find(names.begin(), names.end(), c.invariant), names.end()) << c.invariant;
  }
}

}  // namespace
