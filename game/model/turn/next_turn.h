// The end of turn: the autosave, the turn's phases for every empire in their
// fixed order across the subsystems, and how the rules end the game (screen
// 12, which runs them and shows the end, is the shell's, game/shell/turn).
#pragma once
#include <cstdint>

// The local human was handed to the computer: the game runs on without a
// human and without end-of-game checks (not saved; a loaded single-player
// game without a human empire is one).
extern std::uint8_t all_ai_game;
// The empire the council elected (the game ends), -1 none.
extern std::int16_t council_winner;
// The main screen's automatic turns.
extern std::uint8_t in_auto_next_turn_mode;
// The player is to see the next turn's start: set by what the turn's start
// showed on a screen of its own (the news, the attackers' room) and by a
// button held while a quiet turn ended itself, cleared by the next-turn
// button. While set, no turn ends itself.
extern std::uint8_t auto_turn_exit;
// The star shown in the system box, forgotten at the end of each turn.
extern std::int16_t old_system_index;

// Told each phase's name as the turn begins it (a benchmark times the
// phases); none unless set, and a module reset removes it.
using Turn_Phase_Observer = void (*)(const char* phase);
extern Turn_Phase_Observer turn_phase_observer;

// Autosaves fall every 4 turns (every turn in network and modem games).
constexpr int AUTOSAVE_PERIOD = 4;

// The turn's phases; the star date advances last.
void Next_Turn_Calc();
// Saves slot 9 as "(Auto Save)" when the option is on and the star date
// (before the turn advances it) falls on the period.
void Do_Autosave();
// The council's choice, else the highest empire still in the game or that
// beat the attackers' home; -1 none.
std::int16_t Get_Winner();

// How the rules have ended the game, in the order the end of a turn tests
// them: no human left (only where humans play), at most one empire left
// (conquest, or every empire gone), the council's election, an empire that
// took the attackers' home.
enum class Game_End : std::uint8_t { NONE, HUMANS_OUT, CONQUEST, COUNCIL, ATTACKERS_HOME };
Game_End Game_End_Now(bool humans_play);
