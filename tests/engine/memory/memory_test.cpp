/*
 * Checks the byte-level helpers for copying, filling, swapping, diffing, bit fields, record
 * deletion, and string trimming and case, each against a small buffer whose expected contents are
 * spelled out.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/memory/strings.h"
#include "engine/memory/struct.h"

namespace {

TEST(Memory, CopyStructureHandlesOverlapBothWays) {
  char up[] = "abcdefgh";
  Copy_Structure(up + 2, up, 5);  // destination above the source
  EXPECT_STREQ(up, "ababcdeh");
  char down[] = "abcdefgh";
  Copy_Structure(down, down + 2, 5);
  EXPECT_STREQ(down, "cdefgfgh");
  char aligned[] = "abcdefgh";
  Copy_Structure_Aligned(aligned, "1234567", 7);  // only whole words
  EXPECT_STREQ(aligned, "1234efgh");
  // A count of 2 copies all eight bytes here, so this form counts in 4-byte units.
  Copy_Structure_DW(aligned, "ABCDEFGH", 2);
  EXPECT_STREQ(aligned, "ABCDEFGH");
}

TEST(Memory, FillsAndSwaps) {
  std::uint8_t a[6] = {1, 2, 3, 4, 5, 6};
  // Counts of zero or below leave the buffer untouched; the count comes before the fill value.
  Set_Memory(a, 0, 9);
  Set_Memory(a, -3, 9);
  EXPECT_EQ(a[0], 1);
  Set_Structure(a + 1, 2, 9);
  Clear_Structure(a + 4, 1);
  EXPECT_EQ(0, std::memcmp(a, "\x01\x09\x09\x04\x00\x06", 6));
  std::uint8_t b[6] = {7, 7, 7, 7, 7, 7};
  Swap_Structure(a, b, 2);
  EXPECT_EQ(a[0], 7);
  EXPECT_EQ(b[1], 9);
  std::int32_t x = 1, y = 2;
  Swap_Long(&x, &y);
  std::int16_t s = 3, t = 4;
  Swap_Short(&s, &t);
  char c = 'a', d = 'b';
  Swap_Char(&c, &d);
  EXPECT_EQ(x * 10 + y, 21);
  EXPECT_EQ(s * 10 + t, 43);
  EXPECT_EQ(c, 'b');
}

TEST(Memory, StoreMemoryDifferencesCopiesChangedWordsOnly) {
  std::uint32_t src[3] = {1, 2, 3}, ref[3] = {1, 9, 3}, dest[3] = {7, 7, 7};
  // Twelve bytes are three words, and only word 1 differs, so dest and ref both take src's 2 while
  // the other words stay.
  Store_Memory_Differences(dest, src, ref, 12);
  EXPECT_EQ(dest[0], 7u);
  EXPECT_EQ(dest[1], 2u);
  EXPECT_EQ(ref[1], 2u);
  std::uint32_t s1 = 5, r1 = 6, d1 = 0;
  Store_Memory_Differences(&d1, &s1, &r1, 2);  // below one word: still one word
  EXPECT_EQ(d1, 5u);
}

TEST(Memory, BitFields) {
  std::uint8_t bits[3] = {};
  // Bit n sits in byte n/8 at bit n%8 from the low end: 9 gives 0x02 in byte 1, and 23 gives 0x80
  // in byte 2.
  Set_Bit_Field(bits, 0);
  Set_Bit_Field(bits, 9);
  Set_Bit_Field(bits, 23);
  EXPECT_EQ(bits[0], 0x01);
  EXPECT_EQ(bits[1], 0x02);
  EXPECT_EQ(bits[2], 0x80);
  EXPECT_EQ(Test_Bit_Field(bits, 9), 1);
  EXPECT_EQ(Test_Bit_Field(bits, 10), 0);
  Clear_Bit_Field(bits, 9);
  EXPECT_EQ(bits[1], 0);
}

TEST(Memory, DeleteStructure) {
  struct Case {
    int record, total;
    const char* after;
  } cases[] = {
      {2, 3, "AABBCC"},                     // the last record: nothing moves
      {0, 3, "BBCCCC"},                     // later ones move down; the last keeps its bytes
      {1, 3, "AACCCC"}, {-1, 3, "AABBCC"},  // a negative record does nothing
      {5, 3, "AABBCC"},
  };
  // Records are 2 bytes each, three in all; a record at or past the total changes nothing.
  for (const Case& c : cases) {
    char data[] = "AABBCC";
    Delete_Structure(static_cast<std::int16_t>(c.record), data, 2,
                     static_cast<std::int16_t>(c.total));
    EXPECT_STREQ(data, c.after) << c.record;
  }
}

TEST(Memory, Strings) {
  struct Case {
    const char* in;
    const char* trimmed;
  } trims[] = {{"  ab  ", "ab"}, {"   ", ""}, {"", ""}, {"a b", "a b"}, {"\tx ", "\tx"}};
  // A leading tab stays while the trailing blank goes, so only spaces are trimmed at the start.
  for (const Case& c : trims) {
    char s[16];
    std::strcpy(s, c.in);
    Trim(s);
    EXPECT_STREQ(s, c.trimmed) << '"' << c.in << '"';
  }
  char up[] = "az{|}~\x7f@Z\xe9";
  String_To_Upper(up);
  EXPECT_STREQ(up, "AZ[\\]^_@Z\xe9");  // 123..127 become 91..95 as well
  // Only A to Z are lowered; the bracket and byte 0xC9 pass through.
  char low[] = "AZ[az@\xc9";
  String_To_Lower(low);
  EXPECT_STREQ(low, "az[az@\xc9");
}

}  // namespace
