// The news screen: the studio, the opening line of the turn's news and a
// transition before each further item, then the event's picture and text,
// each until a click; with event reports off (or no screen) the text in
// the main screen's small box.
#include "game/ui/screen.h"

#include <algorithm>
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
#include "game/diplomacy/events/events.h"
#include "game/diplomacy/news/news.h"
#include "game/diplomacy/screen/room.h"
#include "game/diplomacy/screen/texts.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/services/diplomacy.h"
#include "game/ui/boxes.h"
#include "game/ui/paragraph.h"
#include "game/ui/text.h"

namespace {

constexpr int kNewsPalette = 0;
constexpr int kNewsFontStyle = 4;
constexpr int kPictureX = 320, kPictureY = 14;
constexpr int kNewsMessageX = 55, kNewsMessageWidth = 550, kMessageCentreY = 445;
constexpr int kScreenColumn = 120;
constexpr int kBoxColumn = 10;
constexpr int kTallMessage = 60, kTallExtra = 14;
constexpr int kShortMessage = 18, kShortLess = 4;
constexpr int kNewsOutlineColor = 248;

s_diplomacy_room news_room;
bool studio_up;
std::uint8_t* studio_picture;
std::uint8_t* event_display_seg;
int studio_frame;
char event_message[EVENT_MESSAGE_SIZE + 1];

bool News_Screen_Can_Show() {
  return settings.show_event_reports == 1 && off_page_buffer != nullptr && screen_seg != nullptr &&
         Input_Can_Come() && Archive_Exists(EVENTS_ARCHIVE) != 0;
}

int Display_Variant() {
  return static_cast<int>(Random_Kept(EVENT_VARIANTS)) - 1;
}

void News_Frame() {
  Mark_Time();
  Draw_Event_Screen();
  _TOGGLE_PAGES();
  Release_Time(DIPLOMACY_ROOM_FRAME_TICKS);
}

void Event_Fade_In() {
  Enter_Diplomacy_Room(news_room, kNewsPalette, kNewsFontStyle);
  // The studio's own pointer brings the screen's colours.
  Room_Pointer_Picture(Far_Reload_Next(EVENTS_ARCHIVE, EVENTS_POINTER, screen_seg));
  studio_picture = Far_Reload_Next(EVENTS_ARCHIVE, EVENTS_STUDIO, screen_seg);
  studio_frame = 0;
  // The studio's still on the back page; its animation's frames hold only
  // what changes and are drawn over it.
  Set_Page_Off();
  Fill(0, 0, 639, 479, 0);
  if (studio_picture != nullptr) {
    Set_Animation_Frame(studio_picture, 0);
    Draw(0, 0, studio_picture);
  }
  Copy_Off_To_Back();
  event_display_seg = nullptr;
  event_message[0] = 0;
  Set_Palette_Changes(0, 255);
  // Each item's picture is loaded above this mark.
  Push_Block(screen_seg);
  studio_up = true;
  Assign_Auto_Function(Draw_Event_Screen, 2);
  News_Frame();
  Fast_Fade_In();
  running_inner_screen = INNER_SCREEN_NEWS;
  Set_Mouse_List(mouse_list_arrow, 1);
}

void Start_Main_Event() {
  Event_Fade_In();
}

void Drive_Event_Screen() {
  Wait_In_Diplomacy_Room(Draw_Event_Screen);
}

void Load_Event_Picture(int kind) {
  // The picture of the item before goes.
  Pop_Block(screen_seg);
  Push_Block(screen_seg);
  event_display_seg =
      kind < 0 ? nullptr : Far_Reload_Next(EVENTS_ARCHIVE, EVENTS_PICTURE_FIRST + kind, screen_seg);
}

void Show_Item(int group, int variant, const s_event_message_params& params) {
  Get_Event_Message(group, variant, params, event_message, sizeof event_message, kScreenColumn);
  Drive_Event_Screen();
}

}  // namespace

void Draw_Event_Screen() {
  Set_Page_Off();
  Copy_Back_To_Off();
  if (studio_picture != nullptr) {
    const int total = std::max<int>(Picture_Header(studio_picture).total_frames, 1);
    if (news_room.animations_on && total > 1) {
      // The studio's first frame is its still; the animation runs 1.. on.
      studio_frame = studio_frame % (total - 1) + 1;
      Set_Animation_Frame(studio_picture, static_cast<std::int16_t>(studio_frame));
      Draw(0, 0, studio_picture);
    }
  }
  // The event's picture brings its own colours (applied as it is drawn).
  if (event_display_seg != nullptr) Draw(kPictureX, kPictureY, event_display_seg);
  if (event_message[0] != 0) {
    Set_Outline_Color(0, kNewsOutlineColor);
    Set_Font_Style_Outline(kNewsFontStyle, news_room.normal_colors);
    int height = Get_Formatted_Paragraph_Max_Height(kNewsMessageWidth, event_message);
    if (height > kTallMessage) {
      height += kTallExtra;
    } else if (height > kShortMessage) {
      height -= kShortLess;
    }
    Print_Formatted_Paragraph(kNewsMessageX, kMessageCentreY - height / 2, kNewsMessageWidth,
                              event_message, 0);
  }
  Play_Streaming_Music(MUSIC_NEWS, MUSIC_TRANSITION_NONE, 1);
}

void Setup_Next_Event(int kind) {
  Log_Service_Call("Setup_Next_Event", {kind});
  const s_event_report report = Event_Report(kind);
  // A monster's place is told once: the star it comes to, or the planet it
  // struck. Its next news (its defeat) names no place of its own.
  s_event& e = event_data[kind];
  if (kind >= EVENT_FIRST_MONSTER && kind <= EVENT_LAST_MONSTER &&
      (e.state == EVENT_ANNOUNCED || e.state == EVENT_UPDATE)) {
    e.place = -1;
  }
  if (report.variant < 0) return;
  if (!studio_up && News_Screen_Can_Show()) {
    Start_Main_Event();
  }
  if (studio_up) {
    Load_Event_Picture(-1);
    Show_Item(current_event == 0 ? EVENT_GROUP_OPENING : EVENT_GROUP_TRANSITION, Display_Variant(),
              report.params);
    Load_Event_Picture(kind);
    Show_Item(EVENT_GROUP_FIRST_KIND + kind, report.variant, report.params);
  } else {
    char title[DIPLOMACY_TEXT_SIZE];
    title[0] = 0;
    if (Archive_Exists(TOKTEXT_ARCHIVE) != 0) Get_Tok_Text(TOK_NEWS_TITLE, title, sizeof title);
    Get_Event_Message(EVENT_GROUP_FIRST_KIND + kind, report.variant, report.params, event_message,
                      sizeof event_message, kBoxColumn);
    if (event_message[0] != 0) Text_Box(title, event_message);
  }
  ++current_event;
}

void Close_Event_Screen() {
  if (!studio_up) return;
  studio_up = false;
  studio_picture = event_display_seg = nullptr;
  event_message[0] = 0;
  Pop_Block(screen_seg);
  Leave_Diplomacy_Room(news_room);
}

bool Event_Screen_Up() {
  return studio_up;
}

const char* Event_Screen_Message() {
  return event_message;
}
