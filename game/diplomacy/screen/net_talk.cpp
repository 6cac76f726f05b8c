/*
 * Runs a diplomacy talk between two human players over the network: one side is the talker, who
 * picks actions from a menu, and the other listens and answers. Get_Net_Diplomacy_Choices resets
 * the session state and hand-shakes until the partner's hand-shake arrives. It then loops
 * Talker_Step or Listener_Step according to talker_ambassador. Diplomacy_Receive_Message fills the
 * shared globals from each packet: requests become pending_code for the listener's loop, while a
 * reply changes only net_diplomacy_message.value, which Wait_For_Answer polls while drawing
 * listen-mode frames. Handing the word over swaps the two ambassadors on both machines, and chat
 * lines travel as separate fixed-size packets.
 */
#include "game/diplomacy/screen/net_talk.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/clip.h"
#include "engine/init/reset.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/screen/actions.h"
#include "game/diplomacy/screen/human.h"
#include "game/diplomacy/screen/room.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/screen/systems.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/surrender/surrender.h"
#include "game/model/text_formats.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/multiplayer.h"
#include "game/ui/text.h"
#include "platform/clock.h"

// Player numbers of the side holding the word and of the side answering. Diplomacy_Receive_Message
// rewrites both from each accepted message except hand-shake, leave and ignored codes, and the
// main loop picks its step by comparing talker_ambassador with this player.
std::uint8_t talker_ambassador;
std::uint8_t listen_ambassador;
// Set by this side's Escape or leaving, and by the partner's NET_TALK_LISTENER_LEFT; every wait
// and loop here stops once it is nonzero.
std::int16_t net_diplomacy_esc_pressed;
// Raised by a received hand-shake; the main loop starts only if it is set.
std::int16_t synch_up_established_flag;
// The last accepted message; a talker waiting for an answer watches its value field change.
s_net_diplomacy_message net_diplomacy_message;
// The treaty kind of the last proposal received; Start_Net_Treaty reads it, also for offers that
// later close that proposal.
std::int16_t net_diplomacy_treaty_type;
// The technology the talker asked for in the last exchange request; the exchange answer hands it
// over.
std::int16_t net_diplomacy_tech_offered;
// Nonzero while a chat line is being typed: Diplomacy_Chat sets up its fields on a call with it
// zero, and polls input on later calls.
std::int16_t chat_mode_flag;
char chat_message[NET_TALK_CHAT_CHARS + 1];
// Outgoing chat packet buffer, zeroed before and after each send.
char net_diplomacy_chat_message[NET_TALK_CHAT_BYTES];
// Last chat line received, shown by Draw_Net_Diplomacy_Chat_Line; cleared whenever a talk message
// is accepted.
char receive_chat_message[NET_TALK_CHAT_BYTES];

