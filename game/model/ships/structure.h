// Hit points and combat bonuses of designs and ships.
#pragma once
#include <cstdint>

struct s_ship_design;

// The hull's strategic structure in a strategic-combat game; otherwise the
// hull's structure raised by the armour's hit bonus, tripled with special 27.
std::int16_t Get_Design_Structure(const s_ship_design* design);
// The hull's structure with the player's best armour, tripled when asked
// (the design screen's figure).
std::int16_t Get_Structure(int hull, int triple, int player_index);
// An empire's ship has its design's structure; a monster its kind's, the
// smaller one when it does not roam.
std::int16_t Get_Ship_Structure(int ship_index);
// The hull's armour hits raised by the armour's hit bonus, tripled with
// special 14.
std::int16_t Get_Ship_Armor_Hits(int ship_index);

// The design's own attack, defence and missile defence bonuses.
void Get_Design_Combat_Bonuses(const s_ship_design* design, std::int16_t* attack,
                               std::int16_t* defense, std::int16_t* missile_defense);
// The design's bonuses with the officer's, the crew's and the race's.
void Get_Ship_Combat_Bonuses(int ship_index, std::int16_t* defense, std::int16_t* missile_defense,
                             std::int16_t* attack);
