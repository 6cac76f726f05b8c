// Whole games with war: two computer empires' fleets and transports meet at
// a colony, or computer empires at war send their fleets against each
// other, and the turns are played through the whole pipeline with every
// invariant checked after each turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/ai/fleets/missions.h"
#include "game/combat/aftermath/aftermath.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/invariants.h"
#include "tools/sim/runner.h"

namespace {

constexpr int kMaxTurns = 30;
constexpr int kFleetTurns = 80;

int Empire_Warships() {
  int n = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    n += s.owner >= 0 && s.owner < MAX_PLAYERS && s.status != SHIP_FREE &&
         s.design.ship_type == SHIP_TYPE_WARSHIP;
  }
  return n;
}

bool Attack_Mission(int m) {
  return m == AI_MISSION_ASSAULT || m == AI_MISSION_RAID || m == AI_MISSION_OVERWHELM;
}

class WarGameTest : public simtest::Session_Test<> {
 protected:
  void Open(std::uint32_t seed) {
    sim::Options o;
    o.seed = seed;
    o.size = 0;
    o.players = 3;
    Open_Game(o);
  }
  // A game in which empires 0 and 1 are at war, fighting by computed
  // combat, and every planet is worth taking.
  void Open_At_War(std::uint32_t seed) {
    Open(seed);
    settings.strategic_combat = 1;
    player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_COMPUTERS;
    player[0].contact[1] = player[1].contact[0] = 1;
    std::fill(&g_base_planet_values[0][0], &g_base_planet_values[0][0] + MAX_PLAYERS * MAX_PLANETS,
              100);
  }
  bool Invariants_Hold(int turn) {
    bool held = true;
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      ADD_FAILURE() << "turn " << turn << ": " << b.name << ": " << b.detail;
      held = false;
    }
    return held;
  }
  // A ship of the owner at rest at the star.
  int Put_Ship(int owner, int star_index, int hull, int type) {
    for (int i = 0; i < MAX_SHIPS; ++i) {
      s_ship& s = ship[i];
      if (s.status != SHIP_FREE) continue;
      std::memset(&s, 0, sizeof s);
      std::strncpy(s.design.name, "Raider", sizeof s.design.name - 1);
      s.design.hull = static_cast<std::uint8_t>(hull);
      s.design.ship_type = static_cast<std::uint8_t>(type);
      s.design.drive = 1;
      s.design.ftl_speed = 1;
      s.design.graphics_set = static_cast<std::uint8_t>(owner);
      s.owner = static_cast<std::int8_t>(owner);
      s.status = SHIP_AT_STAR;
      s.location = static_cast<std::int16_t>(star_index);
      s.x = star[star_index].x;
      s.y = star[star_index].y;
      s.officer = -1;
      if (i >= NUM_SHIPS) NUM_SHIPS = static_cast<std::int16_t>(i + 1);
      return i;
    }
    return -1;
  }
  // A colony of the owner on a free planet of the star farthest from the
  // other empire's colonies; -1 when there is none.
  int Found_Far_Colony(int owner, int other) {
    int best_planet = -1;
    std::int64_t best = -1;
    for (int p = 0; p < planet_count; ++p) {
      if (planet[p].colony >= 0 || planet[p].type != PLANET_TYPE_PLANET) continue;
      const int s = planet[p].star;
      if (s == planet[player[owner].home_planet].star) continue;
      std::int64_t nearest = -1;
      for (int c = 0; c < NUM_COLONIES; ++c) {
        if (colony[c].owner != other) continue;
        const s_star& o = star[planet[colony[c].planet].star];
        const std::int64_t dx = o.x - star[s].x, dy = o.y - star[s].y;
        const std::int64_t d = dx * dx + dy * dy;
        if (nearest < 0 || d < nearest) nearest = d;
      }
      if (nearest > best) {
        best = nearest;
        best_planet = p;
      }
    }
    if (best_planet < 0 || NUM_COLONIES >= MAX_COLONIES) return -1;
    const int c = NUM_COLONIES++;
    Init_Colony(c, best_planet, owner);
    s_colony& col = colony[c];
    col.population = 4;
    for (int u = 0; u < col.population; ++u)
      col.pop_unit[u] = Make_Pop_Unit(owner, owner, JOB_WORKER);
    Compute_Star_Colony_Stuff(planet[best_planet].star);
    Colony_Calculation(c);
    return c;
  }
};

