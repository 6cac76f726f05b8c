/*
 * Holds the off and back page buffers, a per-row span list of changed 4-pixel units with a
 * matching stencil list, and driver function pointers chosen by card type. Init_Video_Drivers must
 * run first: it sizes the screen, points the buffers at static storage, picks the drivers and
 * clears the lists. Drawing marks spans through the Add_*_To_Scan_List calls. Toggle_Pages then
 * presents the frame, either as a full dump or as a partial or masked one chosen by
 * screen_dump_flag, draws the pointer and clears the lists. Video_Write and Video_Read split every
 * transfer at 64 KB bank ends through the platform window.
 */
#include "engine/video/video.h"

#include <algorithm>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/text_check.h"
#include "engine/graphics/clip.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/vram.h"
#include "platform/platform.h"

std::int32_t video_mode = 0;
std::int32_t screen_pixel_width = 640;
std::int32_t screen_pixel_height = 480;
std::int32_t screen_pixel_size = 640 * 480;
std::int16_t video_card = 0;

std::uint8_t* off_page_buffer = nullptr;
std::uint8_t* back_page_buffer = nullptr;
std::uint8_t* current_video_page = nullptr;
// 1 while drawing goes to the off page, 2 for the back page and 0 after Set_Page_On, which still
// draws into the off buffer.
std::uint8_t current_page_flag = 1;
std::int16_t copy_to_on_page_flag = 0;

std::uint8_t* video_memory = nullptr;
std::int16_t draw_page_num = 0;
std::int16_t multiple_video_pages = 0;
std::int32_t total_video_memory = 0;
std::int32_t video_granularity = 0;
std::int32_t video_bank_increment = 1;
std::int32_t vesa_write_bank = 0;
std::int32_t vesa_read_bank = 0;
std::int32_t hi_res_bank = 0;

struct_scan_list* refresh_scan_list = nullptr;
struct_scan_list* refresh_stencil_list = nullptr;
std::int32_t* video_mask = nullptr;

// Refresh mode as the setters choose it: 0 full, 1 masked, 2 differential, 3 stencil.
std::int32_t screen_refresh_flag = 0;
// 0 makes the next Toggle_Pages dump the whole page; 1 selects the masked dump and 2 the partial
// one.
std::int32_t screen_dump_flag = 0;
std::int16_t old_screen_refresh_flag = 0;
std::int16_t old_screen_dump_flag = 0;
std::int16_t old_mouse_x = 0;
std::int16_t old_mouse_y = 0;

// These pointers stay null until Assign_Video_Function_Pointers fills them, and callers here test
// for null before each call.
Video_Operation Full_Screen_Dump = nullptr;
Video_Operation Partial_Screen_Dump = nullptr;
Video_Operation Masked_Screen_Dump = nullptr;
Video_Rect_Operation Copy_Off_To_On_Page = nullptr;
Video_Operation Save_Mouse = nullptr;
Video_Operation Restore_Mouse = nullptr;
Video_Operation Draw_Mouse = nullptr;
Video_Operation Save_Video_State = nullptr;
Video_Operation Restore_Video_State = nullptr;
Video_Bank_Operation Set_Bank_Write = nullptr;
Video_Bank_Operation Set_Bank_Read = nullptr;
Video_Operation Switch_Video_Pages = nullptr;
Video_Get_Bank_Operation Get_Bank_Write = nullptr;

