// The help lists of the front end: the main menu, the new-game and hot-seat
// set-up screens, the race pick, race selection and banner screens.
#include "game/ui/help_lists.h"

namespace {

// The main menu's six items, top to bottom.
s_help_list main_menu_help[6] = {
    {645, 415, 172, 567, 193}, {646, 415, 195, 567, 215}, {647, 415, 217, 567, 238},
    {648, 415, 240, 567, 260}, {649, 415, 262, 567, 283}, {650, 415, 285, 567, 306},
};

// The new-game screen (its panel at (15, 5)): the technology level (whose
// entry follows the level chosen), difficulty, galaxy size and age, players,
// the three toggles, Cancel, Accept, then the whole screen.
constexpr s_help_list new_game_help_table[NEW_GAME_HELP_REGIONS] = {
    {551, 276, 264, 376, 374},
    {544, 120, 124, 220, 229},
    {546, 276, 124, 376, 229},
    {547, 432, 124, 532, 229},
    {552, 120, 264, 220, 374},
    {553, 395, 264, 545, 289},
    {554, 395, 300, 545, 325},
    {555, 395, 335, 545, 360},
    {557, 115, 391, 215, 416},
    {556, 433, 392, 533, 417},
    {545, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2},
};
s_help_list new_game_help[NEW_GAME_HELP_REGIONS];
constexpr std::int16_t tech_level_help[3] = {550, 549, 548};

// The hot-seat popup, relative to its corner: the player numbers, add a
// player, begin, cancel.
constexpr s_help_list hotseat_help_table[4] = {
    {701, 10, 64, 120, 150},
    {702, 125, 99, 235, 125},
    {703, 125, 136, 235, 162},
    {704, 140, 200, 220, 226},
};
s_help_list hotseat_help[4];

// The pick screen: graded traits, specials, picks and score, Clear and
// Accept, governments.
s_help_list race_option_help[RACE_OPTION_HELP_REGIONS];

void Build_Race_Option_Help() {
  static const s_help_list traits[9] = {
      {443, 54, 49, 209, 111},   {444, 54, 123, 209, 185},  {445, 54, 197, 208, 259},
      {446, 54, 271, 208, 333},  {447, 54, 345, 208, 411},  {448, 229, 49, 395, 112},
      {449, 229, 123, 395, 186}, {450, 229, 197, 395, 260}, {451, 229, 271, 395, 334},
  };
  int n = 0;
  for (const s_help_list& e : traits) race_option_help[n++] = e;
  for (int s = 0; s < 22; ++s) {
    race_option_help[n++] = {static_cast<std::int16_t>(452 + s), 422,
                             static_cast<std::int16_t>(72 + 16 * s), 594,
                             static_cast<std::int16_t>(81 + 16 * s)};
  }
  race_option_help[n++] = {479, 190, 442, 309, 464};
  race_option_help[n++] = {480, 326, 442, 457, 465};
  race_option_help[n++] = {478, 73, 446, 146, 471};
  race_option_help[n++] = {481, 504, 447, 574, 470};
  for (int g = 0; g < 4; ++g) {
    race_option_help[n++] = {static_cast<std::int16_t>(474 + g), 227,
                             static_cast<std::int16_t>(371 + 13 * g), 398,
                             static_cast<std::int16_t>(382 + 13 * g)};
  }
}

// The race selection screen: the two columns of race buttons, then the
// whole screen.
s_help_list race_select_help[15];
s_help_list flag_screen_help[1] = {{676, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2}};

}  // namespace

void Set_Main_Menu_Screen_Help_List() {
  My_Set_Help_List(main_menu_help, 6);
}

void Set_New_Game_Screen_Help_List(int mode) {
  for (int i = 0; i < NEW_GAME_HELP_REGIONS; ++i) new_game_help[i] = new_game_help_table[i];
  My_Set_Help_List(new_game_help, NEW_GAME_HELP_REGIONS);
  if (mode >= 0 && mode < 3) new_game_help[0].help_entry = tech_level_help[mode];
}

void Set_Hotseat_Setup_Screen_Help_List(int x, int y) {
  for (int i = 0; i < 4; ++i) hotseat_help[i] = hotseat_help_table[i];
  Offset_Help_Field_XYs(hotseat_help, 4, x, y);
  My_Set_Help_List(hotseat_help, 4);
}

void Set_Race_Option_Help_List() {
  Build_Race_Option_Help();
  My_Set_Help_List(race_option_help, RACE_OPTION_HELP_REGIONS);
}

namespace {

void Build_Race_Select_Help() {
  for (int i = 0; i < 7; ++i) {
    race_select_help[i] = {static_cast<std::int16_t>(630 + i), 351,
                           static_cast<std::int16_t>(90 + 48 * i), 473,
                           static_cast<std::int16_t>(134 + 48 * i)};
    race_select_help[7 + i] = {static_cast<std::int16_t>(637 + i), 477,
                               static_cast<std::int16_t>(90 + 48 * i), 599,
                               static_cast<std::int16_t>(134 + 48 * i)};
  }
  race_select_help[14] = {644, 0, 0, HELP_WHOLE_X2, HELP_WHOLE_Y2};
}

void List_Front_End_Help(std::vector<int>& records) {
  Add_Help_Entries(records, main_menu_help);
  Add_Help_Entries(records, new_game_help_table);
  for (const std::int16_t entry : tech_level_help) records.push_back(entry);
  Add_Help_Entries(records, hotseat_help_table);
  Build_Race_Option_Help();
  Add_Help_Entries(records, race_option_help);
  Build_Race_Select_Help();
  Add_Help_Entries(records, race_select_help);
  Add_Help_Entries(records, flag_screen_help);
}
Help_Records_Registration front_end_help("front end", List_Front_End_Help);

}  // namespace

void Set_Race_Select_Help() {
  Build_Race_Select_Help();
  My_Set_Help_List(race_select_help, 15);
}

void Set_Flag_Screen_Help_List() {
  My_Set_Help_List(flag_screen_help, 1);
}
