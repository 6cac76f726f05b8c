// Spy counters: for every pair (owner, other) of empires one byte of the
// owner's record holds the number of spies (0..63) the owner keeps against
// the other and their mission (0..3). The owner's own entry holds its agents:
// spies trained but not placed against another empire. "My" is the local
// human (PLAYER_NUM). Arguments outside 0..7 read 0 and change nothing.
#pragma once
#include <cstdint>

// Spy missions.
constexpr int SPY_MISSION_STEAL = 0;
constexpr int SPY_MISSION_SABOTAGE = 1;
constexpr int SPY_MISSION_HIDE = 2;  // no act, and no handicap when detected
constexpr int SPY_MISSION_IDLE = 3;  // no act
constexpr int MAX_SPIES = 63;

int Get_Their_Spy_Number(int owner, int other);
int Get_Their_Spy_Mission(int owner, int other);
// Number := n AND 63, the mission kept.
void Set_Their_Spy_Number(int owner, int other, int n);
// Mission := m (0..3), the number kept.
void Set_Their_Spy_Mission(int owner, int other, int m);
// One spy fewer (the mission kept); false when there was none.
bool Take_Their_Spy(int owner, int other);
// One spy more with the mission cleared; the new number, or 0 (nothing
// changed) when there were already 63.
std::int16_t Add_Their_Spy(int owner, int other);

int Get_My_Spy_Number(int other);
int Get_My_Spy_Mission(int other);
void Set_My_Spy_Number(int other, int n);
void Set_My_Spy_Mission(int other, int m);
bool Take_My_Spy(int other);
std::int16_t Add_My_Spy(int other);

int Get_My_Agent_Number();
int Get_My_Agent_Mission();
void Set_My_Agent_Number(int n);
void Set_My_Agent_Mission(int m);
bool Take_My_Agent();
std::int16_t Add_My_Agent();
