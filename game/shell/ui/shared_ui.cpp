// UI functions many screens share: star-name colours by owner, the rotating
// triple frame, one entry for the message boxes, the pointer list kept around
// a box and a picture's visible size.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <utility>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/line.h"
#include "engine/video/video.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/startup.h"
#include "game/services/mainscreen.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"
#include "game/ui/text.h"

namespace {

// How the highlight pulse raises a ramp.
enum Blend { BLEND_PLAYER = 0, BLEND_OTHERS = 1, BLEND_GRAY = 2 };
// Owners 8 to 14 are not players: they use the fixed ramp 4..11 and the smallest highlight step.
constexpr int FIRST_NON_PLAYER_OWNER = 8;
constexpr int LAST_NON_PLAYER_OWNER = 14;
// A player whose banner is 3 uses the grey ramp 12..22 instead of a banner colour.
constexpr std::uint8_t BANNER_GRAY = 3;
// Banner 4's ramp is one entry shorter: base+1..base+5 instead of base+1..base+6.
constexpr std::uint8_t BANNER_SHORT_RAMP = 4;
// Extra bytes added to the scratch bitmap's allocation, on top of what Get_Bitmap_Size asks for.
constexpr int PICTURE_SPARE_BYTES = 100;

}  // namespace

// Chooses a palette ramp [first, last] from the owner, lets Get_Qov_Font_Colors fill the eight
// font colours from it, then brightens entries 1 to 7 by the highlight pulse. Any owner that is
// neither 8..14 nor a valid player index keeps the default ramp 1..14.
void Get_Player_Font_Colors(int owner, int style, std::uint8_t* colors, int highlighted) {
  // When not highlighted the pulse adds nothing, but the clamp below still caps each entry at
  // last+8.
  const int offset = highlighted != 0 ? selected_star_color_offset : 0;
  int first = 1, last = 14;
  Blend kind = BLEND_PLAYER;
  if (owner >= FIRST_NON_PLAYER_OWNER && owner <= LAST_NON_PLAYER_OWNER) {
    first = 4;
    last = 11;
    kind = BLEND_OTHERS;
  } else if (owner >= 0 && owner < MAX_PLAYERS) {
    const std::uint8_t banner = player[owner].banner;
    if (banner == BANNER_GRAY) {
      first = 12;
      last = 22;
      kind = BLEND_GRAY;
    } else {
      // Masking the banner with 7 keeps the lookup inside main_palette_player_colors' first eight
      // entries.
      const int base = main_palette_player_colors[banner & 7];
      first = base + 1;
      last = base + (banner == BANNER_SHORT_RAMP ? 5 : 6);
    }
  }
  Get_Qov_Font_Colors(style, first, last, colors);
  // Entry 0 is left as filled. With an offset of 4, players gain 6, non-players 4 and grey 7;
  // grey's cap is then 22+8 = 30.
  for (int i = 1; i < 8; ++i) {
    // Integer division truncates: an offset of 3 gives 4 for players (9/2) and 5 for grey (21/4).
    int add = offset * 3 / 2;
    if (kind == BLEND_OTHERS) add = offset;
    if (kind == BLEND_GRAY) add = offset * 7 / 4;
    colors[i] = static_cast<std::uint8_t>(std::clamp(colors[i] + add, 0, last + 8));
  }
}

// Picks the font size from the map scale (scale 10 gives style 3, scale 30 gives style 1, anything
// else style 2), then colours it by owner.
void Set_Player_Font_Style(int player_index, int highlighted) {
  int style = 2;
  if (cur_map_scale == 10) style = 3;
  if (cur_map_scale == 30) style = 1;
  std::uint8_t colors[8];
  Get_Player_Font_Colors(player_index, style, colors, highlighted);
  Set_Font_Style(style, colors);
}

// Draws three nested one-pixel frames, each inset by one more pixel. The top and right edges run
// through colors in order; the bottom and left edges use them reversed. The middle frame starts
// its pattern at 7-start, never below 0: a start of 2 gives 2, 5, 2.
void Draw_Multi_Colored_Box(int x1, int y1, int x2, int y2, const std::uint8_t* colors, int start) {
  std::uint8_t reversed[8];
  std::reverse_copy(colors, colors + 8, reversed);
  const int inner = std::max(7 - start, 0);
  const int starts[3] = {start, inner, start};
  for (int k = 0; k < 3; ++k) {
    Multi_Colored_Line(x1 + k, y1 + k, x2 - k, y1 + k, colors, starts[k]);
  }
  for (int k = 0; k < 3; ++k) {
    Multi_Colored_Line(x2 - k, y1 + k, x2 - k, y2 - k, colors, starts[k]);
  }
  for (int k = 0; k < 3; ++k) {
    Multi_Colored_Line(x1 + k, y2 - k, x2 - k, y2 - k, reversed, starts[k]);
  }
  for (int k = 0; k < 3; ++k) {
    Multi_Colored_Line(x1 + k, y1 + k, x1 + k, y2 - k, reversed, starts[k]);
  }
}

