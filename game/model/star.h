// Star, planet and nebula records: the galaxy.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MAX_STARS = 72;
constexpr int MAX_PLANETS = 360;
constexpr int MAX_NEBULAS = 4;
constexpr int NUM_NEBULA_PICTURES = 12;
constexpr int NUM_ORBITS = 5;
constexpr int STAR_NAME_LEN = 15;
constexpr std::uint8_t SPECTRAL_BLACK_HOLE = 6;

// Planet types.
constexpr std::uint8_t PLANET_TYPE_ASTEROIDS = 1;
constexpr std::uint8_t PLANET_TYPE_GAS_GIANT = 2;
constexpr std::uint8_t PLANET_TYPE_PLANET = 3;

// Star specials read by the rules.
constexpr std::uint8_t STAR_SPECIAL_GOLD = 2;
constexpr std::uint8_t STAR_SPECIAL_GEMS = 3;
constexpr std::uint8_t STAR_SPECIAL_SPLINTER_COLONY = 7;
constexpr std::uint8_t STAR_SPECIAL_MAROONED_LEADER = 8;
constexpr std::uint8_t STAR_SPECIAL_ARTIFACTS = 10;
// A one-shot special claimed this turn: 50, 60, 70, 80 or 90 + the finder.
constexpr std::uint8_t STAR_SPECIAL_FIRST_CLAIMED = 50;
constexpr std::uint8_t STAR_SPECIAL_MONSTER = 9;
constexpr std::uint8_t STAR_SPECIAL_VORUN = 11;  // the special star

#pragma pack(push, 1)

struct s_star {
  char name[STAR_NAME_LEN];
  std::int16_t x;
  std::int16_t y;
  std::uint8_t size;  // 0..2
  std::int8_t owner;  // shown on the map for the local human, -1 none
  std::int8_t picture;
  std::uint8_t spectral_class;       // 0..5, 6 black hole
  std::int8_t selected_orbit[8];     // per player, -1 none
  std::uint8_t black_hole_paths[9];  // 72-bit set: path to star t passes a black hole
  std::uint8_t special;
  std::int8_t wormhole;        // partner star, -1 none
  std::uint8_t blockaded;      // per-player bits
  std::uint8_t blockaders[8];  // per player q: bits of the blockading players
  std::uint8_t explored;       // per-player bits
  std::uint8_t explored_this_turn;
  std::uint8_t colony_ship_built;
  std::uint8_t ignore_combat;
  std::uint8_t colonize_player;  // 8 nobody yet, 255 contested, else the player
  std::uint8_t has_colony;       // per-player bits
  std::uint8_t interdictor;
  std::uint8_t reserved_58;
  std::uint8_t redirect_2;  // redirect ships in transit within 2 parsecs
  std::uint8_t redirect_5;  // within 5 parsecs
  std::uint8_t stargate;
  std::uint8_t jumpgate;
  std::uint8_t artemis_net;
  std::uint8_t dimensional_portal;
  std::uint8_t ai_staging;
  std::int8_t colony_leader[8];     // per player, -1 none
  std::int16_t planet[NUM_ORBITS];  // per orbit, -1 empty
  std::int16_t relocation[8];       // per player, -1 none
  std::int8_t twinkle;
  std::int8_t twinkle_end;
  std::uint8_t highlight;
  std::int8_t surrendered_to[8];  // per player, -1 none
  std::uint8_t in_nebula;
  std::uint8_t reserved_112;
};

struct s_planet {
  std::int16_t colony;  // -1 none
  std::uint8_t star;
  std::uint8_t orbit;
  std::uint8_t type;     // 1 asteroids, 2 gas giant, 3 planet
  std::uint8_t size;     // 0..4
  std::uint8_t gravity;  // 0 low, 1 normal, 2 heavy
  std::uint8_t climate_group;
  std::uint8_t climate;  // 0..9
  std::int8_t picture;
  std::uint8_t minerals;  // 0..4
  std::uint8_t food_per_farmer;
  std::uint8_t times_built_44;
  std::uint8_t max_farms;
  std::uint8_t add_building_kept;
  std::uint8_t special;
  std::uint8_t flags;
};

struct s_nebula {
  std::int16_t x;
  std::int16_t y;
  std::uint8_t picture;  // 0..11
};

#pragma pack(pop)

static_assert(sizeof(s_star) == 113);
static_assert(offsetof(s_star, x) == 15);
static_assert(offsetof(s_star, y) == 17);
static_assert(offsetof(s_star, size) == 19);
static_assert(offsetof(s_star, owner) == 20);
static_assert(offsetof(s_star, spectral_class) == 22);
static_assert(offsetof(s_star, selected_orbit) == 23);
static_assert(offsetof(s_star, black_hole_paths) == 31);
static_assert(offsetof(s_star, special) == 40);
static_assert(offsetof(s_star, wormhole) == 41);
static_assert(offsetof(s_star, blockaded) == 42);
static_assert(offsetof(s_star, blockaders) == 43);
static_assert(offsetof(s_star, explored) == 51);
static_assert(offsetof(s_star, colonize_player) == 55);
static_assert(offsetof(s_star, has_colony) == 56);
static_assert(offsetof(s_star, interdictor) == 57);
static_assert(offsetof(s_star, redirect_2) == 59);
static_assert(offsetof(s_star, stargate) == 61);
static_assert(offsetof(s_star, dimensional_portal) == 64);
static_assert(offsetof(s_star, ai_staging) == 65);
static_assert(offsetof(s_star, colony_leader) == 66);
static_assert(offsetof(s_star, planet) == 74);
static_assert(offsetof(s_star, relocation) == 84);
static_assert(offsetof(s_star, twinkle) == 100);
static_assert(offsetof(s_star, highlight) == 102);
static_assert(offsetof(s_star, surrendered_to) == 103);
static_assert(offsetof(s_star, in_nebula) == 111);

static_assert(sizeof(s_planet) == 17);
static_assert(offsetof(s_planet, star) == 2);
static_assert(offsetof(s_planet, orbit) == 3);
static_assert(offsetof(s_planet, type) == 4);
static_assert(offsetof(s_planet, climate) == 8);
static_assert(offsetof(s_planet, minerals) == 10);
static_assert(offsetof(s_planet, times_built_44) == 12);
static_assert(offsetof(s_planet, max_farms) == 13);
static_assert(offsetof(s_planet, special) == 15);
static_assert(offsetof(s_planet, flags) == 16);

static_assert(sizeof(s_nebula) == 5);
static_assert(offsetof(s_nebula, picture) == 4);

// Per-player bit bytes of a star.
inline bool Player_Bit(std::uint8_t bits, int p) {
  return p >= 0 && p < 8 && ((bits >> p) & 1);
}
inline std::uint8_t With_Player_Bit(std::uint8_t bits, int p, bool on) {
  if (p < 0 || p >= 8) return bits;
  return static_cast<std::uint8_t>(on ? (bits | (1u << p)) : (bits & ~(1u << p)));
}
// The 72-bit black-hole path set of a star.
inline bool Black_Hole_Path_Bit(const s_star& s, int t) {
  return t >= 0 && t < 72 && ((s.black_hole_paths[t / 8] >> (t % 8)) & 1);
}
