// The advanced start: extra colonies chosen in passes, equal for every
// empire, never at the special star nor where another empire stands; the
// worth that ranks them; the improving of the empires behind the best.
#include "game/newgame/advstart/advanced_start.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "engine/special/random.h"
#include "game/model/colony.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/services/ai.h"
#include "game/services/newgame.h"
#include "tests/game/newgame/galaxy_fixture.h"

namespace {

using newgame_test::GalaxyTest;

// Colonies per owner, and the owners of the colonies at each star.
std::map<int, int> Colonies_Per_Owner() {
  std::map<int, int> n;
  for (int c = 0; c < NUM_COLONIES; ++c) ++n[colony[c].owner];
  return n;
}

TEST_F(GalaxyTest, ExtraColoniesPerPlayerTable) {
  const int expected[4][7] = {{4, 3, 2, 1, 1, 1, 1},
                              {8, 5, 4, 3, 2, 2, 2},
                              {13, 8, 6, 5, 4, 3, 3},
                              {17, 11, 8, 6, 5, 4, 4}};
  const int stars[4] = {20, 36, 54, 71};
  for (int size = 0; size < 4; ++size)
    for (int players = 2; players <= 8; ++players) {
      NUM_STARS = static_cast<std::int16_t>(stars[size]);
      NUM_PLAYERS = static_cast<std::int16_t>(players);
      EXPECT_EQ(Adv_Civ_Colonies_Per_Player(), expected[size][players - 2])
          << size << " " << players;
    }
}

TEST_F(GalaxyTest, AdvancedStartGivesEveryEmpireAsMany) {
  int full = 0, games = 0;
  for (int size = 0; size < 4; ++size) {
    for (int i = 0; i < 12; ++i) {
      const int players = 2 + (i + size) % 7;
      const std::uint32_t seed = 9001u * (i + 1) + size;
      settings.difficulty = static_cast<std::uint8_t>(i % 5);
      Make_Empires(players, seed);
      New_Game_Galaxy(size, i % 3, 2, seed);
      const std::string where = "size " + std::to_string(size) + " seed " + std::to_string(seed);
      ASSERT_EQ(newgame_test::Check_New_Galaxy(), "") << where;
      const std::map<int, int> per_owner = Colonies_Per_Owner();
      ASSERT_EQ(static_cast<int>(per_owner.size()), players) << where;
      const int extra = per_owner.begin()->second - 1;
      EXPECT_LE(extra, Adv_Civ_Colonies_Per_Player()) << where;
      full += extra == Adv_Civ_Colonies_Per_Player();
      ++games;
      for (const auto& [owner, n] : per_owner)
        EXPECT_EQ(n - 1, extra) << where << " owner " << owner;
      std::map<int, std::set<int>> owners_at_star;
      for (int c = 0; c < NUM_COLONIES; ++c) {
        const int k = colony[c].planet;
        ASSERT_GE(k, 0);
        EXPECT_EQ(int{planet[k].colony}, c);
        EXPECT_EQ(planet[k].type, 3);
        EXPECT_NE(planet[k].star, 0) << where;
        owners_at_star[planet[k].star].insert(colony[c].owner);
      }
      for (const auto& [s, owners] : owners_at_star)
        EXPECT_EQ(owners.size(), 1u) << where << " star " << s;
    }
  }
  // Most galaxies have room for the full number.
  EXPECT_GT(2 * full, games) << full << " of " << games;
}

TEST_F(GalaxyTest, AdvancedStartIsReproducibleFromTheSeed) {
  Make_Empires(4, 3u);
  New_Game_Galaxy(2, 1, 2, 3u);
  std::vector<int> first;
  for (int c = 0; c < NUM_COLONIES; ++c) first.push_back(colony[c].planet * 8 + colony[c].owner);
  const std::uint64_t digest = newgame_test::Galaxy_Digest();
  Make_Empires(4, 3u);
  New_Game_Galaxy(2, 1, 2, 3u);
  std::vector<int> again;
  for (int c = 0; c < NUM_COLONIES; ++c) again.push_back(colony[c].planet * 8 + colony[c].owner);
  EXPECT_EQ(again, first);
  EXPECT_EQ(newgame_test::Galaxy_Digest(), digest);
  // The generator is reset to the game seed first: whatever was drawn
  // before, the same planets go to the same empires.
  std::vector<std::vector<int>> chosen;
  for (const std::uint32_t before : {99u, 12345u}) {
    Make_Empires(4, 3u);
    New_Game_Galaxy(2, 1, 0, 3u);
    const int homes = NUM_COLONIES;
    Set_Random_Seed(before);
    for (std::uint32_t i = 0; i < before % 7; ++i) Random(100);
    Advanced_Civilization_Colonies();
    std::vector<int> colonies;
    for (int c = 0; c < NUM_COLONIES; ++c)
      colonies.push_back(colony[c].planet * 8 + colony[c].owner);
    EXPECT_GT(NUM_COLONIES, homes) << "no extra colony: the case shows nothing";
    chosen.push_back(colonies);
  }
  EXPECT_EQ(chosen[0], chosen[1]);
  EXPECT_EQ(chosen[0].size(), first.size());
}

TEST_F(GalaxyTest, WorthOfAPlanetInAnOwnSystemAndNearOwnStars) {
  Make_Empires(2, 4u);
  New_Game_Galaxy(1, 1, 0, 4u);
  Reserve_Adv_Civ_Data();
  Build_Parsec_Star_Distances();
  Build_Adv_Civ_Star_List();
  const int home = planet[player[0].home_planet].star;
  // Another planet of the home system: 67 per cent, no proximity share (the
  // home star is 0 parsecs away).
  int k = -1;
  for (int o = 0; o < NUM_ORBITS && k < 0; ++o) {
    const int b = star[home].planet[o];
    if (b >= 0 && b != player[0].home_planet && planet[b].type == 3) k = b;
  }
  ASSERT_GE(k, 0);
  std::int16_t same = 0, share = 0;
  const std::int32_t w = Uncolonized_Planet_Worth_To_Player(k, &player[0]);
  EXPECT_EQ(Get_Adv_Civ_Planet_Worthiness(0, k, &same, &share), w * 67 / 100);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(share, 0);
  EXPECT_EQ(Get_Adv_Civ_Planet_Worthiness(0, -1), -1);
  // A planet of a star 1..5 parsecs from the home star: the proximity share.
  for (int s = 1; s < NUM_STARS; ++s) {
    if (s == home || star_colony_owner[s] >= 0) continue;
    const int d = parsec[home][s];
    const int bonus = d >= 1 && d <= 2 ? 20 : (d <= 4 ? 10 : (d == 5 ? 5 : 0));
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int b = star[s].planet[o];
      if (b < 0 || planet[b].type != 3) continue;
      EXPECT_EQ(Proximity_Bonus(0, b), d >= 1 ? bonus : 0) << s;
      const std::int32_t base = Uncolonized_Planet_Worth_To_Player(b, &player[0]);
      EXPECT_EQ(Get_Adv_Civ_Planet_Worthiness(0, b, &same, &share),
                base + Proximity_Bonus(0, b) * base / 100);
      EXPECT_EQ(same, 0);
    }
  }
  Release_Adv_Civ_Data();
  EXPECT_EQ(star_colony_owner, nullptr);
}

