// String and value helpers.
#pragma once
#include <cstdint>

// Every byte 97..127 loses 32 (so 123..127 become 91..95 as a..z become A..Z).
void String_To_Upper(char* string);
// Bytes 65..90 gain 32.
void String_To_Lower(char* string);
// Removes leading and trailing blanks (byte 32 only).
void Trim(char* string);

void Swap(std::int32_t* a, std::int32_t* b);
void Swap_Long(std::int32_t* a, std::int32_t* b);
void Swap_Short(std::int16_t* a, std::int16_t* b);
void Swap_Char(char* a, char* b);

// Removes record record_num of total_records records of struct_size bytes by
// moving the later ones down one place; the last record keeps its bytes and
// no count changes. A record_num outside 0 .. total_records - 2 does nothing.
void Delete_Structure(std::int16_t record_num, void* address, std::int32_t struct_size,
                      std::int16_t total_records);
