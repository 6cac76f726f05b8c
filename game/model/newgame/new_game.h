// Creating a new game from the galaxy parameters of the new-game screen, and
// the per-game defaults that a created, loaded or continued game shares.
#pragma once
#include <cstdint>

struct s_player;

// Per player, whether the offer to rename the home star was made; cleared
// when a game is created.
extern std::uint8_t given_chance_to_rename_home_star[8];

// Attempts at a galaxy whose home worlds can all be placed before the game
// gives up.
constexpr int MAX_GALAXY_ATTEMPTS = 100;

// Resets every record array, sets up the leaders and the empires, has the
// galaxy generated until the home worlds fit, adds monsters, wormholes and
// the guardian, starts every module and saves the game in slot 9; sets
// current_screen to 39. The last two parameters are read from the settings.
void Init_New_Game(int difficulty, int galaxy_size, int galaxy_age, int num_players,
                   int strategic_combat, int tech_level);
// Clears the records a new game is made in (stars, planets, colonies,
// ships, empires, leaders), as the new-game screen finds them.
void Clear_New_Game_Records();
// The single-player new game of the choices in settings, the one way the
// program's new-game screen and the headless game runner make their games:
// the records cleared, empire 0 the human of the race screens' record when
// one is given (race, traits, names, banner), every other empire a
// computer player, then Init_New_Game.
void Make_New_Game(const s_player* human);
// A network game starting: the nebula pictures and the defaults.
void Init_New_Session();
// Per-game defaults: map origin, screen 39, every module's per-game state;
// the state a saved game does not hold is rebuilt from the records (a
// single-player game without a human is an all-computer game; the empire
// the council elected).
void Set_Defaults();
// The new game's movable boxes (the fleet box hidden) and renaming offers.
void Kestin_Init();
// The colony module and the event slots of a new game; the module keeps no
// per-game state of its own.
void Tamb_Init();
void Tamb_Defaults();
// The monsters of the monster stars and the guardian of the special star
// become ships.
void Make_System_Monsters_Into_Ships();
// Every star's remembered colony orbit: none, then the local human's first.
void Set_Initial_Colony_Auto_Selects();