namespace {

using namespace diplo;

// Texts of "toktext2.lbx" and "toktext.lbx" of the network forms.
constexpr int TOK2_LISTEN_OPTION = 10;
constexpr int TOK2_LISTEN_GOOD_BYE = 11;
constexpr int TOK2_WAITING_FOR = 12;
constexpr int TOK_LET_OTHER_SPEAK = 39;
constexpr int TOK_GOOD_BYE = 38;
constexpr int TOK_MAIN_FIRST = 31;  // the seven actions, 31..37
constexpr int kTalkFormatSize = 100;
// Capacity of the technology list read in an exchange; the count reported is clamped to it.
constexpr int kMaxTechs = 204;

// The chat box and the listen mode's hidden fields.
constexpr int kChatX = 10, kChatY = 141, kChatWidth = 300, kChatHeight = 50;
constexpr int kOptionX = 10, kOptionY = 117;
constexpr int kGoodByeX = 18, kGoodByeY = 166;
constexpr int kChatTitleX = 320, kChatTitleY = 29;

// A wait for the other human ends after this long without a word.
constexpr std::uint64_t kSilenceUs = 600ull * 1000 * 1000;
// The hand-shake gives up after one minute, and is resent every second until then.
constexpr std::uint64_t kHandShakeUs = 60ull * 1000 * 1000;
constexpr std::uint64_t kHandShakeRepeatUs = 1ull * 1000 * 1000;

// The menu lines of the network main menu.
enum : int {
  // The network-only lines follow the seven actions; Net_Repulsive_Menu maps its own choices onto
  // these values too.
  NET_MAIN_CHAT = 7,
  NET_MAIN_HAND_OVER = 8,
  NET_MAIN_GOOD_BYE = 9,
  NET_MAIN_LINES = 10,
};

// Set by reception: a code the listener has still to handle, the good-bye
// of the other side, and when the other side last spoke.
std::int16_t pending_code;
// The technology this listener offered back for the one the talker wants
// (-1 none): the exchange's answer may make only that one pass, once.
std::int16_t counter_offered = -1;
bool other_said_good_bye;
// Time of the last accepted message or chat line, or of the start of a wait; Quiet_Too_Long
// measures the silence from it.
std::uint64_t last_word_us;

using Line = char[DIPLOMACY_TEXT_SIZE];

int Me() {
  return PLAYER_NUM;
}

// The partner counts as present only while the network still names him as the diplomacy partner.
bool Partner_Still_Here(int other) {
  return Net_Diplomacy_With() == other;
}

// Every talk message goes out as the whole fixed-size struct; reception drops any NET_TALK_MESSAGE
// of another length.
void Send(int to, const s_net_diplomacy_message& m) {
  Net_Send_Talk(to, NET_TALK_MESSAGE, &m, sizeof m);
  Qov_Update();
}

// Builds the message from zero, so any field not set here goes out as zero; each int is narrowed
// to the width of its struct field.
void Send_Code(int to, int sender, int receiver, int kind, int code, int value) {
  s_net_diplomacy_message m{};
  m.sender = static_cast<std::uint8_t>(sender);
  m.receiver = static_cast<std::uint8_t>(receiver);
  m.kind = static_cast<std::int16_t>(kind);
  m.code = static_cast<std::int16_t>(code);
  m.value = static_cast<std::int16_t>(value);
  Send(to, m);
}

// The listener's answer keeps sender and receiver as received.
void Reply(const s_net_diplomacy_message& asked, int statement, int answer) {
  // On the talker's machine the reply's sender is therefore PLAYER_NUM, so reception sets no
  // pending code and only changes the value that Wait_For_Answer watches.
  s_net_diplomacy_message m = asked;
  m.code = static_cast<std::int16_t>(statement);
  m.value = static_cast<std::int16_t>(answer);
  Send(asked.sender, m);
}

// The statement emptied; the screen draws no other in its place.
void Clear_Statement() {
  diplomacy_message[0] = 0;
  response_message = old_response_message = 0;
}

bool Star_Below_Count(int s) {
  return s >= 0 && s < NUM_STARS;
}

bool Valid_Tech(int t) {
  return t >= 0 && t < NUM_TECH_APPS;
}

// The talker may hand the technology to the listener.
bool Tech_May_Pass(int giver, int receiver, int t) {
  // A technology passes only if its index is in range, the giver knows it and the receiver may get
  // it; the same check guards gifts, demands and both sides of an exchange.
  return Valid_Tech(t) && Knows(giver, t) && Player_May_Get_Tech_App(receiver, t);
}

bool Money_May_Pass(int giver, int amount) {
  // A money transfer needs a positive amount no greater than the giver's treasury, so 0 BC is
  // refused.
  return amount > 0 && amount <= player[giver].treasury;
}

void Pay(int giver, int receiver, int amount) {
  player[giver].treasury = To_32(player[giver].treasury - amount);
  player[receiver].treasury = To_32(player[receiver].treasury + amount);
}

bool Treaty_Kind(int kind) {
  // The five treaty kinds a network proposal may carry; any other kind is refused at once.
  return kind == TREATY_NON_AGGRESSION || kind == TREATY_ALLIANCE || kind == TREATY_PEACE ||
         kind == TREATY_KIND_TRADE || kind == TREATY_KIND_RESEARCH;
}

// Checks a received demand before the listener is asked. Demands about a third empire need a valid
// empire other than both speakers; a technology demand needs one the listener may give; a star
// demand needs one the listener may surrender. Four kinds always pass, and unknown kinds fail.
bool Demand_Sound(int talker, int listener, int kind, int value) {
  switch (kind) {
    case DEMAND_DECLARE_WAR:
    case DEMAND_MAKE_PEACE:
    case DEMAND_BREAK_ALLIANCE:
      return Valid(value) && value != talker && value != listener;
    case DEMAND_TECHNOLOGY:
      return Tech_May_Pass(listener, talker, value);
    case DEMAND_STAR:
      return Star_Below_Count(value) && May_Surrender_Star(value, listener, talker);
    case DEMAND_TRIBUTE_1:
    case DEMAND_TRIBUTE_2:
    case DEMAND_STOP_SPYING:
    case DEMAND_WITHDRAW:
      return true;
    default:
      return false;
  }
}

// Offers the technology under its name as seen by viewer, indented by two spaces; the name buffer
// is two bytes shorter so that the indented line still fits a Line. Returns whether the offer was
// taken.
bool Take_Technology(int viewer, int t) {
  char name[DIPLOMACY_TEXT_SIZE - 2];
  Technology_Applications_Name_To(viewer, t, name, sizeof name);
  Line offer;
  std::snprintf(offer, sizeof offer, "  %s", name);
  return Diplomacy_Take_Offer(offer);
}

void Show(const char* text) {
  Diplomacy_Set_Text(text);
}

// Closes the treaty stored in net_diplomacy_treaty_type between talker and listener and shows the
// accepted-treaty text; an unknown kind does nothing and shows nothing.
void Start_Net_Treaty(int talker, int listener) {
  switch (net_diplomacy_treaty_type) {
    case TREATY_NON_AGGRESSION:
    case TREATY_ALLIANCE:
      Start_Treaty(talker, listener, net_diplomacy_treaty_type);
      break;
    case TREATY_PEACE:
      Declare_Peace(talker, listener);
      break;
    case TREATY_KIND_TRADE:
      Start_Trade_Treaty(talker, listener);
      break;
    case TREATY_KIND_RESEARCH:
      Start_Research_Treaty(talker, listener);
      break;
    default:
      return;
  }
  char text[kTalkFormatSize];
  Get_Human_Form_Treaty_Message(talker, net_diplomacy_treaty_type, HUMAN_ANSWER_ACCEPTED, text,
                                sizeof text);
  Show(text);
}

bool Quiet_Too_Long() {
  // True once ten minutes (kSilenceUs) have passed since last_word_us.
  return plat::clock::now_us() - last_word_us > kSilenceUs;
}

// The chat's fields: the line typed and the whole screen (a click anywhere
// sends the line).
int diplomacy_chat_field = 0;
int diplomacy_quit_chat_field = 0;

// A chat toward the other human ends on Escape, his departure, his good-bye
// or a long silence.
bool Chat_Interrupted(int to) {
  return net_diplomacy_esc_pressed != 0 || other_said_good_bye || !Partner_Still_Here(to) ||
         Quiet_Too_Long();
}

}  // namespace

// ------------------------------------------------------------ listen mode

void Get_Listen_Mode_Message(int empire) {
  // The format read from the texts goes through Checked_Format, with the built-in line as its
  // alternative; an invalid empire gives an empty name.
  char format[kTalkFormatSize], text[STATEMENT_TEXT_SIZE];
  Get_Tok2_Text(TOK2_WAITING_FOR, format, sizeof format);
  std::snprintf(text, sizeof text, Checked_Format(format, "%s", "Waiting for %s..."),
                Valid(empire) ? player[empire].emperor_name : "");
  Diplomacy_Set_Text(text);
  // No statement number replaces the text.
  response_message = old_response_message = 0;
}

