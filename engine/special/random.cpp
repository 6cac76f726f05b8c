/*
 * Keeps the game's one linear congruential generator in random_seed and draws uniform values 1..n
 * from it by rejection. Kept_Random_State saves the seed and puts it back when its scope ends.
 * Paced_Loop clears a shared flag and Rule_Step sets it, each restoring the old value on exit, so
 * nested scopes unwind in order. In pace-check builds, a draw while the flag is clear and no kept
 * scope is open aborts the program.
 */
#include "engine/special/random.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "engine/init/reset.h"

std::uint32_t random_seed;

#ifdef ASTRARCH_CHECK_PACE
// Where the draw came from, in a sanitizer's build.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));
#endif

namespace {
// False inside a Paced_Loop until a Rule_Step opens.
bool rules_may_draw = true;
// Kept_Random_State scopes open: whatever is drawn inside one is undone.
int kept_depth;

// Module reset: the seed returns to zero and no kept scope is counted as open.
void Reset_Random() {
  random_seed = 0;
  kept_depth = 0;
}
Module_Reset_Registration reset_random("random", Reset_Random);
const Initial_Values initial_random{rules_may_draw};

void Check_Draw() {
#ifdef ASTRARCH_CHECK_PACE
  if (!rules_may_draw && kept_depth == 0) {
    std::fputs("a rule drew a random number inside a wait or pump loop\n", stderr);
    if (&__sanitizer_print_stack_trace != nullptr) __sanitizer_print_stack_trace();
    std::abort();
  }
#endif
}
}  // namespace

// Seeds at or above the largest multiple of n are drawn again, so each result is equally likely.
// For n = 3, quotient is 1431655765 and limit is 4294967295, and seed / quotient then falls in
// 0..2.
std::uint32_t Random(std::uint32_t n) {
  if (n == 0) return 1;
  Check_Draw();
  std::uint32_t quotient = 0xFFFFFFFFu / n;
  std::uint32_t limit = quotient * n;
  do {
    random_seed = random_seed * 1103515245u + 12345u;
  } while (random_seed >= limit);
  return random_seed / quotient + 1;
}

void Set_Random_Seed(std::uint32_t seed) {
  random_seed = seed;
}

std::uint32_t Get_Random_Seed() {
  return random_seed;
}

void Randomize() {
  Set_Random_Seed(static_cast<std::uint32_t>(std::time(nullptr)));
}

std::uint32_t Random_Kept(std::uint32_t n) {
  const Kept_Random_State kept;
  return Random(n);
}

// Nested kept scopes each restore their own saved seed, so the outermost one's value wins.
Kept_Random_State::Kept_Random_State() : seed_(random_seed) {
  ++kept_depth;
}

Kept_Random_State::~Kept_Random_State() {
  random_seed = seed_;
  --kept_depth;
}

Paced_Loop::Paced_Loop() : rules_may_draw_(rules_may_draw) {
  rules_may_draw = false;
}

Paced_Loop::~Paced_Loop() {
  rules_may_draw = rules_may_draw_;
}

Rule_Step::Rule_Step() : rules_may_draw_(rules_may_draw) {
  rules_may_draw = true;
}

Rule_Step::~Rule_Step() {
  rules_may_draw = rules_may_draw_;
}
