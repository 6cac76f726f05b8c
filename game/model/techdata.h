// The constant tables of the game's technology: fields and their research
// lines, applications, buildings, ship special systems, armour, shields,
// weapons and their modifications, computers, drives, ground units, fuel
// cells, hull sizes, and the ground-combat and planet tables. Everything that
// refers to a component stores its row number. The tables carry numbers only;
// names and descriptions are filled from the language's technology names at
// start-up. Row 0 of each table is the empty component.
#pragma once
#include <cstdint>

#include "game/model/player.h"

constexpr int NUM_TECH_APPLICATIONS = NUM_TECH_APPS;
constexpr int NUM_BUILDINGS = 49;
constexpr int NUM_SPECIALS = 40;
constexpr int NUM_ARMORS = 7;
constexpr int NUM_SHIELDS = 6;
constexpr int NUM_WEAPONS = 46;
constexpr int NUM_WEAPON_MODS = 15;
constexpr int NUM_COMPUTERS = 6;
constexpr int NUM_DRIVES = 7;
constexpr int NUM_UNITS = 4;
constexpr int NUM_FUELS = 6;
constexpr int NUM_HULLS = 9;
constexpr int NUM_HULL_SIZES = 6;  // rows 0..5 are ships, 6..8 orbital stations
constexpr int NUM_RIFLES = 6;
constexpr int NUM_PERSONAL_SHIELDS = 2;
constexpr int NUM_PLANETARY_SHIELDS = 4;
constexpr int MAX_FIELD_APPLICATIONS = 4;
constexpr int NUM_TECH_NAMES = 560;

// Field numbers with their own rules.
constexpr int GOVERNMENT_FIELD = 6;
constexpr int UNLINKED_FIELD = 74;     // level 22, in no line; its applications are never linked
constexpr int FIRST_HYPER_FIELD = 75;  // 75..82 end the lines and can be repeated
constexpr int NUM_RESEARCH_LINES = 8;

// Application fields with a meaning of their own.
constexpr int FIELD_KNOWN_FROM_START = 0;
constexpr int FIELD_OTHER_MEANS = -1;

// Application type bytes (set at start-up from the component tables).
enum Tech_App_Type : std::uint8_t {
  APP_TYPE_OTHER = 0,
  APP_TYPE_BUILDING = 1,
  APP_TYPE_SHIELD = 2,
  APP_TYPE_WEAPON = 3,
  APP_TYPE_FUEL = 4,
  APP_TYPE_DRIVE = 5,
  APP_TYPE_ARMOR = 7,
  APP_TYPE_COMPUTER = 8,
  APP_TYPE_SPECIAL = 9,
};

// Weapon categories.
enum Weapon_Category : std::uint8_t {
  WEAPON_BEAM = 0,
  WEAPON_MISSILE = 1,
  WEAPON_TORPEDO = 2,
  WEAPON_BOMB = 3,
  WEAPON_FIGHTER = 4,
  WEAPON_SPECIAL = 5,
};

// Combat effect kinds of the special systems.
enum Special_Effect : std::uint8_t {
  EFFECT_NONE = 0,
  EFFECT_BEAM_TO_HIT = 1,
  EFFECT_BEAM_DAMAGE = 2,
  EFFECT_BEAM_DEFENSE = 3,
  EFFECT_MISSILE_DEFENSE = 4,
  EFFECT_MISSILE_DAMAGE = 5,
  EFFECT_BEAM_MISSILE_DEFENSE = 6,
  EFFECT_BEAM_MISSILE_DAMAGE = 7,
};

constexpr int WEAPON_MOD_POINT_DEFENSE = 2;
constexpr int UNLIMITED_SHOTS = 255;
constexpr int UNLIMITED_FUEL_RANGE = 255;

struct s_tech_field {
  const char* name;
  std::int16_t row;
  std::int16_t prev;  // previous field in its research line, 0 = first
  std::int16_t next;  // next field, 0 = last
  std::int16_t applications[MAX_FIELD_APPLICATIONS];  // 0 = empty slot; filled by Init_Tech
  std::int32_t cost;
  std::uint8_t level;
};

struct s_tech_app {
  const char* name;
  std::int16_t row;
  std::int16_t field;  // 0 known from the start, -1 gained only by other means
  std::uint8_t grade;  // not read by the logic
  std::uint8_t value;  // 0..41, weight for the computer players
  std::uint8_t reserved;
  std::uint8_t strategic_ok;  // allowed in games with strategic combat
  std::uint8_t type;          // Tech_App_Type, set by Init_Tech
};

struct s_building {
  const char* name;
  std::int16_t row;
  std::int16_t application;
  std::int32_t cost;
  std::int16_t upkeep;
  std::int16_t bldg_class;  // 0..7; 7 = orbital structure
  std::int16_t reserved;
  std::uint8_t reserved2;
};
constexpr int BUILDING_CLASS_ORBITAL = 7;

