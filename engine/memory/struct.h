// Memory fills, copies and bit arrays.
#pragma once
#include <cstdint>

// Fill count bytes with value (count 0 or below does nothing).
void Set_Memory(void* dest, std::int32_t count, std::uint8_t value);
void Set_Structure(void* dest, std::int32_t count, std::uint8_t value);
void Clear_Structure(void* dest, std::int32_t count);
// Copies count bytes; overlapping areas are copied as if through a buffer.
void Copy_Structure(void* dest, const void* src, std::int32_t count);
// count rounded down to a multiple of 4.
void Copy_Structure_Aligned(void* dest, const void* src, std::int32_t count);
// words x 4 bytes.
void Copy_Structure_DW(void* dest, const void* src, std::int32_t words);
// Exchanges count bytes between a and b.
void Swap_Structure(void* a, void* b, std::int32_t count);
// For each 4-byte word of count / 4 (at least one): where src differs from ref,
// the word of src goes into dest and into ref; other words of dest stay.
void Store_Memory_Differences(void* dest, const void* src, void* ref, std::int32_t count);

// Bit n mod 8 of byte n / 8.
int Test_Bit_Field(const void* array, std::uint32_t n);
void Set_Bit_Field(void* array, std::uint32_t n);
void Clear_Bit_Field(void* array, std::uint32_t n);

void Clear_Direction_Flag();