// In chat mode it darkens the chat box (y 141 to 190) and prints only the enter-message prompt;
// otherwise it prints the option line, the chat line and the good-bye line.
void Draw_Diplomacy_Listen_Mode() {
  Draw_Diplomacy_Screen();
  Set_Diplomacy_Text_Font(false);
  char text[kTalkFormatSize];
  if (chat_mode_flag != 0) {
    // The line is typed on the darkened chat box.
    Darken_Fill(kChatX, kChatY, kChatX + kChatWidth, kChatY + kChatHeight - 1);
    Get_Tok2_Text(TOK2_ENTER_MESSAGE, text, sizeof text);
    Print(kOptionX, kOptionY, text);
    return;
  }
  Get_Tok2_Text(TOK2_LISTEN_OPTION, text, sizeof text);
  Print(kOptionX, kOptionY, text);
  Get_Tok2_Text(TOK2_CHAT, text, sizeof text);
  Print(kChatX, kChatY, text);
  Get_Tok2_Text(TOK2_LISTEN_GOOD_BYE, text, sizeof text);
  Print(kGoodByeX, kGoodByeY, text);
}

namespace {

// One frame of the listen mode, the other machines heard.
void Present_Listen_Mode_Frame() {
  Draw_Diplomacy_Listen_Mode();
  _TOGGLE_PAGES();
}

}  // namespace

// Works in two phases across calls. With chat_mode_flag zero it builds a whole-screen hidden field
// and the string input, then returns at once. Later calls end the chat without sending on Escape,
// or send the typed line once any field is chosen. The caller must keep calling it while
// chat_mode_flag stays set.
void Diplomacy_Chat(int to) {
  if (chat_mode_flag == 0) {
    Setup_Full_Screen_Diplomacy_Help(HELP_DIPLOMACY_SCREEN);
    Clear_Fields();
    chat_mode_flag = 1;
    std::memset(chat_message, 0, sizeof chat_message);
    diplomacy_quit_chat_field = Add_Hidden_Field(0, 0, 639, 479, "", -1);
    diplomacy_chat_field = Add_Continuous_String_Input_Field(
        kChatX, kChatY, kChatWidth - 20, kChatHeight, chat_message,
        static_cast<int>(sizeof chat_message), 0, nullptr, -1, 0);
    // The line is typed at once, from an empty start.
    input_field_active = 1;
    active_input_field_number = static_cast<std::int16_t>(diplomacy_chat_field);
    std::memset(continuous_string, 0, sizeof continuous_string);
    cursor_count = cursor_on = 0;
    return;
  }
  if (net_diplomacy_esc_pressed != 0) {
    chat_mode_flag = 0;
    Clear_Fields();
    return;
  }
  const int field = Get_Input();
  // Zero means no field was chosen this frame, so the chat stays open.
  if (field == 0) return;
  Clear_Fields();
  chat_mode_flag = 0;
  // An empty line is sent as well.
  Send_Net_Diplomacy_Chat(to, chat_message);
}

// One frame of waiting on the other human, used both by the listener and by a talker waiting for
// an answer; the partner is whichever of the two is not this player. Good-bye, Escape or an input
// of -1 tell the partner NET_TALK_LISTENER_LEFT and raise the local Escape flag, which ends the
// waits and the main loop.
void Diplomacy_Listen_Mode(int talker, int listener) {
  const int other = talker == PLAYER_NUM ? listener : talker;
  if (chat_mode_flag != 0) {
    Diplomacy_Chat(other);
  } else {
    Setup_Full_Screen_Diplomacy_Help(HELP_DIPLOMACY_SCREEN);
    Clear_Fields();
    const int chat = Add_Hidden_Field(15, 139, 157, 162, "C", -1);
    const int good_bye = Add_Hidden_Field(15, 165, 157, 188, "G", -1);
    const int escape = Add_Hot_Key("\x1b");
    const int field = Get_Input();
    if (field == good_bye || field == escape || field == -1) {
      Send_Code(other, Me(), other, 0, NET_TALK_LISTENER_LEFT, NET_TALK_NO_ANSWER);
      net_diplomacy_esc_pressed = 1;
    } else if (field == chat) {
      Diplomacy_Chat(other);
    }
  }
  // The frame is drawn between Mark_Time and Release_Time, so each frame lasts
  // DIPLOMACY_ROOM_FRAME_TICKS.
  Mark_Time();
  Present_Listen_Mode_Frame();
  Release_Time(DIPLOMACY_ROOM_FRAME_TICKS);
}

// The talker's chat loop: the first Diplomacy_Chat call opens the input, later calls poll it, and
// the loop ends when the line is sent or dropped. Silence counts from the chat's start or from the
// last word received.
void Diplomacy_Main_Net_Chat(int to, int from) {
  if (!Valid(to) || !Valid(from) || to == from) return;
  last_word_us = plat::clock::now_us();
  do {
    Mark_Time();
    Diplomacy_Chat(to);
    if (chat_mode_flag == 0) break;
    if (Chat_Interrupted(to)) {
      // No one hears the line any more.
      chat_mode_flag = 0;
      Clear_Fields();
      break;
    }
    Present_Listen_Mode_Frame();
    Release_Time(DIPLOMACY_ROOM_FRAME_TICKS);
  } while (chat_mode_flag != 0);
}

// Swaps the roles locally and tells the partner. Trace with this side A talking to B: after the
// swap, the message goes to B with sender B and receiver A. B's reception accepts it as its own
// pair, clears the statement and makes B the talker and A the listener.
void Diplomacy_Net_Switcheroo() {
  std::swap(talker_ambassador, listen_ambassador);
  // The first byte names the new talker, the second the new listener.
  Send_Code(talker_ambassador, talker_ambassador, listen_ambassador, 0, NET_TALK_HAND_OVER,
            NET_TALK_NO_ANSWER);
  Clear_Statement();
}

// ---------------------------------------------------------- the hand-shake

void Diplomacy_Initial_Synch_Up(int to, int from) {
  // The first byte names the destination, the second the sender.
  Send_Code(to, to, from, 0, NET_TALK_HAND_SHAKE, NET_TALK_NO_ANSWER);
}

// One waiting frame of the hand-shake, with the statement emptied.
void Diplomacy_Synch_Mode() {
  Clear_Statement();
  Mark_Time();
  Present_Listen_Mode_Frame();
  Release_Time(DIPLOMACY_ROOM_FRAME_TICKS);
}

