#include "tests/support/frame_golden.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "game/newgame/script/script_player.h"
#include "platform/headless/headless.h"
#include "platform/video.h"
#include "tests/support/output_dir.h"

namespace test {
namespace {

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ull;

void Fnv(std::uint64_t& h, std::uint8_t byte) {
  h ^= byte;
  h *= kFnvPrime;
}

std::string Hex(std::uint64_t digest) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, digest);
  return text;
}

// Writes the shown page under its final name in one step, so that tests
// running side by side never read a half-written picture.
bool Write_Shown_Png_Whole(const std::filesystem::path& path) {
  const std::filesystem::path part =
      path.string() + ".part" + std::to_string(static_cast<long>(getpid()));
  if (!Write_Shown_Png(part.string())) return false;
  std::error_code error;
  std::filesystem::rename(part, path, error);
  if (error) std::filesystem::remove(part, error);
  return !error;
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
  const std::string file = Output_File_Name(name);
  const std::filesystem::path accepted_dir = Output_Dir("frames/accepted");
  const std::filesystem::path accepted =
      accepted_dir.empty() ? accepted_dir : accepted_dir / (file + "-" + Hex(golden) + ".png");
  if (digest == golden) {
    std::error_code error;
    if (!accepted.empty() && !std::filesystem::exists(accepted, error)) {
      Write_Shown_Png_Whole(accepted);
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << "frame " << name << " has digest 0x" << Hex(digest) << "ull, not 0x" << Hex(golden)
          << "ull";
  const std::filesystem::path dir = Output_Dir("frames");
  if (dir.empty()) return failure << "; no folder for its pictures";
  const std::filesystem::path actual = dir / (file + ".actual.png");
  if (Write_Shown_Png_Whole(actual)) {
    failure << "\n  the frame found:    " << actual.string();
  } else {
    failure << "\n  the frame found could not be written to " << actual.string();
  }
  const std::filesystem::path expected = dir / (file + ".expected.png");
  std::error_code error;
  std::filesystem::remove(expected, error);
  if (!accepted.empty() &&
      std::filesystem::copy_file(accepted, expected,
                                 std::filesystem::copy_options::overwrite_existing, error)) {
    failure << "\n  the frame expected: " << expected.string();
  } else {
    failure << "\n  no picture of the frame expected: a run that passes keeps it as "
            << accepted.string();
  }
  return failure;
}

}  // namespace test
