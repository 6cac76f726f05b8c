// The opening sequence: the studio logo (a clip when its archive exists,
// else a streamed animation faded in slowly), the game logo, then the
// introductory clip. Any key or button skips the rest.
#include "game/shell/logos/logos.h"

#include <algorithm>
#include <cstdio>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/dos/dos.h"
#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/gamedata.h"
#include "game/model/music/music.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/ui/screen.h"
#include "platform/fs.h"

std::int16_t darken_palette_value;
s_mouse_list logo_mouse_list[1] = {{0, 0, 0, 0, 639, 479}};

namespace {

constexpr const char* LOGO_ARCHIVE = "logo.LBX";
// A logo that never ends is cut off after this many frames.
constexpr int MAX_LOGO_FRAMES = 2000;

// A key, a held mouse button or a click, taken: the click that skipped the
// logos does nothing on the screen after them.
bool Skip_Pressed() {
  bool skip = false;
  while (Keyboard_Status() != 0) {
    Read_Key();
    skip = true;
  }
  if (Mouse_Button() != 0 || Mouse_Buffer() != 0) skip = true;
  if (skip) Clear_Mouse_Buffer();
  return skip;
}

void Frame() {
  Mark_Time();
  Toggle_Pages();
  Qov_Update();
  Release_Time(1);
}

int Total_Frames() {
  if (file_animation_header == nullptr) return 0;
  return Picture_Header(file_animation_header).total_frames;
}

void Clear_Off_Page() {
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
}

// Plays the open animation with the given drawer until its last frame has
// been held for hold frames; true when the player skipped.
bool Play_Logo(void (*draw)(), int hold) {
  const int total = std::max(Total_Frames(), 1);
  int held = 0;
  for (int n = 0; n < MAX_LOGO_FRAMES; ++n) {
    if (Skip_Pressed()) return true;
    const int frame = Get_File_Animation_Frame();
    Set_Page_Off();
    draw();
    Frame();
    if (frame >= total - 1 && ++held > hold) break;
  }
  return false;
}

}  // namespace

int Check_For_Norvik_Logo() {
  return Archive_Exists("norvik.lbx");
}

int Slow_Fade_In() {
  for (int p = 100; p >= 0; --p) {
    Darken_Palette(p);
    Frame();
    if (Skip_Pressed()) {
      darken_palette_value = static_cast<std::int16_t>(p);
      return 1;
    }
  }
  darken_palette_value = 0;
  return 0;
}

void Logo_Fade_Out() {
  for (int p = darken_palette_value; p <= 100; p += 10) {
    Darken_Palette(p);
    Qov_Update();
    Toggle_Pages();
  }
  Darken_Palette(100);
  Set_Page_Back();
  Fill(0, 0, 639, 479, 0);
  Copy_Back_To_Off();
  Set_Page_Off();
  Clear_Palette_Changes(0, 255);
  _TOGGLE_PAGES();
  Set_Refresh_Stencil();
}

void Draw_Logos() {
  Deactivate_Auto_Function();
  Set_Mouse_List(logo_mouse_list, 1);
  darken_palette_value = 0;
  Clear_Fields();
  Set_Refresh_Stencil();
  Clear_Off_Page();
  Mark_Block(global_screen_seg);
  const std::int32_t room = Get_Remaining_Block_Space(global_screen_seg) - 100 - BLOCK_HEADER_SIZE;
  if (room > 0) Set_File_Animation_Buffer(Allocate_Next_Block(global_screen_seg, room));

  bool skipped = false;
  if (Check_For_Norvik_Logo()) {
    Play_Cinematic("norvik.lbx", 0, 0);
    Stop_Background_Music();
  } else {
    Open_File_Animation(LOGO_ARCHIVE, 0);
    Darken_Palette(100);
    Set_Page_Off();
    Draw_File_Animation();
    Toggle_Pages();
    skipped = Slow_Fade_In() != 0;
    if (!skipped) skipped = Play_Logo(Draw_File_Animation, 15);
  }
  if (!skipped) {
    Logo_Fade_Out();
    darken_palette_value = 0;
    Open_File_Animation(LOGO_ARCHIVE, 1);
    Set_Page_Off();
    Draw_File_Animation();
    Toggle_Pages();
    Fast_Fade_In();
    skipped = Play_Logo(Draw_File_Animation_Stencil, 5);
  }
  Release_Block(global_screen_seg);
  Reset_File_Animation_Buffer();
  Logo_Fade_Out();
  Clear_Off_Page();
  Copy_Off_To_Back();
  if (!skipped) Play_Cinematic("intro.lbx", 0, 1);
}

namespace {
void Reset_Logos() {
  darken_palette_value = 0;
}
Module_Reset_Registration reset_logos("logos", Reset_Logos);
}  // namespace