namespace {

// The talker waits for the listener's answer: the value leaves `pending`,
// or Escape, the partner's departure or the silence limit ends the wait
// (false).
bool Wait_For_Answer(int other, std::int16_t pending) {
  // The value is preset locally to the sentinel; any reply value different from it ends the loop,
  // even a value the caller later rejects.
  net_diplomacy_message.value = pending;
  last_word_us = plat::clock::now_us();
  while (net_diplomacy_message.value == pending) {
    if (net_diplomacy_esc_pressed != 0 || other_said_good_bye || !Partner_Still_Here(other) ||
        Quiet_Too_Long() || !Diplomacy_Screen_Can_Show()) {
      return false;
    }
    // While waiting, the talker sees the listen-mode frame and may chat or leave.
    Diplomacy_Listen_Mode(Me(), other);
  }
  return true;
}

// Each side repeats its synch step until the other's hand-shake has come;
// its own goes out again each second, so that a side that opens late still
// hears it.
void Hand_Shake(int other) {
  const std::uint64_t start = plat::clock::now_us();
  std::uint64_t last = start;
  // Sends at once, then again once a second, until the partner's hand-shake sets
  // synch_up_established_flag, a minute passes or the partner leaves.
  Diplomacy_Initial_Synch_Up(other, Me());
  while (synch_up_established_flag == 0 && plat::clock::now_us() - start < kHandShakeUs &&
         Partner_Still_Here(other)) {
    if (plat::clock::now_us() - last >= kHandShakeRepeatUs) {
      last = plat::clock::now_us();
      Diplomacy_Initial_Synch_Up(other, Me());
    }
    Diplomacy_Synch_Mode();
  }
}

// ---------------------------------------------------------- the talker

// The network main menu: the seven actions, chat, handing the word over and
// good-bye; the chosen line (NET_MAIN_*, MAIN_*) or -1.
int Net_Main_Menu(int me, int other) {
  const char* rows[NET_MAIN_LINES];
  static Line lines[NET_MAIN_LINES];
  std::int8_t enabled[NET_MAIN_LINES];
  std::int8_t main_flags[MAIN_LINES];
  Diplomacy_Set_Main_Options(me, other, main_flags);
  // Action lines below MAIN_GOOD_BYE take their texts from TOK_MAIN_FIRST onward and keep the
  // enabled flags of the standard main menu.
  for (int i = 0; i < MAIN_GOOD_BYE; ++i) {
    Get_Tok_Text(TOK_MAIN_FIRST + i, lines[i], sizeof lines[i]);
    enabled[i] = main_flags[i];
  }
  Get_Tok2_Text(TOK2_CHAT, lines[NET_MAIN_CHAT], sizeof lines[0]);
  Get_Tok_Text(TOK_LET_OTHER_SPEAK, lines[NET_MAIN_HAND_OVER], sizeof lines[0]);
  Get_Tok_Text(TOK_GOOD_BYE, lines[NET_MAIN_GOOD_BYE], sizeof lines[0]);
  enabled[NET_MAIN_CHAT] = enabled[NET_MAIN_HAND_OVER] = enabled[NET_MAIN_GOOD_BYE] = 1;
  for (int i = 0; i < NET_MAIN_LINES; ++i) rows[i] = lines[i];
  return Diplomacy_Menu(diplomacy_texts.main_title, NET_MAIN_LINES, rows, enabled, nullptr);
}

// The repulsive races' network menu: peace, war, surrender, chat and
// good-bye (no word to hand over); the choice as a line of the main menu.
int Net_Repulsive_Menu(int me, int other) {
  std::int8_t enabled[REPULSIVE_LINES + 1];
  Diplomacy_Set_Repulsive_Options(me, other, enabled);
  Line chat;
  Get_Tok2_Text(TOK2_CHAT, chat, sizeof chat);
  const char* rows[REPULSIVE_LINES + 1] = {
      diplomacy_texts.propose_lines[2], diplomacy_texts.main_lines[MAIN_DECLARE_WAR],
      diplomacy_texts.main_lines[MAIN_SURRENDER], chat, diplomacy_texts.main_lines[MAIN_GOOD_BYE]};
  enabled[REPULSIVE_LINES] = enabled[REPULSIVE_LINES - 1];  // good-bye
  enabled[REPULSIVE_LINES - 1] = 1;                         // chat
  const std::int16_t help[REPULSIVE_LINES + 1] = {HELP_DIPLOMACY_PEACE, HELP_DIPLOMACY_DECLARE_WAR,
                                                  HELP_DIPLOMACY_SURRENDER, -1,
                                                  HELP_DIPLOMACY_GOOD_BYE};
  const int choice =
      Diplomacy_Menu(diplomacy_texts.main_title, REPULSIVE_LINES + 1, rows, enabled, help);
  // Maps the menu index to main-menu values: choice 3, the chat line, becomes NET_MAIN_CHAT (7),
  // and choice 4 becomes NET_MAIN_GOOD_BYE (9). Anything out of range becomes -1, which
  // Talker_Step treats as good-bye.
  constexpr int kAsMain[REPULSIVE_LINES + 1] = {MAIN_PROPOSE, MAIN_DECLARE_WAR, MAIN_SURRENDER,
                                                NET_MAIN_CHAT, NET_MAIN_GOOD_BYE};
  return choice >= 0 && choice <= REPULSIVE_LINES ? kAsMain[choice] : -1;
}

// One turn of the talker: picks the menu by whether either side is repulsive, runs the chosen
// action, and returns false when the talk should end. A choice made after Escape, after the
// partner's good-bye or after his departure is dropped.
bool Talker_Step(int me, int other) {
  chat_mode_flag = 0;
  exchange_tech_count = 0;
  const int choice =
      Repulsive(me) || Repulsive(other) ? Net_Repulsive_Menu(me, other) : Net_Main_Menu(me, other);
  if (net_diplomacy_esc_pressed != 0 || other_said_good_bye || !Partner_Still_Here(other)) {
    return false;
  }
  Clear_Statement();
  switch (choice) {
    case MAIN_PROPOSE:
      if (Repulsive(me) || Repulsive(other)) {
        old_response_message = -1;
        // Peace is declared only when the proposal's result is 1.
        if (Diplomacy_Determine_Treaty_Proposal(me, other, TREATY_PEACE) == 1) {
          Declare_Peace(me, other);
        }
      } else {
        Diplomacy_Propose_Treaty(me, other);
      }
      Clear_Statement();
      return true;
    case MAIN_BREAK:
      Diplomacy_Break_Treaty(me, other);
      Clear_Statement();
      return true;
    case MAIN_DEMAND:
      Diplomacy_Demand(me, other);
      return true;
    case MAIN_OFFER:
      Diplomacy_Offer_Gift(me, other);
      return true;
    case MAIN_EXCHANGE:
      Diplomacy_Exchange_Technology(me, other);
      return true;
    case MAIN_DECLARE_WAR:
      if (Diplomacy_Declare_War_Resolution(me, other) == 1) Diplomacy_Display_Response();
      return true;
    case MAIN_SURRENDER:
      // A completed surrender (1) ends the talk.
      return Diplomacy_Surrender(me, other) != 1;
    case NET_MAIN_CHAT:
      Diplomacy_Main_Net_Chat(other, me);
      // The talk goes on unless the chat ended by Escape.
      return net_diplomacy_esc_pressed == 0;
    case NET_MAIN_HAND_OVER:
      // The word passes: the other human becomes the talker.
      Diplomacy_Net_Switcheroo();
      Get_Listen_Mode_Message(talker_ambassador);
      return true;
    default:
      // Good-bye and every unmatched choice, including -1, tell the partner and end the talk.
      Send_Code(other, me, other, 0, NET_TALK_GOOD_BYE, NET_TALK_NO_ANSWER);
      return false;
  }
}

// ---------------------------------------------------------- the listener

bool Listener_Step(int other) {
  // The listen mode rebuilds its fields each frame, but an open chat keeps its fields between
  // frames.
  if (chat_mode_flag == 0) Clear_Fields();
  if (net_diplomacy_esc_pressed != 0 || !Partner_Still_Here(other)) return false;
  // With nothing pending it draws a waiting frame; ten minutes of silence end the talk.
  if (pending_code == 0) {
    if (Quiet_Too_Long()) return false;
    Diplomacy_Listen_Mode(talker_ambassador, listen_ambassador);
    return true;
  }
  // Works on a copy and clears the pending code before handling, so a request received during the
  // handling's own screens stays pending instead of being wiped.
  const s_net_diplomacy_message m = net_diplomacy_message;
  pending_code = 0;
  // The partner's good-bye shows the breaks-off statement unless this side is already leaving, and
  // ends the loop.
  if (m.code == NET_TALK_GOOD_BYE) {
    if (net_diplomacy_esc_pressed == 0) {
      response_message = STATEMENT_BREAKS_OFF;
      old_response_message = -1;
      Diplomacy_Display_Response();
    }
    return false;
  }
  Net_Listener_Handle(m);
  // A received surrender ends the talk; any other code keeps listening, whatever the handling
  // returned.
  return m.code != NET_TALK_SURRENDER;
}

}  // namespace

