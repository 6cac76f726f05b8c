// The serial link's decompressor: a peer's compressed message decoded into a
// room of kRoom bytes (the link's is 32,768: a longer stream only walks the
// same model further, at 256 steps a byte, so a fuzzed one is held to 512
// bytes in and out). Whatever it decodes compresses and decodes back to the
// same bytes, and so does any plain input (the round trip the link relies
// on). The first byte chooses: 0 the rest is a compressed stream, else the
// rest is plain bytes.
#include "engine/compress/compress.h"

#include <cstdlib>
#include <vector>

#include "fuzz/harness.h"

namespace {

constexpr std::int32_t kRoom = 512;

void Round_Trip(const std::vector<std::uint8_t>& plain) {
  if (plain.empty()) return;
  std::vector<std::uint8_t> packed(2 * kRoom + 1024);
  std::int32_t packed_length = 0;
  if (Compress_Data(plain.data(), static_cast<std::int32_t>(plain.size()), packed.data(),
                    &packed_length, static_cast<std::int32_t>(packed.size())) != 1) {
    std::abort();
  }
  std::vector<std::uint8_t> back(plain.size());
  std::int32_t back_length = 0;
  if (Uncompress_Data(packed.data(), packed_length, back.data(), &back_length,
                      static_cast<std::int32_t>(back.size())) != 1 ||
      back_length != static_cast<std::int32_t>(plain.size()) || back != plain) {
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Begin_Input({false, false});
  fuzz::Reader in{data, size};
  std::uint8_t mode = in.Byte();
  fuzz::Bytes rest = in.Rest();
  if (rest.size() > static_cast<std::size_t>(kRoom)) rest.resize(kRoom);
  fuzz::Guarded([&] {
    if (mode != 0) {
      Round_Trip(rest);
      return;
    }
    std::vector<std::uint8_t> out(kRoom);
    std::int32_t length = 0;
    if (Uncompress_Data(rest.data(), static_cast<std::int32_t>(rest.size()), out.data(), &length,
                        kRoom) == 1) {
      out.resize(static_cast<std::size_t>(length));
      Round_Trip(out);
    }
  });
  return 0;
}
