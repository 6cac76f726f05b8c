// The council chamber's screen.
#include "game/diplomacy/chamber/chamber.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/council/council.h"
#include "game/diplomacy/screen/room.h"
#include "game/diplomacy/screen/texts.h"
#include "game/diplomacy/turn/talks.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/services/diplomacy.h"
#include "game/ui/paragraph.h"
#include "game/ui/screen.h"
#include "game/ui/text.h"

// The speeches already used in the current ceremony, one per slot, with -1 marking a free slot.
// Council_Player_Voted_Winner clears every slot before the speeches begin.
std::int8_t player_voted_winner_message_id[20];

namespace {

using namespace diplo;

constexpr int kChamberPalette = 9;
constexpr int kListX = 214, kListY = 388, kListWidth = 180;
constexpr int kChamberMessageX = 55, kChamberMessageWidth = 550, kChamberMessageBottom = 470;
// Seat m is drawn at (kMemberX[m], kMemberY[m]). The same m selects its lit and dark pictures in
// Load_Chamber_Pictures.
constexpr int kMemberX[COUNCIL_MAX_MEMBERS] = {44, 520, 143, 444, 215, 377};
constexpr int kMemberY[COUNCIL_MAX_MEMBERS] = {96, 100, 148, 149, 169, 168};
constexpr int kNomineeX[COUNCIL_NOMINEES] = {115, 320};
constexpr int kNomineeY = 225;
constexpr int kNomineeLineX[COUNCIL_NOMINEES] = {30, 451};
constexpr int kLinesY = 30;
constexpr int kMessageSize = 400;
constexpr int kShortText = 40;

// True between Open_Chamber and Close_Chamber. While false, the choice functions fall back to
// queued or neutral answers, and Show_Council_Message and the ceremony do nothing.
bool chamber_up;
// Set while Council_Player_Voted_Winner runs. The speaker picture then replaces the nominees and
// vote totals, and members who have spoken are left undrawn.
bool ceremony;
// The members whose speech has begun (the ceremony).
bool member_spoken[COUNCIL_MAX_MEMBERS];
s_diplomacy_room chamber_room;
std::uint8_t* chamber_picture;
// Loaded per seat into screen_seg by Load_Chamber_Pictures. Close_Chamber only sets them to null.
std::uint8_t* lit[COUNCIL_MAX_MEMBERS];
std::uint8_t* dark[COUNCIL_MAX_MEMBERS];
std::uint8_t* nominee_picture[COUNCIL_NOMINEES];
std::uint8_t* speaker_picture;
int chamber_frame;
int speaker_frame;
// The text drawn at the bottom of the chamber; an empty string draws nothing.
// Show_Council_Message, the speeches and List all write or clear it.
char message[kMessageSize];
char no_votes_text[kShortText], one_vote_text[kShortText], votes_text[kShortText],
    total_text[kShortText];
// Holds the highlighted row of the list field and is reset to the first row before each list.
std::int16_t chamber_choice;

// Races beyond the last council race share its pictures, which keeps the archive indexes below
// within the council entries.
int Council_Race(int empire) {
  return std::min<int>(player[empire].race, COUNCIL_RACES - 1);
}

// When anything here is missing, Main_Council_Screen runs the council without drawing it.
bool Chamber_Can_Show() {
  return off_page_buffer != nullptr && screen_seg != nullptr && Input_Can_Come() &&
         Archive_Exists(COUNCIL_ARCHIVE) != 0 && Archive_Exists(COUNCIL_SPEECH_ARCHIVE) != 0 &&
         Archive_Exists(TOKTEXT_ARCHIVE) != 0 && Valid(PLAYER_NUM);
}

// The frame wraps to 1 rather than 0 once there is more than one frame, so frame 0 is shown only
// at the start. With 4 frames the sequence is 0,1,2,3,1,2,3. The frame is set even while
// animations are off.
void Next_Frame(std::uint8_t* picture, int* frame) {
  if (picture == nullptr) return;
  const int total = std::max<int>(Picture_Header(picture).total_frames, 1);
  if (chamber_room.animations_on) {
    *frame = (*frame + 1) % total;
    if (*frame == 0 && total > 1) *frame = 1;
  }
  Set_Animation_Frame(picture, static_cast<std::int16_t>(*frame));
}

void Print_Nominee_Line(int index) {
  char text[kMessageSize];
  Council_Nominee_Line(index, text, sizeof text);
  if (text[0] != 0) Print(kNomineeLineX[index], kLinesY, text);
}

}  // namespace

