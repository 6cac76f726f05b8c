// The automatic ship designer: a warship design for an empire and a hull
// size, with no one at the design screen. A ship class is drawn from the
// empire's design theme and what it knows; the best shield, drive, computer
// and armour go in; then the hull's room is handed out step by step (theme
// special, specials, fighters, missiles, three groups of beams, bombs), each
// step getting its share of the room by class and hull plus what the steps
// before it left. The weapons are chosen against the first empire still in
// the game and the game's difficulty.
//
// Auto_Design_Ship (game/services/ai.h) is the entry point; the steps are
// declared here for the tests.
#pragma once
#include <cstdint>

#include "game/model/research/application_ids.h"
#include "game/model/ship.h"

// Ship classes (the first design of a new empire is the scout).
constexpr int SHIP_CLASS_BEAMS = 0;
constexpr int SHIP_CLASS_CARRIER = 1;
constexpr int SHIP_CLASS_MISSILES = 2;
constexpr int SHIP_CLASS_MISSILE_BOAT = 3;
constexpr int SHIP_CLASS_FIGHTERS = 4;
constexpr int SHIP_CLASS_DEVICES = 5;
constexpr int SHIP_CLASS_SPECIAL_WEAPONS = 6;
constexpr int SHIP_CLASS_SCOUT = 7;
constexpr int NUM_SHIP_CLASSES = 8;
// An empire's design theme not yet drawn.
constexpr int SHIP_THEME_UNSET = 100;

// The combat position Init_Ship_Designs holds while it designs a new
// empire's scout.
constexpr std::int16_t SCOUT_DESIGN_MARK = -1000;

// An entry of a list of specials: a special row, or a weapon row.
struct s_design_special_entry {
  std::int16_t item;
  std::int16_t is_weapon;
};

// One beam group's weapon (0 none), modification bits and arcs.
struct s_beam_group {
  std::int16_t weapon;
  std::uint16_t modifications;
  std::uint8_t arcs;
};
constexpr int NUM_BEAM_GROUPS = 3;  // 0 point defence, 1 plain, 2 heavy

// Application rows with a meaning here.

// Ship class and what the empire can use.
int Get_Ship_Class(int player_index);
bool Fighters_Available(int player_index);
bool Special_Weapons_Available(int player_index);
bool Special_Devices_Available(int player_index);
// The highest field level of the known applications of the category among
// player 0's technologies; 0 none.
int Get_Competition_Player_Tech_Values(int category);
// Player 0's beam weapons are at least as advanced as its missiles: the
// value of technology category 26 is not below that of category 21.
bool Human_Player_Best_Weapons_Are_Beams();
// The first empire still in the game (0 when none is).
int Competition_Player();

// Specials: the lists of the specials steps, and the steps.
extern const s_design_special_entry beam_offense_spcl[];
extern const s_design_special_entry missile_offense_spcl[];
extern const s_design_special_entry special_weapons_spcl[];
extern const s_design_special_entry special_device_spcl[];
extern const s_design_special_entry defense_specials_t_spcl[];
extern const int n_beam_offense_spcl;
extern const int n_missile_offense_spcl;
extern const int n_special_weapons_spcl;
extern const int n_special_device_spcl;
extern const int n_defense_specials_spcl;
bool Special_Legal_For_Design(const s_ship_design* design, int special);
// Each step fills mounts from *mounts on, advances it, and answers the room
// it used out of the budget.
int Add_Specials_To_Design(const s_design_special_entry* list, int n, int player_index,
                           s_ship_design* design, int budget, std::int16_t* mounts);
int Add_Theme_Special_To_Design(int player_index, s_ship_design* design, int budget,
                                std::int16_t* mounts);

// Weapons.
int Add_Fighters_To_Design(int player_index, s_ship_design* design, std::int16_t* mounts,
                           int budget);
void Determine_Missile_Weapon_Modifications(int player_index, std::int16_t* weapon,
                                            std::uint16_t* modifications, int hull, int budget,
                                            int* rack_size);
int Add_Missile_Weapon_To_Design(int player_index, s_ship_design* design, std::int16_t* mounts,
                                 int budget, int rack_size);
int Determine_Bomb_Weapon(int player_index);
int Add_Bomb_Weapon_To_Design(int player_index, s_ship_design* design, std::int16_t* mounts,
                              int budget);
void Determine_Beam_Weapon_Modifications(int player_index, int hull,
                                         s_beam_group groups[NUM_BEAM_GROUPS]);
int Add_Beam_Weapon_To_Design(int player_index, s_ship_design* design, std::int16_t* mounts,
                              int budget, const s_beam_group& group, int group_index);

// Shared by the steps: the weapon's property bits as one word (the second
// byte above the first), the level of a weapon's field, the mounts left,
// and the placing of n weapons in mounts of at most cap each (the number
// placed).
std::uint16_t Weapon_Flag_Word(int weapon);
int Weapon_Field_Level(int weapon);
int Place_In_Mounts(s_ship_design* design, std::int16_t* mounts, int weapon, int n, int cap,
                    int arcs, std::uint16_t modifications, int rack);
// The specials a design carries (at most eight are fitted).
int Design_Special_Count(const s_ship_design* design);
constexpr int MAX_AUTO_DESIGN_SPECIALS = 8;
