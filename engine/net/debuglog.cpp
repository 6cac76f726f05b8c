/*
 * Formats log lines and writes each by reopening the file, truncating on a run's first write and
 * appending after, with a flush per line. Shared flags count the bytes written and stop logging
 * once the log is full or a write fails. A module reset clears them.
 */
#include "engine/net/debuglog.h"

#include <cstdarg>
#include <cstdio>

#include "engine/init/reset.h"
#include "platform/fs.h"

namespace {

// Whether this run's file was started, the bytes in it, and whether
// logging was given up (full, or a write failed).
bool started;
std::size_t written;
bool given_up;

constexpr const char kFull[] = "log full\n";

bool Write_Line(const char* text, std::size_t length) {
  plat::fs::File_Ptr file = plat::fs::open_owned(NET_LOG_FILE, started ? "ab" : "wb");
  if (!file) return false;
  started = true;
  if (std::fwrite(text, 1, length, file.get()) != length) return false;
  return std::fflush(file.get()) == 0;
}

void Reset_Log() {
  started = false;
  written = 0;
  given_up = false;
}
Module_Reset_Registration reset_net_log("link debug log", Reset_Log);

}  // namespace

void Reset_Net_Log() {
  Reset_Log();
}

void OutputDebugString(const char* format, ...) {
  if (given_up) return;
  char line[256];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  if (n <= 0) return;
  // vsnprintf returns the untruncated length, so a 300-character line is cut to the 255 bytes the
  // buffer holds.
  std::size_t length =
      static_cast<std::size_t>(n) < sizeof line ? static_cast<std::size_t>(n) : sizeof line - 1;
  // Room always stays for the full notice: with 65520 written, a 10-byte line gives 65520+10+9 >
  // 65536, so the notice goes instead.
  if (written + length + sizeof kFull - 1 > NET_LOG_LIMIT) {
    given_up = true;
    Write_Line(kFull, sizeof kFull - 1);
    return;
  }
  if (!Write_Line(line, length)) {
    given_up = true;
    return;
  }
  written += length;
}
