/*
 * Builds record entries: a 4-byte little-endian header of record count and record size, then the
 * record bytes. Text_Record_Entry packs strings into fixed-size zero-filled slots and hands them
 * to Record_Entry.
 */
#include "tools/standin/record_writer.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace standin {

Bytes Record_Entry(std::uint16_t record_count, std::uint16_t record_size, const void* records) {
  // The product is taken in size_t so two 16-bit values cannot overflow.
  std::size_t bytes = std::size_t{record_count} * record_size;
  Bytes out(4 + bytes);
  out[0] = static_cast<std::uint8_t>(record_count & 0xFF);
  out[1] = static_cast<std::uint8_t>(record_count >> 8);
  out[2] = static_cast<std::uint8_t>(record_size & 0xFF);
  out[3] = static_cast<std::uint8_t>(record_size >> 8);
  // When count or size is 0, records is not read, so it may be null.
  if (bytes) std::memcpy(out.data() + 4, records, bytes);
  return out;
}

Bytes Text_Record_Entry(const std::vector<std::string>& texts, std::uint16_t record_size) {
  Bytes records(texts.size() * record_size, 0);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // At most record_size - 1 characters are copied, so each slot ends in a 0: with a size of 8,
    // "Battleship" is stored as "Battles". A size of 0 copies nothing.
    std::size_t n = std::min<std::size_t>(texts[i].size(), record_size ? record_size - 1u : 0u);
    std::memcpy(records.data() + i * record_size, texts[i].data(), n);
  }
  return Record_Entry(static_cast<std::uint16_t>(texts.size()), record_size, records.data());
}

}  // namespace standin
