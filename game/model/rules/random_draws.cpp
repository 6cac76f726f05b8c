// Draws of the game's random generator that several modules share.
#include "game/model/rules/random_draws.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "engine/special/random.h"
#include "platform/fs.h"

// n = 10 makes 15 swaps and 30 draws. The clock form depends on timing, so it does not repeat from
// a seed.
void Randomize_List(std::int16_t* list, int n, int use_clock) {
  if (list == nullptr || n <= 0) return;
  for (int swap = 0; swap < n * 3 / 2; ++swap) {
    int a, b;
    if (use_clock != 0) {
      a = static_cast<int>(std::clock() % n);
      b = static_cast<int>(std::clock() % n);
    } else {
      // Random(n) − 1 gives a position 0..n−1.
      a = static_cast<int>(Random(n)) - 1;
      b = static_cast<int>(Random(n)) - 1;
    }
    // Equal positions skip the swap, but their two draws have still been made.
    if (a != b) std::swap(list[a], list[b]);
  }
}

std::int16_t Random_With_Restore(int n) {
  return static_cast<std::int16_t>(Random_Kept(static_cast<std::uint32_t>(n)));
}

std::int32_t Read_Random_Seed() {
  std::FILE* f = plat::fs::open("seed", "rt");
  if (f == nullptr) return 0;
  long v = 0;
  // An unreadable number gives 0, as a missing file does.
  if (std::fscanf(f, "%ld", &v) != 1) v = 0;
  std::fclose(f);
  return static_cast<std::int32_t>(v);
}
