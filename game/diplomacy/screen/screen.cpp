// The diplomacy screen's frame: the room on the back page, the ambassador's
// animation, his statement and the title, the statement shown until a
// click, the menus as list fields, the music of the statement.
#include "game/diplomacy/screen/screen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/glass.h"
#include "engine/graphics/picture.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/diplomacy/screen/human.h"
#include "game/diplomacy/screen/net_talk.h"
#include "game/diplomacy/screen/room.h"
#include "game/diplomacy/screen/systems.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/ui/help_lists.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

std::uint8_t current_ambassador;
std::uint8_t diplomacy_listener;
std::uint8_t ambassador_option;
std::int16_t response_message;
// The statement last turned into diplomacy_message. Draw_Diplomacy_Words rebuilds the text only
// when response_message differs from it.
std::int16_t old_response_message = -1;
char diplomacy_message[STATEMENT_TEXT_SIZE];
// -1 means no theme: Stream_Music then plays nothing.
std::int16_t diplomacy_current_music = -1;
std::int16_t diplomacy_good_music;
std::int16_t diplomacy_bad_music;

namespace {

constexpr int kAmbassadorX = 330, kAmbassadorY = 40;
constexpr int kStatementX = 80, kStatementWidth = 470, kStatementCentreY = 440;
constexpr int kMenuX = 10, kMenuY = DIPLOMACY_MENU_Y, kMenuWidth = 245;
constexpr int kTitleY = 10;
// Frames of the coming-in animation at 2 ticks each, drawn unless a key or click cuts them short.
constexpr int kIntroFrames = 38;
constexpr int kMaxListLines = 8;
constexpr int kGeneralThemes = 3;
constexpr int kGeneralThemeBase = 13;
constexpr int kMenuStyle = 2;
constexpr int kStatementStyle = 3;
constexpr int kTitleStyle = 4;
std::uint8_t* hand_picture;
std::uint8_t* diplomacy_room_picture;
std::uint8_t* ambassador_picture;
int ambassador_frame;
s_diplomacy_room diplomacy_room;
std::uint8_t title_colors[8];
std::int16_t diplomacy_choice;

// Races past the archive's diplomat races share the last one's room and ambassador: if
// DIPLOMAT_RACES were 10, race 12 would use race 9's pictures.
int Ambassador_Race(int empire) {
  const int race = player[empire].race;
  return race < DIPLOMAT_RACES ? race : DIPLOMAT_RACES - 1;
}

void Draw_Ambassador() {
  if (ambassador_picture == nullptr) return;
  // A picture that reports no frames counts as one, so the modulo below never divides by zero.
  const int total = std::max<int>(Picture_Header(ambassador_picture).total_frames, 1);
  if (ambassador_option != AMBASSADOR_ONLY_SPEAKS && diplomacy_room.animations_on) {
    // With 5 frames and animations on, the frames run 1,2,3,4,1,… because the wrap to 0 is turned
    // into 1. When the ambassador only speaks, the frame stays where it was set.
    ambassador_frame = (ambassador_frame + 1) % total;
    // The ambassador never rests on his first frame while he talks.
    if (ambassador_frame == 0 && total > 1) ambassador_frame = 1;
  }
  Set_Animation_Frame(ambassador_picture, static_cast<std::int16_t>(ambassador_frame));
  Draw(kAmbassadorX, kAmbassadorY, ambassador_picture);
}

void Print_Title() {
  char text[STATEMENT_TEXT_SIZE];
  char format[DIPLOMACY_TEXT_SIZE];
  const s_player& a = player[current_ambassador];
  if (a.objective == OBJECTIVE_HUMAN) {
    Get_Tok2_Text(TOK2_PLAYER_NUMBER_NAME, format, sizeof format);
    // The player number is shown counted from 1, so empire index 2 is titled with 3.
    std::snprintf(text, sizeof text, Checked_Format(format, "%s%d", "%s (%d)"), a.emperor_name,
                  current_ambassador + 1);
  } else {
    Get_Tok2_Text(TOK2_PLAYER_AMBASSADOR, format, sizeof format);
    std::snprintf(text, sizeof text, Checked_Format(format, "%s", "%s"), a.emperor_name);
  }
  Set_Outline_Color(0, 248);
  Set_Font_Style_Outline(kTitleStyle, title_colors);
  Print_Centered(320, kTitleY, text);
}

void Stream_Music() {
  if (diplomacy_current_music >= 0) {
    Play_Streaming_Music(diplomacy_current_music + MUSIC_DIPLOMACY_BASE, MUSIC_TRANSITION_NONE, 1);
  }
}

// The race's hand, the pointer of its ambassador's room: its palette
// becomes the screen's (the glass colours follow it).
void Hand_Pointer() {
  Room_Pointer_Picture(hand_picture);
  Update_Glass_Remap_Colors();
}

// The race's hand pointer and palette, the empire's room and ambassador
// animation, the title's colours and the race theme, into the screen block.
void Diplomacy_Mouse_Init(int empire) {
  const int race = Ambassador_Race(empire);
  // The hands stand before the rooms: a race past them has the last.
  hand_picture = Far_Reload_Next(DIPLOMAT_ARCHIVE,
                                 DIPLOMAT_HAND + std::min(race, DIPLOMAT_HANDS - 1), screen_seg);
  Hand_Pointer();
  // Each race has two entries, its room and then its ambassador: race 3 reads DIPLOMAT_ROOM+6 and
  // DIPLOMAT_ROOM+7.
  diplomacy_room_picture = Far_Reload_Next(DIPLOMAT_ARCHIVE, DIPLOMAT_ROOM + 2 * race, screen_seg);
  ambassador_picture =
      Far_Reload_Next(DIPLOMAT_ARCHIVE, DIPLOMAT_AMBASSADOR + 2 * race, screen_seg);
  ambassador_frame = 0;
  // Unlike the pictures, the theme uses the unclamped race. It is numbered from 1, while the
  // general themes begin at 13; Stream_Music adds MUSIC_DIPLOMACY_BASE to either.
  diplomacy_good_music = static_cast<std::int16_t>(player[empire].race + 1);
  // The title's letters, edge and all, in the colour of the empire's banner.
  std::memset(title_colors, DIPLOMACY_TITLE_COLORS[player[empire].banner & 7], sizeof title_colors);
}

// The room drawn once to the back page.
void Setup_Back_Page() {
  Set_Page_Off();
  // Cleared to colour 0 first, so a missing room picture leaves black instead of the screen below.
  Fill(0, 0, 639, 479, 0);
  if (diplomacy_room_picture != nullptr) Draw(0, 0, diplomacy_room_picture);
  Copy_Off_To_Back();
}

void Draw_Frame() {
  Set_Page_Off();
  Draw_Diplomacy_Screen();
}

void Diplomacy_Frame() {
  // Each frame lies between Mark_Time and Release_Time with DIPLOMACY_ROOM_FRAME_TICKS, which
  // paces the coming-in animation.
  Mark_Time();
  Draw_Frame();
  _TOGGLE_PAGES();
  Release_Time(DIPLOMACY_ROOM_FRAME_TICKS);
}

}  // namespace