// ================================================================ reception

void Diplomacy_Receive_Message(const std::uint8_t* data, std::uint16_t length, std::uint16_t id) {
  const int other = Net_Diplomacy_With();
  if (data == nullptr || !Valid(other) || !Valid(PLAYER_NUM)) return;
  if (id == NET_TALK_CHAT) {
    // A chat packet must hold 1 to NET_TALK_CHAT_BYTES bytes. The line is copied into a zeroed
    // buffer up to its first zero byte, at most NET_TALK_CHAT_CHARS bytes; a packet holding "hi"
    // and then zeros copies 2 bytes.
    if (length == 0 || length > NET_TALK_CHAT_BYTES) return;
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(data, 0, length));
    const std::size_t n = std::min<std::size_t>(
        end != nullptr ? static_cast<std::size_t>(end - data) : length, NET_TALK_CHAT_CHARS);
    std::memset(receive_chat_message, 0, sizeof receive_chat_message);
    std::memcpy(receive_chat_message, data, n);
    // A chat line also counts as a word against the silence limit.
    last_word_us = plat::clock::now_us();
    return;
  }
  if (id != NET_TALK_MESSAGE || length != sizeof(s_net_diplomacy_message)) return;
  s_net_diplomacy_message m;
  // The bytes are copied into a local struct before any field is read.
  std::memcpy(&m, data, sizeof m);
  // Between this human and the partner only, either way round.
  const bool pair = (m.sender == PLAYER_NUM && m.receiver == other) ||
                    (m.sender == other && m.receiver == PLAYER_NUM);
  if (!pair) return;
  last_word_us = plat::clock::now_us();
  // Any accepted message hides the partner's last chat line.
  net_diplomacy_chat_message[0] = 0;
  receive_chat_message[0] = 0;
  net_diplomacy_message = m;
  switch (m.code) {
    // Leave, hand-shake and ignored codes return before the roles and the pending code are
    // touched.
    case NET_TALK_LISTENER_LEFT:
      net_diplomacy_esc_pressed = 1;
      return;
    case NET_TALK_HAND_SHAKE:
      synch_up_established_flag = 1;
      return;
    case NET_TALK_IGNORED:
      return;
    case NET_TALK_HAND_OVER:
      // A hand-over leaves an empty statement, so response_message becomes 0 below.
      net_diplomacy_message.code = 0;
      response_message = old_response_message = 0;
      diplomacy_message[0] = 0;
      break;
    case NET_TALK_GOOD_BYE:
      other_said_good_bye = true;
      break;
    default:
      break;
  }
  // The received code doubles as the statement to show; the roles come from the message, which is
  // how a hand-over makes this side the talker.
  response_message = net_diplomacy_message.code;
  talker_ambassador = m.sender;
  listen_ambassador = m.receiver;
  // Requests of the talker wait for the listener's loop; replies are read
  // from the message by the waiting talker.
  if (m.sender == other && m.code >= NET_TALK_PROPOSE && m.code <= NET_TALK_OFFER_MONEY &&
      m.code != NET_TALK_HAND_OVER) {
    pending_code = m.code;
  } else if (m.code == NET_TALK_GOOD_BYE) {
    pending_code = m.code;
  }
}

// ================================================================ listener

