// A fixture galaxy with the technology tree completed (applications linked
// into their fields), for the research and design rules.
#pragma once
#include <string>
#include <vector>

#include "game/model/gamedata.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "tests/support/galaxy.h"
#include "tools/standin/lbx_writer.h"

namespace fixture {

class TechGalaxyTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    standin::Bytes names;
    for (int i = 0; i < NUM_TECH_NAMES; ++i) {
      std::string n = "t";
      n += std::to_string(i);
      names.insert(names.end(), n.begin(), n.end());
      names.push_back(0);
    }
    standin::Write_Lbx(testenv::Game_Dir() + "/techname.lbx", {names});
    std::vector<standin::Bytes> race_stuff(9, standin::Bytes{0});
    standin::Write_Lbx(testenv::Game_Dir() + "/RACESTUF.LBX", race_stuff);
    Init_Tech();
  }

  // The first application of a field (0 none).
  static int App_Of(int field, int k = 0) { return technology_fields[field].applications[k]; }
  static int N_Apps_Of(int field) {
    int n = 0;
    for (int a : technology_fields[field].applications) n += a > 0;
    return n;
  }
  // Every application of a field offered to player p, as at the start.
  static void Offer_All(int p) {
    for (int a = 1; a < 204; ++a) {
      player[p].tech_app[a] = technology_applications[a].field > 0 ? 1 : 0;
    }
  }
  // Player p researches field f (open) aiming at application a; every
  // application of the field is offered.
  static void Research(int p, int f, int a) {
    player[p].tech_field[f] = 2;
    for (int b : technology_fields[f].applications) {
      if (b > 0) player[p].tech_app[b] = 1;
    }
    player[p].research_field = static_cast<std::uint8_t>(f);
    player[p].research_app = static_cast<std::uint8_t>(a);
  }
};

}  // namespace fixture
