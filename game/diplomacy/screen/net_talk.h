// The diplomacy screen between two humans at two machines of a network or
// modem game. Each machine runs its own copy: the talker has the menus and
// acts, the listener watches the talker's ambassador, answers what is put to
// him and may chat. Every step crosses as one 8-byte talk message, chat lines
// as their own message; both machines make every agreed change to their own
// records. A message counts only from the partner and only with amounts,
// technologies and stars the game allows.
#pragma once
#include <cstdint>

#pragma pack(push, 1)
struct s_net_diplomacy_message {
  std::uint8_t sender;    // the acting talker's empire (a reply keeps it)
  std::uint8_t receiver;  // the other empire
  std::int16_t kind;      // treaty, demand or gift kind, technology, star or amount
  std::int16_t code;      // NET_TALK_*, or in a reply the statement to show
  std::int16_t value;     // statement, amount, technology or answer
};
#pragma pack(pop)
static_assert(sizeof(s_net_diplomacy_message) == 8);

enum : std::int16_t {
  NET_TALK_GOOD_BYE = 130,
  NET_TALK_PROPOSE = 1000,
  NET_TALK_TREATY_BROKEN = 1001,
  NET_TALK_WAR = 1002,
  NET_TALK_SURRENDER = 1003,
  NET_TALK_GIFT = 1004,
  NET_TALK_DEMAND = 1005,
  NET_TALK_LISTENER_LEFT = 1006,
  NET_TALK_OFFER_STAR = 1007,
  NET_TALK_OFFER_TECHNOLOGY = 1008,
  NET_TALK_EXCHANGE = 1009,
  NET_TALK_EXCHANGE_ANSWER = 1010,
  NET_TALK_HAND_OVER = 1011,
  NET_TALK_HAND_SHAKE = 1012,
  NET_TALK_OFFER_MONEY = 1013,
  NET_TALK_IGNORED = 1014,
};
// Values of a message awaiting its answer.
constexpr std::int16_t NET_TALK_NO_ANSWER = -1;
constexpr std::int16_t NET_TALK_NO_TECHNOLOGY_YET = -2;
// A chat line: at most 80 characters in a 100-byte message.
constexpr int NET_TALK_CHAT_CHARS = 80;
constexpr int NET_TALK_CHAT_BYTES = 100;

extern std::uint8_t talker_ambassador;
extern std::uint8_t listen_ambassador;
extern std::int16_t net_diplomacy_esc_pressed;
extern std::int16_t synch_up_established_flag;
extern s_net_diplomacy_message net_diplomacy_message;
extern std::int16_t net_diplomacy_treaty_type;
extern std::int16_t net_diplomacy_tech_offered;
extern std::int16_t chat_mode_flag;
extern char chat_message[NET_TALK_CHAT_CHARS + 1];
extern char net_diplomacy_chat_message[NET_TALK_CHAT_BYTES];
extern char receive_chat_message[NET_TALK_CHAT_BYTES];

// The diplomacy screen's network form with the human of another machine:
// the screen, the hand-shake and the conversation; returns when it ends.
void Net_Diplomacy_Screen(int other);
// The conversation itself (the screen set up).
void Get_Net_Diplomacy_Choices();
// One received code of the talker, handled on the listener's side (the
// answer, if one is wanted, goes back). False for a code the game refuses.
bool Net_Listener_Handle(const s_net_diplomacy_message& m);
// The waiting statement: "waiting for" the empire's leader, shown until
// another statement replaces it.
void Get_Listen_Mode_Message(int empire);
// The hand-shake: sent once to `to` from `from`; one step of waiting for
// the other side's.
void Diplomacy_Initial_Synch_Up(int to, int from);
void Diplomacy_Synch_Mode();
// One waiting step of the side that does not speak (or of the talker
// awaiting an answer): chat, good-bye or Escape.
void Diplomacy_Listen_Mode(int talker, int listener);
void Draw_Diplomacy_Listen_Mode();
// One chat step toward `to`: starts the chat, or reads it and sends the line
// on Enter or a click.
void Diplomacy_Chat(int to);
// The talker chats until the line is sent (or the other human is gone).
void Diplomacy_Main_Net_Chat(int to, int from);
// The talker hands the word to the other human.
void Diplomacy_Net_Switcheroo();
// Sends a chat line to the other empire: cut to 80 characters, the rest of
// the 100 bytes zero.
void Send_Net_Diplomacy_Chat(int to, const char* line);
// The received chat line under the title ("%s sez: %s").
void Draw_Net_Diplomacy_Chat_Line();

// The talker's side of the actions toward a human at another machine.
int Net_Human_Treaty_Proposal(int actor, int receiver, int kind);
// A star, technology or money (code 1007, 1008, 1013) added to a proposal;
// true when the receiver took it.
bool Net_Human_Offer_Extra(int actor, int receiver, int code, int kind);
// A notice without an answer (a broken treaty, war, surrender, a gift).
void Net_Human_Notice(int actor, int receiver, int code, int kind, int value);
int Net_Human_Demand_Response(int actor, int receiver, int kind, int value);
void Net_Human_Exchange_Technology(int actor, int receiver, int wanted);
