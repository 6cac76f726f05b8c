// The council chamber: the sitting of the galactic council as the human
// sees it. The two nominees before the members, the message of each step
// until a click, the human's vote and answer to the ruling as list fields,
// and the ceremony in which every member speaks to a human elected ruler.
// Without a screen the council sits without its pictures.
#pragma once
#include <cstdint>

#include "game/model/player.h"

constexpr const char* COUNCIL_ARCHIVE = "council.LBX";
constexpr const char* COUNCIL_SPEECH_ARCHIVE = "councmsg.lbx";
// Pictures of "council.LBX".
constexpr int COUNCIL_POINTER = 0;
constexpr int COUNCIL_CHAMBER = 1;
constexpr int COUNCIL_LIT_MEMBERS = 2;          // + 6 x race + position
constexpr int COUNCIL_DARK_MEMBERS = 80;        // + 6 x race + position
constexpr int COUNCIL_NOMINEES_FIRST = 158;     // + 2 x race (+ 1 for the second nominee)
constexpr int COUNCIL_SPEAKERS = 184;           // + race
constexpr int COUNCIL_RACES = NUM_STOCK_RACES;  // the custom race is drawn as the last
constexpr int COUNCIL_ENTRIES = COUNCIL_SPEAKERS + COUNCIL_RACES;
constexpr int COUNCIL_SPEECHES = 14;
constexpr int COUNCIL_SPEECH_SIZE = 200;
// Texts of "toktext.lbx".
enum : int {
  TOK_COUNCIL_NO_VOTES = 11,
  TOK_COUNCIL_ONE_VOTE = 12,
  TOK_COUNCIL_VOTES = 13,
  TOK_COUNCIL_TOTAL = 14,
  TOK_COUNCIL_STATE_FIRST = 15,  // + state 0..6; 22 the defiance's rally
  TOK_COUNCIL_RALLY = 22,
  TOK_COUNCIL_VOTE_TITLE = 23,
  TOK_COUNCIL_YOURSELF = 24,
  TOK_COUNCIL_ABSTAIN = 25,
  TOK_COUNCIL_ACCEPT = 26,
  TOK_COUNCIL_DEFY = 27,
  TOK_COUNCIL_RULING_TITLE = 28,
};
// The speech numbers used in the ceremony (-1 free).
extern std::int8_t player_voted_winner_message_id[20];
// The chamber is up.
bool Council_Chamber_Up();
// The message of the current council state (bounded).
void Get_Council_Message(char* out, int size);
// The line above a nominee: his votes so far (empty without a nominee).
void Council_Nominee_Line(int index, char* out, int size);
// The speech number drawn for the next speaker, one not used before.
int Get_Player_Voted_Winner_Message();
// The chamber's drawing during the ceremony: the members yet to speak and
// the speaker (the chamber's own drawing, which knows the ceremony).
void Draw_Council_Player_Voted_Winner();
