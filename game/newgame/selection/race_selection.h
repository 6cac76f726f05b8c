// Race selection (one of the thirteen stock races, or a custom race from
// the pick screen), the emperor's name and the banner colour of one human of
// a new game.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/model/newgame/archives.h"
#include "game/newgame/races/race_picks.h"
#include "game/services/multiplayer.h"

struct s_player;

constexpr const char* RACE_SELECT_ARCHIVE = "RACESEL.LBX";
constexpr int RACE_SELECT_PALETTE = 9;
constexpr int RACE_SELECT_FRAME_ENTRY = 0;
constexpr int RACE_BUTTON_ENTRY = 1;     // 14 buttons, the last the custom button
constexpr int RACE_PORTRAIT_ENTRY = 15;  // 13 portraits
constexpr int RACE_CUSTOM_TITLE_ENTRY = 29;
constexpr int BANNER_BACKGROUND_ENTRY = 32;
constexpr int RACE_NORMAL_TITLE_ENTRY = 33;
constexpr int BANNER_ENTRY = 34;  // + 8 x race + colour
constexpr int RACE_SELECT_ENTRIES = BANNER_ENTRY + 8 * NUM_STOCK_RACES;
constexpr const char* LAST_RACE_BUTTON_ARCHIVE = "patch13.lbx";
constexpr int LAST_RACE_BUTTON_ENTRY = 1;
constexpr int NUM_RACE_BUTTONS = NUM_STOCK_RACES + 1;
constexpr int CUSTOM_RACE_BUTTON = 13;
constexpr int NUM_BANNER_COLORS = 8;
constexpr int LAST_RACE_BUTTON_X = 477, LAST_RACE_BUTTON_Y = 378;
// The emperor-name popup: the box's corner and its text's size.
constexpr int NAMING_POPUP_X = 177, NAMING_POPUP_Y = 125;
constexpr int NAMING_POPUP_CHARACTERS = 20;
constexpr int NAMING_POPUP_WIDTH = 102;

// Races and banner colours taken by the humans of this game so far:
// race_flag and color_flag (game/services/multiplayer.h).
static_assert(NET_RACE_FLAGS == NUM_STOCK_RACES && NET_COLOR_FLAGS == NUM_BANNER_COLORS);
// 3 while the hot-seat set-up runs; the banner screen clears it on Esc.
extern std::uint8_t hot_seat_flag;
extern std::int16_t race_button_status[NUM_RACE_BUTTONS];
extern std::int16_t custom_flag;  // 1: a race click opens the pick screen
extern std::int16_t displayed_race;
extern std::int16_t old_race;

void Clear_Race_And_Color_Flags();
// Where race button i stands.
int Race_Button_X(int button);
int Race_Button_Y(int button);
// Where banner colour i's field starts (its picture one row lower).
int Banner_X(int color_index);
int Banner_Y(int color_index);
constexpr int BANNER_WIDTH = 84, BANNER_HEIGHT = 99;

void Reload_Race_Selection_Screen();
void Draw_Race_Selection_Screen();
void Draw_Flag_Screen();
void Draw_Naming_Popup();

// Joins list items: counts the item and appends " and " before the last of
// two or more, else ", " from the second on (then the caller appends the
// item).
void Message_Build(int* counter, int n, char* text, std::size_t size);
// The traits of a level-form block as the screen lists them.
void Race_Description(const std::int8_t* block, char* out, std::size_t size);

// The emperor-name popup over the naming background: 1 accepted, 0
// cancelled. The name (a 20-byte field) is the text typed, or the drawn
// default when none was.
int Naming_Popup(char* emperor_name, int race);
// The banner screen: 1 when a colour was chosen, 0 when left with Esc.
int Flag_Screen(std::uint8_t* banner);
