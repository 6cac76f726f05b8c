// The new-game screen (screen 13): the eight settings of a new game over a
// panel of pictures; Accept goes on to the race selection of the single
// human, the hot-seat set-up or the network set-up.
#pragma once
#include <cstdint>

constexpr const char* NEW_GAME_ARCHIVE = "NEWGAME.LBX";
constexpr int NEW_GAME_PALETTE = 9;
// The panel's corner; every place of the screen is relative to it.
constexpr int NEW_GAME_X0 = 15;
constexpr int NEW_GAME_Y0 = 5;
// Picture entries of the archive: the choices of each setting from these on.
constexpr int NEW_GAME_AGE_ENTRY = 1;         // 3
constexpr int NEW_GAME_DIFFICULTY_ENTRY = 4;  // 5
constexpr int NEW_GAME_SIZE_ENTRY = 9;        // 4
constexpr int NEW_GAME_PLAYERS_ENTRY = 13;    // 7
constexpr int NEW_GAME_TECH_ENTRY = 20;       // 3
constexpr int NEW_GAME_COMBAT_ENTRY = 23;     // toggles: combat, random events, attackers
constexpr int NEW_GAME_CANCEL_ENTRY = 26;
constexpr int NEW_GAME_ACCEPT_ENTRY = 27;
constexpr int NEW_GAME_PANEL_ENTRY = 28;
constexpr int NEW_GAME_NAME_BOX_ENTRY = 29;
constexpr int NEW_GAME_ENTRIES = 30;

// The five settings chosen by picture, in the order of their fields.
enum New_Game_Choice : int {
  CHOICE_DIFFICULTY,
  CHOICE_GALAXY_SIZE,
  CHOICE_GALAXY_AGE,
  CHOICE_PLAYERS,
  CHOICE_TECH_LEVEL,
  NEW_GAME_CHOICES
};
struct s_new_game_choice_place {
  std::int16_t picture_x, picture_y;  // the picture's field is 68 x 66 from here
  std::int16_t label_x, label_y;      // the label's field is 101 x 21 from here
  std::int16_t choices;
  std::int16_t first_entry;
};
extern const s_new_game_choice_place new_game_choice_places[NEW_GAME_CHOICES];
constexpr int NEW_GAME_PICTURE_W = 68, NEW_GAME_PICTURE_H = 66;
constexpr int NEW_GAME_LABEL_W = 101, NEW_GAME_LABEL_H = 21;
// The toggles (relative to the panel): combat, random events, attackers.
constexpr int NEW_GAME_TOGGLE_X = 380;
constexpr int NEW_GAME_COMBAT_Y = 259, NEW_GAME_EVENTS_Y = 295, NEW_GAME_ATTACKS_Y = 330;
constexpr int NEW_GAME_CANCEL_X = 100, NEW_GAME_CANCEL_Y = 386;
constexpr int NEW_GAME_ACCEPT_X = 418, NEW_GAME_ACCEPT_Y = 387;
constexpr int NEW_GAME_NAME_X = 225, NEW_GAME_NAME_Y = 394;

// The screen's working copies of the settings.
extern std::int16_t diff_button_variable;
extern std::int16_t gal_size_button_variable;
extern std::int16_t gal_age_button_variable;
extern std::int16_t opp_button_variable;  // players - 2
extern std::int16_t civ_button_variable;
extern std::int16_t combat_button_variable;  // 1: every battle fought (strategic combat 0)
extern std::int16_t random_events_button_variable;
extern std::int16_t xenon_attacks_button_variable;

// The settings record into the working copies and back.
void New_Game_State_From_Settings();
void New_Game_State_To_Settings();
void Draw_Newgame_Screen();
