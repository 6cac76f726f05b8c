// The engine's records keep their numbers in 16 bits; the code computes in
// int and stores through this narrowing.
#pragma once
#include <cstdint>

inline std::int16_t I16(int v) {
  return static_cast<std::int16_t>(v);
}
