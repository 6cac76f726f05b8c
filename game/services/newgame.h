// What the new-game and front-end screens provide to the rest of the game:
// galaxy generation, the main menu, the new-game and hot-seat set-up screens
// and the in-game game menu. All are built in game/newgame, each in its topic
// folder.
#pragma once
#include <cstdint>

// Slot date texts (file date, star date).
constexpr int SLOT_DATE_TEXT = 25;
// The month names of the file dates, from the message table: read before
// the dates are made.
void Load_Month_Names();
// The ten save slots' file dates ("Mon dd, yyyy  hh:mm"), empty for a slot
// without a file.
void Get_Save_Game_Date_Strings(char (*texts)[SLOT_DATE_TEXT]);

void Advanced_Civilization_Colonies();
void Assign_Advanced_Civilization_Starting_Ships();
void Assign_Home_Star_Names();
void Assign_Marooned_Heroes();
void Enforce_Planet_Max(int limit);
// Screen 8: the in-game game menu (save, load, options, quit).
void _Game_Popup();
// Nonzero when the home worlds could be placed in the galaxy.
int Generate_Home_Worlds();
void Generate_Wormhole_Links();
// Screen 16: hot-seat set-up; sets current_screen to 17 or 15.
void Hotseat_Screen();
// The map extent, scale and zoom range of the galaxy size NUM_STARS gives
// (also after a network game image arrives).
void Init_Main_Screen();
// The main screen's quick keys: load the last used slot again / save into
// it, each after the player confirms; *done is set when it happened.
void Auto_Load_Last_Saved_Game(std::int16_t* done);
void Auto_Save_Last_Saved_Game(std::int16_t* done);
void Load_Nebula_Pictures();
// Screen 10: the main menu.
void Main_Menu_Screen();
// The load page of the game popup by itself, over the main menu's load
// background: 1 when a game was loaded; *done is set once the page has
// finished (the caller runs it until then).
int Mainmenu_Load_Game_Popup(std::int16_t* done);
void Make_System_Monsters();
// Screen 13: new-game set-up; nonzero when the player confirmed.
int Newgame_Screen();
// The race, emperor name and banner of one human of a new game, into the
// record given: 1 when chosen, 0 when the player left (single-player and
// hot-seat games only).
struct s_player;
int Race_Selection_Screen(s_player* record);
// Extra traits of a computer race at the highest difficulties.
void Race_Customization(int player_index);
// A random planet of the star, -1 none.
int Random_Planet(int star_index);
void Set_Black_Hole_Visited_Flags();
// Chooses the empire's evolutionary upgrade (the mutation screen for a
// human) and marks it chosen.
void Setup_Evolutionary_Upgrade(int player_index);
// Score percentage of the empire's unspent race picks: 100 or more.
int Player_Score_Modifier(int player_index);
// Effect values of the graded race traits: [block byte 1..9][level - 1].
extern const std::int8_t special_bonus[10][3];
// Builds the stars, nebulae and planets of a new galaxy.
void Universe_Generation(int galaxy_size, int galaxy_age, int difficulty);
// Improves the body a monster of kind 10..14 guards and draws its star's
// special; a star that carries the monster's marker keeps it.
void Upgrade_Planet_Guarded_By_Monster(int planet_index, int monster_kind);
