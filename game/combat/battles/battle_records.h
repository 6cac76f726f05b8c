// The records of the turn's battle phase: who is present at each star, the
// candidate victims of the acting attacker, and the outcome of one battle.
// The tables live only while Search_For_Battles runs; the pointers below are
// null at every other time.
#pragma once
#include <cstddef>
#include <cstdint>

#include "game/combat/bombing/bomb_results.h"
#include "game/combat/ground/ground.h"
#include "game/model/star.h"
#include "game/services/combat.h"  // s_star_presence

constexpr int PRESENCE_ROWS = MAX_STARS + 1;  // every star, the attackers' home, one spare
constexpr int MAX_TARGET_COLONIES = 5;
constexpr int MAX_TARGET_OWNERS = 15;
constexpr int BATTLE_TITLE_SIZE = 100;
constexpr int BATTLE_TEXT_SIZE = 1000;

// A battle result: 1 the attacker won, -1 the defender won, 0 no decision.
constexpr std::int8_t BATTLE_ATTACKER_WON = 1;
constexpr std::int8_t BATTLE_DEFENDER_WON = -1;
constexpr std::int8_t BATTLE_UNDECIDED = 0;

#pragma pack(push, 1)

// The candidate victims of the acting attacker at the current star.
struct s_target {
  std::int16_t colony[MAX_TARGET_COLONIES];  // colony indexes
  std::int16_t n_colonies;
  std::int16_t owner[MAX_TARGET_OWNERS];  // players and monsters
  std::int16_t n_owners;
};

// The outcome of one battle, as the result screens show it and a networked
// battle sends it.
struct s_battle_result {
  std::uint8_t slot[10];  // a networked battle's slot bytes 0..9
  std::int8_t result;     // BATTLE_*
  std::uint8_t slot_11;
  std::uint8_t outpost_destroyed;
  std::int16_t planet;  // the fought-over planet of a networked battle
  s_bomb_results bombing;
  // The two ground-combat sides; the attacker's infantry (result byte 100)
  // is nonzero when troops landed.
  s_ground_combat_info attacker_ground;
  s_ground_combat_info defender_ground;
  std::int32_t ground_seed;  // the ground battle's random seed, for its replay
  std::int16_t captured_tech[MAX_CAPTURED_TECHS];
  std::uint8_t unused_210[416];
  std::int16_t n_captured_techs;
  std::int16_t captured_planet;
  std::uint8_t planet_destroyed;  // by a stellar converter
  std::int16_t hero_tech[MAX_CAPTURED_TECHS];
  std::int16_t n_hero_techs;  // nonzero: the rescued hero is presented
  char title[BATTLE_TITLE_SIZE];
  char text[BATTLE_TEXT_SIZE];
  std::uint8_t mind_controlled;  // the colony was seized by mind control
};

#pragma pack(pop)

static_assert(sizeof(s_target) == 44);
static_assert(offsetof(s_target, n_colonies) == 10);
static_assert(offsetof(s_target, owner) == 12);
static_assert(offsetof(s_target, n_owners) == 42);
static_assert(sizeof(s_battle_result) == 1742);
static_assert(offsetof(s_battle_result, result) == 10);
static_assert(offsetof(s_battle_result, outpost_destroyed) == 12);
static_assert(offsetof(s_battle_result, planet) == 13);
static_assert(offsetof(s_battle_result, bombing) == 15);
static_assert(offsetof(s_battle_result, attacker_ground) == 88);
static_assert(offsetof(s_battle_result, defender_ground) == 143);
static_assert(offsetof(s_battle_result, ground_seed) == 198);
static_assert(offsetof(s_battle_result, captured_tech) == 202);
static_assert(offsetof(s_battle_result, n_captured_techs) == 626);
static_assert(offsetof(s_battle_result, captured_planet) == 628);
static_assert(offsetof(s_battle_result, planet_destroyed) == 630);
static_assert(offsetof(s_battle_result, hero_tech) == 631);
static_assert(offsetof(s_battle_result, n_hero_techs) == 639);
static_assert(offsetof(s_battle_result, title) == 641);
static_assert(offsetof(s_battle_result, text) == 741);
static_assert(offsetof(s_battle_result, mind_controlled) == 1741);

// The presence of every empire at every star (PRESENCE_ROWS rows of 8),
// the monsters in orbit (bit k: owner 8 + k) and the owners still to act
// (bit o: owner o); null outside the battle phase.
extern s_star_presence (*star_has_player)[8];
extern std::uint8_t* star_has_nonplayer;
extern std::uint16_t* player_needs_to_attack;
// The monster byte of the star whose battle is being fought (its row is
// current_star_has_player).
extern std::uint8_t* current_star_has_nonplayer;
// The acting attacker's candidate victims.
extern s_target* target;
// The fleet box's palette must be reloaded after the battles.
extern std::uint8_t messed_up_fleet_palette;