namespace {

constexpr int kMaxPage = 640 * 480 + PAGE_SPARE_BYTES;
constexpr int kMaxRows = 480;
// A 640-pixel row holds 160 units of 4 pixels; spans in the lists count in these units.
constexpr int kUnitsPerRow = 160;
// A full page holds 76800 units, which bounds the masked dump.
constexpr int kPageUnits = 640 * 480 / 4;
constexpr std::size_t kBank = 65536;

// The page buffers and lists are made once and live until exit.
std::uint8_t off_page_storage[kMaxPage];
std::uint8_t back_page_storage[kMaxPage];
struct_scan_list scan_storage[kMaxRows];
struct_scan_list stencil_storage[kMaxRows];

void Nothing() {}
void Nothing_Rect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

const Initial_Values initial_video{video_mode,
                                   screen_pixel_width,
                                   screen_pixel_height,
                                   screen_pixel_size,
                                   video_card,
                                   off_page_buffer,
                                   back_page_buffer,
                                   current_video_page,
                                   current_page_flag,
                                   copy_to_on_page_flag,
                                   video_memory,
                                   draw_page_num,
                                   multiple_video_pages,
                                   total_video_memory,
                                   video_granularity,
                                   video_bank_increment,
                                   vesa_write_bank,
                                   vesa_read_bank,
                                   hi_res_bank,
                                   refresh_scan_list,
                                   refresh_stencil_list,
                                   video_mask,
                                   screen_refresh_flag,
                                   screen_dump_flag,
                                   old_screen_refresh_flag,
                                   old_screen_dump_flag,
                                   old_mouse_x,
                                   old_mouse_y,
                                   Full_Screen_Dump,
                                   Partial_Screen_Dump,
                                   Masked_Screen_Dump,
                                   Copy_Off_To_On_Page,
                                   Save_Mouse,
                                   Restore_Mouse,
                                   Draw_Mouse,
                                   Save_Video_State,
                                   Restore_Video_State,
                                   Set_Bank_Write,
                                   Set_Bank_Read,
                                   Switch_Video_Pages,
                                   Get_Bank_Write};
// The pages come back blank, their spare bytes past the last row too.
const Initial_Values initial_pages{off_page_storage, back_page_storage, scan_storage,
                                   stencil_storage};

// x_start of -1 marks an empty row. Otherwise the span only widens: an existing 10..20 marked with
// 5..12 becomes 5..20.
void Mark_Row(struct_scan_list* list, int row, int first, int last) {
  struct_scan_list& r = list[row];
  if (r.x_start == -1) {
    r.x_start = static_cast<std::int16_t>(first);
    r.x_end = static_cast<std::int16_t>(last);
    return;
  }
  if (first < r.x_start) r.x_start = static_cast<std::int16_t>(first);
  if (last > r.x_end) r.x_end = static_cast<std::int16_t>(last);
}

// The stencil list takes the same marks except in differential mode (2), so in stencil mode it
// gathers what must be restored from the back page.
void Mark(int row, int first, int last) {
  if (refresh_scan_list == nullptr || row < 0 || row >= screen_pixel_height) return;
  Mark_Row(refresh_scan_list, row, first, last);
  if (screen_refresh_flag != 2) Mark_Row(refresh_stencil_list, row, first, last);
}

void Clear_List(struct_scan_list* list) {
  // Filling every byte with 255 makes each 16-bit x_start read -1, the empty mark.
  if (list != nullptr) std::memset(list, 255, sizeof(struct_scan_list) * screen_pixel_height);
}

// A row's span clamped to the row; false when nothing is left to copy.
bool Row_Span(const struct_scan_list& r, int* first, int* last) {
  // Negative starts clamp to unit 0 and ends clamp to unit 159.
  if (r.x_start == -1) return false;
  *first = std::max<int>(r.x_start, 0);
  *last = std::min<int>(r.x_end, kUnitsPerRow - 1);
  return *first <= *last;
}

std::size_t Page_Base() {
  // Page 1 starts five 64 KB banks into video memory, which is 327680 bytes.
  return static_cast<std::size_t>(draw_page_num) * 5 * kBank;
}

}  // namespace

// ---- video memory through the bank window ----

