// Emulated VESA video memory (linear, reached through a 64 KB bank window)
// and the VGA DAC.
#include <algorithm>
#include <cstring>

#include "platform/platform.h"

namespace plat::video {
namespace {

// Slack after the last byte a bank window can reach, so that the window
// pointer always has 64 KB behind it. Zero-initialised at load: nothing is
// written (nor a page touched) before the program draws.
std::uint8_t g_vram[kVramBytes + kBankBytes];
bool g_vesa = true;
int g_total_kb = 1024;
int g_mode = 3;
int g_window_pos[2] = {0, 0};
int g_display_line = 0;
bool g_changed = false;
std::uint64_t g_presents = 0;

std::size_t window_offset(int window) {
  std::size_t off = static_cast<std::size_t>(g_window_pos[window]) * granularity_kb() * 1024u;
  return std::min(off, kVramBytes - kBankBytes);
}

}  // namespace

bool vesa_present() {
  return g_vesa;
}
void set_vesa_present(bool present) {
  g_vesa = present;
}
int total_memory_kb() {
  return g_total_kb;
}
void set_total_memory_kb(int kb) {
  g_total_kb = kb;
}
int granularity_kb() {
  return 64;
}

void set_mode(int mode) {
  g_mode = mode;
  g_changed = true;
}
int mode() {
  return g_mode;
}

void set_window_position(int window, int position) {
  if (window < 0 || window > 1) return;
  int max_pos = static_cast<int>((kVramBytes - kBankBytes) / (granularity_kb() * 1024u));
  g_window_pos[window] = std::clamp(position, 0, max_pos);
}
int window_position(int window) {
  return (window < 0 || window > 1) ? 0 : g_window_pos[window];
}

// Window A reads and writes; there is no window B.
std::uint8_t* window() {
  return g_vram + window_offset(0);
}
const std::uint8_t* read_window() {
  return g_vram + window_offset(0);
}

void set_display_start(int /*x*/, int line) {
  int max_line = static_cast<int>((kVramBytes - kPageBytes) / kWidth);
  g_display_line = std::clamp(line, 0, max_line);
  g_changed = true;
}
int display_start_line() {
  return g_display_line;
}

std::uint8_t* vram() {
  return g_vram;
}
const std::uint8_t* shown_page() {
  return g_vram + static_cast<std::size_t>(g_display_line) * kWidth;
}

void mark_changed() {
  g_changed = true;
}
bool changed() {
  return g_changed;
}
void clear_changed() {
  g_changed = false;
}
std::uint64_t present_count() {
  return g_presents;
}
void count_present() {
  ++g_presents;
}

void reset() {
  // One memset: the fuzz targets and the tests reset the machine for every
  // input, and a byte-wise fill of the video memory cost more than most
  // inputs.
  std::memset(g_vram, 0, sizeof g_vram);
  g_vesa = true;
  g_total_kb = 1024;
  g_mode = 3;
  g_window_pos[0] = g_window_pos[1] = 0;
  g_display_line = 0;
  g_changed = false;
  g_presents = 0;
}

}  // namespace plat::video

namespace plat::dac {
namespace {
std::uint8_t g_table[256][3];
std::uint8_t g_mask = 0xFF;
std::uint64_t g_writes = 0;
}  // namespace

void set_pixel_mask(std::uint8_t mask) {
  g_mask = mask;
}
std::uint8_t pixel_mask() {
  return g_mask;
}

void write(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  if (index < 0 || index > 255) return;
  g_table[index][0] = red & 63;
  g_table[index][1] = green & 63;
  g_table[index][2] = blue & 63;
  ++g_writes;
  video::mark_changed();
}

void read(int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue) {
  index &= 255;
  *red = g_table[index][0];
  *green = g_table[index][1];
  *blue = g_table[index][2];
}

const std::uint8_t (*table())[3] {
  return g_table;
}
std::uint64_t write_count() {
  return g_writes;
}

void reset() {
  std::memset(g_table, 0, sizeof g_table);
  g_mask = 0xFF;
  g_writes = 0;
}

}  // namespace plat::dac
