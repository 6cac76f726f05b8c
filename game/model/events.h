// Random-event states (one per kind of event) and the state of the attackers
// from beyond, both saved with the game.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int NUM_EVENT_KINDS = 36;

#pragma pack(push, 1)

struct s_event {
  std::uint8_t player;  // 255 none
  std::uint8_t state;   // 0 inactive
  std::uint8_t value;
  std::int16_t values[3];  // -1 when inactive
};
static_assert(sizeof(s_event) == 9);
static_assert(offsetof(s_event, values) == 3);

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

#pragma pack(pop)

extern s_event event_data[NUM_EVENT_KINDS];
extern s_zirodozs zirodozs;
extern std::int32_t last_event_year;
extern std::int16_t event_delay_count;
extern std::int16_t COUNCIL_FLAG;
extern std::int16_t next_council_meeting_turn;
extern std::int16_t zirodoz_resource_level;
extern std::int16_t chance_for_zirodoz_invasion;
