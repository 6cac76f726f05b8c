// The random events of the galaxy: one slot of event_data per kind, chosen
// for a victim empire at most once a turn, run for one or more turns and
// reported on the news at the start of the human's turn; seven further slots
// carry news raised by other rules. The turn steps, the queries and the news
// raisers other subsystems use are services (game/services/diplomacy.h); what the events
// use among themselves is here.
#pragma once
#include <cstdint>

#include "game/model/events.h"

// Event kinds (slots of event_data).
constexpr int EVENT_DERELICT = 0;  // a derelict ship's technology is found
constexpr int EVENT_CLIMATE_IMPROVEMENT = 1;
constexpr int EVENT_COMET = 2;
constexpr int EVENT_RESEARCH_LOSS = 3;
constexpr int EVENT_DIPLOMATIC_INCIDENT = 4;
constexpr int EVENT_DIPLOMATIC_GOODWILL = 5;
constexpr int EVENT_WINDFALL = 6;
constexpr int EVENT_EARTHQUAKE = 7;
constexpr int EVENT_SHIP_LOST = 8;
constexpr int EVENT_HYPERSPACE_FLUX = 9;
constexpr int EVENT_INDUSTRIAL_ACCIDENT = 10;
constexpr int EVENT_MINERAL_DEPLETION = 11;
constexpr int EVENT_MINERAL_DEPOSIT = 12;
constexpr int EVENT_NEVER_CHOSEN = 13;
constexpr int EVENT_PIRATES = 14;
constexpr int EVENT_TREASURY_LOSS = 15;
constexpr int EVENT_PLAGUE = 16;
constexpr int EVENT_POPULATION_BOOM = 17;
constexpr int EVENT_BREAKTHROUGH = 18;
constexpr int EVENT_FIRST_MONSTER = 19;  // 19 amoeba .. 23 hydra: owners 10..14
constexpr int EVENT_LAST_MONSTER = 23;
constexpr int EVENT_EXPLODING_STAR = 24;
constexpr int EVENT_SPACE_ANOMALY = 25;
constexpr int EVENT_HYPERSPACE_BEAST = 26;
constexpr int EVENT_SILENT = 27;  // over as soon as chosen, never reported
constexpr int EVENT_FLEET_ARRIVAL = 28;
// News slots.
constexpr int EVENT_NEWS_ELIMINATED = 29;
constexpr int EVENT_NEWS_DOMINANCE = 30;
constexpr int EVENT_NEWS_STATUS = 31;
constexpr int EVENT_NEWS_SPECIAL_STAR = 32;
constexpr int EVENT_NEWS_ATTACKERS_DEFEATED = 33;
constexpr int EVENT_NEWS_SURRENDER = 34;
constexpr int EVENT_NEWS_ASSIMILATION = 35;
// Random events are drawn from the kinds below this one.
constexpr int NUM_RANDOM_EVENT_KINDS = 29;

// Slot states: chosen this turn, announced, running, a news update, ending,
// over. A slot reports in states 4, 5 and 6 and is active in 2, 4 and 6.
constexpr std::uint8_t EVENT_FREE = 0;
constexpr std::uint8_t EVENT_CHOSEN = 1;
constexpr std::uint8_t EVENT_RUNNING = 2;
constexpr std::uint8_t EVENT_OVER = 3;
constexpr std::uint8_t EVENT_UPDATE = 4;
constexpr std::uint8_t EVENT_ENDING = 5;
constexpr std::uint8_t EVENT_ANNOUNCED = 6;
constexpr std::uint8_t EVENT_NO_PLAYER = 255;

// 1 for the good kinds (and the news).
extern const std::uint8_t event_good_array[NUM_EVENT_KINDS];

inline bool Event_Active(int kind) {
  const std::uint8_t s = event_data[kind].state;
  return s == EVENT_RUNNING || s == EVENT_UPDATE || s == EVENT_ANNOUNCED;
}
inline bool Event_Reported(int kind) {
  const std::uint8_t s = event_data[kind].state;
  return s == EVENT_UPDATE || s == EVENT_ENDING || s == EVENT_ANNOUNCED;
}
// Whether a random event of the kind takes effect and ends in the turn it
// is chosen (the others run for turns).
inline bool Event_Ends_When_Chosen(int kind) {
  switch (kind) {
    case EVENT_HYPERSPACE_FLUX:
    case EVENT_COMET:
    case EVENT_PIRATES:
    case EVENT_PLAGUE:
    case EVENT_POPULATION_BOOM:
    case EVENT_EXPLODING_STAR:
    case EVENT_SPACE_ANOMALY:
    case EVENT_HYPERSPACE_BEAST:
      return false;
    default:
      return kind >= 0 && kind < NUM_RANDOM_EVENT_KINDS &&
             (kind < EVENT_FIRST_MONSTER || kind > EVENT_LAST_MONSTER);
  }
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