bool Diplomacy_Screen_Can_Show() {
  // Every check must hold: both buffers, an input source, the five archives and a player index in
  // range.
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(DIPLOMAT_ARCHIVE) != 0 && Archive_Exists(Statement_Archive()) != 0 &&
         Archive_Exists(TOKTEXT_ARCHIVE) != 0 && Archive_Exists(TOKTEXT2_ARCHIVE) != 0 &&
         Archive_Exists(DIPSTARS_ARCHIVE) != 0 && PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

void Diplomacy_Entry_Decision(int human, int ambassador) {
  const int worst = Find_Worst_Modifier(human, ambassador);
  // Over the network or the modem a computer's ambassador always talks (and
  // so greets, as he does when he talks).
  const bool always_talks = game_type == GAME_NETWORK || game_type == GAME_MODEM;
  // Outside network and modem games, a worst modifier of -100 or lower or a COUNCIL_FLAG of 2 or 3
  // makes the ambassador refuse; the war form is used when the treaty is war.
  if (!always_talks && (worst <= -100 || COUNCIL_FLAG == 2 || COUNCIL_FLAG == 3)) {
    response_message = static_cast<std::int16_t>(Treaty_Is_War(player[human].treaty[ambassador])
                                                     ? STATEMENT_REFUSES_AT_WAR
                                                     : STATEMENT_REFUSES);
    ambassador_option = AMBASSADOR_ONLY_SPEAKS;
  } else {
    // A relation below COOL_GREETING_RELATION gives the cool greeting, anything else the normal
    // one.
    response_message = static_cast<std::int16_t>(
        player[human].relation[ambassador] < COOL_GREETING_RELATION ? STATEMENT_COOL_GREETING
                                                                    : STATEMENT_GREETING);
    ambassador_option = AMBASSADOR_TALKS;
  }
}

void Diplomacy_Fade_In() {
  // This must come first: the pictures Diplomacy_Mouse_Init loads go above the mark it pushes, and
  // the hand's palette then replaces the one it loads.
  Enter_Diplomacy_Room(diplomacy_room, DIPLOMACY_PALETTE, kStatementStyle);
  Load_Diplomacy_Text_Messages();
  diplomacy_listener = static_cast<std::uint8_t>(PLAYER_NUM);
  Diplomacy_Mouse_Init(current_ambassador);
  diplomacy_current_music = -1;
  // The general theme drawn changes nothing in the game.
  diplomacy_bad_music = static_cast<std::int16_t>(kGeneralThemeBase + Random_Kept(kGeneralThemes));
  old_response_message = -1;
  Setup_Back_Page();
  Assign_Auto_Function(Draw_Diplomacy_Screen, 2);
  Diplomacy_Frame();
  Fast_Fade_In();
  // Set only once the room is visible; Leave_Diplomacy_Room restores the value saved on entry.
  running_inner_screen = INNER_SCREEN_DIPLOMACY;
  Set_Mouse_List(mouse_list_arrow, 1);
  // The ambassador comes in; a click or a key ends it at once (the key is
  // taken: it does nothing else). He then talks from his second frame, or
  // from his first when he was cut short.
  bool skipped = true;
  // When the ambassador only speaks, the intro is skipped, so he stays on frame 0, since
  // Draw_Ambassador never advances it then. A key on, say, the fifth frame stops the loop before
  // that frame is drawn.
  if (ambassador_option != AMBASSADOR_ONLY_SPEAKS && diplomacy_room.animations_on) {
    skipped = false;
    for (int i = 0; i < kIntroFrames && !skipped; ++i) {
      skipped = Scan_Key() != 0 || Mouse_Button() != 0;
      if (!skipped) Diplomacy_Frame();
    }
  }
  Setup_Ambassador_Pic(skipped);
  Clear_Mouse_Buffer();
}

void Diplomacy_Load_New_Ambassador(int empire, int listener) {
  // An empire or listener out of range leaves the screen unchanged.
  if (empire < 0 || empire >= MAX_PLAYERS || listener < 0 || listener >= MAX_PLAYERS) return;
  Set_Mouse_List(mouse_list_none, 1);
  Deactivate_Auto_Function();
  Fast_Fade_Out();
  // The other ambassador's pictures take the place of the last ones.
  Pop_Block(screen_seg);
  // Pushing again at the same point leaves a fresh mark, so Leave_Diplomacy_Room later pops just
  // as after entry.
  Push_Block(screen_seg);
  current_ambassador = static_cast<std::uint8_t>(empire);
  diplomacy_listener = static_cast<std::uint8_t>(listener);
  Diplomacy_Mouse_Init(current_ambassador);
  Setup_Back_Page();
  Assign_Auto_Function(Draw_Diplomacy_Screen, 2);
  Diplomacy_Frame();
  Fast_Fade_In();
  Set_Mouse_List(mouse_list_arrow, 1);
  Clear_Mouse_Buffer();
}

void Draw_Diplomacy_Screen() {
  // Copying the back page first erases the last frame; the ambassador, the words and the title,
  // and the chat line then go on top in that order.
  Copy_Back_To_Off();
  Draw_Ambassador();
  Draw_Diplomacy_Words();
  Draw_Net_Diplomacy_Chat_Line();
}

void Draw_Diplomacy_Synch_Mode() {
  Draw_Diplomacy_Screen();
}

void Draw_Diplomacy_Fade_In_Screen() {
  Draw_Diplomacy_Screen();
}

int Diplomacy_Ambassador_Frame() {
  return ambassador_frame;
}

void Setup_Ambassador_Pic(bool skipped) {
  ambassador_frame = skipped ? 0 : 1;
  // With animations off, Draw_Ambassador never advances the frame, so the frame set here is the
  // one shown for the whole conversation.
  if (!diplomacy_room.animations_on) Draw_Ambassador();
}

void Start_Diplomacy_Music(bool good) {
  const int music = good ? diplomacy_good_music : diplomacy_bad_music;
  // Only records the theme; Stream_Music hands it to the music player each time the words are
  // drawn.
  if (music != diplomacy_current_music) diplomacy_current_music = static_cast<std::int16_t>(music);
}

void Draw_Diplomacy_Words() {
  // After Diplomacy_Set_Text both values are -2, so the screen's own text is kept until
  // response_message changes.
  if (response_message != old_response_message) {
    if (response_message < RESPONSE_NETWORK_FIRST) {
      Get_Diplomacy_Statement(response_message, diplomacy_listener, current_ambassador,
                              diplomacy_message);
      old_response_message = response_message;
    } else {
      // A network answer is turned into 0 with an empty text. Since old then matches as well,
      // nothing prints until a new statement is set.
      response_message = old_response_message = 0;
      diplomacy_message[0] = 0;
    }
  }
  if (diplomacy_message[0] != 0) {
    Set_Outline_Color(0, 248);
    Set_Font_Style_Outline(kStatementStyle, diplomacy_room.normal_colors);
    const int height = Get_Formatted_Paragraph_Max_Height(kStatementWidth, diplomacy_message);
    // The paragraph is centred on y 440: a text 60 pixels high starts at 410.
    Print_Formatted_Paragraph(kStatementX, kStatementCentreY - height / 2, kStatementWidth,
                              diplomacy_message, 0);
  }
  Print_Title();
  Stream_Music();
}

void Set_Diplomacy_Text_Font(bool special) {
  Set_Font_Style(kMenuStyle,
                 special ? diplomacy_room.special_colors : diplomacy_room.normal_colors);
}

void Diplomacy_Show_Room() {
  // The palette and hand are loaded again because another screen (the star-system picker) may have
  // replaced them.
  Load_Palette(DIPLOMACY_PALETTE, 0, 255);
  Hand_Pointer();
  Set_Mouse_List(mouse_list_arrow, 1);
  Set_Palette_Changes(0, 255);
  Setup_Back_Page();
}

void Diplomacy_Set_Text(const char* text) {
  std::snprintf(diplomacy_message, sizeof diplomacy_message, "%s", text != nullptr ? text : "");
  response_message = old_response_message = RESPONSE_TEXT;
}

void Diplomacy_Display_Response() {
  // The screen's help tells that a click goes on.
  Setup_Full_Screen_Diplomacy_Help(HELP_DIPLOMACY_SCREEN);
  Wait_In_Diplomacy_Room(Draw_Frame);
  Deactivate_Help_List();
}

namespace {

s_help_list diplomacy_help[DIPLOMACY_MAX_LINES + 1];

// A human at another machine speaks: his screen has the help.
bool Help_Withheld() {
  // Holds only in network or modem games while the shown ambassador belongs to a human.
  return (game_type == GAME_NETWORK || game_type == GAME_MODEM) &&
         player[current_ambassador].objective == OBJECTIVE_HUMAN;
}

}  // namespace

void Setup_Diplomacy_Help(int count, const std::int16_t* help) {
  Deactivate_Help_List();
  if (Help_Withheld()) return;
  count = std::clamp(count, 0, DIPLOMACY_MAX_LINES);
  const int line = Get_Font_Height() + Get_Font_Vertical_Spacing();
  int n = 0;
  for (int i = 0; i < count && help != nullptr; ++i) {
    // A line with help -1 gets no region but keeps its row, so each region stays beside its text.
    if (help[i] < 0) continue;
    const int y = kMenuY + line * (i + 1);
    diplomacy_help[n++] = {help[i], kMenuX, static_cast<std::int16_t>(y),
                           static_cast<std::int16_t>(kMenuX + kMenuWidth),
                           static_cast<std::int16_t>(y + line - 1)};
  }
  // The whole-screen region comes last, so the line regions before it are matched first; the array
  // has one slot more than the lines for it.
  diplomacy_help[n++] = {HELP_DIPLOMACY_SCREEN, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2};
  My_Set_Help_List(diplomacy_help, n);
}

void Setup_Full_Screen_Diplomacy_Help(int help) {
  Deactivate_Help_List();
  if (Help_Withheld()) return;
  diplomacy_help[0] = {static_cast<std::int16_t>(help), 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2};
  My_Set_Help_List(diplomacy_help, 1);
}

int Diplomacy_Menu(const char* title, int count, const char* const* lines,
                   const std::int8_t* enabled, const std::int16_t* help, int full_help, int top) {
  count = std::clamp(count, 0, DIPLOMACY_MAX_LINES);
  // Static because the list field reads the rows as one block with a stride of DIPLOMACY_LINE_SIZE
  // from rows[0].
  static char rows[DIPLOMACY_MAX_LINES + 1][DIPLOMACY_LINE_SIZE];
  static std::int8_t flags[DIPLOMACY_MAX_LINES + 1];
  std::memset(rows, 0, sizeof rows);
  int any = -1;
  for (int i = 0; i < count; ++i) {
    std::snprintf(rows[i], DIPLOMACY_LINE_SIZE, "%s", lines[i] != nullptr ? lines[i] : "");
    // A missing or empty line becomes a single space, so the list field never gets an empty row.
    if (rows[i][0] == 0) std::snprintf(rows[i], DIPLOMACY_LINE_SIZE, " ");
    flags[i] = enabled == nullptr ? 1 : enabled[i];
    if (flags[i] != 0 && any < 0) any = i;
  }
  // With no lines, or none enabled, the list is not shown and -1 comes back; otherwise the cursor
  // starts on the first enabled line.
  if (count == 0 || any < 0) return -1;
  Set_Font_Style(kMenuStyle, diplomacy_room.normal_colors);
  Set_Font_Highlight_Colors(diplomacy_room.highlight_colors);
  Set_Font_Special_Colors(diplomacy_room.special_colors);
  Set_Font_LF(4);
  if (help != nullptr) {
    Setup_Diplomacy_Help(count, help);
  } else {
    Setup_Full_Screen_Diplomacy_Help(full_help);
  }
  diplomacy_choice = static_cast<std::int16_t>(any);
  static char title_row[DIPLOMACY_LINE_SIZE];
  std::snprintf(title_row, sizeof title_row, "%s", title != nullptr ? title : "");
  const int choice =
      Get_List_Field(kMenuX, top, kMenuWidth, title_row, rows[0], DIPLOMACY_LINE_SIZE,
                     &diplomacy_choice, flags, 17, 0, 0, 0, 0, HELP_DIPLOMACY_SCREEN);
  Deactivate_Help_List();
  return choice;
}

int Diplomacy_Generic_List(int count, const char (*lines)[DIPLOMACY_TEXT_SIZE], bool with_cancel,
                           const char* prompt, const std::int8_t* enabled) {
  // Clamped to 8, so the 9 slots still hold the cancel line.
  count = std::clamp(count, 0, kMaxListLines);
  const char* rows[kMaxListLines + 1];
  std::int8_t flags[kMaxListLines + 1];
  for (int i = 0; i < count; ++i) {
    rows[i] = lines[i];
    flags[i] = enabled == nullptr ? 1 : enabled[i];
  }
  int total = count;
  if (with_cancel) {
    rows[total] = diplomacy_texts.cancel;
    flags[total] = 1;
    ++total;
  }
  const int choice = Diplomacy_Menu(prompt, total, rows, flags, nullptr);
  // Cancel, or without it the last line, refuses.
  if (choice < 0 || (with_cancel ? choice >= count : choice >= count - 1)) return -1;
  return choice;
}

void Diplomacy_Close() {
  // The pointers are cleared because their pictures lie above the room's mark, which leaving pops.
  hand_picture = diplomacy_room_picture = ambassador_picture = nullptr;
  Leave_Diplomacy_Room(diplomacy_room);
}
