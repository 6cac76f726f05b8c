// Random-event states (one per kind of event) and the state of the attackers
// from beyond, both saved with the game.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int NUM_EVENT_KINDS = 36;

#pragma pack(push, 1)

// One kind of event: its empire, where it is in its run and its numbers
// (their meaning depends on the kind).
struct s_event {
  std::uint8_t player;       // 255 none
  std::uint8_t state;        // 0 free
  std::int8_t counter;       // countdown or age
  std::int16_t place;        // colony, planet, star, ship, technology or amount
  std::int16_t value;        // strength, amount, second technology, killer
  std::int16_t start_value;  // the first strength or a second amount
};
static_assert(sizeof(s_event) == 9);
static_assert(offsetof(s_event, counter) == 2);
static_assert(offsetof(s_event, place) == 3);
static_assert(offsetof(s_event, value) == 5);
static_assert(offsetof(s_event, start_value) == 7);

struct s_zirodozs {
  std::int16_t attack_counter;
  std::int16_t offensive_resources;
  std::int16_t defensive_resources;
  std::int16_t defensive_ships[9];  // by ship size
  std::int16_t offensive_ships[9];
  std::int16_t deployed_ships[9];
  std::uint8_t skip_invasion_check;  // while nonzero the per-turn check is skipped
  std::int32_t last_attack;          // star date of the last attack
  std::uint8_t attack_seen;          // bit p: player p saw the report of that attack
};
static_assert(sizeof(s_zirodozs) == 66);
static_assert(offsetof(s_zirodozs, defensive_ships) == 6);
static_assert(offsetof(s_zirodozs, offensive_ships) == 24);
static_assert(offsetof(s_zirodozs, deployed_ships) == 42);
static_assert(offsetof(s_zirodozs, skip_invasion_check) == 60);
static_assert(offsetof(s_zirodozs, last_attack) == 61);
static_assert(offsetof(s_zirodozs, attack_seen) == 65);

// What the attackers' purchases changed for the rest of the game, kept in
// the saved game's spare bytes (zero, as in a file that never held it, is a
// game in which nothing changed yet).
struct s_zirodoz_purchases {
  std::uint8_t closed_raider_sizes;  // bit s: raiders of size s are no longer bought
  std::uint8_t titan_discount;       // 1: the first titan made every ship cheaper
};
static_assert(sizeof(s_zirodoz_purchases) == 2);

#pragma pack(pop)

extern s_event event_data[NUM_EVENT_KINDS];
extern s_zirodozs zirodozs;
extern s_zirodoz_purchases zirodoz_purchases;
extern std::int32_t last_event_year;
extern std::int16_t event_delay_count;
extern std::int16_t COUNCIL_FLAG;
extern std::int16_t next_council_meeting_turn;
extern std::int16_t zirodoz_resource_level;
extern std::int16_t chance_for_zirodoz_invasion;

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
