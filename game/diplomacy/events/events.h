// The random events of the galaxy: one slot of event_data per kind, chosen
// for a victim empire at most once a turn, run for one or more turns and
// reported on the news at the start of the human's turn; seven further slots
// carry news raised by other rules. The turn steps, the queries and the news
// raisers other subsystems use are services (game/services/diplomacy.h); what the events
// use among themselves is here.
#pragma once
#include <cstdint>

#include "game/model/colony.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"

// 1 for the good kinds (and the news).
extern const std::uint8_t event_good_array[NUM_EVENT_KINDS];

// The climate an improved planet gets, and the richest minerals.
constexpr int EVENT_IMPROVED_CLIMATE = 8;
constexpr int EVENT_RICHEST_MINERALS = 4;

// A colony record in use.
inline bool Owned_Colony(int c) {
  return c >= 0 && c < MAX_COLONIES && colony[c].owner >= 0;
}

// The slot's empire, -1 none.
inline int Event_Player(int kind) {
  const std::uint8_t p = event_data[kind].player;
  return p == EVENT_NO_PLAYER ? -1 : p;
}

// When the star date is a multiple of 20 and no slot is free, every slot is
// cleared (after the news of a turn).
void Reset_Events();
// The kind of the first event bound to the colony (comet, plague, boom at
// it; anomaly, pirates, exploding star at its star) or to the star; -1 none.
int Star_Has_Event(int star_index);
// News raised by other rules.
void Event_Surrender(int empire, int to);
void Event_Defeat_Zirodozs(int empire);
void Event_Rebel_Assimilation(int empire, int value);
// The dominance warning (slot 30) and the galactic status (slot 31).
void Event_Check_Planet_Warning();
void Event_Check_General_Status();

// Victims. Bad events strike neither the least populous empire nor a lucky
// one, good ones never the most populous; -1 none.
int Get_Event_Victim(bool good);
bool Player_Has_Bad_Event(int empire);
// A lucky empire whose luck brings an event this turn (its counter starts
// again), -1 none.
int Determine_Lucky_Players_Events();
void Update_Lucky_Players_Events();

// Pickers: each candidate as likely as another; -1 none.
int Pick_Random_Player_In_Contact(int empire);
int Pick_Random_Star(int empire);  // a chance for each colony there
int Pick_Completely_Random_Star();
int Pick_Random_Ship(int empire);
int Pick_Random_Colony_No_Outpost(int empire);
int Pick_Random_Colony_No_Capitol(int empire);
int Pick_Random_Officer(int empire);
int Get_Event_Climate_Change_Colony(int empire);
int Get_Event_Industrial_Accident_Colony(int empire);
int Get_Event_Mineral_Depletion_Colony(int empire);
int Get_Event_Mineral_Deposit_Colony(int empire);
int Find_Nearest_Player_Colony_to_Ship(int empire, int ship_index);
std::int32_t Colony_To_Ship_Dist2(int colony_index, int ship_index);

// Measures.
int Ship_Size_Points_At_Star(int star_index);
int Event_Get_Fleet_Strength(int empire);
int Colony_Research_Points(int colony_index);
int Event_Pirate_Activity_Strength(int star_index);

// Damage as by bombs: the colony's population lost and buildings lost.
struct s_event_damage {
  int population = 0;
  int buildings = 0;
};
s_event_damage Allocate_Comet_Hit(int colony_index);
s_event_damage Allocate_Earthquake_Hit(int colony_index);
s_event_damage Allocate_Industrial_Accident_Hit(int colony_index);

// The news screen's report of one slot.
void Setup_Next_Event(int kind);
