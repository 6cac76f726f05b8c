// File helpers of the UI kit: copying a file, free numbered file names and
// time stamps; and the development aids that check drawing and printing
// places, time a frame and list the texts of the display archive.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include "engine/dos/dos.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/timer/timer.h"
#include "game/model/startup.h"
#include "game/ui/screen.h"
#include "game/ui/screen_size.h"
#include "platform/fs.h"

namespace {

// Copy_File_To_File moves data through a stack buffer of this size.
constexpr std::size_t COPY_BLOCK = 4096;
constexpr const char* DATA_FILE_ARCHIVE = "display.lbx";

// This deleter lets File close each stream when Copy_File_To_File returns.
struct File_Closer {
  void operator()(std::FILE* f) const {
    if (f != nullptr) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, File_Closer>;

// This is the timer value at the previous Print_Clicks. The module reset zeroes it, so the first
// call after a reset shows the raw timer.
std::int32_t last_clicks;

// A development aid's complaint: one line on the log (the program goes on).
void Complain(const char* what, int x, int y) {
  std::fprintf(stderr, "%s off the screen at (%d, %d)\n", what, x, y);
}

}  // namespace

// The loop ends at the first block shorter than 4096 bytes, so a 10000-byte file goes as 4096,
// 4096 and 1808.
void Copy_File_To_File(const char* source, const char* destination) {
  char message[160];
  File in(plat::fs::open(source, "rb"));
  if (!in) {
    std::snprintf(message, sizeof message, "Could not open %s", source);
    Exit_With_Message(message);
  }
  File out(plat::fs::open(destination, "wb"));
  if (!out) {
    std::snprintf(message, sizeof message, "Could not open %s", destination);
    Exit_With_Message(message);
  }
  unsigned char block[COPY_BLOCK];
  long copied = 0;
  for (;;) {
    const std::size_t n = std::fread(block, 1, sizeof block, in.get());
    Qov_Update();
    const std::size_t written = n > 0 ? std::fwrite(block, 1, n, out.get()) : 0;
    // Counts bytes read, including a block that failed to write, for the error message.
    copied += static_cast<long>(n);
    if (written < n) {
      std::snprintf(message, sizeof message, "Error copying %s to %s (bytes: %li)", source,
                    destination, copied);
      Exit_With_Message(message);
    }
    if (n < sizeof block) break;
  }
  // The flush and sync results are checked as well, since buffered output reaches the file only
  // there.
  if (std::fflush(out.get()) != 0 || !plat::fs::sync(out.get())) {
    std::snprintf(message, sizeof message, "Error copying %s to %s (bytes: %li)", source,
                  destination, copied);
    Exit_With_Message(message);
  }
}

bool Get_Time_Stamp(const char* file_name, int* month, int* day, int* year, int* hour, int* minute,
                    int* second) {
  // The std::tm fields pass through unchanged, so month is 0-based and year counts from 1900. Any
  // output pointer may be null.
  const std::tm* t = file_name != nullptr ? Time_Stamp(file_name) : nullptr;
  if (t == nullptr) return false;
  if (month != nullptr) *month = t->tm_mon;
  if (day != nullptr) *day = t->tm_mday;
  if (year != nullptr) *year = t->tm_year;
  if (hour != nullptr) *hour = t->tm_hour;
  if (minute != nullptr) *minute = t->tm_min;
  if (second != nullptr) *second = t->tm_sec;
  return true;
}

// Names carry two digits, so count is capped at 100. With base SAVE, extension GAM and count 3, it
// tries SAVE00.GAM, SAVE01.GAM and SAVE02.GAM.
bool Get_File_Name(char* out, std::size_t size, const char* base, const char* extension,
                   int count) {
  if (out == nullptr || size == 0) return false;
  out[0] = 0;
  if (base == nullptr || extension == nullptr) return false;
  for (int n = 0; n < count && n < 100; ++n) {
    char name[64];
    // A name over 63 characters is cut by snprintf before the existence test.
    std::snprintf(name, sizeof name, "%s%02d.%s", base, n, extension);
    if (!File_Exists(name)) {
      std::snprintf(out, size, "%s", name);
      return true;
    }
  }
  return false;
}

void Next_File_Name(char* out, std::size_t size, const char* base) {
  if (out == nullptr || size == 0) return;
  if (base == nullptr) base = "";
  int n = 0;
  // The loop stops at 99 without testing it, so when logs 00..98 all exist the result is 99.
  for (; n < 99; ++n) {
    char log_name[64];
    std::snprintf(log_name, sizeof log_name, "%s%02d.LOG", base, n);
    if (!File_Exists(log_name)) break;
  }
  std::snprintf(out, size, "%s%02d.dat", base, n);
  // The whole name, base included, is upper-cased, which turns .dat into .DAT.
  for (char* c = out; *c != 0; ++c)
    *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
}

int CHECK_PARAM_DRAW(int x, int y, std::uint8_t* picture) {
  if (picture == nullptr) return 0;
  const s_animation_header h = Picture_Header(picture);
  // The picture must lie wholly on the 640x480 screen. At x 600, a 50-wide picture would end at
  // 650 and is refused.
  if (x < 0 || y < 0 || x + h.ddx > SCREEN_W || y + h.ddy > SCREEN_H) {
    Complain("picture", x, y);
    return 0;
  }
  Draw(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), picture);
  return 1;
}

int CHECK_PARAM_PRINT(int x, int y, const char* text) {
  if (text == nullptr) return 0;
  if (x < 0 || y < 0 || x + Get_String_Width(text) > SCREEN_W || y + Get_Font_Height() > SCREEN_H) {
    Complain("text", x, y);
    return 0;
  }
  Print(x, y, text);
  return 1;
}

int CHECK_PARAM_PRINT_INTEGER(int x, int y, std::int32_t value) {
  char text[16];
  // Widening to long keeps the value matched to %ld on every platform.
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
  return CHECK_PARAM_PRINT(x, y, text);
}

void Print_Clicks() {
  const std::int32_t now = Timer_Value();
  Print_Integer(0, 0, now - last_clicks);
  last_clicks = now;
}

void Read_Data_File() {
  if (Archive_Exists(DATA_FILE_ARCHIVE) == 0) return;
  std::int32_t offset = 0, length = 0;
  Farload_Open_Entry(DATA_FILE_ARCHIVE, 0, &offset, &length);
  std::vector<char> bytes(static_cast<std::size_t>(std::max<std::int32_t>(length, 0)) + 1, '\0');
  Farload_Read(DATA_FILE_ARCHIVE, 0, bytes.data(), length);
  if (length < 4) return;
  // The header is a little-endian 16-bit record count followed by a 16-bit record size, and
  // records start at byte 4.
  const int count = static_cast<std::uint8_t>(bytes[0]) | static_cast<std::uint8_t>(bytes[1]) << 8;
  const int size = static_cast<std::uint8_t>(bytes[2]) | static_cast<std::uint8_t>(bytes[3]) << 8;
  for (int r = 0; r < count && size > 0; ++r) {
    const std::size_t at = 4 + static_cast<std::size_t>(r) * static_cast<std::size_t>(size);
    // A record that would run past the entry's length ends the listing.
    if (at + static_cast<std::size_t>(size) > static_cast<std::size_t>(length)) break;
    // strnlen bounds each text by the record size, so a record with no zero byte prints at most
    // size characters.
    std::fprintf(stderr, "%d: %.*s\n", r, static_cast<int>(strnlen(&bytes[at], size)), &bytes[at]);
  }
}

namespace {
void Reset_Files() {
  last_clicks = 0;
}
Module_Reset_Registration reset_ui_files("ui files", Reset_Files);
}  // namespace
