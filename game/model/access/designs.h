// Named fields of a player's six design slots, for the screens. Player p
// 0..7, slot s 0..5, weapon mount w 0..7.
#pragma once
#include <cstdint>

// The design's name, copied into temp_string.
const char* Design_Name(int p, int s);
std::int16_t Current_Design_Size(int p, int s);
std::int16_t Design_Shield(int p, int s);
std::int16_t Design_Drive(int p, int s);
std::int16_t Design_Computer(int p, int s);
std::int16_t Design_Armor(int p, int s);
std::int16_t Design_Picture_Num(int p, int s);
std::int16_t Design_Cost(int p, int s);
std::int16_t Design_Structural_Points(int p, int s);
std::int16_t Design_Weapon(int p, int s, int w);
std::int16_t Design_Weapon_Count(int p, int s, int w);
std::int16_t Design_Weapon_Firing_Arc(int p, int s, int w);
std::uint16_t Design_Weapon_Specials(int p, int s, int w);
std::int16_t Design_Weapon_Ammo(int p, int s, int w);