// Writes an empty line for an index outside the nominees or for an invalid nominee. Otherwise it
// picks one of three templates by vote total: none, one, or several.
void Council_Nominee_Line(int index, char* out, int size) {
  out[0] = 0;
  if (index < 0 || index >= COUNCIL_NOMINEES) return;
  const int e = council_nominees[index];
  if (!Valid(e)) return;
  const int total = council_nominee_vote_total[index];
  if (total < 1) {
    // Before his first vote a nominee is introduced with his race.
    std::snprintf(out, size, Checked_Format(no_votes_text, "%s%s", "%s, %s"), player[e].race_name,
                  player[e].emperor_name);
  } else if (total == 1) {
    std::snprintf(out, size, Checked_Format(one_vote_text, "%s", "%s"), player[e].emperor_name);
  } else {
    std::snprintf(out, size, Checked_Format(votes_text, "%s%d", "%s %d"), player[e].emperor_name,
                  total);
  }
}

// Runs every frame, as the auto function and as the redraw while waiting for a click, and always
// draws to the off page. Only the current voter's seat is lit, and only in the vote and abstention
// states.
void Draw_Main_Council_Screen() {
  Set_Page_Off();
  if (chamber_picture != nullptr) {
    Next_Frame(chamber_picture, &chamber_frame);
    Draw(0, 0, chamber_picture);
  } else {
    Fill(0, 0, 639, 479, 0);
  }
  for (int m = 0; m < council_total_members && m < COUNCIL_MAX_MEMBERS; ++m) {
    const int e = council_members[m];
    // A member who has begun his speech is not drawn, so he appears only as the speaker.
    if (ceremony && member_spoken[m]) continue;
    const bool voting =
        !ceremony && e == council_voter &&
        (council_state == COUNCIL_STATE_VOTE || council_state == COUNCIL_STATE_ABSTENTION);
    std::uint8_t* p = voting ? lit[m] : dark[m];
    if (p != nullptr) Draw(kMemberX[m], kMemberY[m], p);
  }
  Set_Outline_Color(0, 248);
  Set_Font_Style_Outline(2, chamber_room.normal_colors);
  if (!ceremony) {
    for (int i = 0; i < COUNCIL_NOMINEES; ++i) {
      if (nominee_picture[i] != nullptr) Draw(kNomineeX[i], kNomineeY, nominee_picture[i]);
      Print_Nominee_Line(i);
    }
    char total[kMessageSize];
    std::snprintf(total, sizeof total, "%d %s", static_cast<int>(council_total_votes), total_text);
    Print_Centered(320, kLinesY, total);
  } else if (speaker_picture != nullptr) {
    Next_Frame(speaker_picture, &speaker_frame);
    Draw(kNomineeX[1], kNomineeY - 60, speaker_picture);
  }
  if (message[0] != 0) {
    Set_Font_Style_Outline(4, chamber_room.normal_colors);
    // The paragraph is raised by its measured height so its bottom sits at y = 470; a longer
    // message starts higher.
    const int height = Get_Formatted_Paragraph_Max_Height(kChamberMessageWidth, message);
    Print_Formatted_Paragraph(kChamberMessageX, kChamberMessageBottom - height,
                              kChamberMessageWidth, message, 0);
  }
  Play_Streaming_Music(MUSIC_COUNCIL, MUSIC_TRANSITION_NONE, 1);
}

