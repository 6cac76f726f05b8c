// The colonies summary's order on a fixture empire: the seven keys, the
// product ranks, ties kept in list order, and a list of 250 colonies.
#include "game/empire/summary/colony_sort.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/services/empire.h"
#include "tests/game/mainscreen/standin_screen.h"

namespace {

using namespace fixture;

class ColonySortTest : public screentest::StandinScreenTest {
 protected:
  void SetUp() override {
    StandinScreenTest::SetUp();
    Init_Tech();
    PLAYER_NUM = 0;
  }
  // Sorts a copy of the list by the given key, which goes into the global g_sort_index. A -1
  // sentinel is appended after the n entries handed to Sort_Col_List, and the check that it
  // survives shows the sort writes nothing past n. The sentinel is dropped from the result.
  std::vector<int> Sorted(std::vector<std::int16_t> list, int key) {
    g_sort_index = static_cast<std::int16_t>(key);
    const int n = static_cast<int>(list.size());
    list.push_back(-1);
    Sort_Col_List(list.data(), n);
    EXPECT_EQ(list.back(), -1);
    return std::vector<int>(list.begin(), list.end() - 1);
  }
};

TEST_F(ColonySortTest, ProductRanks) {
  const int warship = Add_Ship(0, Add_Star(10, 10), 3);
  const struct {
    std::int16_t product;
    int rank;
  } cases[] = {{Ship_Product(warship), 10003},
               {PRODUCT_FREIGHTERS, 9999},
               {1, 10 + static_cast<int>(buildings[1].cost)},
               {48, 10 + static_cast<int>(buildings[48].cost)},
               {PRODUCT_REPEAT, -2},
               {PRODUCT_HOUSING, -2},
               {PRODUCT_DEFAULT_HEAD, -2},
               {PRODUCT_SPY, -1},
               {PRODUCT_ANDROID_FARMER, -1},
               {PRODUCT_EMPTY, -1},
               {PRODUCT_TRADE_GOODS, 0},
               {PRODUCT_COLONY_SHIP, 0}};
  // The warship's code ranks 10003, freighters 9999, and buildings 10 plus their cost. Repeat,
  // housing and default head rank -2. A failure prints the product code.
  for (const auto& c : cases) EXPECT_EQ(Prod_To_Sort_Type(c.product), c.rank) << c.product;
}

TEST_F(ColonySortTest, EveryKeyWithTiesInListOrder) {
  const int s = Add_Star(50, 50, "Bravo");
  const int t = Add_Star(90, 50, "alpha");
  const int u = Add_Star(130, 50, "Charlie");
  const int a = Add_Colony(0, Add_Planet(s), 3);
  const int b = Add_Colony(0, Add_Planet(t), 5);
  const int c = Add_Colony(0, Add_Planet(u), 3);
  colony[a].food = 4, colony[b].food = 4, colony[c].food = 9;
  colony[a].industry = 1, colony[b].industry = 7, colony[c].industry = 2;
  colony[a].research = 5, colony[b].research = 0, colony[c].research = 5;
  colony[a].money = -1, colony[b].money = 3, colony[c].money = 2;
  colony[a].queue[0] = PRODUCT_HOUSING;
  colony[b].queue[0] = PRODUCT_FREIGHTERS;
  colony[c].queue[0] = 1;
  const std::vector<std::int16_t> list = {
      static_cast<std::int16_t>(a), static_cast<std::int16_t>(b), static_cast<std::int16_t>(c)};
  // Worked example: the star names alpha, Bravo and Charlie put b, a, c, so the name key ignores
  // case. Population 5, 3, 3 gives b, then the tied a and c in list order. Food 9, 4, 4 gives c,
  // a, b. By product, b's freighters come before c's building 1, which comes before a's housing.
  const struct {
    int key;
    std::vector<int> order;
  } cases[] = {{COLSUM_SORT_NAME, {b, a, c}},     {COLSUM_SORT_POPULATION, {b, a, c}},
               {COLSUM_SORT_FOOD, {c, a, b}},     {COLSUM_SORT_INDUSTRY, {b, c, a}},
               {COLSUM_SORT_RESEARCH, {a, c, b}}, {COLSUM_SORT_PRODUCT, {b, c, a}},
               {COLSUM_SORT_MONEY, {b, c, a}}};
  for (const auto& k : cases) EXPECT_EQ(Sorted(list, k.key), k.order) << "key " << k.key;
  // The same building: fewer turns first, whatever the list order.
  colony[a].queue[0] = 1;
  colony[a].industry = 50;
  colony[c].industry = 1;
  EXPECT_EQ(Sorted(list, COLSUM_SORT_PRODUCT), (std::vector<int>{b, a, c}));
  // The reversed input gives the same order, so a's place comes from the turn count and not from
  // list order.
  EXPECT_EQ(Sorted({static_cast<std::int16_t>(c), static_cast<std::int16_t>(a),
                    static_cast<std::int16_t>(b)},
                   COLSUM_SORT_PRODUCT),
            (std::vector<int>{b, a, c}));
}

TEST_F(ColonySortTest, TwoHundredFiftyColoniesOfOnePlayer) {
  std::vector<std::int16_t> list;
  // Fifty stars with five colonies each give 250. Populations cycle through 1 to 7, so every level
  // has many ties to check against list order.
  for (int k = 0; k < 50; ++k) {
    const int s = Add_Star(10 + 8 * (k % 25), 10 + 40 * (k / 25));
    for (int orbit = 0; orbit < 5; ++orbit) {
      const int c = Add_Colony(0, Add_Planet(s, 3, orbit), 1 + (k * 5 + orbit) % 7);
      ASSERT_GE(c, 0);
      list.push_back(static_cast<std::int16_t>(c));
    }
  }
  ASSERT_EQ(list.size(), 250u);
  const auto sorted = Sorted(list, COLSUM_SORT_POPULATION);
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const int p0 = colony[sorted[i - 1]].population, p1 = colony[sorted[i]].population;
    ASSERT_GE(p0, p1);
    if (p0 == p1) {
      ASSERT_LT(sorted[i - 1], sorted[i]);  // ties in list order
    }
  }
}

}  // namespace
