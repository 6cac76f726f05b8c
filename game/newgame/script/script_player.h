// Scripted play: runs an input script (see script_format.h) against the
// running program. The steps go out from the platform's poll, one input a
// frame, so that the screens take them as they would a player's; a wait for
// a screen that never comes ends the program with an error. The script plays
// on the virtual clock (in a window too), so that a frame is the program's
// frame however busy the machine is; in a window the real clock comes back
// when the script ends.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/newgame/script/script_format.h"

// Exit codes of a script that failed: a step that could not be done (a
// missing star, a failed dump) and a screen that did not come in time.
constexpr int SCRIPT_EXIT_STEP_FAILED = 3;
constexpr int SCRIPT_EXIT_TIMED_OUT = 4;
// The script ran to its end, but a text was drawn unreadable or out of its
// frame (with Check_Script_Texts).
constexpr int SCRIPT_EXIT_TEXT_CHECK = 5;

// Reads and parses the script file and starts it: false with a message when
// the file cannot be read or a line is wrong. With end_quits the program
// ends when the script is done (headless play); otherwise the player takes
// over. Dumps are written into dump_dir ("." when empty).
bool Start_Play_Script(const std::string& file, const std::string& dump_dir, bool end_quits,
                       std::string* error);
// Starts parsed steps (tests).
void Run_Play_Script(std::vector<Script_Step> steps, const std::string& dump_dir, bool end_quits);
// A waiting step (until, until-chat, until-games, a full keyboard) may last
// TIMES its frames before it fails the script: in a network game the frames
// keep to the real clock while the machines wait on one another, and a slow
// or busy machine's partner takes longer (1 unless set; at least 1).
void Set_Script_Patience(int times);
// Checks every text the script's frames show (engine/fonts/text_check.h):
// each violation is printed when the program ends, which then ends with
// SCRIPT_EXIT_TEXT_CHECK, and the page of the first ones is written into the
// dump directory as text-check-NN.png.
void Check_Script_Texts();
// The script still has steps to run.
bool Play_Script_Running();
// Where a target lies on the screen now; false with the reason.
bool Script_Target_Spot(const Script_Target& target, int* x, int* y, std::string* why);
// The FNV-1a hash (64 bits) of the game in play as the rules read it
// (Build_Game_Image), as 16 hexadecimal digits.
std::string Live_Game_Digest();
// Writes the 640x480 page of colour indexes with its 256-entry 6-bit palette
// as an 8-bit indexed PNG file; false when it cannot be written.
bool Write_Page_Png(const std::string& path, const std::uint8_t* page,
                    const std::uint8_t (*palette)[3]);
