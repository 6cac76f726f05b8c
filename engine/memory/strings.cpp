/*
 * Edits NUL-terminated strings in place byte by byte and swaps single values. It also removes a
 * record from an array by sliding the later records down through Copy_Structure.
 */
#include "engine/memory/strings.h"

#include <cstring>

#include "engine/memory/struct.h"

void String_To_Upper(char* string) {
  // Bytes are read unsigned, so values above 127 compare as large and stay unchanged.
  for (auto* p = reinterpret_cast<unsigned char*>(string); *p; ++p) {
    if (*p >= 97 && *p <= 127) *p = static_cast<unsigned char>(*p - 32);
  }
}

void String_To_Lower(char* string) {
  for (auto* p = reinterpret_cast<unsigned char*>(string); *p; ++p) {
    if (*p >= 65 && *p <= 90) *p = static_cast<unsigned char>(*p + 32);
  }
}

void Trim(char* string) {
  std::size_t start = 0;
  while (string[start] == ' ') ++start;
  std::size_t length = std::strlen(string + start);
  // Uses memmove because the areas overlap, and length + 1 carries the terminator. Example: "  ab
  // " has start 2 and length 4, becomes "ab  ", and the loop below trims it to "ab".
  std::memmove(string, string + start, length + 1);
  while (length > 0 && string[length - 1] == ' ') string[--length] = '\0';
}

void Swap(std::int32_t* a, std::int32_t* b) {
  std::int32_t t = *a;
  *a = *b;
  *b = t;
}

void Swap_Long(std::int32_t* a, std::int32_t* b) {
  Swap(a, b);
}

void Swap_Short(std::int16_t* a, std::int16_t* b) {
  std::int16_t t = *a;
  *a = *b;
  *b = t;
}

void Swap_Char(char* a, char* b) {
  char t = *a;
  *a = *b;
  *b = t;
}

void Delete_Structure(std::int16_t record_num, void* address, std::int32_t struct_size,
                      std::int16_t total_records) {
  if (record_num < 0 || record_num >= total_records - 1 || struct_size <= 0) return;
  auto* base = static_cast<std::uint8_t*>(address);
  // Example: record 1 of 4 records of 10 bytes gives at = 10 and bytes = 20, so records 2 and 3
  // move down onto records 1 and 2.
  std::int64_t at = std::int64_t{record_num} * struct_size;
  std::int64_t bytes = std::int64_t{total_records - 1 - record_num} * struct_size;
  Copy_Structure(base + at, base + at + struct_size, static_cast<std::int32_t>(bytes));
}