void Video_Write(std::size_t offset, const std::uint8_t* source, std::size_t count) {
  // Each chunk stops at the end of its bank. Offset 65000 with a count of 1000 copies 536 bytes in
  // bank 0, then 464 bytes from position 0 of bank 1.
  offset += Page_Base();
  while (count > 0) {
    std::size_t bank = offset / kBank, position = offset % kBank;
    std::size_t n = std::min(count, kBank - position);
    if (Set_Bank_Write != nullptr) Set_Bank_Write(static_cast<std::int32_t>(bank));
    std::memcpy(plat::video::window() + position, source, n);
    offset += n;
    source += n;
    count -= n;
  }
  plat::video::mark_changed();
}

void Video_Read(std::size_t offset, std::uint8_t* destination, std::size_t count) {
  offset += Page_Base();
  while (count > 0) {
    std::size_t bank = offset / kBank, position = offset % kBank;
    std::size_t n = std::min(count, kBank - position);
    // Reads go through the read bank and the read window, not the write ones.
    if (Set_Bank_Read != nullptr) Set_Bank_Read(static_cast<std::int32_t>(bank));
    std::memcpy(destination, plat::video::read_window() + position, n);
    offset += n;
    destination += n;
    count -= n;
  }
}

void Video_Fill(std::size_t offset, std::uint8_t value, std::size_t count) {
  // The 1 KB buffer is filled with value, not only with zero, and written in chunks, so any count
  // works.
  std::uint8_t zeros[1024];
  std::memset(zeros, value, sizeof zeros);
  while (count > 0) {
    std::size_t n = std::min(count, sizeof zeros);
    Video_Write(offset, zeros, n);
    offset += n;
    count -= n;
  }
}

// ---- start-up and mode ----

void Init_Video_Drivers(std::int32_t mode) {
  current_palette_address = current_palette;
  video_mode = mode;
  // An unlisted mode keeps the previous dimensions.
  switch (mode) {
    case 0:
    case 1:
      screen_pixel_width = 320, screen_pixel_height = 200;
      break;
    case 2:
      screen_pixel_width = 320, screen_pixel_height = 240;
      break;
    case 3:
      screen_pixel_width = 320, screen_pixel_height = 480;
      break;
    case 4:
      screen_pixel_width = 640, screen_pixel_height = 480;
      break;
    default:
      break;
  }
  screen_pixel_size = screen_pixel_width * screen_pixel_height;
  Create_Screen_Buffers(screen_pixel_size, screen_pixel_height);
  if (mode == 4) {
    video_card = Get_Video_Card();
    // Mode 4 requires a VESA card and ends the program without one. Lower modes take their number
    // as the card, which later gets the no-op drivers.
    if (video_card == -1) Exit_With_Message("You must run VESA.COM.");
  } else {
    video_card = static_cast<std::int16_t>(mode);
  }
  draw_page_num = 0;
  video_memory = plat::video::window();
  total_video_memory = Get_Video_Total_Memory();
  // Both sides are in kilobytes: at 640x480, two pages need 600 KB.
  multiple_video_pages = total_video_memory >= 2 * screen_pixel_size / 1024 ? 1 : 0;
  video_granularity = Get_Video_Granularity();
  // Window positions count in granularity units, so one 64 KB bank is 64 / granularity units: a 4
  // KB granularity gives 16. A granularity of 0 or one above 64 gives 1.
  video_bank_increment = video_granularity > 0 ? 64 / video_granularity : 1;
  if (video_bank_increment < 1) video_bank_increment = 1;
  current_video_page = off_page_buffer;
  Assign_Video_Function_Pointers();
  Set_Video_Mode();
  Set_Page_Off();
  // The lists are zeroed by Create_Screen_Buffers and only marked empty here. Set_Refresh_Full
  // then makes the first Toggle_Pages a full dump.
  Clear_Scan_List();
  Clear_Stencil_List();
  Set_Refresh_Full();
  Reset_Window();
}

void Reset_Video() {
  plat::video::set_mode(3);
}

void Set_Video_Mode() {
  if (video_card == 5) Set_Video_Mode_Vesa();
}

std::int16_t Get_Video_Card() {
  return Test_For_Vesa() == 1 ? 5 : -1;
}

