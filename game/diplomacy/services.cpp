// Diplomacy services that are complete here: the story-clip player.
#include "engine/cache/cache.h"
#include "engine/fields/fields.h"
#include "engine/graphics/clip.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/smack/smack.h"
#include "engine/sound/sound.h"
#include "engine/video/video.h"
#include "game/diplomacy/story/story.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

namespace {
constexpr int kMusicFade = 25;
constexpr int kFadeIn = 3;
constexpr int kFadeOut = 4;
// Where the clip playing stands on the screen (its top-left corner).
std::int16_t smack_x = 0, smack_y = 0;
}  // namespace

void Draw_Smack_Screen() {
  Draw_Smacker_Animation(smack_x, smack_y);
}

void Play_Cinematic(const char* clip_name, std::uint32_t clip_flags, int mode) {
  // The clip takes the shared cache's memory while it plays; the cache comes
  // back empty, so nothing may keep an entry across a clip.
  const bool cached = global_cache_seg != nullptr && global_cache_size > 0;
  if (cached) {
    Free_Buffer_Space();
    global_cache_seg = nullptr;
  }
  Set_Page_Off();
  Fade_Stream_Down(kMusicFade);
  Auto_Function_Ptr saved_auto = nullptr;
  Get_Auto_Function(&saved_auto);
  if (mode == 1) {
    Smack_Fade(kFadeOut);
  } else {
    // The clip plays over the picture below.
    Deactivate_Auto_Function();
    Draw_Visible_Fields();
    Copy_Off_To_Back();
  }
  // The screen below keeps its fields and help for afterwards; no input step
  // runs while the clip plays, and its fields are not drawn over it.
  const std::int16_t fields_drawn = draw_fields_flag;
  Disable_Draw_All_Fields();
  // The music stops for the clip's own sound.
  Stop_Background_Music();
  Stream_Off();
  Set_Window(0, 0, 639, 479);
  Clip_On();
  if (Open_Smacker_Animation(clip_name, settings.music != 0 ? 1 : 0, clip_flags) != 0) {
    smack_x = static_cast<std::int16_t>((640 - Get_Smacker_Animation_Width()) / 2);
    const int free_height = 480 - Get_Smacker_Animation_Height();
    smack_y = static_cast<std::int16_t>((clip_flags & CLIP_FLAG_HIGH) != 0 ? free_height / 4
                                                                           : free_height / 2);
    Set_Refresh_Differential();
    const std::int16_t outer_inner_screen = running_inner_screen;
    running_inner_screen = INNER_SCREEN_CLIP;
    const int last = Get_Smacker_Animation_Total_Frames() - 1;
    // The frame about to be drawn; true once the clip's last one was.
    const auto draw_next = [last] {
      const int shown = Get_Smacker_Animation_Frame();
      Set_Page_Off();
      Draw_Smack_Screen();
      Toggle_Pages();
      return shown >= last;
    };
    bool ended = false;
    if (mode == 1) {
      // A clip of its own screen comes in from black with its first frame.
      Set_Page_Off();
      Fill(0, 0, 639, 479, 0);
      ended = draw_next();
      Smack_Fade(kFadeIn);
    }
    // The keys and the buttons are looked at before each next frame.
    while (!ended) {
      if (Keyboard_Status() != 0) {
        Scan_Key();  // the key that skipped the clip does nothing else
        break;
      }
      if (Mouse_Button() != 0 || Mouse_Buffer() != 0) {
        Clear_Mouse_Buffer();  // the click that skipped the clip does nothing else
        break;
      }
      ended = draw_next();
      Qov_Update();
    }
    running_inner_screen = outer_inner_screen;
  }
  Deactivate_Auto_Function();
  if (mode == 1) {
    Smack_Fade(kFadeOut);
    Set_Page_Off();
    Fill(0, 0, 639, 479, 0);
    Toggle_Pages();
    Fast_Fade_Out();
  }
  Close_Smacker_Animation();
  draw_fields_flag = fields_drawn;
  if (cached) global_cache_seg = Allocate_Buffer_Space(global_cache_size);
  Qov_Update();
  Stream_On();
  tok_current_stream = -1;
  Play_Background_Music();
  if (mode != 1) {
    // The clip painted over the screen below: it redraws everything.
    FULL_DRAW_SCREEN_FLAG = 1;
    Put_Auto_Function(saved_auto);
  }
  Set_Refresh_Stencil();
}