TEST_F(GalaxyTest, NoExtraColonyWhenOneEmpireFindsNone) {
  Make_Empires(2, 12u);
  New_Game_Galaxy(1, 1, 0, 12u);
  // Every planet but the home planets colonised already: empire 0 finds no
  // candidate, the first pass is undone, and nothing is weighed.
  for (int k = 0; k < planet_count; ++k)
    if (planet[k].colony < 0 && planet[k].type == 3) planet[k].colony = 249;
  const std::int16_t before = NUM_COLONIES;
  Advanced_Civilization_Colonies();
  EXPECT_EQ(NUM_COLONIES, before);
}

TEST_F(GalaxyTest, TwiddleRaisesByWeightUntilNoneIsLeft) {
  Make_Empires(2, 6u);
  New_Game_Galaxy(0, 1, 0, 6u);
  const int k = player[1].home_planet;
  planet[k].size = 3;
  planet[k].climate = 7;
  planet[k].minerals = 4;
  std::uint8_t weights[3] = {1, 1, 0};
  Set_Random_Seed(1u);
  EXPECT_TRUE(Twiddle_Planet(k, weights));
  EXPECT_TRUE(Twiddle_Planet(k, weights));
  EXPECT_FALSE(Twiddle_Planet(k, weights));
  EXPECT_EQ(planet[k].size, 4);
  EXPECT_EQ(planet[k].climate, 8);
  EXPECT_EQ(planet[k].minerals, 4);
}

}  // namespace