std::int32_t Get_Video_Total_Memory() {
  return video_card == 5 ? Get_Vesa_Total_Memory() : 512;
}

std::int32_t Get_Video_Granularity() {
  return video_card == 5 ? Get_Vesa_Granularity() : 1;
}

void Create_Screen_Buffers(std::int32_t size, std::int32_t height) {
  // Clamped to the static storage, whatever the mode asks for.
  size = std::clamp(size, 0, 640 * 480);
  height = std::clamp(height, 0, kMaxRows);
  off_page_buffer = off_page_storage;
  back_page_buffer = back_page_storage;
  std::memset(off_page_buffer, 0, size);
  std::memset(back_page_buffer, 0, size);
  refresh_scan_list = scan_storage;
  refresh_stencil_list = stencil_storage;
  std::memset(scan_storage, 0, sizeof(struct_scan_list) * height);
  std::memset(stencil_storage, 0, sizeof(struct_scan_list) * height);
}

// A card outside 0..5 leaves the pointers as they were.
void Assign_Video_Function_Pointers() {
  if (video_card == 5) {
    Full_Screen_Dump = Full_Screen_Dump_Hi_Res;
    Partial_Screen_Dump = Partial_Screen_Dump_Hi_Res;
    Masked_Screen_Dump = Masked_Screen_Dump_Hi_Res;
    Copy_Off_To_On_Page = Copy_Off_To_On_Hi_Res;
    Save_Mouse = Save_Mouse_Hi_Res;
    Restore_Mouse = Restore_Mouse_Hi_Res;
    Draw_Mouse = Draw_Mouse_Hi_Res;
    Save_Video_State = Save_Video_State_Hi_Res;
    Restore_Video_State = Restore_Video_State_Hi_Res;
    Set_Bank_Write = Set_Bank_Write_Vesa;
    Set_Bank_Read = Set_Bank_Read_Vesa;
    Switch_Video_Pages = Switch_Video_Pages_Vesa;
    Get_Bank_Write = Get_Bank_Write_Vesa;
  } else if (video_card >= 0 && video_card <= 3) {
    // The low-resolution modes have no drivers.
    Full_Screen_Dump = Partial_Screen_Dump = Masked_Screen_Dump = Nothing;
    Copy_Off_To_On_Page = Nothing_Rect;
    Save_Mouse = Restore_Mouse = Draw_Mouse = Nothing;
    Save_Video_State = Restore_Video_State = Nothing;
  }
}

// ---- pages ----

void Set_Page_Off() {
  current_video_page = off_page_buffer;
  current_page_flag = 1;
  copy_to_on_page_flag = 0;
}

void Set_Page_Back() {
  current_video_page = back_page_buffer;
  current_page_flag = 2;
  copy_to_on_page_flag = 0;
}

void Set_Page_On() {
  current_video_page = off_page_buffer;
  current_page_flag = 0;
  copy_to_on_page_flag = 1;
}

std::uint8_t Get_Current_Video_Page_Flag() {
  return current_page_flag;
}

void Fast_Screen_Block_Copy(std::uint8_t* destination, const std::uint8_t* source,
                            std::int32_t kilobytes) {
  // Sizes are whole kilobytes; screen_pixel_size / 1024 rounds down, so 640x480 copies 300 KB.
  if (kilobytes > 0) std::memmove(destination, source, static_cast<std::size_t>(kilobytes) * 1024);
}

void Copy_Off_To_Back() {
  Fast_Screen_Block_Copy(back_page_buffer, off_page_buffer, screen_pixel_size / 1024);
}

void Copy_Back_To_Off() {
  Fast_Screen_Block_Copy(off_page_buffer, back_page_buffer, screen_pixel_size / 1024);
}

void Cls() {
  std::memset(off_page_buffer, 0, screen_pixel_size);
}

void Cls_On() {
  // The fill starts at the base of the current draw page.
  Video_Fill(0, 0, 4 * kBank + 45056);
}

