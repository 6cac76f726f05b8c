// Numbers no one can foresee, from the system's own source: never from the
// game's random numbers, whose state they leave alone.
#pragma once
#include <cstdint>

namespace plat::entropy {

// A number drawn from the system's entropy (the clock and a counter
// stirred together should the system refuse, which it does not on Linux).
std::uint32_t unpredictable_u32();

}  // namespace plat::entropy