// Sends each box type to its box. Returns 1 or 0 for a confirmation and -1 for all other types;
// sets *redraw to 1 once the box has closed.
std::int16_t User_Box(std::int16_t* redraw, const char* text, int type) {
  std::int16_t result = -1;
  Set_Refresh_Full();
  // A negative global_var means no time was given, so both timed types fall back to
  // USER_BOX_DEFAULT_TICKS.
  if (global_var < 0 && (type == USER_BOX_TIMED_TITLED || type == USER_BOX_TIMED)) {
    global_var = USER_BOX_DEFAULT_TICKS;
  }
  switch (type) {
    case USER_BOX_CONFIRM:
      result = Confirmation_Box(text) ? 1 : 0;
      break;
    case USER_BOX_TEXT:
    case USER_BOX_TIMED_TITLED: {
      // Both titled kinds take their title from the shared text.
      char title[sizeof temp_string];
      // snprintf cuts the copy to the buffer's size and always ends it with a terminator.
      std::snprintf(title, sizeof title, "%s", temp_string);
      if (type == USER_BOX_TEXT) {
        Text_Box(title, text);
      } else {
        Timed_Text_Box(title, text, global_var);
      }
      break;
    }
    case USER_BOX_WARNING:
      Warning_Box(text);
      break;
    case USER_BOX_TIMED:
      Timed_Text_Box(nullptr, text, global_var);
      // Only the untitled timed box zeroes global_var afterwards; the titled timed box leaves it
      // as it was.
      global_var = 0;
      break;
    default:
      Message_Box(text);
      break;
  }
  Set_Refresh_Stencil();
  if (redraw != nullptr) *redraw = 1;
  return result;
}

void Save_Mouse_List() {
  // The count is clamped to 0..SAVED_MOUSE_LIST_MAX, so the copy never runs past saved_mouse_list;
  // a negative count saves nothing.
  const int n = std::clamp<int>(current_mouse_list_count, 0, SAVED_MOUSE_LIST_MAX);
  if (current_mouse_list == nullptr) {
    saved_mouse_list_count = 0;
    return;
  }
  std::copy(current_mouse_list, current_mouse_list + n, saved_mouse_list);
  saved_mouse_list_count = static_cast<std::int16_t>(n);
}

// The count is zeroed after restoring, so a second restore without a new save passes a count of 0.
void Restore_Mouse_List() {
  Set_Mouse_List(saved_mouse_list, saved_mouse_list_count);
  saved_mouse_list_count = 0;
}

void Clear_Saved_Mouse_List() {
  saved_mouse_list_count = 0;
}

// Returns 1 while a list is held here or while any box is open.
int Was_Mouse_List_Saved() {
  // The boxes hold the pointer list aside in their own state.
  return saved_mouse_list_count != 0 || boxes_open > 0 ? 1 : 0;
}

// Draws the picture into a scratch bitmap taken from screen_seg and measures the part that is
// actually drawn. Any failure leaves both outputs at 0.
void Get_Picture_Actual_Size(std::uint8_t* picture, int width, int height, std::int16_t* out_width,
                             std::int16_t* out_height) {
  if (out_width != nullptr) *out_width = 0;
  if (out_height != nullptr) *out_height = 0;
  if (picture == nullptr || width <= 0 || height <= 0 || screen_seg == nullptr) return;
  const auto w = static_cast<std::int16_t>(width), h = static_cast<std::int16_t>(height);
  const std::int32_t need = Get_Bitmap_Size(w, h) + PICTURE_SPARE_BYTES;
  // The header a block needs is counted in, so Allocate_Next_Block is only reached when the whole
  // block fits.
  if (Get_Remaining_Block_Space(screen_seg) < need + BLOCK_HEADER_SIZE) return;
  // Push_Block and Pop_Block enclose the scratch bitmap, so screen_seg's used space is back to
  // what it was once the size is read.
  Push_Block(screen_seg);
  std::uint8_t* bitmap = Allocate_Next_Block(screen_seg, need);
  Create_Blank_Bitmap(w, h, bitmap);
  // A picture larger than the bitmap is measured within it.
  Draw_Picture_To_Bitmap_Within(bitmap, w, h, picture);
  std::int16_t x = 0, y = 0, vw = 0, vh = 0;
  Get_Bitmap_Actual_Size(bitmap, &x, &y, &vw, &vh);
  Pop_Block(screen_seg);
  if (out_width != nullptr) *out_width = vw;
  if (out_height != nullptr) *out_height = vh;
}

void Read_Windows_Cmdline_File() {}
