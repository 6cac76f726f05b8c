/*
 * Wraps memset and memmove so that a count of 0 or below does nothing. It also swaps bytes,
 * records changed 4-byte words, and keeps bit arrays in which bit n sits in byte n / 8 at position
 * n % 8, counted from the low bit.
 */
#include "engine/memory/struct.h"

#include <cstring>

void Set_Memory(void* dest, std::int32_t count, std::uint8_t value) {
  if (count > 0) std::memset(dest, value, static_cast<std::size_t>(count));
}

void Set_Structure(void* dest, std::int32_t count, std::uint8_t value) {
  Set_Memory(dest, count, value);
}

void Clear_Structure(void* dest, std::int32_t count) {
  Set_Memory(dest, count, 0);
}

void Copy_Structure(void* dest, const void* src, std::int32_t count) {
  if (count > 0) std::memmove(dest, src, static_cast<std::size_t>(count));
}

void Copy_Structure_Aligned(void* dest, const void* src, std::int32_t count) {
  // Example: a count of 13 copies 12 bytes, and a count of 3 copies nothing.
  if (count > 0) Copy_Structure(dest, src, count & ~3);
}

void Copy_Structure_DW(void* dest, const void* src, std::int32_t words) {
  if (words > 0) Copy_Structure(dest, src, words * 4);
}

void Swap_Structure(void* a, void* b, std::int32_t count) {
  auto* pa = static_cast<std::uint8_t*>(a);
  auto* pb = static_cast<std::uint8_t*>(b);
  // A count of 0 or below runs the loop no times.
  for (std::int32_t i = 0; i < count; ++i) {
    std::uint8_t t = pa[i];
    pa[i] = pb[i];
    pb[i] = t;
  }
}

void Store_Memory_Differences(void* dest, const void* src, void* ref, std::int32_t count) {
  auto* d = static_cast<std::uint8_t*>(dest);
  auto* s = static_cast<const std::uint8_t*>(src);
  auto* r = static_cast<std::uint8_t*>(ref);
  // Example: a count of 10 gives 2 words, so the last 2 bytes are not compared. A count of 3 still
  // compares one whole 4-byte word.
  std::int32_t words = count / 4;
  if (words < 1) words = 1;
  for (std::int32_t i = 0; i < words; ++i, d += 4, s += 4, r += 4) {
    if (std::memcmp(s, r, 4) != 0) {
      std::memcpy(d, s, 4);
      // ref is updated to match, so the next call only stores words that changed since this one.
      std::memcpy(r, s, 4);
    }
  }
}

int Test_Bit_Field(const void* array, std::uint32_t n) {
  // Example: n = 11 tests byte 1, bit 3 (mask 8).
  return (static_cast<const std::uint8_t*>(array)[n / 8] >> (n % 8)) & 1;
}

void Set_Bit_Field(void* array, std::uint32_t n) {
  static_cast<std::uint8_t*>(array)[n / 8] |= static_cast<std::uint8_t>(1u << (n % 8));
}

void Clear_Bit_Field(void* array, std::uint32_t n) {
  static_cast<std::uint8_t*>(array)[n / 8] &= static_cast<std::uint8_t>(~(1u << (n % 8)));
}

void Clear_Direction_Flag() {}
