// The science room's presentation: the room's animation streamed frame by
// frame, the frame picture and the foreground drawn over it, the current
// application's animation, and its description card, which shows once the
// foreground has reached its fifth frame, resolves out of a scramble in
// five frames and shrinks away when the room closes.
#include "game/empire/science/science_room.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/bitmap_fx.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/empire/research/tech_panel.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/ui/boxes.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"

std::int16_t science_room_shown = 0;
std::uint8_t science_room_escaped = 0;

namespace {

constexpr std::uint8_t science_high_color[8] = {0xF0, 0xF6, 0xF3, 0xF4, 0xF4, 0xF5, 0xF6, 0xF7};
constexpr std::uint8_t science_normal_color[8] = {0xF2, 0xF5, 0xF4, 0xF4, 0xF4, 0xF4, 0xF5, 0xF6};
struct s_closing_step {
  std::int16_t scale_x, scale_y, x, y;
};
constexpr s_closing_step closing_steps[5] = {{6, 6, 373, 203},
                                             {21, 20, 349, 179},
                                             {37, 37, 320, 149},
                                             {60, 58, 283, 113},
                                             {85, 85, 239, 69}};
constexpr int kCardWidth = 175, kCardHeight = 195;
constexpr int kCardX = 221, kCardY = 44;
constexpr int kCardFrame = 5;  // the foreground's frame at which the card shows
constexpr int kStillFrame = 18;
constexpr int kScienceRoomSlot = 1, kItemSlot = 0;
constexpr int kForegroundEntry = 1, kFrameEntry = 2;

bool animations_on = false;
bool hold_foreground = false;
int foreground_frame = 0;

// The foreground and the frame, loaded with the room.
std::uint8_t* room_pictures[3] = {};

// The room's state, back to its load-time values when the modules reset.
const Initial_Values initial_science_room{science_room_shown, science_room_escaped, animations_on,
                                          hold_foreground,    foreground_frame,     room_pictures};

std::uint8_t* Science_Picture(int entry) {
  return room_pictures[entry];
}

}  // namespace

void Draw_Science_Room() {}

namespace {

// One step of the room's animations into the off page.
void Update_Science_Anims(bool application, bool frame, bool foreground) {
  Copy_Back_To_Off();
  if (animations_on) {
    Draw_Multi_File_Animation_Stencil(kScienceRoomSlot);
  } else if (file_animation_opened_flag_multi[kItemSlot] != 0) {
    Set_Multi_File_Animation_Frame(kItemSlot, kStillFrame);
  }
  if (frame) {
    std::uint8_t* p = Science_Picture(kFrameEntry);
    if (p != nullptr) Draw(0, 0, p);
  }
  if (application && file_animation_opened_flag_multi[kItemSlot] != 0) {
    Draw_Multi_File_Animation(kItemSlot);
  }
  if (foreground) {
    std::uint8_t* p = Science_Picture(kForegroundEntry);
    if (p != nullptr) {
      const int total = Picture_Header(p).total_frames;
      foreground_frame = std::clamp(foreground_frame, 0, std::max(total - 1, 0));
      Set_Animation_Frame(p, static_cast<std::int16_t>(foreground_frame));
      Draw(0, 0, p);
      if (animations_on && !hold_foreground && foreground_frame + 1 < total) ++foreground_frame;
    }
  }
}

void Present_Room(int ticks) {
  _TOGGLE_PAGES();
  Release_Time(ticks);
  Mark_Time();
}

// The card of the application: its title, then its description or the
// names of the modifications its word lists.
void Make_Card(std::uint8_t* card, int application, bool with_mods, std::uint16_t mods,
               const char* mods_title) {
  Create_Blank_Bitmap(kCardWidth, kCardHeight, card);
  s_help_entry help;
  if (!Load_Help_Entry(application, &help)) std::memset(&help, 0, sizeof help);
  help.title[sizeof help.title - 1] = 0;
  help.body[sizeof help.body - 1] = 0;
  Set_Font_Style(3, science_high_color);
  Print_Formatted_Paragraph_To_Bitmap(2, 1, 171, help.title, 2, card);
  const int h = Get_Formatted_Paragraph_Max_Height(171, help.title) + 1;
  Set_Font_Style(2, science_high_color);
  Set_Font_LF(1);
  if (with_mods) {
    Print_Formatted_Paragraph_To_Bitmap(2, h, 171, mods_title, 0, card);
    std::string names;
    for (int row = 1; row < NUM_WEAPON_MODS; ++row) {
      if ((mods & (1u << row)) == 0) continue;
      const char* name = weapon_modifications[row].name;
      names += name != nullptr ? name : "";
      names += '\r';
    }
    Print_Formatted_Paragraph_To_Bitmap(2, h + 15, 171, names.c_str(), 2, card);
  } else {
    Print_Formatted_Paragraph_To_Bitmap(2, h, 171, help.body, 2, card);
  }
}

void Print_Caption(const char* caption) {
  Set_Outline_Color(0, 242);
  Set_Font_Style_Outline(4, science_normal_color);
  Print_Formatted_Paragraph(145, 420, 380, caption, 2);
}

}  // namespace

