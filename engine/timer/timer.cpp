/*
 * Reads the platform's tick counter and keeps one marked count, zeroed on module reset, that
 * Time_Passed and Release_Time measure from.
 */
#include "engine/timer/timer.h"

#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "platform/clock.h"

namespace {
std::int32_t marked_ticks = 0;
Module_Reset_Registration reset_timer("timer", [] { marked_ticks = 0; });
}  // namespace

void Mark_Time() {
  marked_ticks = Timer_Value();
}

std::int32_t Time_Passed() {
  return Timer_Value() - marked_ticks;
}

std::int32_t Timer_Value() {
  return static_cast<std::int32_t>(plat::clock::bios_ticks());
}

void Release_Time(std::int32_t ticks) {
  // A Paced_Loop is open here because how many times this loop runs depends on the machine's
  // speed, so the rules may not draw inside it.
  const Paced_Loop paced;
  for (;;) {
    std::int32_t now = Timer_Value();
    if (now < marked_ticks || now - marked_ticks >= ticks) return;
    plat::clock::idle();
  }
}
