// The galaxy of the production tests: players 0 (human), 1 and 2
// (computers) at difficulty 2, star A at (100, 100) with a colony of player
// 1, star B at (140, 100).
#pragma once
#include "game/ai/planning/planning.h"
#include "game/model/settings.h"
#include "tests/game/ai/planning_fixture.h"

namespace aitest {

class ProductionTest : public PlanningTest {
 protected:
  void Make(int units) {
    fixture::New_Galaxy(3);
    settings.difficulty = 2;
    a = fixture::Add_Star(100, 100);
    b = fixture::Add_Star(140, 100);
    mine = fixture::Add_Colony(1, fixture::Add_Planet(a), units);
  }
  // The colonies calculated, then the turn's planning data.
  static void Plan() {
    Calculate_Colonies();
    Compute_AI_Data();
  }
  int a = 0;
  int b = 0;
  int mine = 0;
};

}  // namespace aitest