bool Net_Listener_Handle(const s_net_diplomacy_message& m) {
  // Answers one request of the talker; returns false for a malformed or refused request.
  // Listener_Step does not use the result.
  const int talker = m.sender;
  const int listener = m.receiver;
  if (!Valid(talker) || !Valid(listener) || talker == listener) return false;
  char text[kTalkFormatSize];
  const int kind = m.kind;
  const int value = m.value;
  switch (m.code) {
    case NET_TALK_PROPOSE: {
      if (!Treaty_Kind(kind)) {
        Reply(m, STATEMENT_REFUSE, HUMAN_ANSWER_REFUSED);
        return false;
      }
      net_diplomacy_treaty_type = static_cast<std::int16_t>(kind);
      old_response_message = -1;
      const int answer = Get_Human_Treaty_Choice(talker, listener, kind);
      // The reply carries the statement left by Get_Human_Treaty_Choice as its code and the answer
      // as its value. On acceptance the treaty is closed here; otherwise the waiting text comes
      // back.
      Reply(m, response_message, answer);
      if (answer == HUMAN_ANSWER_ACCEPTED) {
        Start_Net_Treaty(talker, listener);
      } else {
        Get_Listen_Mode_Message(talker);
      }
      return true;
    }
    case NET_TALK_TREATY_BROKEN:
      // Kinds not listed leave relations untouched and return false.
      switch (kind) {
        case TREATY_NON_AGGRESSION:
        case TREATY_ALLIANCE:
          Break_Treaties(talker, listener);
          break;
        case TREATY_KIND_TRADE:
          Break_Trade(talker, listener);
          break;
        case TREATY_KIND_RESEARCH:
          Break_Research(talker, listener);
          break;
        case BREAK_TRIBUTE_1:
        case BREAK_TRIBUTE_2:
          Break_Tribute(talker, listener);
          break;
        default:
          return false;
      }
      Get_Human_Break_Treaty_Message(talker, kind, text, sizeof text);
      Show(text);
      return true;
    case NET_TALK_WAR:
      Get_Human_Declare_War_Message(talker, text, sizeof text);
      Show(text);
      Declare_War(talker, listener);
      return true;
    case NET_TALK_SURRENDER:
      Get_Human_Surrender_Message(talker, text, sizeof text);
      Show(text);
      Diplomacy_Display_Response();
      return true;
    case NET_TALK_GIFT:
      // Each gift is checked again before anything moves: money must be within the talker's
      // treasury, tribute must be 1 or 2, a technology must pass, and a star must be below
      // NUM_STARS and surrenderable. A failed check returns false with no text and no reply.
      switch (kind) {
        case GIFT_MONEY:
          if (!Money_May_Pass(talker, value)) return false;
          Pay(talker, listener, value);
          break;
        case GIFT_TRIBUTE:
          if (value != 1 && value != 2) return false;
          Start_Tribute_Treaty(talker, listener, value);
          break;
        case GIFT_TECHNOLOGY:
          if (!Tech_May_Pass(talker, listener, value)) return false;
          Player_Gets_Tech_App(listener, value);
          break;
        case GIFT_STAR:
          if (!Star_Below_Count(value) || !May_Surrender_Star(value, talker, listener))
            return false;
          Surrender_Star(value, talker, listener);
          break;
        default:
          return false;
      }
      Get_Human_Offer_Gift_Message(talker, kind, value, text, sizeof text);
      Show(text);
      return true;
    case NET_TALK_DEMAND: {
      // An unsound demand is refused without asking the listener.
      if (!Demand_Sound(talker, listener, kind, value)) {
        Reply(m, STATEMENT_DEMAND_REFUSED, 0);
        return false;
      }
      Get_Human_Demand_Message(talker, listener, kind, value, text, sizeof text);
      Show(text);
      // Any choice other than 1 counts as refusal; an accepted stop-spying demand moves nothing
      // here.
      const int answer = Get_Human_Demand_Choice(listener, talker, kind, value) == 1 ? 1 : 0;
      if (answer == 1 && kind != DEMAND_STOP_SPYING) {
        Diplomacy_Give_In_To_Demand(talker, listener, kind, value);
      }
      Reply(m, answer == 1 ? STATEMENT_DEMAND_ACCEPTED : STATEMENT_DEMAND_REFUSED, answer);
      Get_Listen_Mode_Message(talker);
      return true;
    }
    case NET_TALK_OFFER_STAR:
    case NET_TALK_OFFER_TECHNOLOGY:
    case NET_TALK_OFFER_MONEY: {
      // kind holds the offered star, technology or amount, while value holds the talker's
      // statement, sent back as the reply's code.
      bool sound = false;
      Line offer{};
      if (m.code == NET_TALK_OFFER_STAR) {
        sound = Star_Below_Count(kind) && May_Surrender_Star(kind, talker, listener);
      } else if (m.code == NET_TALK_OFFER_TECHNOLOGY) {
        sound = Tech_May_Pass(talker, listener, kind);
      } else {
        sound = Money_May_Pass(talker, kind);
        if (sound) std::snprintf(offer, sizeof offer, "  %d BC", kind);
      }
      // An unsound offer is never shown; a sound one is taken when the listener accepts it, which
      // for a star means the system list returns 0.
      const bool taken =
          sound && (m.code == NET_TALK_OFFER_STAR
                        ? Diplomacy_Generic_System_List(kind, talker, listener, false) == 0
                    : m.code == NET_TALK_OFFER_TECHNOLOGY ? Take_Technology(listener, kind)
                                                          : Diplomacy_Take_Offer(offer));
      // When nothing is taken it answers 0 and returns whether the offer was at least sound.
      if (!taken) {
        Get_Listen_Mode_Message(talker);
        Reply(m, m.value, 0);
        return sound;
      }
      if (m.code == NET_TALK_OFFER_STAR) {
        Surrender_Star(kind, talker, listener);
      } else if (m.code == NET_TALK_OFFER_TECHNOLOGY) {
        Player_Gets_Tech_App(listener, kind);
      } else {
        Pay(talker, listener, kind);
      }
      // The taken extra closes the treaty stored by the last proposal.
      Start_Net_Treaty(talker, listener);
      Reply(m, m.value, 1);
      return true;
    }
    case NET_TALK_EXCHANGE: {
      // The talker may only ask for a technology the listener can pass; otherwise the reply value
      // -1 tells the waiting talker there is no counter-offer.
      if (!Tech_May_Pass(listener, talker, kind)) {
        Reply(m, 0, -1);
        return false;
      }
      Get_Human_Tech_Exchange_First_Message(talker, kind, text, sizeof text);
      Show(text);
      net_diplomacy_tech_offered = static_cast<std::int16_t>(kind);
      std::uint8_t list[kMaxTechs];
      std::int32_t values[kMaxTechs];
      std::int16_t n = 0;
      Get_Differential_Tech_List(listener, talker, 0, NO_TECH_VALUE_LIMIT, list, values, &n, 1);
      // The count written by Get_Differential_Tech_List is clamped to kMaxTechs before list is
      // indexed.
      n = std::clamp<std::int16_t>(n, 0, kMaxTechs);
      Line prompt;
      Get_Tok2_Text(TOK2_COUNTER_TECH_PROMPT, prompt, sizeof prompt);
      const int c =
          n > 0 ? Diplomacy_Generic_Exchange_Tech_List(listener, prompt, list, n, true) : -1;
      // A negative or out-of-range choice, or an empty list, leaves no counter-offer (-1); the
      // reply's value carries the result to the talker.
      counter_offered = static_cast<std::int16_t>(c < 0 || c >= n ? -1 : list[c]);
      Reply(m, 0, counter_offered);
      Get_Listen_Mode_Message(talker);
      return true;
    }
    case NET_TALK_EXCHANGE_ANSWER: {
      const int wanted = net_diplomacy_tech_offered;
      // The answer is honoured only for the very technology this listener offered, and only once,
      // since counter_offered is reset before any check.
      const bool offered = counter_offered >= 0 && value == counter_offered;
      counter_offered = -1;
      if (kind == -1 || !offered || !Tech_May_Pass(listener, talker, wanted) ||
          !Tech_May_Pass(talker, listener, value)) {
        Get_Tok2_Text(TOK2_EXCHANGE_DECLINED, text, sizeof text);
        Show(text);
        // A declined exchange (kind -1) returns true; a mismatch or a technology that can no
        // longer pass returns false.
        return kind == -1;
      }
      // Both machines apply the same goodwill and transfers, the talker's in
      // Net_Human_Exchange_Technology.
      Change_Relations(EXCHANGE_GOODWILL, talker, listener, REASON_GENERAL, 0, 0);
      Player_Gets_Tech_App(talker, wanted);
      Player_Gets_Tech_App(listener, value);
      Get_Tok2_Text(TOK2_EXCHANGE_MADE, text, sizeof text);
      Show(text);
      return true;
    }
    default:
      return false;
  }
}

