// The attackers' room: the attackers from beyond in their hall, one of
// their taunts below them until a click or a key.
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/diplomacy/screen/room.h"
#include "game/diplomacy/story/story.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

namespace {

// Passed with the font style to Enter_Diplomacy_Room.
constexpr int kAttackersPalette = 0;
constexpr int kAttackersFontStyle = 4;
constexpr int kAttackersOutlineColor = 250;
// The paragraph is anchored at its bottom: a text 60 high is printed from y 410 to 470, at x 55,
// in a 550-wide column.
constexpr int kAttackersMessageX = 55, kAttackersMessageWidth = 550, kAttackersMessageBottom = 470;
// Check_Show_Main_Zirodoz_Room_Screen returns 1 when the draw from Random_Kept(100) is at most
// this value.
constexpr int kShowChance = 10;

// Room state handed to Enter_Diplomacy_Room and Leave_Diplomacy_Room.
s_diplomacy_room attackers_room;
std::uint8_t* attackers_room_picture;
// Leaves room for a 200-byte taunt and its zero; snprintf cuts anything longer.
char zirodoz_room_message[ATTACKERS_ROOM_MESSAGE_SIZE];

bool Attackers_Can_Show() {
  // When any of these fails, the room is skipped, but the taunt has still been taken and
  // auto_turn_exit set.
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(ATTACKERS_ROOM_ARCHIVE) != 0 &&
         Archive_Exists(ATTACKERS_TAUNT_ARCHIVE) != 0;
}

// The whole room is on the back page; the animation's later frames hold
// only what changes and are drawn over it.
void Draw_Main_Zirodoz_Room_Screen() {
  Set_Page_Off();
  // Each frame starts from the back page, which holds the room's first frame.
  Copy_Back_To_Off();
  // Without animations, only the back page's first frame shows.
  if (attackers_room_picture != nullptr && attackers_room.animations_on)
    Draw(0, 0, attackers_room_picture);
  // An empty message prints nothing.
  if (zirodoz_room_message[0] != 0) {
    Set_Outline_Color(0, kAttackersOutlineColor);
    Set_Font_Style_Outline(kAttackersFontStyle, attackers_room.normal_colors);
    const int height =
        Get_Formatted_Paragraph_Max_Height(kAttackersMessageWidth, zirodoz_room_message);
    Print_Formatted_Paragraph(kAttackersMessageX, kAttackersMessageBottom - height,
                              kAttackersMessageWidth, zirodoz_room_message, 0);
  }
  Play_Streaming_Music(MUSIC_ATTACKERS, MUSIC_TRANSITION_NONE, 1);
}

// Mark_Time and Release_Time bracket one frame, pacing it by DIPLOMACY_ROOM_FRAME_TICKS.
void Attackers_Frame() {
  Mark_Time();
  Draw_Main_Zirodoz_Room_Screen();
  Toggle_Pages();
  Release_Time(DIPLOMACY_ROOM_FRAME_TICKS);
}

void Reload_Main_Zirodoz_Room_Screen() {
  // The room's own pointer brings its colours.
  Room_Pointer_Picture(Far_Reload_Next(ATTACKERS_ROOM_ARCHIVE, ATTACKERS_ROOM_POINTER, screen_seg));
  attackers_room_picture =
      Far_Reload_Next(ATTACKERS_ROOM_ARCHIVE, ATTACKERS_ROOM_PICTURE, screen_seg);
  // The whole room once: its first frame.
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  if (attackers_room_picture != nullptr) {
    // Frame 0 is the whole room. Copied to the back page, it lets later frames draw only their
    // changes.
    Set_Animation_Frame(attackers_room_picture, 0);
    Draw(0, 0, attackers_room_picture);
  }
  Copy_Off_To_Back();
  // Marks the whole palette as changed so the room's colours take effect.
  Set_Palette_Changes(0, 255);
}

}  // namespace

void Get_Zirodoz_Room_Message(int group, char* out, int size) {
  // A null or empty buffer is left untouched. Past this point, every failure leaves `out` empty.
  if (out == nullptr || size < 1) return;
  out[0] = 0;
  if (group < 0 || group >= ATTACKERS_TAUNT_GROUPS) return;
  // Which taunt is heard changes nothing in the game.
  const int variant = static_cast<int>(Random_Kept(ATTACKERS_TAUNT_VARIANTS)) - 1;
  int language = settings.language;
  if (language < 0 || language >= NUM_LANGUAGES) language = LANGUAGE_ENGLISH;
  // For example, language 1, group 1 and variant 2 give entry 1 x 8 + 1 x 4 + 2 = 14.
  const int entry = language * ATTACKERS_TAUNT_GROUPS * ATTACKERS_TAUNT_VARIANTS +
                    group * ATTACKERS_TAUNT_VARIANTS + variant;
  if (Archive_Exists(ATTACKERS_TAUNT_ARCHIVE) == 0) return;
  std::int32_t offset = 0, length = 0;
  // Entry 0 is opened so that lbx_header's entry count can bound `entry` on the next line.
  Farload_Open_Entry(ATTACKERS_TAUNT_ARCHIVE, 0, &offset, &length);
  if (entry >= lbx_header.entries) return;
  if (Get_Farload_Data_Record_Count(ATTACKERS_TAUNT_ARCHIVE, entry) < 1) return;
  // The extra byte keeps a full 200-byte record zero-ended; memset clears the previous taunt.
  static char record[ATTACKERS_TAUNT_SIZE + 1];
  std::memset(record, 0, sizeof record);
  Farload_Data_Static(ATTACKERS_TAUNT_ARCHIVE, entry, record, 0, 1, ATTACKERS_TAUNT_SIZE);
  std::snprintf(out, static_cast<std::size_t>(size), "%s", record);
}

const char* Zirodoz_Room_Message() {
  return zirodoz_room_message;
}

int Check_Show_Main_Zirodoz_Room_Screen() {
  return static_cast<int>(Random_Kept(100)) <= kShowChance ? 1 : 0;
}

void Main_Zirodoz_Room_Screen(int first) {
  Log_Service_Call("Main_Zirodoz_Room_Screen", {first});
  // A nonzero `first` takes group 0, the first attack's taunts; otherwise group 1.
  Get_Zirodoz_Room_Message(first != 0 ? 0 : 1, zirodoz_room_message, sizeof zirodoz_room_message);
  // The turn the attackers struck does not end itself.
  auto_turn_exit = 1;
  if (!Attackers_Can_Show()) return;
  Enter_Diplomacy_Room(attackers_room, kAttackersPalette, kAttackersFontStyle);
  Reload_Main_Zirodoz_Room_Screen();
  Assign_Auto_Function(Draw_Main_Zirodoz_Room_Screen, 2);
  // One frame is drawn before the fade-in so that the fade brings in the room rather than an empty
  // page.
  Attackers_Frame();
  Fast_Fade_In();
  running_inner_screen = INNER_SCREEN_ATTACKERS_ROOM;
  Set_Mouse_List(mouse_list_arrow, 1);
  Wait_In_Diplomacy_Room(Draw_Main_Zirodoz_Room_Screen, Page_Toggle::kPlain);
  // The picture lives in screen_seg, so the pointer is dropped before the room is left.
  attackers_room_picture = nullptr;
  Leave_Diplomacy_Room(attackers_room);
}
