// Record entries: a 16-bit record count, a 16-bit record size, the records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/lbx_writer.h"

namespace standin {

Bytes Record_Entry(std::uint16_t record_count, std::uint16_t record_size, const void* records);

// From an array of packed records.
template <typename T>
Bytes Record_Entry(const std::vector<T>& records) {
  static_assert(sizeof(T) <= 0xFFFF);
  return Record_Entry(static_cast<std::uint16_t>(records.size()),
                      static_cast<std::uint16_t>(sizeof(T)), records.data());
}

// Fixed-size text records (each padded with zeros, cut to size - 1 characters).
Bytes Text_Record_Entry(const std::vector<std::string>& texts, std::uint16_t record_size);

}  // namespace standin
