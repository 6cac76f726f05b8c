// Game-model operations that later work builds in their own modules. Until
// then each has a neutral body in pending.cpp; whoever builds one deletes its
// body there (and may move its declaration to its own header).
#pragma once
#include <cstdint>

struct s_ship_design;

// Per-game defaults: map origin, screen 39, council winner, module defaults.
void Set_Defaults();
// Creates a new game from the galaxy parameters; sets current_screen to 39.
void Init_New_Game(int difficulty, int galaxy_size, int galaxy_age, int num_players,
                   int strategic_combat, int tech_level);
// Screen 12: the end of turn.
void Next_Turn();
// Screen 29: the leaders screen.
void Officers_Screen();
// Shuffles the list in place by n x 3 / 2 swaps of two positions, each
// drawn with Random (from the clock when use_clock is set). Galaxy
// generation draws through it, so its body is already the full rule.
void Randomize_List(std::int16_t* list, int n, int use_clock);
// The star-name font of the map's current scale in the player's colours.
void Set_Player_Font_Style(int player_index, int highlighted);
// Releases a leader from its employer back out of play, one level higher.
void Deassign_Officer(int leader);
// Gives the leader to the player, hired (status 0) or offered (status 4).
void Set_Officer_To_Player(int leader, int player_index, bool hired);
// The autosave rule of the end of turn.
void Do_Autosave();
