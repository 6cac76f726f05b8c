// A shown page as a PNG file: 8-bit indexes with their palette (PLTE), the
// rows filtered with "none" and deflated by zlib.
#include <zlib.h>

#include <array>
#include <cstdio>
#include <vector>

#include "game/newgame/script/script_player.h"
#include "platform/fs.h"
#include "platform/video.h"

namespace {

// Writes big-endian, as PNG stores every integer.
void Put_Be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

void Put_Chunk(std::vector<std::uint8_t>& out, const char (&type)[5],
               const std::vector<std::uint8_t>& data) {
  // The length counts the data alone. The CRC covers the type and data but not the length, which
  // is why start is taken after the length is written.
  Put_Be32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put_Be32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool Write_Page_Png(const std::string& path, const std::uint8_t* page,
                    const std::uint8_t (*palette)[3]) {
  constexpr int kWidth = plat::video::kWidth, kHeight = plat::video::kHeight;
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  Put_Be32(header, kWidth);
  Put_Be32(header, kHeight);
  header.insert(header.end(),
                {8, 3, 0, 0, 0});  // 8 bits, indexed, deflate, no filter, no interlace
  Put_Chunk(png, "IHDR", header);
  std::vector<std::uint8_t> colours;
  for (int i = 0; i < 256; ++i) {
    for (int c = 0; c < 3; ++c) {
      // Palette entries are 6-bit (0..63), and v << 2 | v >> 4 spreads them over 0..255. For
      // example, 63 gives 255, 32 gives 130 and 0 gives 0.
      const std::uint8_t v = palette[i][c] & 63;
      colours.push_back(static_cast<std::uint8_t>(v << 2 | v >> 4));
    }
  }
  Put_Chunk(png, "PLTE", colours);
  std::vector<std::uint8_t> raw;
  raw.reserve(static_cast<std::size_t>(kHeight) * (kWidth + 1));
  for (int y = 0; y < kHeight; ++y) {
    // Each row starts with its filter byte, 0 for none.
    raw.push_back(0);
    raw.insert(raw.end(), page + static_cast<std::size_t>(y) * kWidth,
               page + static_cast<std::size_t>(y + 1) * kWidth);
  }
  // compressBound is zlib's worst-case size, so the buffer always fits. compress2 then sets
  // packed_size to the bytes actually used, at level 6.
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) !=
      Z_OK) {
    return false;
  }
  packed.resize(packed_size);
  Put_Chunk(png, "IDAT", packed);
  // An IEND chunk with an empty body closes the file.
  Put_Chunk(png, "IEND", {});
  // Whole or not at all, and never over a folder, a device or a pipe.
  return plat::fs::write_whole(path, png.data(), png.size(), false) == 0;
}
