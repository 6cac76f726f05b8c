#include "tests/support/frame_golden.h"

#include <zlib.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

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

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void Chunk(std::vector<std::uint8_t>& png, const char* type,
           const std::vector<std::uint8_t>& data) {
  Put32(png, static_cast<std::uint32_t>(data.size()));
  std::vector<std::uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  Put32(png, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

std::uint8_t Eight_Bit(std::uint8_t six) {
  return static_cast<std::uint8_t>(six << 2 | six >> 4);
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
  const int w = plat::video::kWidth, h = plat::video::kHeight;
  const std::uint8_t* page = plat::video::shown_page();
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(h) * (w + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), page + static_cast<std::size_t>(y) * w,
               page + static_cast<std::size_t>(y + 1) * w);
  }
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(size);
  if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
    return false;
  packed.resize(size);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  Put32(header, static_cast<std::uint32_t>(w));
  Put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits, paletted
  Chunk(png, "IHDR", header);
  std::vector<std::uint8_t> palette;
  const std::uint8_t(*dac)[3] = plat::dac::table();
  for (int c = 0; c < 256; ++c)
    for (int k = 0; k < 3; ++k) palette.push_back(Eight_Bit(dac[c][k]));
  Chunk(png, "PLTE", palette);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  return std::fclose(f) == 0 && written;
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
