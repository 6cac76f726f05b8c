// Diplomacy services that are complete here: the story-clip player.
#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/smack/smack.h"
#include "engine/sound/sound.h"
#include "engine/video/video.h"
#include "game/model/inner_screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"

namespace {
// Clip flag: the clip sits a quarter of the free height down, not halfway.
constexpr std::uint32_t CLIP_FLAG_HIGH = 0x100000;
}  // namespace

void Play_Cinematic(const char* clip_name, std::uint32_t clip_flags, int mode) {
  Auto_Function_Ptr saved_auto = nullptr;
  Get_Auto_Function(&saved_auto);
  Stream_Off();
  Set_Window(0, 0, 639, 479);
  Clip_On();
  if (mode == 1) {
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Fast_Fade_In();
  } else {
    Draw_Visible_Fields();
    Copy_Off_To_Back();
  }
  if (Open_Smacker_Animation(clip_name, settings.sound_effects != 0 ? 1 : 0, clip_flags) != 0) {
    const int x = (640 - Get_Smacker_Animation_Width()) / 2;
    const int free_height = 480 - Get_Smacker_Animation_Height();
    const int y = (clip_flags & CLIP_FLAG_HIGH) != 0 ? free_height / 4 : free_height / 2;
    Set_Refresh_Differential();
    const std::int16_t outer_inner_screen = running_inner_screen;
    running_inner_screen = INNER_SCREEN_CLIP;
    for (;;) {
      const int shown = Get_Smacker_Animation_Frame();
      Set_Page_Off();
      Draw_Smacker_Animation(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y));
      Toggle_Pages();
      Qov_Update();
      if (Keyboard_Status() != 0) {
        Scan_Key();  // the key that skipped the clip does nothing else
        break;
      }
      if (Mouse_Button() != 0) break;
      if (shown >= Get_Smacker_Animation_Total_Frames() - 1) break;
    }
    running_inner_screen = outer_inner_screen;
    Close_Smacker_Animation();
  }
  Stream_On();
  Set_Refresh_Stencil();
  if (mode == 1) {
    Fast_Fade_Out();
  } else {
    Put_Auto_Function(saved_auto);
  }
}
