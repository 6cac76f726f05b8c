// Colonies of player 0 for the colony screen's tests: at star 0 colony 0
// (five farmers, three workers, two scientists), colony 1 (three farmers)
// and an outpost; a colony at star 1 further away; every colony's
// production computed. Boxes are recorded in the service log.
#pragma once
#include <gtest/gtest.h>

#include "game/empire/colonyscreen/colonists/colonists.h"
#include "game/model/colony/production.h"
#include "game/model/service_log.h"
#include "tests/game/empire/empire_fixture.h"

namespace colonyscreen_test {

class ColonyFixture : public empire_test::EmpireTest {
 protected:
  void SetUp() override {
    EmpireTest::SetUp();
    NUM_STARS = 2;
    star[1] = star[0];
    star[1].x = 400;
    star[1].y = 260;
    for (int orbit = 0; orbit < NUM_ORBITS; ++orbit) star[1].planet[orbit] = -1;
    planet_count = 4;
    for (int p = 0; p < 4; ++p) {
      planet[p].type = 3;
      planet[p].size = 2;
      planet[p].climate = 8;
      planet[p].gravity = 1;
      planet[p].minerals = 2;
      planet[p].food_per_farmer = 4;
      planet[p].max_farms = 10;
    }
    planet[3].star = 1;
    planet[3].orbit = 0;
    planet[3].colony = -1;
    star[1].planet[0] = 3;
    Init_Colony(1, 1, 0);
    Init_Colony(2, 2, 0);
    Init_Colony(3, 3, 0);
    NUM_COLONIES = 4;
    colony[2].outpost = 1;
    far_colony = 3;
    Fill_Units(0, {5, 3, 2});
    Fill_Units(1, {3, 0, 0});
    Fill_Units(3, {1, 1, 0});
    player[0].freighters = 20;
    player[0].treasury = 1000;
    for (int c = 0; c < NUM_COLONIES; ++c) {
      colony[c].farmable = 255;
      colony[c].occupation_policy = 3;
      Colony_Calculation(c);
    }
    colony_handle = 0;
    Start_Service_Log();
  }
  void TearDown() override {
    cluster_colony_n = -1;
    EmpireTest::TearDown();
  }
  // n[j] units of job j, of player 0's race, at work.
  static void Fill_Units(int c, std::initializer_list<int> n) {
    int u = 0, job = 0;
    for (int count : n) {
      for (int i = 0; i < count; ++i) colony[c].pop_unit[u++] = Make_Pop_Unit(0, 0, job);
      ++job;
    }
    colony[c].population = static_cast<std::uint8_t>(u);
  }
  static void Set_Job(int c, int u, int job) {
    colony[c].pop_unit[u] = Pop_With_Job(colony[c].pop_unit[u], job);
  }
  int far_colony = -1;
};

}  // namespace colonyscreen_test