namespace {

// Draws one frame, flips the pages and waits for the rest of the frame's ticks.
void Chamber_Frame() {
  Mark_Time();
  Draw_Main_Council_Screen();
  _TOGGLE_PAGES();
  Release_Time(DIPLOMACY_ROOM_FRAME_TICKS);
}

void Wait_For_Click() {
  Wait_In_Diplomacy_Room(Draw_Main_Council_Screen);
}

void Load_Council_Text_Messages() {
  Get_Tok_Text(TOK_COUNCIL_NO_VOTES, no_votes_text, sizeof no_votes_text);
  Get_Tok_Text(TOK_COUNCIL_ONE_VOTE, one_vote_text, sizeof one_vote_text);
  Get_Tok_Text(TOK_COUNCIL_VOTES, votes_text, sizeof votes_text);
  Get_Tok_Text(TOK_COUNCIL_TOTAL, total_text, sizeof total_text);
}

// Each race has 6 seat pictures, at base + 6 * race + seat, and 2 nominee pictures, at base + 2 *
// race + i. Seats without a member or with an invalid empire keep null pictures and are skipped
// when drawing.
void Load_Chamber_Pictures() {
  chamber_picture = Far_Reload_Next(COUNCIL_ARCHIVE, COUNCIL_CHAMBER, screen_seg);
  for (int m = 0; m < COUNCIL_MAX_MEMBERS; ++m) {
    lit[m] = dark[m] = nullptr;
    if (m >= council_total_members) continue;
    const int e = council_members[m];
    if (!Valid(e)) continue;
    lit[m] =
        Far_Reload_Next(COUNCIL_ARCHIVE, COUNCIL_LIT_MEMBERS + 6 * Council_Race(e) + m, screen_seg);
    dark[m] = Far_Reload_Next(COUNCIL_ARCHIVE, COUNCIL_DARK_MEMBERS + 6 * Council_Race(e) + m,
                              screen_seg);
  }
  for (int i = 0; i < COUNCIL_NOMINEES; ++i) {
    const int e = council_nominees[i];
    nominee_picture[i] =
        Valid(e) ? Far_Reload_Next(COUNCIL_ARCHIVE,
                                   COUNCIL_NOMINEES_FIRST + 2 * Council_Race(e) + i, screen_seg)
                 : nullptr;
  }
}

// At most three rows are copied into zeroed static rows, which leaves the fourth empty. The field
// reads the rows from rows[0] with a stride of DIPLOMACY_LINE_SIZE. It returns the index of the
// chosen row.
int List(const char* title, int count, const char* const* lines) {
  static char rows[4][DIPLOMACY_LINE_SIZE];
  std::memset(rows, 0, sizeof rows);
  for (int i = 0; i < count && i < 3; ++i) {
    std::snprintf(rows[i], DIPLOMACY_LINE_SIZE, "%s", lines[i]);
  }
  static char title_row[DIPLOMACY_LINE_SIZE];
  std::snprintf(title_row, sizeof title_row, "%s", title);
  Set_Font_Style(2, chamber_room.normal_colors);
  Set_Font_Highlight_Colors(chamber_room.highlight_colors);
  Set_Font_Special_Colors(chamber_room.special_colors);
  Set_Font_LF(4);
  chamber_choice = 0;
  // The list stands in the message's band: the message read before goes.
  message[0] = 0;
  return Get_List_Field(kListX, kListY, kListWidth, title_row, rows[0], DIPLOMACY_LINE_SIZE,
                        &chamber_choice, nullptr, 17, 0, 0, 0, 0, HELP_DIPLOMACY_SCREEN);
}

// Registers the screen's redraw as the auto function and marks the council as the running inner
// screen. Load_Chamber_Pictures must follow before anything is drawn.
void Open_Chamber() {
  Enter_Diplomacy_Room(chamber_room, kChamberPalette, 2);
  Load_Council_Text_Messages();
  chamber_frame = speaker_frame = 0;
  speaker_picture = nullptr;
  message[0] = 0;
  ceremony = false;
  chamber_up = true;
  Assign_Auto_Function(Draw_Main_Council_Screen, 2);
  running_inner_screen = INNER_SCREEN_COUNCIL;
}

// Clears every picture pointer and the flags before leaving the room, so later draws and choices
// see no chamber.
void Close_Chamber() {
  chamber_up = false;
  ceremony = false;
  chamber_picture = speaker_picture = nullptr;
  for (auto& p : lit) p = nullptr;
  for (auto& p : dark) p = nullptr;
  for (auto& p : nominee_picture) p = nullptr;
  Leave_Diplomacy_Room(chamber_room);
}

// A queued human answer takes precedence. Callers pass -100 as the neutral value, so a queued -100
// counts as no answer.
int Next_Answer(int neutral) {
  int answer = neutral;
  return Take_Queued_Human_Answer(&answer) ? answer : neutral;
}

}  // namespace

bool Council_Chamber_Up() {
  return chamber_up;
}

