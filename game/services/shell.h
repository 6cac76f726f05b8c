// What the game's shell offers the subsystems: the leaders screen (screen
// 29), built in game/shell/leaders, and the screen it goes back to; the end
// of a local turn (screen 12, game/shell/turn); the start-of-turn reports
// (game/shell/reports). The main screen's state and the UI functions many
// screens share are in shell/main_screen_state.h.
#pragma once
#include <cstdint>

#include "game/model/leader.h"

// Screen 29: the leaders screen.
void Officers_Screen();
// The screen that opened the leaders screen, where it goes back (255: the
// main screen's return screen).
extern std::uint8_t officer_screen_return_screen;

// A leader's data in the officer popups (the hiring offer and the level-up
// notice) as the leaders screen prints it, with (x, y) the top-left of the
// popup's data area: each skill as its icon, name and bonus beside the
// portrait. The skills' help fields (at most five) lie over those lines;
// Wrapper_For_Officer_Popup_Help_Fields answers the popup's input: a right
// click on one of them shows that skill's help (true), anything else false.
constexpr int OFFICER_SKILL_FIELDS = 5;
struct s_officer_skill_help {
  std::int16_t field[OFFICER_SKILL_FIELDS];  // -1000 none
  std::int16_t row[OFFICER_SKILL_FIELDS];    // the skill row of each field
};
void Wrapper_For_Colony_Officer_Popup_Data(int x, int y, int leader);
void Wrapper_To_Add_Officer_Popup_Help_Fields(int x, int y, int leader, s_officer_skill_help* out);
bool Wrapper_For_Officer_Popup_Help_Fields(int input, int leader, const s_officer_skill_help* help);
// The skill icons an officer popup draws, loaded into the popup's memory
// while it lives; the icons loaded before (the leaders screen's, under its
// hiring offer) come back when it ends.
class Officer_Popup_Skill_Icons {
 public:
  explicit Officer_Popup_Skill_Icons(std::uint8_t* block);
  ~Officer_Popup_Skill_Icons();
  Officer_Popup_Skill_Icons(const Officer_Popup_Skill_Icons&) = delete;
  Officer_Popup_Skill_Icons& operator=(const Officer_Popup_Skill_Icons&) = delete;

 private:
  std::uint8_t* kept_[NUM_SKILL_ROWS / 2];  // one icon per pair of skill rows
};

// Screen 12: autosave, the turn, and the end of the game when it came.
void Next_Turn();

// The start-of-turn reports: shows the next pending item of the player,
// nonzero while something was shown; and, for a human, whether anything is
// pending (when nothing is, the player's new ships are sent on and, in
// network and modem games, the autosave runs).
std::uint8_t Display_Report(int player_index);
std::uint8_t Must_Display_Reports(int player_index);