struct s_special {
  const char* name;
  std::int16_t row;
  std::int16_t application;
  std::int16_t space[NUM_HULL_SIZES];  // negative = adds space
  std::int16_t cost[NUM_HULL_SIZES];
  std::int16_t exclusive[6];  // 0 ends the list; a special lists itself
  std::uint8_t effect;        // Special_Effect
  std::uint8_t amount;        // percent
  std::uint8_t reserved;
};

struct s_armor {
  const char* name;
  std::int16_t row;
  std::int16_t application;
  std::uint8_t grade;  // not read by the logic
  std::uint8_t ground_bonus;
  std::int16_t hit_bonus;  // hit-point bonus in percent
  std::int16_t cost_pct;   // cost in percent of the hull's base cost (0 in every row)
  std::uint8_t strength;
};

struct s_shield {
  const char* name;
  std::int16_t row;
  std::int16_t application;
  std::int16_t space[NUM_HULL_SIZES];
  std::int16_t cost[NUM_HULL_SIZES];
  std::int16_t strength;
  std::uint8_t reserved[24];
  std::uint8_t rating;
};

struct s_weapon {
  const char* name;
  const char* description;  // the name for several (Weapon_Count_Name)
  std::int16_t row;
  std::int16_t application;  // 0 for the monster weapons 40..45
  std::uint8_t category;     // Weapon_Category
  std::uint8_t shots;        // per battle, 255 unlimited; missiles use the slot's ammunition
  std::int16_t space;
  std::int16_t cost;
  std::uint8_t bits;  // property bits read by combat
  std::uint8_t bits2;
  std::int16_t min_damage;
  std::int16_t max_damage;
  std::uint8_t damage2_min;  // second damage pair
  std::uint8_t damage2_max;  // also ranks special weapons for strategic designs
  std::uint16_t mods;        // allowed modifications: bit n = row n of weapon_modifications
};

struct s_weapon_mod {
  const char* name;
  const char* description;  // the short name a mount's line in battle shows
  std::uint8_t row;
  std::uint8_t min_level;  // minimum miniaturization level of the weapon's technology
  std::int16_t cost_pct;
  std::int16_t space_pct;  // also the strength percent used by the ratings
  std::uint8_t flag;
};

struct s_computer {
  const char* name;
  std::int16_t row;
  std::int16_t application;
  std::int16_t cost[NUM_HULL_SIZES];
  std::int16_t attack_bonus;
};

struct s_drive {
  const char* name;
  std::int16_t row;
  std::int16_t application;
  std::int16_t space[NUM_HULL_SIZES];          // 0 in every row
  std::int16_t cost[NUM_HULL_SIZES];           // 0 in every row
  std::uint8_t combat_speed[NUM_HULL_SIZES];   // the least combat speed by hull size
  std::uint8_t combat_speed2[NUM_HULL_SIZES];  // the greatest
  std::uint8_t ftl_speed;                      // parsecs a turn
  std::uint8_t reserved3;
};

struct s_unit {
  const char* name;
  std::int16_t row;
  std::int16_t values[3];
};

struct s_fuel {
  const char* name;
  std::int16_t row;
  std::int16_t application;
  std::int16_t range;  // parsecs, 255 unlimited
};

struct s_hull {
  std::int16_t cost;
  std::int16_t space;
  std::int16_t combat_byte;  // copied into the tactical-combat record
  std::int16_t armor_hits;
  std::int16_t structure;
  std::int16_t computer_hits;
  std::int16_t drive_hits;
  std::int16_t shield_hits;
  std::int16_t beam_count;  // weapon mounts of strategic-combat designs
  std::int16_t missile_count;
  std::int16_t special_count;
  std::int16_t bomb_count;
  std::int16_t defense_bonus;
  std::int16_t strategic_structure;
  const char* name;
  const char* description;  // the name for several (Hull_Count_Name)
};
// Hull rows 6, 7 and 8 are the orbital stations (the smallest first).
constexpr int HULL_FIRST_STATION = 6;

struct s_ground_row {
  std::uint16_t application;
  std::uint8_t bonus;
};

extern s_tech_field technology_fields[NUM_TECH_FIELDS];
extern s_tech_app technology_applications[NUM_TECH_APPLICATIONS];
extern s_building buildings[NUM_BUILDINGS];
extern s_special specials[NUM_SPECIALS];
extern s_armor armor[NUM_ARMORS];
extern s_shield shields[NUM_SHIELDS];
extern s_weapon weapons[NUM_WEAPONS];
extern s_weapon_mod weapon_modifications[NUM_WEAPON_MODS];
extern s_computer computers[NUM_COMPUTERS];
extern s_drive drives[NUM_DRIVES];
extern s_unit units[NUM_UNITS];
extern s_fuel fuel[NUM_FUELS];
extern s_hull hull_data[NUM_HULLS];
extern s_ground_row rifles[NUM_RIFLES];
extern s_ground_row personal_shields[NUM_PERSONAL_SHIELDS];
extern s_ground_row planetary_shields[NUM_PLANETARY_SHIELDS];

// The first field of each research line, in line order.
extern const std::int16_t research_line_starts[NUM_RESEARCH_LINES];

// Research cost of a field level (0 for level 0 and levels with no cost).
std::int32_t Field_Level_Cost(int level);
