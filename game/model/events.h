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