// ================================================================ talker

namespace {

// Takes the reply value if it is one of the allowed answers, otherwise the fallback: Answer_Or(0,
// {0, 1}) with a value of 5 returns 0.
int Answer_Or(int fallback, std::initializer_list<int> allowed) {
  const int v = net_diplomacy_message.value;
  return std::find(allowed.begin(), allowed.end(), v) != allowed.end() ? v : fallback;
}

// The statement sent with a proposal; any kind not matched, the research kind included, gives the
// research proposal.
int Proposal_Statement(int kind) {
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      return MESSAGE_PACT_PROPOSAL;
    case TREATY_ALLIANCE:
      return MESSAGE_ALLIANCE_PROPOSAL;
    case TREATY_PEACE:
      return MESSAGE_PEACE;
    case TREATY_KIND_TRADE:
      return MESSAGE_TRADE_PROPOSAL;
    default:
      return MESSAGE_RESEARCH_PROPOSAL;
  }
}

}  // namespace

// Sends the proposal and waits; a failed wait, or any reply value outside the three answers,
// counts as refused.
int Net_Human_Treaty_Proposal(int actor, int receiver, int kind) {
  Send_Code(receiver, actor, receiver, kind, NET_TALK_PROPOSE, Proposal_Statement(kind));
  Get_Listen_Mode_Message(receiver);
  if (!Wait_For_Answer(receiver, NET_TALK_NO_ANSWER)) return HUMAN_ANSWER_REFUSED;
  return Answer_Or(HUMAN_ANSWER_REFUSED,
                   {HUMAN_ANSWER_REFUSED, HUMAN_ANSWER_WANTS_MORE, HUMAN_ANSWER_ACCEPTED});
}

// Sends the current response_message as the value, which the listener returns as the reply's code;
// true only on an answer of 1.
bool Net_Human_Offer_Extra(int actor, int receiver, int code, int kind) {
  Send_Code(receiver, actor, receiver, kind, code, response_message);
  Get_Listen_Mode_Message(receiver);
  if (!Wait_For_Answer(receiver, NET_TALK_NO_ANSWER)) return false;
  return Answer_Or(0, {0, 1}) == 1;
}

// One-way notice: nothing waits for a reply.
void Net_Human_Notice(int actor, int receiver, int code, int kind, int value) {
  Send_Code(receiver, actor, receiver, kind, code, value);
}

int Net_Human_Demand_Response(int actor, int receiver, int kind, int value) {
  Send_Code(receiver, actor, receiver, kind, NET_TALK_DEMAND, value);
  Get_Listen_Mode_Message(receiver);
  // A failed wait sets the refusal statement here, since no reply brought one.
  if (!Wait_For_Answer(receiver, NET_TALK_NO_ANSWER)) {
    response_message = STATEMENT_DEMAND_REFUSED;
    return 0;
  }
  return Answer_Or(0, {0, 1});
}

