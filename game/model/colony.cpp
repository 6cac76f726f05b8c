// Colony record helpers: population unit counts, the mixed-race morale
// penalty and the quotient format of the explanation texts.
#include "game/model/colony.h"

#include <cstdio>
#include <cstdlib>

#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"

namespace {

// The star of the colony's planet.
const s_star& Colony_Star_Record(const s_colony& c) {
  return star[planet[c.planet].star];
}

}  // namespace

int Colony_Officer(int colony_index) {
  const s_colony& c = colony[colony_index];
  if (c.owner < 0 || c.owner >= MAX_PLAYERS) return -1;
  const int leader = Colony_Star_Record(c).colony_leader[c.owner];
  if (leader < 0 || leader >= NUM_LEADERS) return -1;
  if (leaders[leader].eta != 0) return -1;
  return leader;
}

bool Colony_Is_Blockaded(int colony_index) {
  const s_colony& c = colony[colony_index];
  return Player_Bit(Colony_Star_Record(c).blockaded, c.owner);
}

int Colony_N_Pops_Of_Empire(int colony_index, int race_code) {
  const s_colony& c = colony[colony_index];
  const int n = c.population <= MAX_POPULATION_UNITS ? c.population : MAX_POPULATION_UNITS;
  int count = 0;
  for (int i = 0; i < n; ++i) {
    if (Pop_Race(c.pop_unit[i]) == race_code) ++count;
  }
  return count;
}

int Mixed_Race_Morale_Penalty(int colony_index) {
  const s_colony& c = colony[colony_index];
  if (c.building[BUILDING_POLICE] != 0) return 0;
  const int n = c.population <= MAX_POPULATION_UNITS ? c.population : MAX_POPULATION_UNITS;
  int first_race = -1;
  for (int i = 0; i < n; ++i) {
    const int race = Pop_Race(c.pop_unit[i]);
    if (race > 7) continue;  // androids and natives do not count
    if (first_race < 0) {
      first_race = race;
    } else if (race != first_race) {
      return -4;
    }
  }
  return 0;
}

const char* Format_Quotient(int a, int b) {
  static char buffer[32];
  if (b == 0) {
    // Nothing to divide by: the quotient shows as 0.
    std::snprintf(buffer, sizeof buffer, "0");
    return buffer;
  }
  long long num = std::llabs(static_cast<long long>(a));
  long long den = std::llabs(static_cast<long long>(b));
  const bool negative = (a < 0) != (b < 0) && a != 0;
  const char sign = negative ? '-' : '+';
  const long long whole = num / den;
  const long long rest = num % den;
  if (rest == 0) {
    std::snprintf(buffer, sizeof buffer, "%c%lld", sign, whole);
    return buffer;
  }
  int digits = 5;
  long long scale = 10;
  for (int d = 1; d <= 5; ++d, scale *= 10) {
    if ((rest * scale) % den == 0) {
      digits = d;
      break;
    }
  }
  long long pow10 = 1;
  for (int d = 0; d < digits; ++d) pow10 *= 10;
  const long long fraction = rest * pow10 / den;
  // At most 1 + 10 + 1 + 5 characters: the buffer holds them (the optimiser
  // cannot see that digits is 1..5).
  if (std::snprintf(buffer, sizeof buffer, "%c%lld.%0*lld", sign, whole, digits, fraction) < 0) {
    buffer[0] = '\0';
  }
  return buffer;
}
