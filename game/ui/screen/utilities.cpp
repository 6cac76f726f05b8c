// Small list, number and file utilities of the UI kit.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/dos/dos.h"
#include "engine/lbx/lbx.h"
#include "game/model/gamedata.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"
#include "platform/fs.h"

int Sint_Is_In_List(int value, const std::int16_t* list, int count) {
  return Get_Sint_Index_From_List(value, list, count) >= 0 ? 1 : 0;
}

int Get_Sint_Index_From_List(int value, const std::int16_t* list, int count) {
  // A null list, or a count of zero or less, finds nothing and gives -1.
  for (int i = 0; list != nullptr && i < count; ++i) {
    if (list[i] == value) return i;
  }
  return -1;
}

int Max(int a, int b) {
  return a > b ? a : b;
}
int Min(int a, int b) {
  return a < b ? a : b;
}

// Returns the index of the lowest set bit among the first count bits (at most 32). It gives 0 both
// when no bit is set and when bit 0 is.
int Bit_Value_To_Num(std::uint32_t bits, int count) {
  for (int i = 0; i < count && i < 32; ++i) {
    if (bits & (1u << i)) return i;
  }
  return 0;
}

int Next_Multiple(int n, int m) {
  if (m <= 0) return n;
  // Rounds up to a multiple of m, so 13 and 5 give 15. An m of zero or less returns n.
  return (n + m - 1) / m * m;
}

int Scale(int n) {
  // Computes n/3 rounded through tenths: 10 gives (33+5)/10 = 3, and 5 gives (16+5)/10 = 2.
  return (n * 10 / 3 + 5) / 10;
}

int Ratio_Value(int a, int b) {
  return static_cast<int>(static_cast<long long>(a) * b / 30);
}

int Stat_Pct(std::int32_t part, std::int32_t whole) {
  if (whole <= 0) return 0;
  // The percentage is rounded through per-mille: 1 of 3 gives 333, and (333+5)/10 = 33.
  return static_cast<int>((static_cast<long long>(part) * 1000 / whole + 5) / 10);
}

void Move_Range(std::uint8_t* bytes, int length, int amount) {
  // Starts at index 1, so bytes[0] is untouched. Every later byte is shifted and clamped to
  // 0..255.
  for (int i = 1; i < length; ++i) {
    const int v = bytes[i] + amount;
    bytes[i] = static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
  }
}

int Valid_Star_Index(int index) {
  return index >= 0 && index < NUM_STARS ? 1 : 0;
}

int Hyper_Field_To_Pseudo_App_Index(int n) {
  // Values from 75 up move up by 129, so 75 becomes 204. Pseudo_App_Index_To_Hyper_Field undoes
  // this for 204 and above.
  return n < 75 ? n : n + 129;
}

int Pseudo_App_Index_To_Hyper_Field(int n) {
  return n < 204 ? n : n - 129;
}

void Help(const char* text) {
  Message_Box(text);
}

std::int32_t Get_Time_Stamp_Int(const char* file_name) {
  const std::tm* t = Time_Stamp(file_name);
  if (t == nullptr) return 0;
  // Months are weighted as 31 days and years as 365, so later stamps give larger sums but not real
  // seconds. The sum wraps in 32 bits.
  const std::uint32_t v = static_cast<std::uint32_t>(t->tm_sec) + 60u * t->tm_min +
                          3600u * t->tm_hour + 86400u * t->tm_mday + 2678400u * t->tm_mon +
                          31536000u * static_cast<std::uint32_t>(t->tm_year) + 1983229440u;
  return static_cast<std::int32_t>(v);
}
