// The hall-of-fame file "HOF.TZ": taken only whole and of its version, its
// texts ended within their fields and its entries in ascending order; a new
// score entered and the table written must read back the same.
#include <cstdlib>
#include <cstring>

#include "fuzz/harness.h"
#include "game/empire/score/score.h"
#include "game/model/gamedata.h"

namespace {

void Take(const fuzz::Bytes& file) {
  Allocate_Data_Space();
  fuzz::Write_File(HOF_FILE, file.data(), file.size());
  if (!Read_HOF_File()) return;
  for (int k = 0; k < HOF_ENTRIES; ++k) {
    if (std::memchr(hof.name[k], 0, HOF_TEXT) == nullptr) std::abort();
    if (std::memchr(hof.race_name[k], 0, HOF_TEXT) == nullptr) std::abort();
    if (k > 0 && hof.score[k - 1] > hof.score[k]) std::abort();
  }
  s_score_pair order[HOF_ENTRIES];
  Hall_Of_Fame_Display_Order(order);
  for (const s_score_pair& p : order) {
    if (p.entry < 0 || p.entry >= HOF_ENTRIES) std::abort();
  }
  const int score = file.empty() ? 0 : static_cast<std::int16_t>(file[0] | file.back() << 8);
  const int place = Hall_Of_Fame_Place(score);
  if (place >= HOF_ENTRIES) std::abort();
  Enter_Hall_Of_Fame(place, 0, score);
  if (Write_HOF_File() != 0) return;
  const s_hof written = hof;
  if (!Read_HOF_File()) std::abort();
  if (std::memcmp(&hof, &written, sizeof hof) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  const fuzz::Bytes file(data, data + size);
  fuzz::Guarded([&] { Take(file); });
  return 0;
}