void New_Screen() {
  // Dump flag 0 makes the next Toggle_Pages dump the whole page.
  screen_dump_flag = 0;
  Clear_Scan_List();
}

void Copy_Off_To_On(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // toggle_flag is raised for the length of the copy, as Toggle_Pages does.
  toggle_flag = 1;
  if (Copy_Off_To_On_Page != nullptr) Copy_Off_To_On_Page(x1, y1, x2, y2);
  toggle_flag = 0;
}

// ---- refresh modes ----

void Set_Refresh_Full() {
  // Leaving the dump flag at 0 makes every frame a full dump, because Toggle_Pages changes it only
  // in modes 1 to 3.
  screen_refresh_flag = 0, screen_dump_flag = 0;
}
void Set_Refresh_Masked(std::int32_t* mask) {
  video_mask = mask;
  screen_refresh_flag = 1, screen_dump_flag = 0;
}
void Set_Refresh_Differential() {
  screen_refresh_flag = 2, screen_dump_flag = 0;
}
void Set_Refresh_Differential_No_Full() {
  // The No_Full variants set dump flag 2, so the very next Toggle_Pages skips the full dump and
  // sends only the marked spans.
  screen_refresh_flag = 2, screen_dump_flag = 2;
}
void Set_Refresh_Stencil() {
  screen_refresh_flag = 3, screen_dump_flag = 0;
}
void Set_Refresh_Stencil_No_Full() {
  screen_refresh_flag = 3, screen_dump_flag = 2;
}
std::int32_t Get_Refresh_Mode() {
  return screen_refresh_flag;
}

// One level only: a second Save_Refresh overwrites the first.
void Save_Refresh() {
  old_screen_refresh_flag = static_cast<std::int16_t>(screen_refresh_flag);
  old_screen_dump_flag = static_cast<std::int16_t>(screen_dump_flag);
}

void Restore_Refresh() {
  screen_refresh_flag = old_screen_refresh_flag;
  screen_dump_flag = old_screen_dump_flag;
}

void Clear_Scan_List() {
  Clear_List(refresh_scan_list);
}
void Clear_Stencil_List() {
  Clear_List(refresh_stencil_list);
}

// ---- marking ----

void Add_Square_To_Scan_List(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  // The clamps use the 640x480 bounds, not the current screen size. When y1 > y2 the loop marks
  // nothing; pixels 5..13 become units 1..3.
  x1 = std::clamp(x1, 0, 639);
  x2 = std::clamp(x2, 0, 639);
  y1 = std::clamp(y1, 0, 479);
  y2 = std::clamp(y2, 0, 479);
  if (x1 > x2) return;
  for (std::int32_t y = y1; y <= y2; ++y) Mark(y, x1 >> 2, x2 >> 2);
}

void Add_Line_To_Scan_List(std::int32_t x1, std::int32_t y, std::int32_t x2) {
  if (x1 < 0) x1 = 0;
  if (y < 0) y = 0;
  // Rows above or below the screen are clamped to the edge row and marked there.
  if (x2 > screen_pixel_width - 1) x2 = screen_pixel_width - 1;
  if (y > screen_pixel_height - 1) y = screen_pixel_height - 1;
  // A span wholly off one side marks nothing.
  if (x1 > x2) return;
  Mark(y, x1 >> 2, x2 >> 2);
}

void Add_Dot_To_Scan_List(std::int32_t x, std::int32_t y) {
  // Only the column is checked here; Mark drops rows off the screen.
  if (x < 0 || x >= screen_pixel_width) return;
  Mark(y, x >> 2, x >> 2);
}

// ---- presentation ----

