// Consistency checks.
#include "game/model/queries/checks.h"

#include <cstdio>

#include "game/model/gamedata.h"

int Confirm_Planet_And_Star_Index_Link(const char*) {
  int faults = 0;
  // Both bounds are tested so that a star count larger than the star table cannot read past it.
  for (int s = 0; s < NUM_STARS && s < MAX_STARS; ++s) {
    bool seen[NUM_ORBITS] = {};
    for (int slot = 0; slot < NUM_ORBITS; ++slot) {
      const int p = star[s].planet[slot];
      // Any index outside the planet table, such as an empty orbit's -1, is skipped.
      if (p < 0 || p >= MAX_PLANETS) continue;
      const int orbit = planet[p].orbit;
      if (orbit >= NUM_ORBITS || seen[orbit]) {
        ++faults;
        // The name goes into a zeroed buffer one byte longer, so it is terminated for printing
        // even when the stored name fills all STAR_NAME_LEN bytes.
        char name[STAR_NAME_LEN + 1] = {};
        for (int i = 0; i < STAR_NAME_LEN && star[s].name[i] != '\0'; ++i)
          name[i] = star[s].name[i];
        std::fprintf(stderr, "orbit %d of star %d has more than 1 planet in it (%s)\n", orbit, s,
                     name);
      }
      seen[slot] = true;
    }
  }
  return faults;
}
