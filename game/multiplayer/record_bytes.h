// Records to and from the bytes of a message: copied, never read in place
// (a payload's bytes need not be aligned for the record).
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

// The index that ends a list of records in a payload.
constexpr std::int16_t RECORD_LIST_END = -1;

template <class T>
T Record_At(const std::uint8_t* bytes) {
  T r;
  std::memcpy(&r, bytes, sizeof r);
  return r;
}
template <class T>
void Put_Record(std::vector<std::uint8_t>* out, const T& value) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(&value);
  out->insert(out->end(), b, b + sizeof value);
}
