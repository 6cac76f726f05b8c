#include "tests/support/frame_golden.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "game/newgame/script/script_player.h"
#include "platform/headless/headless.h"
#include "platform/video.h"

namespace test {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void Fnv(std::uint64_t& h, std::uint8_t byte) {
  h ^= byte;
  h *= kFnvPrime;
}

}  // namespace

std::uint64_t Shown_Frame_Digest() {
  std::uint64_t h = kFnvOffset;
  const std::uint8_t* page = plat::video::shown_page();
  for (std::size_t i = 0; i < plat::video::kPageBytes; ++i) Fnv(h, page[i]);
  const std::uint8_t(*dac)[3] = plat::dac::table();
  for (int c = 0; c < 256; ++c)
    for (int k = 0; k < 3; ++k) Fnv(h, dac[c][k]);
  return h;
}

bool Write_Shown_Png(const std::string& path) {
  return Write_Page_Png(path, plat::video::shown_page(), plat::dac::table());
}

::testing::AssertionResult Frame_Matches(const std::string& name, std::uint64_t golden) {
  const std::uint64_t digest = Shown_Frame_Digest();
  if (digest == golden) return ::testing::AssertionSuccess();
  const char* out = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  const std::filesystem::path dir = out != nullptr ? out : std::filesystem::temp_directory_path();
  const std::string path = (dir / ("astrarch-frame-" + name + ".png")).string();
  const bool written = Write_Shown_Png(path);
  char found[40];
  std::snprintf(found, sizeof found, "0x%016" PRIx64 "ull", digest);
  return ::testing::AssertionFailure()
         << "frame " << name << " has digest " << found
         << (written ? "; its picture: " : "; no picture written to ") << path;
}

}  // namespace test
