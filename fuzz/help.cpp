// The help archive: its record entry written as the language's help archive,
// records read by number and chained as the help box chains them, and raw
// records parsed; the same bytes as the reference's topic lists (entries
// 1..16), read and sorted with every title ended within its record.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/harness.h"
#include "game/empire/info/info.h"
#include "game/ui/boxes.h"

namespace {

void Read_Help(const fuzz::Bytes& entry) {
  fuzz::Write_Archive(Get_Help_Lbx_Name(), {entry});
  s_help_entry e;
  Parse_Help_Entry(entry.data(), entry.size(), &e);
  int record = 0;
  for (int n = 0; n < HELP_CHAIN_MAX; ++n) {
    if (!Load_Help_Entry(record, &e)) break;
    const std::int32_t next = e.next;
    if (next == 0) break;
    record = next == -1 ? record + 1 : next;
  }
  char text[1400];
  Get_Help_LBX_Message(1, text, sizeof text);
}

void Read_Topic_Lists(const fuzz::Bytes& entry) {
  fuzz::Write_Archive(Get_Help_Lbx_Name(), std::vector<fuzz::Bytes>(17, entry));
  static char titles[REFERENCE_TOPICS][81];
  std::int32_t records[REFERENCE_TOPICS];
  for (int list = 1; list <= REFERENCE_CATEGORIES; ++list) {
    const int n = Reference_Topics(list, titles, records, REFERENCE_TOPICS, list % 2 == 0);
    if (n < 0 || n > REFERENCE_TOPICS) std::abort();
    for (int k = 0; k < n; ++k) {
      if (std::memchr(titles[k], 0, sizeof titles[k]) == nullptr) std::abort();
      if (list % 2 == 0 && k > 0 && std::strcmp(titles[k - 1], titles[k]) > 0) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  const fuzz::Bytes entry(data, data + size);
  fuzz::Guarded([&] { Read_Help(entry); });
  fuzz::Guarded([&] { Read_Topic_Lists(entry); });
  return 0;
}