TEST_F(WarGameTest, FleetsAndTransportsAtAnEnemyHomeFightEveryTurnWithTheInvariantsHolding) {
  Open_At_War(5);
  const int target_star = planet[player[1].home_planet].star;
  const int target_colony = planet[player[1].home_planet].colony;
  // Some of the attacker's own people live there: it bombs with care and
  // invades rather than bombing the colony out.
  colony[target_colony].pop_unit[0] = Pop_With_Race(colony[target_colony].pop_unit[0], 0);
  for (int i = 0; i < 8; ++i) ASSERT_GE(Put_Ship(0, target_star, 4, SHIP_TYPE_WARSHIP), 0);
  for (int i = 0; i < 6; ++i) ASSERT_GE(Put_Ship(0, target_star, 0, SHIP_TYPE_TRANSPORT), 0);
  // The defender's fleet at home.
  const int defender = Put_Ship(1, target_star, 1, SHIP_TYPE_WARSHIP);
  ASSERT_TRUE(Invariants_Hold(0));
  sim::Play_Turn();
  ASSERT_TRUE(Invariants_Hold(1));
  EXPECT_EQ(ship[defender].status, SHIP_FREE);  // beaten at home in the first turn
  for (int turn = 2; turn <= kMaxTurns && player[1].eliminated == 0; ++turn) {
    sim::Play_Turn();
    ASSERT_TRUE(Invariants_Hold(turn));
  }
  // The home was conquered and its empire is out of the game.
  EXPECT_EQ(colony[target_colony].owner, 0);
  EXPECT_EQ(player[1].eliminated, 1);
}

TEST_F(WarGameTest, ComputerEmpiresAtWarSendTheirFleetsAgainstEachOther) {
  sim::Options o;
  o.seed = 7;
  o.size = 0;
  o.players = 4;
  o.tech = 2;
  Open_Game(o);
  for (int a = 0; a < NUM_PLAYERS; ++a) {
    for (int b = 0; b < NUM_PLAYERS; ++b) {
      if (a == b) continue;
      player[a].treaty[b] = TREATY_WAR_COMPUTERS;
      player[a].contact[b] = 1;
    }
  }
  // Ships sent on an attack (counted each turn they fly), warships lost.
  int sent = 0;
  int lost = 0;
  for (int turn = 1; turn <= kFleetTurns; ++turn) {
    const int before = Empire_Warships();
    sim::Play_Turn();
    for (int i = 0; i < MAX_SHIPS; ++i) {
      const s_ship& s = ship[i];
      if (s.owner >= 0 && s.owner < MAX_PLAYERS && s.status != SHIP_FREE &&
          Attack_Mission(s.mission)) {
        ++sent;
      }
    }
    lost += std::max(before - Empire_Warships(), 0);
    for (const sim::Broken_Invariant& b : sim::Check_Invariants()) {
      FAIL() << "turn " << turn << ": " << b.name << ": " << b.detail;
    }
  }
  EXPECT_GT(sent, 0);
  EXPECT_GT(lost, 0);
}

TEST_F(WarGameTest, FleetsAndTransportsConquerAColonyThenEliminateTheEmpire) {
  Open_At_War(5);
  const int home_star = planet[player[1].home_planet].star;
  const int home_colony = planet[player[1].home_planet].colony;
  // Empire 1 also holds a colony beyond empire 0's reach, so that its home
  // is worth invading rather than bombing out.
  const int far_colony = Found_Far_Colony(1, 0);
  ASSERT_GE(far_colony, 0);
  ASSERT_EQ(N_Enemy_Stars(1), 2);
  ASSERT_LT(N_Enemy_Stars_In_Range(0, 1), 2);
  for (int i = 0; i < 8; ++i) ASSERT_GE(Put_Ship(0, home_star, 4, SHIP_TYPE_WARSHIP), 0);
  for (int i = 0; i < 6; ++i) ASSERT_GE(Put_Ship(0, home_star, 0, SHIP_TYPE_TRANSPORT), 0);
  const int defender = Put_Ship(1, home_star, 1, SHIP_TYPE_WARSHIP);
  ASSERT_TRUE(Invariants_Hold(0));

  // The defending fleet falls, then the colony is bombed and invaded.
  int turn = 1;
  for (; turn <= kMaxTurns && colony[home_colony].owner == 1; ++turn) {
    sim::Play_Turn();
    ASSERT_TRUE(Invariants_Hold(turn));
  }
  EXPECT_EQ(ship[defender].status, SHIP_FREE);
  ASSERT_EQ(colony[home_colony].owner, 0);
  EXPECT_EQ(player[1].eliminated, 0);

  // The fleet goes on to the last colony, which is bombed out: the empire is
  // gone with everything it had.
  const int far_star = planet[colony[far_colony].planet].star;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    s_ship& sh = ship[i];
    if (sh.owner != 0 || sh.status == SHIP_FREE || sh.design.ship_type != SHIP_TYPE_WARSHIP)
      continue;
    sh.status = SHIP_AT_STAR;
    sh.location = static_cast<std::int16_t>(far_star);
    sh.x = star[far_star].x;
    sh.y = star[far_star].y;
  }
  for (; turn <= 2 * kMaxTurns && player[1].eliminated == 0; ++turn) {
    sim::Play_Turn();
    ASSERT_TRUE(Invariants_Hold(turn));
  }
  EXPECT_NE(player[1].eliminated, 0);
  for (int c = 0; c < NUM_COLONIES; ++c) EXPECT_NE(colony[c].owner, 1) << c;
}

}  // namespace