void Toggle_Pages() {
  // Before the buffers exist, this only lets the platform run.
  if (off_page_buffer == nullptr) {  // no screen yet
    plat::poll();
    return;
  }
  toggle_flag = 1;
  Disable_Mouse();
  old_mouse_x = mouse_x;
  old_mouse_y = mouse_y;
  Draw_Visible_Fields();
  if (screen_dump_flag == 0) {
    // The hidden page is chosen first, so the full dump writes to it and Switch_Video_Pages then
    // shows it. The next dump flag follows the refresh mode, so later frames are partial or masked
    // until New_Screen or a refresh setter resets it.
    if (multiple_video_pages == 1) draw_page_num = static_cast<std::int16_t>(1 - draw_page_num);
    if (Full_Screen_Dump != nullptr) Full_Screen_Dump();
    if (multiple_video_pages == 1 && Switch_Video_Pages != nullptr) Switch_Video_Pages();
    if (screen_refresh_flag == 2 || screen_refresh_flag == 3) screen_dump_flag = 2;
    if (screen_refresh_flag == 1) screen_dump_flag = 1;
    // Save_Mouse and Draw_Mouse go through Video_Read and Video_Write, which use the new draw
    // page.
    if (Save_Mouse != nullptr) Save_Mouse();
    if (Draw_Mouse != nullptr) Draw_Mouse();
  } else {
    // The pointer's old area is marked, then Save_Mouse_Off_Page moves the stored position to the
    // current mouse, and the new area is marked. The dump therefore repaints where the pointer was
    // as well as where it is.
    Add_Square_To_Scan_List(last_on_page_mouse_x, last_on_page_mouse_y, last_on_page_mouse_x + 26,
                            last_on_page_mouse_y + 24);
    Save_Mouse_Off_Page();
    Draw_Mouse_Off_Page();
    Add_Square_To_Scan_List(last_on_page_mouse_x, last_on_page_mouse_y, last_on_page_mouse_x + 26,
                            last_on_page_mouse_y + 24);
    if (screen_dump_flag == 1) {
      if (Masked_Screen_Dump != nullptr) Masked_Screen_Dump();
    } else if (Partial_Screen_Dump != nullptr) {
      Partial_Screen_Dump();
    }
    // The off page gets its own pixels back, so the pointer never stays in the next frame's
    // drawing.
    Restore_Mouse_Off_Page();
  }
  Refresh_Palette();
  Text_Check_Frame_Shown(off_page_buffer, back_page_buffer, screen_pixel_width, current_palette);
  Enable_Mouse();
  // In stencil mode, the spans marked since the last clear are restored from the back page and
  // carried into the scan list, so the next partial dump repaints them. Other modes simply start
  // the next frame with no marks.
  if (screen_refresh_flag == 3) {
    Stencil_Out_Background();
    std::memcpy(refresh_scan_list, refresh_stencil_list,
                sizeof(struct_scan_list) * screen_pixel_height);
    Clear_Stencil_List();
  } else {
    Clear_Scan_List();
  }
  // Drawing always returns to the off page after a frame.
  Set_Page_Off();
  toggle_flag = 0;
  // The frame reaches the window, and input that came meanwhile reaches the
  // handlers.
  plat::poll();
}

void Stencil_Out_Background() {
  for (int y = 0; y < screen_pixel_height; ++y) {
    int first, last;
    if (!Row_Span(refresh_stencil_list[y], &first, &last)) continue;
    // Spans are in units, so unit first starts at pixel first * 4 and the copy length is 4 bytes
    // per unit.
    std::size_t at = static_cast<std::size_t>(y) * screen_pixel_width + first * 4;
    std::memcpy(off_page_buffer + at, back_page_buffer + at, (last - first + 1) * 4);
  }
}

// ---- 640x480 drivers ----

void Full_Screen_Dump_Hi_Res() {
  Video_Write(0, off_page_buffer, 640 * 480);
}

