// Relations and treaties between the empires: the queries and comparisons
// the computer empires' diplomacy reads. The single entry for a change of
// relation, the treaty operations and the turn steps are diplomacy services
// (game/services/diplomacy.h).
#pragma once
#include <cstdint>

#include "game/model/player.h"

// Diplomatic personalities (player byte 39); 6 is the honourable one
// betrayed by the other empire.
constexpr int NUM_DIPLOMATIC_PERSONALITIES = 7;
constexpr int PERSONALITY_HONOURABLE = 4;
constexpr int PERSONALITY_BETRAYED = 6;

extern const std::int16_t personality_relation_modifiers[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t personality_threat_modifiers[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t personality_max_threats[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t threat_demand_chance[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t personality_reward_proposal_chance[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t personality_break_treaty_war[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t personality_peace_duration[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t personality_break_peace_treaty_chance[NUM_DIPLOMATIC_PERSONALITIES];
extern const std::int16_t personality_sneak_attack_modifiers[NUM_DIPLOMATIC_PERSONALITIES];

// The starting relations by race (13 stock races and the custom race).
constexpr int NUM_RELATION_RACES = NUM_RACES;
extern const std::int16_t (&starting_relations)[NUM_RELATION_RACES][NUM_RELATION_RACES];

// Called by Change_Relations for a colony attack: a third empire that asked
// the attacker to fight the victim rewards it.
void Reward_Check(int amount, int attacker, int victim, int detail_1, int detail_2);
void Save_Last_Diplomacy_Messages();
int Get_Player_Contact_Count(int a);
int Fleet_Strength_Comparison(int a, int b);
int Fleet_Comparison(int a, int b);
int Tech_Comparison(int a, int b);
int Population_Comparison(int a, int b);
int Total_War_Loss_Comparison(int a, int b);
int War_Loss_Comparison(int a, int b);
int Tech_Strength_Comparison(int a, int b);
int Maintenance_Strength_Comparison(int a, int b);

// Largest value of the counters that age by turns (war turns, turns since a
// proposal or a threat).
constexpr int DIPLOMACY_COUNTER_CAP = 250;

bool Is_Human(int empire);
