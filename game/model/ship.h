// Ship and ship-design records. A ship begins with the design it was built
// to; the same design record fills the six design slots of every empire.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int MAX_SHIPS = 500;
constexpr int NUM_WEAPON_SLOTS = 8;
constexpr int SHIP_DESIGN_NAME_LEN = 16;

// Ship status (offset 100).
constexpr std::uint8_t SHIP_AT_STAR = 0;
constexpr std::uint8_t SHIP_IN_TRANSIT = 1;
constexpr std::uint8_t SHIP_ORDERED = 2;
constexpr std::uint8_t SHIP_REFIT = 4;
constexpr std::uint8_t SHIP_FREE = 5;
constexpr std::uint8_t SHIP_IN_QUEUE = 6;
constexpr std::uint8_t SHIP_SCRAPPED = 7;
constexpr std::uint8_t SHIP_EATEN = 8;
constexpr std::uint8_t SHIP_MUST_RETREAT = 9;
constexpr std::uint8_t SHIP_ATTACKING_ZIRODOZ_HOME = 10;

// Location codes: a star index, 500 + star in transit, 1000 + star ordered.
constexpr int LOCATION_IN_TRANSIT = 500;
constexpr int LOCATION_ORDERED = 1000;

// Ship types (design offset 17).
constexpr std::uint8_t SHIP_TYPE_WARSHIP = 0;
constexpr std::uint8_t SHIP_TYPE_COLONY = 1;
constexpr std::uint8_t SHIP_TYPE_TRANSPORT = 2;
constexpr std::uint8_t SHIP_TYPE_OUTPOST = 4;

// Pictures of the civilian ships in every graphics set: the automatic
// designs' and the freighters'.
constexpr int COLONY_SHIP_PICTURE = 45;
constexpr int OUTPOST_SHIP_PICTURE = 46;
constexpr int TRANSPORT_PICTURE = 47;
constexpr int FREIGHTER_PICTURE = 48;
// Each hull size has this many warship pictures in a graphics set, hull h's
// from h times it on; the largest hull has one picture of its own.
constexpr int PICTURES_PER_HULL = 8;
constexpr int LARGEST_HULL_PICTURE = 43;

#pragma pack(push, 1)

struct s_weapon_slot {
  std::int16_t weapon;          // row of the weapon table; 0 or less = empty
  std::uint8_t count;           // at most 99
  std::uint8_t working;         // not disabled by damage
  std::uint8_t arcs;            // firing arcs (15 all, 1 forward)
  std::uint16_t modifications;  // bit n = weapon modification n
  std::uint8_t ammunition;      // missile rack size
};
static_assert(sizeof(s_weapon_slot) == 8);
static_assert(offsetof(s_weapon_slot, modifications) == 5);
static_assert(offsetof(s_weapon_slot, ammunition) == 7);

struct s_ship_design {
  char name[SHIP_DESIGN_NAME_LEN];  // zero-terminated
  std::uint8_t hull;                // 0..5
  std::uint8_t ship_type;
  std::uint8_t shield;
  std::uint8_t drive;
  std::uint8_t ftl_speed;
  std::uint8_t computer;
  std::uint8_t armor;
  std::uint8_t specials[5];  // 40-bit set, bit n in byte n / 8, least significant first
  s_weapon_slot weapon[NUM_WEAPON_SLOTS];
  std::uint8_t picture;
  std::uint8_t graphics_set;  // designing player 0..7, 8 attackers and hero, 9..14 monsters
  std::int16_t cost;
  std::uint8_t combat_speed;
  std::int16_t date;
};
static_assert(sizeof(s_ship_design) == 99);
static_assert(offsetof(s_ship_design, hull) == 16);
static_assert(offsetof(s_ship_design, ship_type) == 17);
static_assert(offsetof(s_ship_design, shield) == 18);
static_assert(offsetof(s_ship_design, drive) == 19);
static_assert(offsetof(s_ship_design, ftl_speed) == 20);
static_assert(offsetof(s_ship_design, computer) == 21);
static_assert(offsetof(s_ship_design, armor) == 22);
static_assert(offsetof(s_ship_design, specials) == 23);
static_assert(offsetof(s_ship_design, weapon) == 28);
static_assert(offsetof(s_ship_design, picture) == 92);
static_assert(offsetof(s_ship_design, graphics_set) == 93);
static_assert(offsetof(s_ship_design, cost) == 94);
static_assert(offsetof(s_ship_design, combat_speed) == 96);
static_assert(offsetof(s_ship_design, date) == 97);

struct s_ship {
  s_ship_design design;
  std::int8_t owner;  // 0..7 players, 8 attackers, 9 guardian, 10..14 monsters, -1 none
  std::uint8_t status;
  std::int16_t location;
  std::int16_t x;
  std::int16_t y;
  std::uint8_t navigator;
  std::uint8_t speed;  // 255 = arrives at the next movement phase
  std::uint8_t turns_to_arrival;
  std::uint8_t shield_damage;    // per cent
  std::uint8_t drive_damage;     // per cent
  std::uint8_t computer_damage;  // hit points
  std::uint8_t crew_level;
  std::int16_t crew_experience;
  std::int16_t officer;  // leader index or -1
  std::uint8_t damaged_specials[5];
  std::int16_t armor_damage;
  std::int16_t structure_damage;
  std::uint8_t mission;
  std::uint8_t just_built;
};
static_assert(sizeof(s_ship) == 129);
static_assert(offsetof(s_ship, owner) == 99);
static_assert(offsetof(s_ship, status) == 100);
static_assert(offsetof(s_ship, location) == 101);
static_assert(offsetof(s_ship, x) == 103);
static_assert(offsetof(s_ship, y) == 105);
static_assert(offsetof(s_ship, navigator) == 107);
static_assert(offsetof(s_ship, speed) == 108);
static_assert(offsetof(s_ship, turns_to_arrival) == 109);
static_assert(offsetof(s_ship, shield_damage) == 110);
static_assert(offsetof(s_ship, crew_level) == 113);
static_assert(offsetof(s_ship, crew_experience) == 114);
static_assert(offsetof(s_ship, officer) == 116);
static_assert(offsetof(s_ship, damaged_specials) == 118);
static_assert(offsetof(s_ship, armor_damage) == 123);
static_assert(offsetof(s_ship, structure_damage) == 125);
static_assert(offsetof(s_ship, mission) == 127);
static_assert(offsetof(s_ship, just_built) == 128);

#pragma pack(pop)

// A 40-bit set of design or damaged specials (five bytes).
inline bool Special_Bit(const std::uint8_t* set5, int n) {
  return n >= 0 && n < 40 && (set5[n / 8] >> (n % 8)) & 1;
}
inline void Set_Special_Bit(std::uint8_t* set5, int n, bool on) {
  if (n < 0 || n >= 40) return;
  if (on) {
    set5[n / 8] = static_cast<std::uint8_t>(set5[n / 8] | (1u << (n % 8)));
  } else {
    set5[n / 8] = static_cast<std::uint8_t>(set5[n / 8] & ~(1u << (n % 8)));
  }
}

// A colony or outpost ship keeps its automatic-colonisation order in its first
// two weapon slots: the planet (offset 28) and whether the order stands (36).
inline std::int16_t Ship_Auto_Colonize_Planet(const s_ship& s) {
  return s.design.weapon[0].weapon;
}
inline std::int16_t Ship_Auto_Colonize_Order(const s_ship& s) {
  return s.design.weapon[1].weapon;
}

// The star a ship is at or heading for.
std::int16_t Ship_Destination_Star(int ship_index);
// Status 1 or 2.
bool Ship_Is_Moving(int ship_index);