void Net_Human_Exchange_Technology(int actor, int receiver, int wanted) {
  Send_Code(receiver, actor, receiver, wanted, NET_TALK_EXCHANGE, 0);
  Get_Listen_Mode_Message(receiver);
  if (!Wait_For_Answer(receiver, NET_TALK_NO_TECHNOLOGY_YET)) return;
  // The listener's counter-offer, or -1 for none; -1 fails Tech_May_Pass, so the statement is
  // emptied and nothing moves.
  const int counter = net_diplomacy_message.value;
  if (!Tech_May_Pass(receiver, actor, wanted) || !Tech_May_Pass(actor, receiver, counter)) {
    Clear_Statement();
    return;
  }
  char text[kTalkFormatSize];
  Get_Human_Tech_Exchange_Message(receiver, wanted, counter, text, sizeof text);
  Show(text);
  Line prompt;
  Get_Tok2_Text(TOK2_EXCHANGE_PROMPT, prompt, sizeof prompt);
  const bool agreed = Diplomacy_Agree(prompt);
  // The answer carries the wanted technology as kind, or -1 when declined, and the counter as
  // value, which the listener checks against what it offered.
  Send_Code(receiver, actor, receiver, agreed ? wanted : -1, NET_TALK_EXCHANGE_ANSWER, counter);
  Get_Tok2_Text(agreed ? TOK2_EXCHANGE_MADE : TOK2_EXCHANGE_DECLINED, text, sizeof text);
  Show(text);
  if (!agreed) return;
  Change_Relations(EXCHANGE_GOODWILL, actor, receiver, REASON_GENERAL, 0, 0);
  Player_Gets_Tech_App(actor, wanted);
  Player_Gets_Tech_App(receiver, counter);
}

// ================================================================ chat

void Send_Net_Diplomacy_Chat(int to, const char* line) {
  // The packet is always NET_TALK_CHAT_BYTES long: at most NET_TALK_CHAT_CHARS bytes of the line,
  // the rest zeros; a null line sends only zeros.
  std::memset(net_diplomacy_chat_message, 0, sizeof net_diplomacy_chat_message);
  if (line != nullptr) {
    std::memcpy(net_diplomacy_chat_message, line, strnlen(line, NET_TALK_CHAT_CHARS));
  }
  Net_Send_Talk(to, NET_TALK_CHAT, net_diplomacy_chat_message, NET_TALK_CHAT_BYTES);
  Qov_Update();
  std::memset(net_diplomacy_chat_message, 0, sizeof net_diplomacy_chat_message);
}

// Prints "<partner's emperor> sez: <line>" centred at the chat title position; nothing is printed
// while no line is held or the partner is not valid.
void Draw_Net_Diplomacy_Chat_Line() {
  if (receive_chat_message[0] == 0) return;
  const int other = Net_Diplomacy_With();
  if (!Valid(other)) return;
  char text[STATEMENT_TEXT_SIZE];
  std::snprintf(text, sizeof text, "%s sez: %s", player[other].emperor_name, receive_chat_message);
  Set_Diplomacy_Text_Font(false);
  Print_Centered(kChatTitleX, kChatTitleY, text);
}

// ================================================================ the loop

void Net_Diplomacy_Screen(int other) {
  const int me = PLAYER_NUM;
  if (!Valid(me) || !Valid(other) || other == me) return;
  // This player is the screen's listener and the partner its ambassador, whichever side talks
  // first.
  current_ambassador = static_cast<std::uint8_t>(other);
  diplomacy_listener = static_cast<std::uint8_t>(me);
  const bool first = Net_Talk_Speaks_First();
  talker_ambassador = static_cast<std::uint8_t>(first ? me : other);
  listen_ambassador = static_cast<std::uint8_t>(first ? other : me);
  receive_chat_message[0] = 0;
  // Without a screen the session still runs, so that the partner is told good-bye.
  if (!Diplomacy_Screen_Can_Show()) {
    Get_Net_Diplomacy_Choices();
    return;
  }
  ambassador_option = AMBASSADOR_TALKS;
  old_response_message = -1;
  response_message = 0;
  Diplomacy_Fade_In();
  Get_Net_Diplomacy_Choices();
  Diplomacy_Close();
}

// Runs one talk session after Net_Diplomacy_Screen has set the roles, first resetting all
// per-session state so nothing from an earlier talk lingers.
void Get_Net_Diplomacy_Choices() {
  const int me = Me();
  const int other = Net_Diplomacy_With();
  if (!Valid(me) || !Valid(other) || other == me) return;
  chat_mode_flag = 0;
  std::memset(chat_message, 0, sizeof chat_message);
  Clear_Statement();
  pending_code = 0;
  counter_offered = -1;
  other_said_good_bye = false;
  net_diplomacy_esc_pressed = 0;
  last_word_us = plat::clock::now_us();
  if (!Diplomacy_Screen_Can_Show()) {
    // No one to answer here: the other human is told at once.
    Send_Code(other, me, other, 0, NET_TALK_GOOD_BYE, NET_TALK_NO_ANSWER);
    return;
  }
  Get_Listen_Mode_Message(other);
  // Hand_Shake returns after a minute even without an answer; the loop then never starts.
  Hand_Shake(other);
  Clear_Statement();
  if (talker_ambassador != me) Get_Listen_Mode_Message(talker_ambassador);
  Set_Input_Delay(1);
  bool going = synch_up_established_flag != 0;
  while (going && net_diplomacy_esc_pressed == 0) {
    // The role is read again on each pass, since a hand-over from either side swaps it.
    if (talker_ambassador == me) {
      going = Talker_Step(me, other) && !other_said_good_bye;
      // A good-bye heard during the talker's action is shown as the partner breaking off, unless
      // this side was already leaving.
      if (other_said_good_bye && net_diplomacy_esc_pressed == 0) {
        response_message = STATEMENT_BREAKS_OFF;
        old_response_message = -1;
        Diplomacy_Display_Response();
      }
    } else {
      going = Listener_Step(other);
    }
  }
  // Leaves no fields, chat or received line behind, and clears the hand-shake flag so the next
  // session must hand-shake again.
  Clear_Fields();
  chat_mode_flag = 0;
  synch_up_established_flag = 0;
  receive_chat_message[0] = 0;
}

namespace {
// Gathers this file's shared state, both the exported globals and the private ones, into one
// Initial_Values object.
const Initial_Values initial_net_talk{talker_ambassador,
                                      listen_ambassador,
                                      net_diplomacy_esc_pressed,
                                      synch_up_established_flag,
                                      net_diplomacy_message,
                                      net_diplomacy_treaty_type,
                                      net_diplomacy_tech_offered,
                                      chat_mode_flag,
                                      chat_message,
                                      net_diplomacy_chat_message,
                                      receive_chat_message,
                                      pending_code,
                                      counter_offered,
                                      other_said_good_bye,
                                      last_word_us,
                                      diplomacy_chat_field,
                                      diplomacy_quit_chat_field};
}  // namespace
