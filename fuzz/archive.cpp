// Archives: the header, whole entries, record entries, the record-table
// reader and the cache, over a whole archive file.
#include <algorithm>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/lbx_file.h"
#include "fuzz/harness.h"

namespace {

constexpr const char* kName = "FUZZ.LBX";
// Caps the entries visited, since the header's entry count comes from the fuzzed file.
constexpr int kMaxEntries = 16;

int Entries() {
  return std::min<int>(lbx_header.entries, kMaxEntries);
}

void Whole_Entries() {
  // Entry 0 is loaded before the loop reads Entries(), and the loop starts at 1 so it is not
  // loaded twice.
  Farload(kName, 0);
  for (int i = 1; i < Entries(); ++i) Farload(kName, i);
}

void Record_Entries() {
  Get_Farload_Data_Record_Count(kName, 0);
  for (int i = 0; i < Entries(); ++i) {
    std::int32_t offset = 0, length = 0;
    Farload_Open_Entry(kName, i, &offset, &length);
    // Entries shorter than 4 bytes are skipped before a record header is read from them.
    if (length < 4) continue;
    s_lbx_record_header rh;
    Farload_Read(kName, i, &rh, sizeof rh);
    // Empty tables and tables over 1 MB are skipped; the product is taken in 64 bits so a large
    // count times size cannot wrap under the limit.
    if (rh.record_count == 0 || std::int64_t{rh.record_count} * rh.record_size > 1 << 20) continue;
    Farload_Data(kName, i, 0, rh.record_count, rh.record_size);
    // Room for two records plus a byte: the last record alone, then two from the middle, e.g.
    // count 10 reads record 9, then records 5 and 6.
    fuzz::Bytes buffer(std::size_t{rh.record_size} * 2 + 1);
    Farload_Data_Static(kName, i, buffer.data(), rh.record_count - 1u, 1, rh.record_size);
    Farload_Data_Static(kName, i, buffer.data(), rh.record_count / 2u, 2, rh.record_size);
  }
}

void Record_Table() {
  LBX lbx;
  LBX_init(&lbx, kName);
  // The loop stops at once when LBX_init left no open file.
  for (int i = 0; lbx.f != nullptr && i < std::min<int>(lbx.entries, kMaxEntries); ++i) {
    const std::int32_t length = LBX_getRecordLength(&lbx, i);
    if (length > 1 << 20) continue;
    // At least one byte, so the buffer has valid storage for a zero or negative length.
    fuzz::Bytes whole(static_cast<std::size_t>(std::max(length, 1)));
    LBX_readRecord(&lbx, i, whole.data(), length);
    fuzz::Bytes part(64);
    LBX_readPartialRecord(&lbx, i, part.data(), length / 2, 64);
    LBX_readPartialRecord(&lbx, i, part.data(), -5, 64);
  }
  LBX_uninit(&lbx);
}

void Cache() {
  std::uint8_t* cache = Allocate_Buffer_Space(CACHE_BOOKKEEPING_SIZE + 4096);
  Buffer_Reload(kName, 0, cache);
  // Two passes in reverse order, so the second asks again for every entry the first requested.
  for (int round = 0; round < 2; ++round)
    for (int i = Entries() - 1; i >= 0; --i) Buffer_Reload(kName, i, cache);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  const int mode = in.Byte() % 4;
  fuzz::Begin_Input({false, false});
  const fuzz::Bytes file = in.Rest();
  // The input is written raw rather than through Write_Archive, so the header itself comes from
  // the input.
  fuzz::Write_File(kName, file.data(), file.size());
  fuzz::Guarded([&] {
    switch (mode) {
      case 0:
        Whole_Entries();
        break;
      case 1:
        Record_Entries();
        break;
      case 2:
        Record_Table();
        break;
      default:
        Cache();
        break;
    }
  });
  return 0;
}
