// Espionage: the end-of-turn spy step. Leaders with the assassin skill kill
// spies, every empire's spy bonuses are computed, the computer empires
// redeploy their spies, and then the spies placed against each empire act
// (steal a technology or sabotage a building, perhaps blaming a third
// empire), may kill one of its agents and may be caught.
#pragma once
#include <cstdint>

#include "game/model/research/application_ids.h"

constexpr int SPY_OFFENCE = 0;
constexpr int SPY_DEFENCE = 1;
// Per empire its offence and defence bonus, written by Resolve_Spies for
// every empire still in the game.
extern std::int16_t spy_bonuses[8][2];
// Defence by the government byte 0..7.
inline constexpr std::int8_t government_spy_defence_bonuses[8] = {0, 0, 10, 15, -10, -10, 15, 15};
// Race specials byte 9 (player byte 2216): the graded spying trait, added
// to both bonuses.
constexpr int RACE_TRAIT_SPYING = 9;
// Applications 0..203 may be stolen.

// The end-of-turn espionage step.
void Resolve_Spies();
void Compute_Spy_Bonuses(int empire, std::int16_t* offence, std::int16_t* defence);
// 10 for each of the applications 43, 114, 147 and 173 known, 5 for 182.
int Tech_Spy_Bonus(int empire);
// 2n up to 5 spies, n + 5 up to 10, then (n - 10) / 2 + 15.
int N_Spies_Bonus(int n);
// A computer empire's spies called home and placed again.
void Allocate_AI_Spies(int empire);
// Every spy placed against the empire acts and faces its agents.
void Resolve_Player_Spies(int target);
// The thief steals a technology of the victim (with framing when asked).
void Steal_App(int thief, int victim, bool try_framing);
// A third empire in contact with both to blame (at war with the spy's owner
// first); application -1 for none, else the blamed must not know it. Whether
// any candidate existed; blamed unchanged when none.
bool Frame_Another(int spy_owner, int victim, std::int16_t* blamed, int application);
void Destroy_Random_Building(int spy_owner, int victim, int blamed);
void Resolve_Assassins();
void Leader_Assassinates(int leader);
// a's spies against b come home as agents (at most 63 agents); nothing when
// there are none or a is b.
void Bring_Home_Spies_Vs(int a, int b);
