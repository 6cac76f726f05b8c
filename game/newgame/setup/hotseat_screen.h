// The hot-seat set-up (screen 16): one race selection per human at this
// computer, then the game is built.
#pragma once
#include <cstdint>

constexpr const char* HOTSEAT_ARCHIVE = "MULTIGM.LBX";
constexpr int HOTSEAT_PALETTE = 11;
constexpr int HOTSEAT_GRID_ENTRY = 0;
constexpr int HOTSEAT_POPUP_ENTRY = 11;
constexpr int HOTSEAT_ADD_ENTRY = 12;
constexpr int HOTSEAT_BEGIN_ENTRY = 13;
constexpr int HOTSEAT_CANCEL_ENTRY = 14;
constexpr int HOTSEAT_SETUP_FLAG = 3;
// The players' numbers: edge, a human's seat, a computer's seat (colours of
// the palette that the empires' own text colours leave free).
constexpr int HOTSEAT_NUMBER_EDGE = 170;
constexpr int HOTSEAT_HUMAN_NUMBER = 175;
constexpr int HOTSEAT_COMPUTER_NUMBER = 172;
// The list of seats: rows 9 pixels apart from (14, 70) of the popup, in the
// font's smallest style (the numbered style-1 rows ran into each other),
// each seat a human took with the human's name, up to the buttons.
constexpr int HOTSEAT_LIST_STYLE = 0;
constexpr int HOTSEAT_LIST_X = 14, HOTSEAT_LIST_Y = 70, HOTSEAT_LIST_STEP = 9;
constexpr int HOTSEAT_LIST_WIDTH = 108;
// Buttons relative to the popup's corner.
constexpr int HOTSEAT_ADD_X = 125, HOTSEAT_ADD_Y = 99;
constexpr int HOTSEAT_BEGIN_X = 125, HOTSEAT_BEGIN_Y = 136;
constexpr int HOTSEAT_CANCEL_X = 140, HOTSEAT_CANCEL_Y = 200;

extern std::int16_t hotseat_human_players;
// The popup's corner (it is centred on the screen).
int Hotseat_Popup_X();
int Hotseat_Popup_Y();
void Draw_Hotseat_Screen();
