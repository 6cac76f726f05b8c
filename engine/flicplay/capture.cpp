/*
 * Saves the displayed 640x480 page as a run-length encoded PCX file under the first free SCRnn.PCX
 * name. Screen_Flic_Capture picks the name, finds the page in video memory and converts the
 * palette. Write_Screen_Capture then writes the header, the pixels bank by bank through Encode,
 * and the palette.
 */
#include "engine/flicplay/capture.h"

#include <cstring>

#include "engine/dos/dos.h"
#include "engine/init/init.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "platform/fs.h"
#include "platform/video.h"

namespace {

constexpr std::int32_t kBank = 65536;
constexpr std::int32_t kPageBytes = 640 * 480;

// Run-codes [start, end) of the page; no run crosses a screen row.
void Encode(std::FILE* file, const std::uint8_t* page, std::int32_t start, std::int32_t end) {
  std::int32_t p = start;
  while (p < end) {
    std::uint8_t value = page[p];
    // Runs also end at the range end, a bank edge; 65536 is not a multiple of 640, so bank edges
    // fall mid-row.
    std::int32_t run = 1;
    while (p + run < end && run < 63 && (p + run) % 640 != 0 && page[p + run] == value) ++run;
    // A run is 0xC0 plus its length, at most 63, then the value: five bytes of 7 give C5 07; a
    // lone byte with both top bits set is written as a run of one, C1 then the byte.
    if (run > 1) {
      std::fputc(0xC0 + run, file);
      std::fputc(value, file);
    } else {
      if ((value & 0xC0) == 0xC0) std::fputc(0xC1, file);
      std::fputc(value, file);
    }
    p += run;
  }
}

}  // namespace

void Write_Screen_Capture(std::FILE* file, const std::uint8_t* page,
                          const std::uint8_t (*palette)[3]) {
  s_pcx_header header;
  std::memset(&header, 0, sizeof header);
  header.id = 10;
  header.version = 5;
  header.format = 1;
  header.bitspixelplane = 8;
  header.xmax = 639;
  header.ymax = 479;
  header.hdpi = 640;
  header.vdpi = 480;
  header.numberofplanes = 1;
  header.charslineplane = 640;
  std::fwrite(&header, sizeof header, 1, file);
  // Bank by bank, as the page is read through the 64 KB window.
  for (std::int32_t bank = 0; bank * kBank < kPageBytes; ++bank) {
    // 640 x 480 = 307200 bytes, so banks 0 to 4 are written, the last ending at 307200.
    std::int32_t end = (bank + 1) * kBank < kPageBytes ? (bank + 1) * kBank : kPageBytes;
    Encode(file, page, bank * kBank, end);
  }
  // The byte 12 precedes the palette; each 6-bit value is shifted up to 8 bits, so 63 becomes 252.
  std::fputc(12, file);
  for (int c = 0; c < 256; ++c) {
    for (int k = 0; k < 3; ++k) std::fputc(static_cast<std::uint8_t>(palette[c][k] << 2), file);
  }
}

void Screen_Flic_Capture() {
  if (Check_Release_Version() == 1) return;
  toggle_flag = 1;
  if (Restore_Mouse) Restore_Mouse();
  Save_Mouse_State();
  char name[16] = "SCR00.PCX";
  char found[DOS_NAME_SIZE];
  // Tries SCR00.PCX, then SCR01 to SCR99 and SCR100 onward, until DIR finds no match.
  for (int n = 1; DIR(name, found); ++n) {
    std::snprintf(name, sizeof name, n < 100 ? "SCR%02d.PCX" : "SCR%d.PCX", n);
  }
  if (std::FILE* file = plat::fs::open(name, "wb")) {
    // The displayed page: five banks from bank 5 x draw_page_num.
    const std::uint8_t* page = plat::video::vram() + std::size_t{5} * kBank * draw_page_num;
    std::uint8_t rgb[256][3];
    for (int c = 0; c < 256; ++c) {
      // Each palette entry is PALETTE_ENTRY_BYTES long with red, green and blue at offsets 1 to 3.
      for (int k = 0; k < 3; ++k) rgb[c][k] = current_palette[c * PALETTE_ENTRY_BYTES + 1 + k];
    }
    Write_Screen_Capture(file, page, rgb);
    std::fclose(file);
  }
  Restore_Mouse_State();
  B_Key();
  toggle_flag = 0;
}
