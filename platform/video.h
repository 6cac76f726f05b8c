// Emulated VESA video memory and the VGA DAC.
//
// Video memory is linear: display page 0 starts at byte 0, page 1 at byte
// 327,680. The 64 KB bank window, the display start and the DAC behave as the
// BIOS and ports did; the back end shows the page at the display start.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::video {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::size_t kPageBytes = 640 * 480;
constexpr std::size_t kPage1Offset = 327680;
constexpr std::size_t kBankBytes = 65536;
constexpr std::size_t kVramBytes = 16 * kBankBytes;  // 1 MB card

// VESA BIOS present (function 4F00h answers 004Fh). Tests may turn it off.
bool vesa_present();
void set_vesa_present(bool present);
// Installed video memory in KB (default 1,024) and window granularity in KB (64).
int total_memory_kb();
void set_total_memory_kb(int kb);
int granularity_kb();

// Function 4F02h (101h = 640x480x256) and the return to text mode (mode 3,
// also the mode before any is set).
void set_mode(int mode);
int mode();

// Function 4F05h: window position (in granularity units) of window 0 (A) or 1 (B).
void set_window_position(int window, int position);
int window_position(int window);
// The 64 KB window as the program sees it at segment A000h: video memory at
// the write window's position. Window A both reads and writes; window B does
// not exist. Positions are clamped so the window always lies in video memory.
std::uint8_t* window();
// Reads through the read window's position.
const std::uint8_t* read_window();

// Function 4F07h: first scan line shown (0 = page 0, 512 = page 1).
void set_display_start(int x, int line);
int display_start_line();

// The whole of video memory (for back ends and tests).
std::uint8_t* vram();
// The 640x480 pixels that are shown now.
const std::uint8_t* shown_page();

// Something in video memory changed; the back end presents at the next poll.
void mark_changed();
bool changed();
void clear_changed();
// Number of times the back end presented a frame.
std::uint64_t present_count();
void count_present();

// Tests: clear video memory, DAC and state.
void reset();

}  // namespace plat::video

namespace plat::dac {

// Port 3C6h.
void set_pixel_mask(std::uint8_t mask);
std::uint8_t pixel_mask();
// Ports 3C8h/3C9h: one entry of 6-bit components.
void write(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
void read(int index, std::uint8_t* red, std::uint8_t* green, std::uint8_t* blue);
// All 256 entries, {red, green, blue}, 0..63.
const std::uint8_t (*table())[3];
// Counts writes, for tests.
std::uint64_t write_count();

void reset();

}  // namespace plat::dac
