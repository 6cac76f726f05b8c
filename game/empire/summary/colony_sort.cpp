// The colonies summary's order.
#include "game/empire/summary/colony_sort.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "game/empire/colonyscreen/colony_screen.h"
#include "game/model/access/planets.h"
#include "game/model/colony.h"
#include "game/model/gamedata.h"
#include "game/model/ship.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

// The summary's current sort key, set back to COLSUM_SORT_NAME by the module reset registered
// below.
std::int16_t g_sort_index;

namespace {

// Ranks for Prod_To_Sort_Type: ship records start at kShipRank plus the hull, one above
// freighters; buildings start at kBuildingRank plus their cost.
constexpr int kShipRank = 10000;
constexpr int kFreighterRank = 9999;
constexpr int kBuildingRank = 10;

void Reset_Colony_Sort() {
  g_sort_index = COLSUM_SORT_NAME;
}
Module_Reset_Registration colonies_summary_order_reset("colonies summary order", Reset_Colony_Sort);

bool Valid(int c) {
  return c >= 0 && c < MAX_COLONIES;
}

// Larger first: positive when a's value is smaller.
int Descending(int a_value, int b_value) {
  // Equal values give 0, so the stable sort in Sort_Col_List keeps such colonies in their list
  // order.
  return b_value > a_value ? 1 : 0;
}

// Colonies are ordered by product rank first, larger ranks first. Within one rank the name compare
// is reversed, so the greater name goes first. On equal names, the colony whose current product
// takes fewer turns goes first.
int Product_Order(int a, int b) {
  const std::int16_t ha = colony[a].queue[0], hb = colony[b].queue[0];
  const int ta = Prod_To_Sort_Type(ha), tb = Prod_To_Sort_Type(hb);
  if (ta != tb) return Descending(ta, tb);
  char na[64], nb[64];
  // The names are copied into 64-byte buffers and cut at 63 characters before they are compared.
  std::strncpy(na, Selection_Name(ha), sizeof na - 1);
  na[sizeof na - 1] = 0;
  std::strncpy(nb, Selection_Name(hb), sizeof nb - 1);
  nb[sizeof nb - 1] = 0;
  const int names = std::strcmp(na, nb);
  if (names != 0) return names < 0 ? 1 : 0;  // the greater name first
  return Calculate_Current_Production_Turn_Count(a) > Calculate_Current_Production_Turn_Count(b)
             ? 1
             : 0;
}

}  // namespace

int Prod_To_Sort_Type(std::int16_t product) {
  if (Is_Ship_Record_Product(product)) {
    const int s = Product_Ship(product);
    return kShipRank + ship[s].design.hull;
  }
  if (product == PRODUCT_FREIGHTERS) return kFreighterRank;
  if (Is_Building_Product(product))
    return kBuildingRank + static_cast<int>(buildings[product].cost);
  if (product == PRODUCT_REPEAT || product == PRODUCT_HOUSING || product == PRODUCT_DEFAULT_HEAD)
    return -2;
  if (product >= PRODUCT_SPY && product <= PRODUCT_EMPTY) return -1;
  return 0;
}

int Switched_cmp(int a, int b) {
  // An entry outside the colony table, such as the -1 end mark, counts as neither before nor
  // after.
  if (!Valid(a) || !Valid(b)) return 0;
  const s_colony& ca = colony[a];
  const s_colony& cb = colony[b];
  switch (g_sort_index) {
    case COLSUM_SORT_NAME: {
      char na[PLANET_NAME_MAX + 1];
      std::strncpy(na, Get_Planet_Name_No_Prime(ca.planet), sizeof na - 1);
      na[sizeof na - 1] = 0;
      // With a case-insensitive compare, "alpha" against "Beta" gives 0, so names run in ascending
      // order.
      return strcasecmp(na, Get_Planet_Name_No_Prime(cb.planet)) > 0 ? 1 : 0;
    }
    case COLSUM_SORT_POPULATION:
      return Descending(ca.population, cb.population);
    case COLSUM_SORT_FOOD:
      return Descending(ca.food, cb.food);
    case COLSUM_SORT_INDUSTRY:
      return Descending(ca.industry, cb.industry);
    case COLSUM_SORT_RESEARCH:
      return Descending(ca.research, cb.research);
    case COLSUM_SORT_PRODUCT:
      return Product_Order(a, b);
    case COLSUM_SORT_MONEY:
      return Descending(ca.money, cb.money);
    default:
      return 0;
  }
}

void Sort_Col_List(std::int16_t* list, int count) {
  if (list == nullptr || count <= 1) return;
  // Switched_cmp only returns 0 or 1, so the swapped call is a strict less-than. For population 5
  // (a) against 8 (b), Switched_cmp(b, a) is Descending(8, 5) = 0, so a does not go first, and the
  // 8 leads.
  std::stable_sort(list, list + count, [](std::int16_t a, std::int16_t b) {
    // a goes first when b belongs after it.
    return Switched_cmp(b, a) > 0;
  });
}
