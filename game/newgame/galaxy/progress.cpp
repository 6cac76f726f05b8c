// The progress message of galaxy generation. It draws only while a screen is
// up; it never draws a random number.
#include "game/newgame/galaxy/progress.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/cache/cache.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

constexpr int kStyle = 4;
constexpr int kBitmapWidth = 325;
constexpr int kBitmapHeight = 30;
constexpr int kTextY = 215;
constexpr int kScreenWidth = 640;

struct Progress {
  int message = 0;
  int steps = 0;
  std::int16_t counter = 0;  // fill_msg_ctr
  std::uint8_t from[8] = {};
  std::uint8_t to[8] = {};
  char text[128] = {};  // fill_msg
  int width = 0;
  std::vector<std::uint8_t> bitmap;
};

Progress progress;

void Reset_Progress() {
  progress = Progress{};
}

Module_Reset_Registration reset_progress("generation progress", Reset_Progress);

bool Screen_Is_Up() {
  return off_page_buffer != nullptr && font_data != nullptr;
}

}  // namespace

void Begin_Generation_Progress(int message, int steps) {
  progress.message = message;
  progress.steps = steps;
  progress.counter = 0;
  if (!Screen_Is_Up()) return;
  std::memcpy(progress.from, Font_Colors2(kStyle, 119, 121), sizeof progress.from);
  std::memcpy(progress.to, Font_Colors2(kStyle, 119, 124), sizeof progress.to);
  Set_Page_Back();
  Draw(0, 0, Buffer_Reload("raceopt.lbx", 0, global_cache_seg));
  Copy_Back_To_Off();
  Set_Page_Off();
  // Come from a screen that faded out (the race choice): the page comes
  // out of the dark.
  if (Get_Fade_Percent() != 0) Fade_In_Drawn_Page();
  std::strncpy(progress.text, Q_Message(message), sizeof progress.text - 1);
  progress.bitmap.assign(Get_Bitmap_Size(kBitmapWidth, kBitmapHeight), 0);
  Create_Blank_Bitmap(kBitmapWidth, kBitmapHeight, progress.bitmap.data());
  Set_Font_Style_Outline_Heavy(kStyle, progress.from);
  Set_Outline_Color(2, 1);
  progress.width = Get_String_Width(progress.text);
  Print_To_Bitmap(0, 0, progress.text, progress.bitmap.data());
}

void Generation_Progress_Step(bool finish) {
  if (!Screen_Is_Up() || progress.bitmap.empty()) return;
  // A bar that is full is set up again from empty.
  if (progress.counter >= progress.steps)
    Begin_Generation_Progress(progress.message, progress.steps);
  Draw_Advancing_Fill_Message(kStyle, &progress.counter, progress.steps, progress.from, progress.to,
                              (kScreenWidth - progress.width) / 2, kTextY, progress.text,
                              progress.bitmap.data(), finish ? 1 : 0);
  Toggle_Pages();
}
