// Ship special numbers that rules read by name: the rows of the specials
// table and bit n of a design's special set (s_ship_design::special, the
// combatant's special_bits). A comment says what the special does where it
// is not plain from the name.
#pragma once

constexpr int SHIP_SPECIAL_PIERCING = 1;  // its damage skips armour; systems weigh triple
constexpr int SHIP_SPECIAL_SPEED = 2;
constexpr int SHIP_SPECIAL_REPAIR = 3;
constexpr int SHIP_SPECIAL_ATTACK = 5;  // +50 attack
constexpr int SHIP_SPECIAL_CLOAK = 6;
constexpr int SHIP_SPECIAL_QUARTER_DAMAGE = 7;  // hits quartered; marine killers harmless
constexpr int SHIP_SPECIAL_MISS_CHANCE = 8;     // a hit may still miss
constexpr int SHIP_SPECIAL_MISSILE_DEFENSE_1 = 9;
constexpr int SHIP_SPECIAL_ABSORBER = 10;  // takes a quarter of every hit, fires it back
constexpr int SHIP_SPECIAL_EXTRA_MISSILE_VOLLEY = 12;
constexpr int SHIP_SPECIAL_NEBULA_SHIELDS = 13;  // shields in a nebula, unpierced, 3 more
constexpr int SHIP_SPECIAL_HEAVY_ARMOR = 14;     // armour tripled, never skipped
constexpr int SHIP_SPECIAL_BEAM_DAMAGE = 15;     // beam damage +50 percent
constexpr int SHIP_SPECIAL_EXTRA_BEAM_VOLLEY = 16;
constexpr int SHIP_SPECIAL_EVASION_2 = 17;  // turning is free; the better evasion
constexpr int SHIP_SPECIAL_EVASION_1 = 18;  // turning at rate 1
constexpr int SHIP_SPECIAL_LIGHTNING = 19;
constexpr int SHIP_SPECIAL_BETTER_SHIELDS = 20;
constexpr int SHIP_SPECIAL_MISSILE_DEFENSE_2 = 21;
constexpr int SHIP_SPECIAL_TELEPORTER_2 = 22;
constexpr int SHIP_SPECIAL_DEEP_CLOAK = 23;
constexpr int SHIP_SPECIAL_SELF_DESTRUCT = 24;
constexpr int SHIP_SPECIAL_STEADY_AIM = 25;       // the to-hit table read at a third of the band
constexpr int SHIP_SPECIAL_REFLECT = 26;          // reflects beam hits
constexpr int SHIP_SPECIAL_REINFORCED_HULL = 27;  // structure and drive tripled
constexpr int SHIP_SPECIAL_LORE = 28;
constexpr int SHIP_SPECIAL_SECURITY = 29;
constexpr int SHIP_SPECIAL_FAST_RECHARGE = 30;
constexpr int SHIP_SPECIAL_DOUBLE_AFTER_SHIELDS = 32;  // its damage doubled past the shields
constexpr int SHIP_SPECIAL_TELEPORTER = 33;
constexpr int SHIP_SPECIAL_SECOND_PHASE = 34;
constexpr int SHIP_SPECIAL_TRANSPORTER = 35;  // also bombs from band 4
constexpr int SHIP_SPECIAL_DOUBLE_MARINES = 36;
constexpr int SHIP_SPECIAL_DISSIPATOR = 37;
constexpr int SHIP_SPECIAL_MISSILE_DEFENSE_3 = 38;  // the best; guards the fleet too
