// The mouse pointer, drawn over the picture in the shown display page and in
// the off page. One background buffer serves both, so that it always holds
// what the shown screen has under the pointer at the last drawn position.
//
// The block saved and restored starts at the even column at or left of the
// pointer, is 26 bytes wide and 24 rows high; the image is drawn from that
// column, min(24, 640 - x) columns and min(24, 480 - y) rows. Both are cut
// to the page.
#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/video/video.h"
#include "engine/video/vram.h"

std::int16_t last_on_page_mouse_x = 0;
std::int16_t last_on_page_mouse_y = 0;
std::uint8_t mouse_background_buffer[MOUSE_BACKGROUND_WIDTH * MOUSE_IMAGE_SIZE];
std::uint8_t* mouse_background_buffer_pointer = mouse_background_buffer;
const std::uint8_t* mouse_image_asm = nullptr;
std::int32_t count_it = 0;

namespace {

const Initial_Values initial_pointer{last_on_page_mouse_x,    last_on_page_mouse_y,
                                     mouse_background_buffer, mouse_background_buffer_pointer,
                                     mouse_image_asm,         count_it};

constexpr int kWidth = 640, kHeight = 480;

// The part of the block at (x, y) that lies on the page: columns
// [col0, col1) and rows [row0, row1), in page pixels; left is the block's
// first column (x AND NOT 1).
struct Block {
  int left, col0, col1, row0, row1;
};

Block Block_At(int x, int y) {
  Block b;
  b.left = x & ~1;
  b.col0 = std::max(b.left, 0);
  b.col1 = std::min(b.left + MOUSE_BACKGROUND_WIDTH, kWidth);
  b.row0 = std::max(y, 0);
  b.row1 = std::min(y + MOUSE_IMAGE_SIZE, kHeight);
  return b;
}

bool Empty(const Block& b) {
  return b.col0 >= b.col1 || b.row0 >= b.row1;
}

std::uint8_t* Buffer_At(const Block& b, int y, int row) {
  return mouse_background_buffer_pointer + (row - y) * MOUSE_BACKGROUND_WIDTH + (b.col0 - b.left);
}

// Calls fn(page offset, image row, image column, columns) for each row of
// the image on the page.
template <typename Fn>
void For_Image_Rows(int x, int y, Fn fn) {
  if (mouse_image_asm == nullptr || x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
  int left = x & ~1;
  int columns = std::min(MOUSE_IMAGE_SIZE, kWidth - x);
  int rows = std::min(MOUSE_IMAGE_SIZE, kHeight - y);
  for (int r = 0; r < rows; ++r) {
    fn(static_cast<std::size_t>(y + r) * kWidth + left, r, columns);
  }
}

}  // namespace

// ---- the shown display page ----

void Save_Mouse_Hi_Res() {
  last_on_page_mouse_x = mouse_x;
  last_on_page_mouse_y = mouse_y;
  Block b = Block_At(mouse_x, mouse_y);
  if (Empty(b)) return;
  for (int row = b.row0; row < b.row1; ++row) {
    Video_Read(static_cast<std::size_t>(row) * kWidth + b.col0, Buffer_At(b, mouse_y, row),
               b.col1 - b.col0);
  }
}

void Restore_Mouse_Hi_Res() {
  Block b = Block_At(last_on_page_mouse_x, last_on_page_mouse_y);
  if (Empty(b)) return;
  for (int row = b.row0; row < b.row1; ++row) {
    Video_Write(static_cast<std::size_t>(row) * kWidth + b.col0,
                Buffer_At(b, last_on_page_mouse_y, row), b.col1 - b.col0);
  }
}

void Draw_Mouse_Buffer() {
  For_Image_Rows(last_on_page_mouse_x, last_on_page_mouse_y,
                 [](std::size_t at, int r, int columns) {
                   std::uint8_t row[MOUSE_IMAGE_SIZE];
                   Video_Read(at, row, columns);
                   const std::uint8_t* image = mouse_image_asm + r * MOUSE_IMAGE_SIZE;
                   for (int c = 0; c < columns; ++c) {
                     if (image[c] != 0) row[c] = image[c];
                   }
                   Video_Write(at, row, columns);
                 });
}

// ---- the off page ----

void Save_Mouse_Off_Page() {
  last_on_page_mouse_x = mouse_x;
  last_on_page_mouse_y = mouse_y;
  Block b = Block_At(mouse_x, mouse_y);
  if (Empty(b) || off_page_buffer == nullptr) return;
  for (int row = b.row0; row < b.row1; ++row) {
    std::memcpy(Buffer_At(b, mouse_y, row), off_page_buffer + row * kWidth + b.col0,
                b.col1 - b.col0);
  }
}

void Restore_Mouse_Off_Page() {
  Block b = Block_At(last_on_page_mouse_x, last_on_page_mouse_y);
  if (Empty(b) || off_page_buffer == nullptr) return;
  for (int row = b.row0; row < b.row1; ++row) {
    std::memcpy(off_page_buffer + row * kWidth + b.col0, Buffer_At(b, last_on_page_mouse_y, row),
                b.col1 - b.col0);
  }
}

void Draw_Mouse_Off_Page_Buffer() {
  if (off_page_buffer == nullptr) return;
  For_Image_Rows(last_on_page_mouse_x, last_on_page_mouse_y,
                 [](std::size_t at, int r, int columns) {
                   const std::uint8_t* image = mouse_image_asm + r * MOUSE_IMAGE_SIZE;
                   for (int c = 0; c < columns; ++c) {
                     if (image[c] != 0) off_page_buffer[at + c] = image[c];
                   }
                 });
}

void Count_It() {
  ++count_it;
}

std::uint16_t Get_ES() {
  return 0;
}

std::uint16_t Get_DS() {
  return 0;
}
