#include "platform/entropy.h"

#include <sys/random.h>

#include <chrono>

namespace plat::entropy {

std::uint32_t unpredictable_u32() {
  std::uint32_t value = 0;
  if (::getrandom(&value, sizeof value, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof value)) {
    return value;
  }
  // The system's pool not ready yet (early in a boot): the clock's finest
  // count and a counter, mixed.
  static std::uint64_t counter = 0;
  std::uint64_t x =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (++counter * 0x9E3779B97F4A7C15ull);
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  return static_cast<std::uint32_t>(x);
}

}  // namespace plat::entropy
