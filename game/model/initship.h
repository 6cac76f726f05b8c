// The best component of each kind that a player (or a non-player owner) can
// use, the stock and civilian ship designs, the fixed designs of the attackers
// from beyond, the hero ship and the space monsters.
#pragma once
#include <cstdint>

struct s_ship_design;

// Owners besides the players 0..7.
constexpr int OWNER_ZIRODOZ = 8;  // the attackers from beyond
constexpr int OWNER_GUARDIAN = 9;
constexpr int OWNER_AMOEBA = 10;
constexpr int OWNER_CRYSTAL = 11;
constexpr int OWNER_DRAGON = 12;
constexpr int OWNER_EEL = 13;
constexpr int OWNER_HYDRA = 14;
// Owners from here on are no empire (the attackers, the guardian, the
// monsters), and from the next on space monsters.
constexpr int OWNER_FIRST_NONPLAYER = OWNER_ZIRODOZ;
constexpr int OWNER_FIRST_MONSTER = OWNER_AMOEBA;
// A design's graphics set names the owner whose pictures it shows: an
// empire's, the attackers' (and the hero's) or a monster's.
constexpr int LAST_GRAPHICS_SET = OWNER_HYDRA;
// What a human pays the dragon to leave his colony for another star.
constexpr std::int32_t MONSTER_BRIBE = 500;

// Best components (table rows).
int Best_Warp_Drive(int owner);
int Best_Ship_Shield(int owner);
int Best_Computer(int owner);
int Best_Armor(int owner);
int Best_Beam_Weapon(int owner);
int Best_Point_Defense_Weapon(int owner);
int Best_Point_Defense_Weapon_By_Size(int owner);
int Best_Missile_Weapon(int owner);
int Best_Missile_Weapon_NT(int owner);
int Best_Bomb_Weapon(int owner);
int Best_Strat_Special_Weapon(int owner, int hull);
int Best_Beam_To_Hit_Special(int owner);
int Best_Beam_Damage_Special(int owner);
int Best_Beam_Defense_Special(int owner);
int Best_Missile_Defense_Special(int owner);
int Best_Missile_Damage_Special(int owner);
int Best_Shield_Special(int owner);
int Best_Ship_Fuel(int owner);
// Ranking value of a point-defence weapon by damage per space.
int Point_Defense_Damage_Per_Space(int owner, int weapon);

// Designs.
void Init_Ship_Designs(int player);
void Load_Colony_Ship_Design(int player, s_ship_design* design);
void Load_Outpost_Ship_Design(int player, s_ship_design* design);
void Load_Transport_Ship_Design(int player, s_ship_design* design);
void Load_Zirodoz_Ship_Design(int size, s_ship_design* design);
void Load_Small_Zirodoz_Design(s_ship_design* design);
void Load_Medium_Zirodoz_Design(s_ship_design* design);
void Load_Large_Zirodoz_Design(s_ship_design* design);
void Load_Huge_Zirodoz_Design(s_ship_design* design);
void Load_Titan_Zirodoz_Design(s_ship_design* design);
void Load_Small_Zirodoz_Combat_Ship(int combat_index);
void Load_Medium_Zirodoz_Combat_Ship(int combat_index);
void Load_Large_Zirodoz_Combat_Ship(int combat_index);
void Load_Huge_Zirodoz_Combat_Ship(int combat_index);
void Load_Titan_Zirodoz_Combat_Ship(int combat_index);
void Load_Divevi_Ship_Design(s_ship_design* design);
void Load_Guardian_Ship_Design(s_ship_design* design);
void Load_Amoeba_Ship_Design(s_ship_design* design, int roaming);
void Load_Crystal_Ship_Design(s_ship_design* design, int roaming);
void Load_Dragon_Ship_Design(s_ship_design* design, int roaming);
void Load_Eel_Ship_Design(s_ship_design* design, int roaming);
void Load_Hydra_Ship_Design(s_ship_design* design, int roaming);
void Load_Doom_Star_Ship_Design(int player, s_ship_design* design);
void Update_Ship_Names_To_New_Language();

// Names of the civilian ship types by type and language.
extern const char ship_type_names[5][6][16];
