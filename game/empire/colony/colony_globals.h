// The colony the colony screens show: the colony screen, the build-queue
// popup and the combat screens over a colony work on it.
#pragma once
#include <cstdint>

extern std::int16_t colony_handle;
extern std::int16_t planet_handle;
extern std::int16_t star_handle;
extern std::int16_t orbit_n;

// The owner of the shown colony; the local player when none is shown.
int Colony_Handle_Owner();
