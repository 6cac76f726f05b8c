// The ship design rules: miniaturization by technology, the cost and space of
// every component, the design template with its derived figures, combat
// speed, loading, saving and pricing of designs, and what may be fitted.
//
// Every evaluation names its design player: the empire whose technologies,
// government and race count. The template is an ordinary working record; the
// design screen edits the global `design`, and every other caller (pricing a
// stored design, for instance) works on a record of its own.
#pragma once
#include <cstdint>

// The arcs, modifications and specials with rules of their own and
// Component_Column are shared with the other subsystems
// (game/services/empire.h).
#include "game/model/research/application_ids.h"
#include "game/model/ship.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"

constexpr int MAX_DESIGN_SPECIALS = 8;
constexpr int NUM_MINIATURIZATION_LEVELS = 6;  // levels of 5 and more count as 5

// Miniaturization categories.
constexpr int MINI_CATEGORY_SMALL = 0;  // beams, missiles, bombs, shields
constexpr int MINI_CATEGORY_OTHER = 1;
constexpr int MINI_CATEGORY_FIXED = 2;  // never shrinks

struct s_design_mount {
  std::int16_t weapon;  // row of the weapon table, 0 = empty
  std::int16_t count;   // 0 .. 99
  std::uint8_t arcs;
  std::uint16_t modifications;
  std::int32_t cost;
  std::int32_t space;
  std::uint8_t rack_size;
};

struct s_design_special {
  std::int16_t special;  // row of the special table, 0 = none
  std::int16_t cost;
  std::int16_t space;
};

// The design template: a design with everything derived from it. Mounts and
// specials are kept without gaps from the first.
struct s_design_template {
  char name[SHIP_DESIGN_NAME_LEN];
  std::int16_t shield, shield_cost, shield_space;
  std::int16_t drive, ftl_speed, drive_cost, drive_space;
  std::int16_t combat_speed;
  std::int16_t computer, computer_cost;
  std::int16_t fuel_range;
  std::int16_t armor, armor_cost;
  s_design_mount mount[NUM_WEAPON_SLOTS];
  s_design_special special[MAX_DESIGN_SPECIALS];
  std::int16_t hull;     // 0 .. 5 ships, 6 .. 8 orbital stations
  std::int16_t picture;  // hull x 8 + variant
  std::int32_t space_available, space_used, total_cost;
  std::uint8_t help_list_dirty;
  std::int16_t n_mounts;
  std::int16_t n_specials;
};

// The template the design screen edits, and the figures it shows.
extern s_design_template design;
extern std::int16_t n_weapons_loaded;
extern std::int16_t n_special_systems;
extern std::int32_t printed_space_avail;
extern std::int32_t printed_cost;
extern std::uint8_t use_augmented_engines;

// Miniaturization and technology.
int Tech_App_To_Tech_Id(int application, int kind);
int Application_Type(int application);

// Components.
int Weapon_Rack_Size_To_Value(int rack_size);
// Cost and space percentages of the factor modifications (100 when none)
// and the additions of the others.
void Bonus_For_Special_Mods(std::uint16_t modifications, int* cost_pct, int* space_pct);
void Bonus_For_Regular_Mods(std::uint16_t modifications, int* cost_pct, int* space_pct);
std::int32_t Weapon_Cost(int player, int weapon, int count, int arcs, int rack_size,
                         std::uint16_t modifications);
int One_Weapon_Space(int player, int weapon);
bool Weapon_Needs_Racks(int weapon);
int Weapon_Type(int weapon);
int Shield_Space(int shield, int hull);
int Computer_Cost(int computer, int hull);
// The arcs a mount of the weapon really has.
int Weapon_Fixed_Arcs(int weapon, int arcs);

// The cost and space of one fitted special for the hull, miniaturized with
// the player's levels; the room-adding special keeps its table values.
std::int32_t Special_Cost(int special, int hull, int player);
std::int32_t Special_Space(int special, int hull, int player);

// Figures of a template.
int Shield_Strength(const s_design_template& t);
int Current_Design_Armor_Absorption(const s_design_template& t);
int Current_Design_Base_Combat_Speed(const s_design_template& t);
int Current_Design_Combat_Speed(const s_design_template& t);
bool Current_Design_Has_Special_System(const s_design_template& t, int special);
void Has_Damper_Field(s_design_template& t);
void Design_Template_Costs(s_design_template& t, int player);
void Design_Template_Space_Requirements(s_design_template& t, int player);
std::int32_t Total_Design_Cost(const s_design_template& t, int player);
std::int32_t Total_Design_Space(const s_design_template& t, int player);
std::int32_t Total_Space_Used(const s_design_template& t);
// Everything derived, in the template alone.
void Recalculate_Design_Template(s_design_template& t, int player);
// The same for the design screen's template, with the figures it shows.
void Update_Calculated_Design_Data(int player);

// The cost the design screen shows: while it designs a refit, the price of
// refitting the chosen ship to the template; else the template's cost.
std::int32_t Printed_Design_Cost();

// Loading, writing and saving.
// Fills a template from a player's design slot with the best components the
// player knows.
void Build_Initial_Design_Template(s_design_template& t, int player, int slot);
void Build_Design_Template(const s_design_template& t, s_ship_design* out);
void Update_Player_Design(const s_design_template& t, int player, int slot);
// What saving writes into a design record (the ship type and designing
// player stay as they stand).
void Write_Design_Record(const s_design_template& t, int player, s_ship_design& d);

// Editing the design screen's template (as the local player).
void Clear_Design();
void Clear_Weapon_Slot(int position);
void Clear_Special_System_Slot(int position);
void Update_N_Spec_Systems_In_Design();
bool Replacement_Exists(int kind);
bool Space_For_Weapon_Replacement();
bool Space_For_System_Replacement();

// What may be fitted.
enum Mod_Validity { MOD_VALID = 0, MOD_NOT_ALLOWED = 1, MOD_ABOVE_LEVEL = 2 };
Mod_Validity Weapon_Mod_Validity(int player, int weapon, int modification);
// True when the special may not join the template because one of its
// exclusive specials is fitted (other than the one it replaces, 0 none).
bool Special_System_Exclusion(const s_design_template& t, int special, int replaced);

// Texts.
// "lo-hi" damage of a weapon with its modifications.
void Weapon_Damage_String(int weapon, std::uint16_t modifications, char* out, int max);
void Design_Weapon_Damage_String(const s_design_template& t, int mount, char* out, int max);
// The names of the set modifications joined by ", "; its length.
int Weapon_Mod_String(std::uint16_t modifications, char* out, int max);
void Get_Tech_Description_Lbx_Name(char* out, int max);
