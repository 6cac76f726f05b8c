// Small colonies for the colony-rule tests: one star with a planet of a
// chosen size, climate, gravity and minerals, a colony on it with units of
// chosen races, jobs and flags.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/special/random.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "tests/support/galaxy.h"

namespace colony_test {

struct Unit {
  int race;
  int job;
  bool conquered = false;
  int loyalty = -1;  // -1: the race itself
  bool assigned = true;
};

inline std::uint32_t Make_Unit(const Unit& u) {
  std::uint32_t w = Make_Pop_Unit(u.race, u.loyalty < 0 ? (u.race & 7) : u.loyalty, u.job);
  w = Pop_With_Assigned(w, u.assigned);
  return Pop_With_Conquered(w, u.conquered);
}

// Replaces the colony's units.
inline void Set_Units(int c, std::initializer_list<Unit> units) {
  s_colony& col = colony[c];
  int n = 0;
  for (const Unit& u : units) col.pop_unit[n++] = Make_Unit(u);
  col.population = static_cast<std::uint8_t>(n);
}

// n units of a race in one job.
inline void Set_Same_Units(int c, int race, int job, int n) {
  s_colony& col = colony[c];
  for (int i = 0; i < n; ++i) col.pop_unit[i] = Make_Unit({race, job});
  col.population = static_cast<std::uint8_t>(n);
}

// The colony notices of a kind in the player's share of the message table.
inline std::vector<s_msg> Colony_Notices(int player_index, int kind) {
  std::vector<s_msg> out;
  const int first = First_Msg_For_Player(player_index);
  for (int i = 0; i < N_Msgs_For_Player(player_index); ++i) {
    const s_msg& m = msgs[first + i];
    if (m.type == MSG_COLONY && Msg_Byte(m, 3) == kind) out.push_back(m);
  }
  return out;
}

class ColonyRulesTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    settings.difficulty = 1;
    settings.tech_level = 0;
    home_star = fixture::Add_Star(100, 100);
    home_planet = fixture::Add_Planet(home_star, PLANET_TYPE_PLANET, 2);
    home = fixture::Add_Colony(0, home_planet, 0);
    Allocate_Msg_Slots();
    Planet(2, 9, 1, 2, 3);
  }
  // The home planet's size, climate, gravity, minerals and food per farmer.
  void Planet(int size, int climate, int gravity, int minerals, int food) {
    s_planet& p = planet[home_planet];
    p.size = static_cast<std::uint8_t>(size);
    p.climate = static_cast<std::uint8_t>(climate);
    p.gravity = static_cast<std::uint8_t>(gravity);
    p.minerals = static_cast<std::uint8_t>(minerals);
    p.food_per_farmer = static_cast<std::uint8_t>(food);
    colony[home].effective_climate = static_cast<std::uint8_t>(climate);
  }
  int home_star = -1;
  int home_planet = -1;
  int home = -1;
};

}  // namespace colony_test
