// The lists of other empires the Info and Races screens show (met and
// alive, dead, or known through omniscience), the ignore flags, and a small
// text helper.
#pragma once
#include <cstdint>

constexpr int ACTIVE_PLAYER_LIST_SIZE = 9;

extern std::uint8_t active_player[ACTIVE_PLAYER_LIST_SIZE];
extern std::int16_t active_count;  // the next free position of active_player

// From the position on, every empire other than the human that is still in
// the game and that the human has met, in player order; with include_known
// also those it has not met but contact with which once began. Positions
// beyond the list are not written.
void Get_Active_Players(int start, bool include_known);
// ... then every eliminated empire other than the human.
void Get_Players_Dead_Or_Alive(int start, bool include_known);
// ... then every other empire not yet listed that is eliminated, or every
// other one not yet listed when the human is omniscient.
void Get_Players_Dead_Or_Alive_Or_Omniscient(int start, bool include_known);
// ... then, for an omniscient human, every other empire not yet listed that
// is still in the game.
void Get_Players_Alive_Or_Omniscient(int start, bool include_known);

// Bit other of the owner's ignore flags (player byte 3680).
bool Is_Ignoring(int owner, int other);
void Stop_Ignoring(int owner, int other);

// "<text> <n>%" in a shared 64-byte buffer, overwritten by the next call.
constexpr int TEMP_STRING_BUF_SIZE = 64;
extern char temp_string_buf[TEMP_STRING_BUF_SIZE];
const char* Concatenate_Percent(const char* text, int n);
