// Designs and ships in production follow their owner's technology; in a
// strategic-combat game every design is made anew from the best components.
// Ships at rest are refitted with the best drive and repaired where their
// owner has a colony.
#pragma once
#include <cstdint>

struct s_ship_design;

// After a technology gain.
void Update_Player_Ship_Designs(int player_index);
// The armour and drive of the six designs become the best the player has.
void Update_Automatic_Design_Equipment(int player_index);
// The same for the ships queued for building or refitting.
void Update_Equipment_On_Ships_Being_Built(int player_index);

// Strategic-combat designs: hull size slot from the best components (the
// caller clears the record first).
void Auto_Strategic_Design_Ship(int player_index, int slot, s_ship_design* design);
// Fills the weapon slots from slot 0 and adds the best specials.
void Update_Strategic_Design_Weapons_Specials(s_ship_design* design, int player_index, int hull);
void Update_Player_Strategic_Ship_Designs(int player_index);
void Update_Strategic_Ship_Designs();
// A ship of a player takes the owner's best components and weapons.
void Update_Strategic_Ship(int ship_index);
std::int32_t Cost_Of_Strategic_Design(int player_index, const s_ship_design* design);
std::int16_t Strat_Beam_Weapon_Count(int player_index, int hull);
std::int16_t Strat_Missile_Weapon_Count(int hull);
std::int16_t Strat_Special_Weapon_Count(int hull);
std::int16_t Strat_Bomb_Weapon_Count(int hull);

// Once a turn.
void Repair_Ships_At_Colonies();
void Repair_Ship_Full(int ship_index);
// The ship's armour, computer or shield is not the owner's best.
bool Check_For_Auto_Refit(int ship_index);
bool Ship_Has_Weapon(int ship_index, int weapon);
