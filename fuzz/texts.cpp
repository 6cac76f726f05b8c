// Text archives and message templates: a template read from a text archive
// and expanded with names, numbers and dates; the main message table, the
// language string table, the module string block and the special-ability
// names loaded from an entry of the fuzzer's making.
#include "game/model/texts.h"

#include <cstring>

#include "fuzz/harness.h"
#include "game/model/gamedata.h"

namespace {

// Reads every byte of a text, so that a pointer past its table shows.
std::size_t sink = 0;
void Touch(const char* text) {
  sink += std::strlen(text);
}

void Template(fuzz::Reader& in) {
  int args[7];
  for (int& a : args) a = in.Byte() - 16;  // -16..239: -1 and the tables' ends
  const int max = in.Byte() % (DECODE_BUFFER_SIZE + 1);
  fuzz::Write_Archive("FUZZTEXT.LBX", {in.Rest()});
  char text[DECODE_BUFFER_SIZE] = {};
  Get_Text_Message("FUZZTEXT.LBX", 0, text, max);
  Decode_Text_Message(text, args[0], args[1], args[2], args[3] * 1000, args[4], args[5], args[6],
                      max);
}

void Tables(int mode, const fuzz::Bytes& entry) {
  switch (mode) {
    case 1:
      fuzz::Write_Archive("QESTRNGS.LBX", {entry});
      Load_Q_Strings();
      for (int n = -1; n <= NUM_Q_STRINGS; ++n) Touch(Q_Message(n));
      break;
    case 2:
      fuzz::Write_Archive("zstrings.lbx", {entry});
      Load_Z_Strings();
      for (int n = 0; n < NUM_Z_STRINGS; ++n) Touch(Z_Strings(n));
      break;
    case 3:
      fuzz::Write_Archive("lstring0.lbx", {entry});
      Load_Lumo_Strings();
      break;
    default: {
      std::vector<fuzz::Bytes> entries(8);
      entries.push_back(entry);
      fuzz::Write_Archive("RACESTUF.lbx", entries);
      Load_Player_Special_Names();
      for (const char* name : special_ability_names) Touch(name);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  const int mode = in.Byte() % 5;
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    Allocate_Data_Space();
    if (mode == 0)
      Template(in);
    else
      Tables(mode, in.Rest());
  });
  return 0;
}