// The council state picks the template token, and states beyond DEFIED leave the text empty. The
// nominee voted for is chosen by the low bit of council_vote_for.
void Get_Council_Message(char* out, int size) {
  out[0] = 0;
  if (council_state > COUNCIL_STATE_DEFIED) return;
  char format[TEMPLATE_RECORD_SIZE];
  Get_Tok_Text(TOK_COUNCIL_STATE_FIRST + council_state, format, sizeof format);
  const auto name = [](int e) { return Valid(e) ? player[e].emperor_name : ""; };
  const auto race = [](int e) { return Valid(e) ? player[e].race_name : ""; };
  const int first = council_nominees[0], second = council_nominees[1];
  const int chosen = council_nominees[council_vote_for & 1];
  const int cast = council_vote_cast;
  char form[TEMPLATE_RECORD_SIZE];
  switch (council_state) {
    case COUNCIL_STATE_NOMINEES:
      std::snprintf(out, size, Checked_Format(format, "%s%s", "%s %s"), name(first), name(second));
      break;
    case COUNCIL_STATE_VOTE:
      // The votes and the nominee they go to; the lit seat shows the voter.
      std::snprintf(out, size,
                    Checked_Format(Count_Form(format, cast, form, sizeof form), "%d%s", "%d %s"),
                    cast, name(chosen));
      break;
    case COUNCIL_STATE_ABSTENTION:
      std::snprintf(out, size,
                    Checked_Format(Count_Form(format, cast, form, sizeof form), "%s%d", "%s %d"),
                    name(council_voter), cast);
      break;
    case COUNCIL_STATE_ELECTED:
      std::snprintf(out, size, Checked_Format(format, "%s%s", "%s %s"), race(chosen), name(chosen));
      break;
    case COUNCIL_STATE_DEFIED: {
      std::snprintf(out, size, "%s", format);
      // When the human was elected, the defiance text gets a rally line appended after the text
      // already written.
      if (COUNCIL_FLAG == COUNCIL_ELECTED_HUMAN) {
        char rally[TEMPLATE_RECORD_SIZE];
        Get_Tok_Text(TOK_COUNCIL_RALLY, rally, sizeof rally);
        const std::size_t length = std::strlen(out);
        std::snprintf(out + length, static_cast<std::size_t>(size) - length,
                      Checked_Format(rally, "%s%s", " %s %s"), race(winning_player),
                      name(winning_player));
      }
      break;
    }
    default:
      std::snprintf(out, size, "%s", format);
      break;
  }
}

void Show_Council_Message() {
  if (!chamber_up) return;
  Get_Council_Message(message, sizeof message);
  Wait_For_Click();
}

// Without a chamber, the council is still run by Control_Main_Council_Screen. Pictures are loaded
// after the room is opened, and one frame is drawn before the fade-in so the fade shows the
// chamber.
void Main_Council_Screen() {
  Log_Service_Call("Main_Council_Screen");
  if (!Chamber_Can_Show() || !Reload_Main_Council_Screen()) {
    Control_Main_Council_Screen(PLAYER_NUM);
    return;
  }
  Open_Chamber();
  Load_Chamber_Pictures();
  Chamber_Frame();
  Fast_Fade_In();
  Set_Mouse_List(mouse_list_arrow, 1);
  Control_Main_Council_Screen(PLAYER_NUM);
  Close_Chamber();
}

// Rows are nominee 0, nominee 1 and abstain. The human's own nomination shows the "yourself" text.
// Any other list result abstains.
int Council_Player_Vote_Choice() {
  const int queued = Next_Answer(-100);
  if (queued != -100) return queued;
  if (!chamber_up) return COUNCIL_VOTE_ABSTAIN;
  const int human = PLAYER_NUM;
  char title[DIPLOMACY_LINE_SIZE], format[DIPLOMACY_TEXT_SIZE];
  Get_Tok_Text(TOK_COUNCIL_VOTE_TITLE, format, sizeof format);
  std::snprintf(title, sizeof title, Checked_Format(format, "%d", "%d"), Calc_Council_Vote(human));
  char lines[3][DIPLOMACY_LINE_SIZE];
  for (int i = 0; i < COUNCIL_NOMINEES; ++i) {
    const int e = council_nominees[i];
    if (e == human) {
      Get_Tok_Text(TOK_COUNCIL_YOURSELF, lines[i], DIPLOMACY_TEXT_SIZE);
    } else {
      std::snprintf(lines[i], DIPLOMACY_LINE_SIZE, "  %s", Valid(e) ? player[e].emperor_name : "");
    }
  }
  Get_Tok_Text(TOK_COUNCIL_ABSTAIN, lines[2], DIPLOMACY_TEXT_SIZE);
  const char* rows[3] = {lines[0], lines[1], lines[2]};
  const int k = List(title, 3, rows);
  return k == 0 ? COUNCIL_VOTE_FIRST : k == 1 ? COUNCIL_VOTE_SECOND : COUNCIL_VOTE_ABSTAIN;
}