void Science_Room(const char* room_file, int count, const std::int16_t* items, int words,
                  const char* caption) {
  science_room_shown = 0;
  science_room_escaped = 0;
  const std::int16_t outer_inner_screen = running_inner_screen;
  animations_on = settings.option_animations != 0;
  Save_Auto_Function();
  Deactivate_Help_List();
  Clip_Off();
  const std::int32_t saved_refresh = screen_refresh_flag;
  Push_Block(screen_seg);
  Clear_Fields();
  std::uint8_t* pointer_picture = Far_Reload_Next(SCIENCE_ARCHIVE, 0, screen_seg);
  std::uint8_t* card = Allocate_Next_Block(screen_seg, Get_Bitmap_Size(kCardWidth, kCardHeight));
  std::uint8_t* scrambled =
      Allocate_Next_Block(screen_seg, Get_Bitmap_Size(kCardWidth, kCardHeight));
  room_pictures[kForegroundEntry] = Far_Reload_Next(SCIENCE_ARCHIVE, kForegroundEntry, screen_seg);
  room_pictures[kFrameEntry] = Far_Reload_Next(SCIENCE_ARCHIVE, kFrameEntry, screen_seg);
  foreground_frame = animations_on ? 0 : kCardFrame;
  Create_Blank_Bitmap(kCardWidth, kCardHeight, card);
  Create_Blank_Bitmap(kCardWidth, kCardHeight, scrambled);
  Set_Outline_Color(0, 240);
  Set_Font_Style_Outline(4, science_normal_color);
  Set_Mouse_List(mouse_list_none, 1);
  Fast_Fade_Out();
  // Every frame is drawn whole and shown whole.
  Set_Refresh_Mode(0);

  Open_Multi_File_Animation(room_file, 0, kScienceRoomSlot);
  file_animation_opened_flag_multi[kItemSlot] = 0;
  Add_Hidden_Field(0, 0, 639, 479, "", -1);
  const int escape = Add_Hot_Key("\x1b");
  Set_Page_Off();
  Assign_Auto_Function(Draw_Science_Room, 2);
  // The room's own pointer, in the place of the arrow's image; the callers
  // put the arrow back.
  Daro_Picture_To_Mouse(pointer_picture);
  char mods_title[TEMPLATE_RECORD_SIZE];
  Get_Text_Message(DARO_TEXT_ARCHIVE, DARO_MODIFICATIONS, mods_title, sizeof mods_title);

  Set_Palette_Changes(0, 255);
  Draw_Palette(pointer_picture);
  // The room's colours stay dark until it comes out of the dark below.
  Turn_Off_Palettes();
  Fill(0, 0, 639, 479, 0);
  Draw_Multi_File_Animation(kScienceRoomSlot);
  Copy_Off_To_Back();
  Turn_Off_Palettes();
  // A press is a click at once: the room keeps playing while it is held.
  Disable_Mouse_Wait();
  Clear_Mouse_Buffer();

  // In out of the dark.
  Mark_Time();
  for (int dark = 100; dark > 0;) {
    Play_Streaming_Music(MUSIC_SCIENCE, MUSIC_TRANSITION_BACKGROUND, 1);
    dark = std::max(dark - 20, 0);
    Set_Palette_Changes(0, 255);
    Darken_Palette(dark);
    // The darkened colours are on the screen: the flip must not send the
    // room's own colours after them, or each step would flash bright.
    Clear_Palette_Changes(0, 255);
    Copy_Back_To_Off();
    std::uint8_t* frame = Science_Picture(kFrameEntry);
    if (frame != nullptr) Draw(0, 0, frame);
    Present_Room(1);
  }
  Set_Fade_Percent(0);
  // Up and waiting for clicks.
  running_inner_screen = INNER_SCREEN_SCIENCE_ROOM;

  if (count > 0 && items != nullptr && words > 0) {
    int k = 0;
    int left = count;
    bool update = true;
    bool shown = false;
    int scramble = 0, block = 6;
    for (;;) {
      Play_Streaming_Music(MUSIC_SCIENCE, MUSIC_TRANSITION_BACKGROUND, 1);
      const int field = Get_Input();
      if (field != 0 || update) {
        if (left <= 0 || k >= words || field == escape) {
          science_room_escaped = field == escape && left > 0 ? 1 : 0;
          break;
        }
        Update_Science_Anims(false, true, true);
        Present_Room(1);
        const int application = items[k] & SCIENCE_ITEM_APPLICATION;
        char anim[20];
        std::snprintf(anim, sizeof anim, "TANM_%03d.LBX", application);
        Open_Multi_File_Animation(anim, 0, kItemSlot);
        Draw_Multi_File_Animation_Palette(kItemSlot);
        const bool with_mods = (items[k] & SCIENCE_ITEM_WITH_MODS) != 0 && k + 1 < words;
        std::uint16_t mods = 0;
        if (with_mods) mods = static_cast<std::uint16_t>(items[++k]);
        Make_Card(card, application, with_mods, mods, mods_title);
        update = false;
        ++k;
        --left;
        ++science_room_shown;
        scramble = animations_on ? 100 : 0;
        block = 6;
        // A held button does not skip the next application.
        while (Mouse_Button() != 0) {
          Update_Science_Anims(false, true, true);
          Present_Room(1);
        }
        Clear_Mouse_Buffer();
      } else {
        Update_Science_Anims(true, true, true);
      }
      if (shown) {
        if (scramble > 0) {
          Jumble_Bitmap(scrambled, card, static_cast<std::int16_t>(scramble),
                        static_cast<std::int16_t>(block));
          Draw(kCardX, kCardY, scrambled);
          scramble -= 20;
          block = std::max(block - 1, 1);
        } else {
          Draw(kCardX, kCardY, card);
        }
      } else if (foreground_frame >= kCardFrame) {
        shown = true;
      }
      Print_Caption(caption);
      Present_Room(1);
    }
    if (animations_on) {
      for (int f = foreground_frame - 1; f >= 0; --f) {
        foreground_frame = f;
        hold_foreground = true;
        Update_Science_Anims(false, true, true);
        hold_foreground = false;
        if (f < 5) {
          Create_Blank_Bitmap(kCardWidth, kCardHeight, scrambled);
          Scale_Bitmap(scrambled, card, closing_steps[f].scale_x, closing_steps[f].scale_y);
          Draw(closing_steps[f].x, closing_steps[f].y, scrambled);
        } else {
          Draw(kCardX, kCardY, card);
        }
        Present_Room(1);
        Play_Streaming_Music(MUSIC_SCIENCE, MUSIC_TRANSITION_BACKGROUND, 1);
      }
      Update_Science_Anims(false, false, false);
      Present_Room(1);
    }
  }
  Pop_Block(screen_seg);
  room_pictures[kForegroundEntry] = room_pictures[kFrameEntry] = nullptr;
  Clear_Fields();
  Clear_Mouse_Buffer();
  Enable_Mouse_Wait();
  Restore_Auto_Function();
  Set_Fade_Percent(0);
  screen_refresh_flag = saved_refresh;
  running_inner_screen = outer_inner_screen;
}
