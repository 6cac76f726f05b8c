// The story clips: popups over the main screen in their frame, full-screen
// clips with the pointer hidden.
#include <algorithm>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/video/video.h"
#include "game/diplomacy/council/council.h"
#include "game/diplomacy/story/story.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/ui/boxes.h"
#include "game/ui/screen.h"

namespace {

// Palette steps of 10 percent.
constexpr int kFadeSteps = 10;

// Saved by Do_Cinematic_Popup_Setup and put back by Do_Cinematic_Popup_Cleanup. With one slot, the
// pair must not nest.
Auto_Function_Ptr cinematic_saved_autofunction;
std::uint8_t* clip_frame;
std::int16_t saved_sfx_l;
std::int16_t saved_music_l;
// Is 0 after a mode 3 fade and 100 after any other, so repeating the same fade does nothing.
std::int16_t clip_fade_percent = 0;

void Cinematic_Autofunction() {
  Draw_Mini_Main_Screen();
  if (clip_frame != nullptr) {
    const s_animation_header& h = Picture_Header(clip_frame);
    Set_Page_Off();
    // The frame is centred, then moved 3 pixels right. For example, a frame 300 wide and 200 high
    // goes to 173, 140.
    Draw(static_cast<std::int16_t>((640 - h.ddx) / 2 + 3),
         static_cast<std::int16_t>((480 - h.ddy) / 2), clip_frame);
  }
  // The screen below redraws everything afterwards; the back page keeps
  // the popup meanwhile.
  FULL_DRAW_SCREEN_FLAG = 1;
  // Keeps the main screen from overwriting the back page, which holds the popup.
  dont_draw_main_screen_to_back = 1;
  Clear_Palette_Changes(0, 255);
}

bool Can_Play() {
  return off_page_buffer != nullptr && screen_seg != nullptr;
}

// Setup, a mode 0 clip, then Cleanup: the clip plays over the framed mini main screen.
void Popup_Clip(const char* name, const char* clip) {
  Log_Service_Call(name);
  if (!Can_Play()) return;
  Do_Cinematic_Popup_Setup();
  Play_Cinematic(clip, 0, 0);
  Do_Cinematic_Popup_Cleanup();
}

void Full_Screen_Clips(const char* name,
                       std::initializer_list<std::pair<int, std::uint32_t>> clips) {
  Log_Service_Call(name);
  if (!Can_Play()) return;
  for (const auto& [string, flags] : clips) {
    // The pointer is hidden before each clip; the arrow returns only after the last one.
    Set_Mouse_List(mouse_list_none, 1);
    Play_Cinematic(Z_Strings(string), flags, 1);
  }
  Set_Mouse_List(mouse_list_arrow, 1);
}

}  // namespace

void Smack_Fade(int mode) {
  // Mode 3 calls Darken_Palette with 90, 80 and on down to 0. The other modes call it with 0 up to
  // 90. Each runs only when the recorded state differs.
  if (mode == 3) {
    if (clip_fade_percent != 0) {
      for (int p = 100; p >= 0; p -= kFadeSteps) {
        if (p < 100) Darken_Palette(p);
      }
    }
    clip_fade_percent = 0;
  } else {
    if (clip_fade_percent != 100) {
      for (int p = 0; p < 100; p += kFadeSteps) Darken_Palette(p);
    }
    clip_fade_percent = 100;
  }
  Clear_Palette_Changes(0, 255);
}

void Do_Cinematic_Popup_Setup() {
  Get_Auto_Function(&cinematic_saved_autofunction);
  Deactivate_Auto_Function();
  // With effects and music both off, both saved volumes are 0, which Cleanup reads as nothing to
  // put back.
  if (settings.sound_effects != 0 || settings.music != 0) {
    saved_sfx_l = settings.sound_volume;
    saved_music_l = settings.music_volume;
    // The clip's sound plays at least as loud as the effects.
    if (settings.music_volume < settings.sound_volume) {
      settings.music_volume = settings.sound_volume;
      Set_Sound_Volume_To_Settings();
    }
  } else {
    saved_sfx_l = saved_music_l = 0;
  }
  Set_Mouse_List(mouse_list_none, 1);
  // Push_Block and Pop_Block bracket the frame's load into screen_seg.
  Push_Block(screen_seg);
  clip_frame = Archive_Exists(CLIP_FRAME_ARCHIVE) != 0
                   ? Far_Reload_Next(CLIP_FRAME_ARCHIVE, CLIP_FRAME_ENTRY, screen_seg)
                   : nullptr;
  // Draws once at once, then keeps redrawing as the auto function.
  Cinematic_Autofunction();
  Assign_Auto_Function(Cinematic_Autofunction, 1);
  Copy_Off_To_Back();
}

void Do_Cinematic_Popup_Cleanup() {
  Set_Mouse_List(mouse_list_arrow, 1);
  Deactivate_Auto_Function();
  Put_Auto_Function(cinematic_saved_autofunction);
  // The frame's memory is given back next, so the pointer is cleared first.
  clip_frame = nullptr;
  Pop_Block(screen_seg);
  if (saved_sfx_l != 0 || saved_music_l != 0) {
    settings.sound_volume = static_cast<std::uint8_t>(saved_sfx_l);
    settings.music_volume = static_cast<std::uint8_t>(saved_music_l);
    Set_Sound_Volume_To_Settings();
  }
}

void Play_Amoeba_Flic() {
  Popup_Clip("Play_Amoeba_Flic", AMOEBA_CLIP);
}
void Play_Planetary_Destruction_Flic() {
  Popup_Clip("Play_Planetary_Destruction_Flic", PLANET_DESTRUCTION_CLIP);
}
void Play_Dimensional_Portal_Flic() {
  Popup_Clip("Play_Dimensional_Portal_Flic", DIMENSIONAL_PORTAL_CLIP);
}
// The clips named by Z_Strings take their archive names from string ids.
void Play_Zirodozs_Attack_Flic() {
  Popup_Clip("Play_Zirodozs_Attack_Flic", Z_Strings(ZS_CLIP_ZIRODOZ_ATTACK));
}
void Play_Take_Vorun_Flic() {
  Popup_Clip("Play_Take_Vorun_Flic", Z_Strings(ZS_CLIP_VORUN));
}
void Play_Diplomatic_Win_Flic() {
  // Two full-screen clips, the election and then the victory.
  Full_Screen_Clips("Play_Diplomatic_Win_Flic", {{ZS_CLIP_ELECTED, 0}, {ZS_CLIP_VICTORY, 0}});
}
void Play_Normal_Win_Flic() {
  Full_Screen_Clips("Play_Normal_Win_Flic", {{ZS_CLIP_VICTORY, CLIP_FLAG_WIN}});
}
void Play_Zirodoz_Win_Flic() {
  Full_Screen_Clips("Play_Zirodoz_Win_Flic",
                    {{ZS_CLIP_ZIRODOZ_WIN, CLIP_FLAG_WIN}, {ZS_CLIP_VICTORY, 0}});
}
// A single defeat clip.
void Play_Loose_Flic() {
  Full_Screen_Clips("Play_Loose_Flic", {{ZS_CLIP_DEFEAT, 0}});
}