// Without a queued answer or a chamber, and for any list result other than the two rows, the
// answer is 0.
int Council_Ruling_Choice() {
  const int queued = Next_Answer(-100);
  if (queued != -100) return queued;
  if (!chamber_up) return 0;
  char title[DIPLOMACY_TEXT_SIZE], accept[DIPLOMACY_TEXT_SIZE], defy[DIPLOMACY_TEXT_SIZE];
  Get_Tok_Text(TOK_COUNCIL_RULING_TITLE, title, sizeof title);
  Get_Tok_Text(TOK_COUNCIL_ACCEPT, accept, sizeof accept);
  Get_Tok_Text(TOK_COUNCIL_DEFY, defy, sizeof defy);
  const char* rows[2] = {accept, defy};
  const int k = List(title, 2, rows);
  return k == 0 ? COUNCIL_RULING_ACCEPTED : k == 1 ? COUNCIL_RULING_DEFIED : 0;
}

int Get_Player_Voted_Winner_Message() {
  // Which speech a member gives changes nothing in the game.
  const Kept_Random_State kept_random;
  // Up to 1000 redraws avoid a speech already given in this ceremony. If every draw hits a used
  // one, the last draw is kept.
  int n = static_cast<int>(Random(COUNCIL_SPEECHES)) - 1;
  for (int tries = 0; tries < 1000; ++tries) {
    bool used = false;
    for (const std::int8_t id : player_voted_winner_message_id) used = used || id == n;
    if (!used) break;
    n = static_cast<int>(Random(COUNCIL_SPEECHES)) - 1;
  }
  // The speech is recorded in the first free slot; when no slot is free it is not recorded.
  for (auto& id : player_voted_winner_message_id) {
    if (id == -1) {
      id = static_cast<std::int8_t>(n);
      break;
    }
  }
  int language = settings.language;
  // An unknown language falls back to English, so the record index stays within the archive's
  // languages.
  if (language < 0 || language >= NUM_LANGUAGES) language = LANGUAGE_ENGLISH;
  char speech[COUNCIL_SPEECH_SIZE + 1] = {};
  // Speeches are stored per language. For example, language 2 and speech 5 read record 2 *
  // COUNCIL_SPEECHES + 5.
  Farload_Data_Static(COUNCIL_SPEECH_ARCHIVE, COUNCIL_SPEECHES * language + n, speech, 0, 1,
                      COUNCIL_SPEECH_SIZE);
  speech[COUNCIL_SPEECH_SIZE] = 0;
  std::snprintf(message, sizeof message, "%s", speech);
  return n;
}

void Draw_Council_Player_Voted_Winner() {
  Draw_Main_Council_Screen();
}

namespace {

// Push_Block and Pop_Block bracket the speaker picture's load into screen_seg. The pointer is
// cleared before the pop so nothing draws it afterwards.
void Drive_Council_Player_Voted_Winner(int speaker) {
  if (!Valid(speaker)) return;
  Push_Block(screen_seg);
  Get_Player_Voted_Winner_Message();
  speaker_picture =
      Far_Reload_Next(COUNCIL_ARCHIVE, COUNCIL_SPEAKERS + Council_Race(speaker), screen_seg);
  speaker_frame = 0;
  Wait_For_Click();
  speaker_picture = nullptr;
  Pop_Block(screen_seg);
}

}  // namespace

void Council_Player_Voted_Winner() {
  Log_Service_Call("Council_Player_Voted_Winner");
  if (!chamber_up) return;
  // Clearing the slots makes speeches avoid repeats only within this one ceremony.
  for (auto& id : player_voted_winner_message_id) id = -1;
  for (auto& s : member_spoken) s = false;
  ceremony = true;
  // The losing nominee speaks first, then every member in order; a member
  // is drawn no more once his speech has begun.
  Drive_Council_Player_Voted_Winner(council_nominees[council_vote_for == 0 ? 1 : 0]);
  for (int m = 0; m < council_total_members && m < COUNCIL_MAX_MEMBERS; ++m) {
    // The seat is marked before the speech begins, so while speaking the member shows only as the
    // speaker.
    member_spoken[m] = true;
    Drive_Council_Player_Voted_Winner(council_members[m]);
  }
  ceremony = false;
  // The last speech is cleared so it doesn't remain under the screens that follow.
  message[0] = 0;
}
