// The help archive: its record entry written as the language's help archive,
// records read by number and chained as the help box chains them, and raw
// records parsed.
#include "fuzz/harness.h"
#include "game/services/mainscreen/boxes.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  const fuzz::Bytes entry(data, data + size);
  fuzz::Guarded([&] { Read_Help(entry); });
  return 0;
}
