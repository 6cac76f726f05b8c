// Ground combat: invasions from troop transports, rebellions of unhappy
// population and the marines of a boarding action share one pair of side
// records, filled from the empires' ground technology, traits, officers and
// troops, and fought exchange by exchange until one side has no unit left.
// Also the change of a colony's owner and the landing of troops.
#pragma once
#include <cstdint>

// The side records, Get_Invasion_Info, Resolve_Ground_Combat and
// Unload_Transports are services of combat (game/services/combat.h).
#include "game/services/combat.h"

struct s_battle_result;

// Technologies captured with a colony at most.
constexpr int MAX_CAPTURED_TECHS = 4;

void Compute_Player_Ground_Combat_Bonuses(int owner, s_ground_combat_bonuses* bonuses,
                                          bool defending);
void Compute_Colony_Officer_Bonus(int colony_index, s_ground_combat_bonuses* bonuses);
void Compute_Attacker_Officer_Bonus(const std::int16_t* ships, int count,
                                    s_ground_combat_bonuses* bonuses);
// The side's figures from its own bonuses and, for irregulars, the other
// side's equipment (null: none).
void Compute_Ground_Combat_Info(s_ground_combat_info* side, const s_ground_combat_bonuses* own,
                                const s_ground_combat_bonuses* other);
void Ground_Combat_Round(s_ground_combat_info* first, s_ground_combat_info* second);
void Get_Rebellion_Info(int rebel_owner, int rebels, int colony_index, s_ground_combat_info* rebel,
                        s_ground_combat_info* colony_side);
void Get_Boarding_Info(int owner_a, int marines_a, int officer_bonus_a, int owner_b, int marines_b,
                       int officer_bonus_b, s_ground_combat_info* a, s_ground_combat_info* b);
// The colony's own side alone (the troop popup).
void Compute_Colony_Ground_Combat_Info(int colony_index, s_ground_combat_info* side);
int Colony_N_Militia(int colony_index);
// An invasion by the transports of the list; the result receives the side
// records as they began, the replay seed and the captured technologies.
void Invade(const std::int16_t* ships, int count, int colony_index, s_battle_result* result);
// The colony goes to the new owner; with a result (an invasion or mind
// control, not a rebellion) technologies may be captured with it.
void Change_Colony_Ownership(int colony_index, int new_owner, s_battle_result* result);
void Change_Pop_Ownership(int colony_index, int new_owner);
void Check_Rebellion(int colony_index);
