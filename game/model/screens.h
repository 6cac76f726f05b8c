// The screen state: the numbers of the screens, the screen the loop runs
// next and where it comes back, the game type, and the words through which a
// screen passes arguments to the next (the loop itself is the shell's,
// game/shell/loop).
#pragma once
#include <cstdint>

// Palettes of the font file that several screens show.
constexpr int MAIN_SCREEN_PALETTE = 0;
// The main screen loads its palette's colours up to this one when it comes
// back without a fade.
constexpr int MAIN_SCREEN_LAST_FILE_COLOR = 173;
constexpr int COLONY_SCREEN_PALETTE = 1;

// Screen numbers.
constexpr int SCREEN_MAIN = 0;
constexpr int SCREEN_COLONY = 1;
constexpr int SCREEN_DESIGN = 3;
constexpr int SCREEN_FLEETS = 4;
constexpr int SCREEN_RACES = 6;
constexpr int SCREEN_QUIT = 7;
constexpr int SCREEN_GAME_MENU = 8;
constexpr int SCREEN_INFO = 9;
constexpr int SCREEN_MAIN_MENU = 10;
constexpr int SCREEN_NEXT_TURN = 12;
constexpr int SCREEN_NEW_GAME = 13;
constexpr int SCREEN_HALL_OF_FAME = 14;
constexpr int SCREEN_MULTIPLAYER = 15;
constexpr int SCREEN_HOTSEAT = 16;
constexpr int SCREEN_HOTSEAT_SELECT = 17;
constexpr int SCREEN_PLANET_DATA = 18;
constexpr int SCREEN_COLONY_SUMMARY = 20;
constexpr int SCREEN_START_NET = 21;
constexpr int SCREEN_JOIN_NET = 22;
constexpr int SCREEN_BUILD_QUEUE = 25;
constexpr int SCREEN_DISTANCE = 28;
constexpr int SCREEN_LEADERS = 29;
constexpr int SCREEN_COLONIZE = 30;
constexpr int SCREEN_OUTPOSTS = 31;
constexpr int SCREEN_PLANET_SUMMARY = 32;
constexpr int SCREEN_LANDING = 33;
constexpr int SCREEN_UNLOAD_TRANSPORTS = 34;
constexpr int SCREEN_SCRAP_FREIGHTERS = 35;
constexpr int SCREEN_RESEARCH = 36;
constexpr int SCREEN_NET_NEXT_TURN = 37;
constexpr int SCREEN_REPORTS = 39;
constexpr int SCREEN_TURN_SUMMARY = 40;
constexpr int SCREEN_LOAD_NET = 41;
constexpr int SCREEN_COMMAND_POINTS = 43;
constexpr int NUM_SCREENS = 44;

// Game types.
constexpr std::uint8_t GAME_SINGLE = 0;
constexpr std::uint8_t GAME_HOTSEAT = 1;
constexpr std::uint8_t GAME_NETWORK = 2;
constexpr std::uint8_t GAME_MODEM = 3;

extern std::int16_t current_screen;
extern std::int16_t return_screen;
extern std::uint8_t previous_screen;  // 255 at start
extern std::int16_t global_esc;
// The screen whose function the screen loop is running (-1 outside the loop).
// It differs from current_screen while a screen waits with current_screen set
// to where it will go next (the reports and the turn summary wait with 0).
extern std::int16_t running_screen;
// How many times the screen loop has started a screen's function: a screen
// entered anew is told from the same run going on.
extern std::uint32_t screen_entries;
extern std::uint8_t game_type;
// Words through which a screen passes arguments (star, orbit, colony,
// design slot...) to the next one.
constexpr int SCREEN_DATA_WORDS = 8;
extern std::int16_t screen_data[SCREEN_DATA_WORDS];
// The word that names the design slot the design screen edits; the design
// screen leaves 1 in it when the design was saved, 0 when it was cancelled.
constexpr int SCREEN_DATA_DESIGN_SLOT = 5;