void Partial_Screen_Dump_Hi_Res() {
  for (int y = 0; y < 480; ++y) {
    int first, last;
    if (!Row_Span(refresh_scan_list[y], &first, &last)) continue;
    // The rows that cross from one bank into the next go whole.
    if (y == 102 || y == 204 || y == 307 || y == 409) first = 0, last = kUnitsPerRow - 1;
    std::size_t at = static_cast<std::size_t>(y) * 640 + first * 4;
    Video_Write(at, off_page_buffer + at, (last - first + 1) * 4);
  }
}

void Masked_Screen_Dump_Hi_Res() {
  if (video_mask == nullptr) return;
  std::int64_t position = 0;
  // At most one pair per unit of the page: a mask without its end stops there.
  for (int pair = 0; pair <= kPageUnits; ++pair) {
    // The mask is a list of (skip, copy) pairs in 4-pixel units, and a negative skip ends it. {10,
    // 5, -1} writes units 10..14, which are bytes 40..59.
    std::int32_t skip = video_mask[2 * pair];
    if (skip < 0) break;
    position += skip;
    if (position >= kPageUnits) break;
    // Copy counts are cut so that no write runs past the page.
    std::int64_t copy =
        std::clamp<std::int64_t>(video_mask[2 * pair + 1], 0, kPageUnits - position);
    Video_Write(position * 4, off_page_buffer + position * 4, copy * 4);
    position += copy;
  }
}

void Copy_Off_To_On_Hi_Res(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 > screen_pixel_width - 1) x2 = screen_pixel_width - 1;
  if (y2 > screen_pixel_height - 1) y2 = screen_pixel_height - 1;
  if (x1 > x2 || y1 > y2) return;
  // The rectangle widens to whole units: x1 5 and x2 10 give units 1..2, which are pixels 4..11.
  int first = x1 >> 2, last = x2 >> 2;
  for (int y = y1; y <= y2; ++y) {
    std::size_t at = static_cast<std::size_t>(y) * screen_pixel_width + first * 4;
    Video_Write(at, off_page_buffer + at, (last - first + 1) * 4);
  }
}

void Save_Video_State_Hi_Res() {
  // The current write bank is kept in hi_res_bank through Get_Bank_Write_Vesa;
  // Restore_Video_State_Hi_Res sets it back.
  if (Get_Bank_Write != nullptr) Get_Bank_Write();
}

void Restore_Video_State_Hi_Res() {
  if (Set_Bank_Write != nullptr) Set_Bank_Write(hi_res_bank);
}

// ---- VESA BIOS ----

std::int16_t Test_For_Vesa() {
  return plat::video::vesa_present() ? 1 : 0;
}

std::int32_t Get_Vesa_Total_Memory() {
  bool answered = plat::video::vesa_present();
  // This also sets the display start to 0 as a side effect. 512 KB is assumed when no VESA answer
  // comes.
  plat::video::set_display_start(0, 0);
  return answered ? plat::video::total_memory_kb() : 512;
}

std::int32_t Get_Vesa_Granularity() {
  // Window A reads and writes; the emulated card has no window B.
  vesa_write_bank = 0;
  vesa_read_bank = 0;
  return plat::video::granularity_kb();
}

void Set_Video_Mode_Vesa() {
  plat::video::set_mode(0x101);
}

void Set_Bank_Write_Vesa(std::int32_t bank) {
  // The bank number is multiplied out to the window's granularity units.
  plat::video::set_window_position(vesa_write_bank, bank * video_bank_increment);
}

void Set_Bank_Read_Vesa(std::int32_t bank) {
  plat::video::set_window_position(vesa_read_bank, bank * video_bank_increment);
}

std::int32_t Get_Bank_Write_Vesa() {
  // This divides back from granularity units to the bank number that Set_Bank_Write takes.
  hi_res_bank = plat::video::window_position(vesa_write_bank) / video_bank_increment;
  return hi_res_bank;
}

void Switch_Video_Pages_Vesa() {
  // Page 0 shows from display start 0 and page 1 from 512, in the units that
  // plat::video::set_display_start takes.
  plat::video::set_display_start(0, draw_page_num == 0 ? 0 : 512);
}
