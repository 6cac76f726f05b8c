// The ambassadors' statements and the galactic news: a statement record of
// the fuzzer's making built into a text (its tone, variant count and
// variants unchecked), a statement variant and an event template expanded
// with names and numbers that may be out of every table's range.
#include <algorithm>
#include <cstring>

#include "fuzz/harness.h"
#include "game/diplomacy/news/news.h"
#include "game/diplomacy/screen/statement.h"
#include "game/model/gamedata.h"
#include "game/model/player.h"
#include "game/model/star.h"

namespace {

std::size_t sink = 0;

int Index(fuzz::Reader& in) {
  return in.Byte() - 16;  // -16..239: -1 and past the tables' ends
}

// A text of the input's bytes, at most size - 1 of them, terminated.
void Text(fuzz::Reader& in, char* out, std::size_t size) {
  const fuzz::Bytes rest = in.Rest();
  const std::size_t n = std::min(rest.size(), size - 1);
  if (n > 0) std::memcpy(out, rest.data(), n);
  out[n] = 0;
}

void Record(fuzz::Reader& in) {
  const int number = Index(in);
  const int listener = Index(in), speaker = Index(in);
  s_statement_record record;
  std::memset(&record, 0, sizeof record);
  const fuzz::Bytes rest = in.Rest();
  if (!rest.empty()) std::memcpy(&record, rest.data(), std::min(rest.size(), sizeof record));
  char text[STATEMENT_TEXT_SIZE];
  Build_Statement(record, number, listener, speaker, text);
  sink += std::strlen(text);
}

void Variant(fuzz::Reader& in) {
  const int listener = Index(in), speaker = Index(in);
  const int size = 1 + in.Byte() % STATEMENT_TEXT_SIZE;
  static char variant[2 * STATEMENT_TEXT_SIZE];
  Text(in, variant, sizeof variant);
  char out[STATEMENT_TEXT_SIZE];
  Expand_Statement(variant, listener, speaker, out, size);
  sink += std::strlen(out);
}

void Event(fuzz::Reader& in) {
  s_event_message_params p;
  p.colony = Index(in);
  p.first_number = Index(in) * 1000;
  p.second_number = Index(in);
  p.player = Index(in);
  p.field = Index(in);
  p.second_player = Index(in);
  p.leader = Index(in);
  p.third_player = Index(in);
  p.star = Index(in);
  p.application_1 = Index(in);
  p.application_2 = Index(in);
  const int size = 1 + in.Byte() % EVENT_MESSAGE_SIZE;
  static char text[2 * EVENT_MESSAGE_SIZE];
  Text(in, text, sizeof text);
  char out[EVENT_MESSAGE_SIZE];
  Expand_Event_Message(text, p, out, size);
  sink += std::strlen(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Reader in{data, size};
  const int mode = in.Byte() % 3;
  const int players = in.Byte() % (MAX_PLAYERS + 1);
  const int stars = in.Byte() % (MAX_STARS + 1);
  fuzz::Begin_Input({false, false});
  fuzz::Guarded([&] {
    Allocate_Data_Space();
    NUM_PLAYERS = static_cast<std::int16_t>(players);
    NUM_STARS = static_cast<std::int16_t>(stars);
    if (mode == 0)
      Record(in);
    else if (mode == 1)
      Variant(in);
    else
      Event(in);
  });
  return 0;
}
