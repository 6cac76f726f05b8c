// The colonies summary's order: seven keys over the player's colony list,
// equal keys keeping their order.
#pragma once
#include <cstdint>

// Sort keys.
enum : int {
  COLSUM_SORT_NAME = 0,
  COLSUM_SORT_POPULATION = 1,
  COLSUM_SORT_FOOD = 2,
  COLSUM_SORT_INDUSTRY = 3,
  COLSUM_SORT_RESEARCH = 4,
  COLSUM_SORT_PRODUCT = 5,
  COLSUM_SORT_MONEY = 6,
  COLSUM_SORT_KEYS = 7,
};

// The sort key of the summary, kept from visit to visit.
extern std::int16_t g_sort_index;

// The rank of a queue head in the product order: ship records by hull size
// above freighters above buildings by cost; colonists, spies and an empty
// head (-1) below them; housing, the default product and the repeat marker
// (-2) last; any other code 0.
int Prod_To_Sort_Type(std::int16_t product);
// Positive when colony a belongs after colony b under g_sort_index; 0 for
// an entry of -1.
int Switched_cmp(int a, int b);
// Sorts the list (count entries, then -1) by g_sort_index; equal keys keep
// their order.
void Sort_Col_List(std::int16_t* list, int count);
