/*
 * Tests for the screen capture writer and its file layout: a 128-byte header, run-coded pixels,
 * then a 769-byte trailer made of a marker byte and 256 three-byte colours scaled by four. Capture
 * writes one 640×480 page into a temporary file and reads the bytes back. Decode undoes the run
 * coding so that a page can be compared after a round trip. The last two tests check that
 * Screen_Flic_Capture picks the next free SCRnn.PCX name, writes nothing after Release_Version,
 * and takes its pixels and palette from the displayed page.
 */
#include "engine/flicplay/capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/init/init.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "platform/fs.h"
#include "platform/video.h"
#include "tests/support/headless_env.h"

namespace {

// Colours 1 and 255 get values that can be found in the trailer. The file starts empty, so ftell
// after writing gives its length, and rewind is needed before reading it back.
std::vector<std::uint8_t> Capture(const std::vector<std::uint8_t>& page) {
  std::uint8_t palette[256][3] = {};
  palette[1][0] = 63;
  palette[255][2] = 1;
  std::FILE* f = std::tmpfile();
  Write_Screen_Capture(f, page.data(), palette);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::ftell(f)));
  std::rewind(f);
  EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
  std::fclose(f);
  return bytes;
}

// The pixels of a capture file, decoded.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& file) {
  std::vector<std::uint8_t> pixels;
  // Pixels start after the header and end before the trailer, so a file shorter than 897 bytes
  // would make this wrap around.
  std::size_t end = file.size() - 769;
  for (std::size_t i = 128; i < end;) {
    std::uint8_t b = file[i++];
    // A byte with both top bits set is a run: its low six bits give the count (0 to 63) and the
    // next byte gives the value. For example, 0xC1 followed by 200 is one pixel of 200.
    if ((b & 0xC0) == 0xC0) {
      pixels.insert(pixels.end(), b & 0x3F, file[i++]);
    } else {
      pixels.push_back(b);
    }
  }
  return pixels;
}

TEST(Capture, HeaderAndPaletteTrailer) {
  std::vector<std::uint8_t> page(640 * 480, 0);
  std::vector<std::uint8_t> file = Capture(page);
  const auto* h = reinterpret_cast<const s_pcx_header*>(file.data());
  EXPECT_EQ(h->id, 10);
  EXPECT_EQ(h->version, 5);
  EXPECT_EQ(h->format, 1);
  EXPECT_EQ(h->bitspixelplane, 8);
  EXPECT_EQ(file[8] | file[9] << 8, 639);    // xmax
  EXPECT_EQ(file[10] | file[11] << 8, 479);  // ymax
  EXPECT_EQ(file[12] | file[13] << 8, 640);  // hdpi
  EXPECT_EQ(file[65], 1);                    // planes
  EXPECT_EQ(file[66] | file[67] << 8, 640);  // bytes a line
  ASSERT_GE(file.size(), 128u + 769u);
  std::size_t trailer = file.size() - 769;
  EXPECT_EQ(file[trailer], 12);
  EXPECT_EQ(file[trailer + 1 + 3], 252);  // colour 1 red, 63 << 2
  EXPECT_EQ(file[file.size() - 1], 4);    // colour 255 blue
}

TEST(Capture, RunsStopAtRowsAndBanks) {
  std::vector<std::uint8_t> page(640 * 480, 0);
  page[640] = 200;  // a single byte with both top bits set
  std::vector<std::uint8_t> file = Capture(page);
  // Row 0: ten runs of 63 and one of 10.
  std::vector<std::uint8_t> row0;
  // 640 = 10 × 63 + 10, so an all-zero row takes eleven runs, or 22 bytes.
  for (int i = 0; i < 10; ++i) row0.insert(row0.end(), {0xC0 + 63, 0});
  row0.insert(row0.end(), {0xC0 + 10, 0});
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 128, file.begin() + 128 + 22), row0);
  // Pixel 200 has both top bits set, so it cannot stand alone and is written as a run of one.
  EXPECT_EQ(file[128 + 22], 0xC1);
  EXPECT_EQ(file[128 + 23], 200);
  EXPECT_EQ(file[128 + 24], 0xC0 + 63);  // the rest of row 1
  // Total: rows run-coded as above, except the rows a bank boundary cuts
  // (65,536 = 102 x 640 + 256: the run in progress ends there).
  std::size_t rows_bytes = 0;
  // Five banks of 65,536 pixels, the last one short (307,200 − 4 × 65,536 = 45,056). Row 1's 639
  // zeros still take eleven runs, so the only extra cost is 200's two bytes.
  for (int bank = 0; bank < 5; ++bank) {
    int start = bank * 65536, end = bank == 4 ? 640 * 480 : start + 65536;
    for (int p = start; p < end;) {
      int run = 1;
      while (p + run < end && run < 63 && (p + run) % 640 != 0) ++run;
      p += run;
      rows_bytes += 2;
    }
  }
  EXPECT_EQ(file.size(), 128 + rows_bytes + 2 /* 0xC1, 200 */ + 769);
  EXPECT_EQ(Decode(file), page);
}

TEST(Capture, RoundTrip) {
  std::vector<std::uint8_t> page(640 * 480);
  for (std::size_t i = 0; i < page.size(); ++i)
    page[i] = static_cast<std::uint8_t>((i / 7) * 37 % 251);
  EXPECT_EQ(Decode(Capture(page)), page);
}

class CaptureScreen : public testenv::HeadlessTest {};

TEST_F(CaptureScreen, NextFreeNumberAndReleaseRefusal) {
  // With SCR00 to SCR09 already taken, the first capture should become SCR10.
  for (int n = 0; n < 10; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "SCR%02d.PCX", n);
    std::FILE* f = plat::fs::open(name, "wb");
    std::fclose(f);
  }
  Screen_Flic_Capture();
  EXPECT_GT(plat::fs::file_length("SCR10.PCX"), 128 + 769);
  Screen_Flic_Capture();
  EXPECT_TRUE(plat::fs::exists("SCR11.PCX"));
  Release_Version();
  Screen_Flic_Capture();
  EXPECT_FALSE(plat::fs::exists("SCR12.PCX"));
}

TEST_F(CaptureScreen, CapturesTheDisplayedPage) {
  std::uint8_t* vram = plat::video::vram();
  // Pages lie five banks apart in vram, and this is pixel (600, 400) of page draw_page_num.
  std::size_t at = std::size_t{5} * 65536 * draw_page_num + 400 * 640 + 600;
  vram[at] = 7;  // a pixel of the displayed page, away from the pointer
  current_palette[7 * PALETTE_ENTRY_BYTES + 2] = 33;  // its green
  Screen_Flic_Capture();
  std::FILE* f = plat::fs::open("SCR00.PCX", "rb");
  ASSERT_NE(f, nullptr);
  std::vector<std::uint8_t> file(400000);
  file.resize(std::fread(file.data(), 1, file.size(), f));
  std::fclose(f);
  EXPECT_EQ(Decode(file)[400 * 640 + 600], 7);
  // Colour 7's green is the second of its three trailer bytes, scaled by four: 33 << 2.
  EXPECT_EQ(file[file.size() - 768 + 7 * 3 + 1], 33 << 2);
}

}  // namespace
