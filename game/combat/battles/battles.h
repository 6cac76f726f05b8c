// The turn's battle phase: the stars where hostile forces meet, who attacks
// whom there and in what order, one battle with its consequences, and the
// retreat of beaten ships. The tables it publishes (battle_records.h) live
// only while Search_For_Battles runs.
#pragma once
#include <cstdint>

#include "game/combat/battles/battle_records.h"

// The owner of the first colony target: colony targets are told from owner
// targets by this offset in the human's choice.
constexpr int COLONY_TARGET_BASE = 15;

// The stars still to be fought over, in the shuffled order of the turn.
extern std::uint8_t* battle_stars;
extern std::int16_t n_battle_stars;
// [attacker][defender]: the human attacker confirmed breaking its agreements.
extern std::uint8_t (*attack_confirmed)[8];

// An owner still to act at the star, -1 none.
int Pick_Attacker_At_Star(int star_index);
bool Player_May_Attack_Player(int a, int b);
void Collect_Targets_For_Combat(int star_index, int attacker);
bool Human_Confirms_Attack(int attacker, int defender);
// The computer attacker's view of the forces at the star: the enemies' fleet
// ratings against it, its own against each of them and its bombardment
// against each planetary shield level.
void Get_Ship_Strength_Info(std::uint32_t enemy[15], std::uint32_t mine[15],
                            std::uint32_t vs_shield[4], int star_index, int attacker);
void Get_Best_Colony_Target(const std::uint32_t enemy[15], const std::uint32_t mine[15],
                            const std::uint32_t vs_shield[4], int star_index, int attacker,
                            std::uint32_t* best_score, std::int16_t* best_colony, int sneak_victim);

// The ships of both sides in orbit at the star, ascending: the attacker's
// from the list's front, the defender's at its back (MAX_SHIPS - count on).
void Get_Combat_Ships(std::int16_t* list, int star_index, int attacker, int* attacker_start,
                      int* attacker_count, int defender, int* defender_start, int* defender_count);
// One battle with its consequences; the result record may be null.
std::int8_t Do_1_Combat(int star_index, int attacker, int player_target, int planet_index,
                        s_battle_result* result, int sneak);
int Lumo_Combat(int attacker, std::int16_t* attacker_ships, int attacker_count, int defender,
                std::int16_t* defender_ships, int defender_count, int star_index, int colony_index,
                int sneak, s_battle_result* result);
// The player owns a colony other than the given one.
bool AI_Can_Retreat(int player_index, int colony_index);
void Determine_Retreat_Ships(int star_index, int side, int colony_index);
void Kill_Noncombat_Ships(const std::int16_t* ships, int count);
void Reset_Combat_Ships_At_Current_Star_Has_Player(int player_index);
