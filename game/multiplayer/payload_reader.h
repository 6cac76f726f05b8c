// Reads the parts of a message's payload in order, every read inside it: a
// read past the end yields nothing (a zero value) and marks the reader
// failed for good.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct Payload_Reader {
  const std::uint8_t* data;
  std::int32_t length;
  std::int32_t at = 0;
  bool ok = true;
  const std::uint8_t* Take(std::size_t size) {
    if (!ok || static_cast<std::int64_t>(size) > length - at) {
      ok = false;
      return nullptr;
    }
    const std::uint8_t* p = data + at;
    at += static_cast<std::int32_t>(size);
    return p;
  }
  template <class T>
  T Value() {
    T v{};
    if (const std::uint8_t* p = Take(sizeof v)) std::memcpy(&v, p, sizeof v);
    return v;
  }
  // Every byte read and none missing.
  bool Done() const { return ok && at == length; }
};
