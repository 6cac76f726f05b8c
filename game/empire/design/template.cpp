// The design template: its cost, space and combat figures, loading it from a
// design, writing and saving it, pricing a stored design, and the edits of
// the design screen.
#include <cstring>

#include "engine/init/reset.h"
#include "game/empire/design/design_rules.h"
#include "game/empire/queue/build_queue.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/rules/clamp.h"
#include "game/model/ships/range.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/mainscreen.h"
#include "game/ui/help_lists.h"

// The one template edited by the design screen and its boxes.
s_design_template design;
// Copies of the template's counts, set by Update_Calculated_Design_Data.
std::int16_t n_weapons_loaded;
std::int16_t n_special_systems;
// Space left as shown. It is normally space_available - space_used, but is raised before a
// replacement box opens by the space of the part being replaced.
std::int32_t printed_space_avail;
// Cost as shown, lowered the same way before a box opens.
std::int32_t printed_cost;
// While nonzero, Current_Design_Combat_Speed adds the augmented engines bonus.
std::uint8_t use_augmented_engines;

namespace {

constexpr int kAugmentedEnginesBonus = 5;

// Registered under the module reset, so every template global starts again from zero.
void Reset_Design_Template() {
  design = s_design_template{};
  n_weapons_loaded = 0;
  n_special_systems = 0;
  printed_space_avail = 0;
  printed_cost = 0;
  use_augmented_engines = 0;
}
Module_Reset_Registration design_template_reset("design template", Reset_Design_Template);

// An out-of-range hull reads row 0 of the hull table.
const s_hull& Hull(int hull) {
  return hull_data[hull >= 0 && hull < NUM_HULLS ? hull : 0];
}

// E.g. Row(7, 5) gives 0, Row(3, 5) gives 3.
int Row(int value, int rows) {
  return value >= 0 && value < rows ? value : 0;
}

// The mounts of a stored design, without gaps; the weapons that always turn
// all round get that arc.
void Copy_Mounts(s_design_template& t, const s_ship_design& d) {
  // Invalid weapons are skipped, so mounts fill from index 0 with no gaps. Later entries are not
  // cleared here; both callers pass a freshly zeroed template.
  int n = 0;
  for (const s_weapon_slot& slot : d.weapon) {
    if (slot.weapon <= 0 || slot.weapon >= NUM_WEAPONS) continue;
    s_design_mount& m = t.mount[n++];
    m = s_design_mount{};
    m.weapon = slot.weapon;
    m.count = slot.count;
    m.modifications = slot.modifications;
    m.arcs = static_cast<std::uint8_t>(Weapon_Fixed_Arcs(slot.weapon, slot.arcs));
    m.rack_size = slot.ammunition;
  }
  t.n_mounts = static_cast<std::int16_t>(n);
}

// The specials of a stored design in ascending order, at most eight.
void Copy_Specials(s_design_template& t, const s_ship_design& d) {
  // Bits of specials past the cap are dropped.
  int n = 0;
  for (int s = 1; s <= LAST_DESIGN_SPECIAL && n < MAX_DESIGN_SPECIALS; ++s) {
    if (Special_Bit(d.specials, s)) t.special[n++].special = static_cast<std::int16_t>(s);
  }
  t.n_specials = static_cast<std::int16_t>(n);
}

// Counts filled mounts and specials wherever they sit in the arrays.
void Count_Used(const s_design_template& t, int* mounts, int* specials_used) {
  int m = 0, s = 0;
  for (const s_design_mount& mount : t.mount) m += mount.weapon > 0 ? 1 : 0;
  for (const s_design_special& special : t.special) s += special.special > 0 ? 1 : 0;
  *mounts = m;
  *specials_used = s;
}

// Copies a full SHIP_DESIGN_NAME_LEN bytes from from, then forces the terminator.
void Set_Name(char (&name)[SHIP_DESIGN_NAME_LEN], const char* from) {
  std::memcpy(name, from, SHIP_DESIGN_NAME_LEN);
  name[SHIP_DESIGN_NAME_LEN - 1] = '\0';
}

// 0 when the best fuel row is out of range.
int Best_Fuel_Range(int p) {
  const int row = Best_Ship_Fuel(p);
  return row >= 0 && row < NUM_FUELS ? fuel[row].range : 0;
}

// Keeps the low 16 bits of the stardate.
std::int16_t Star_Date16() {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(stardate));
}

}  // namespace

// Extra room is priced from the table as it stands; every other special's cost falls with the
// player's tech level.
std::int32_t Special_Cost(int special, int hull, int p) {
  const std::int32_t base = specials[special].cost[Component_Column(hull)];
  if (special == SPECIAL_EXTRA_ROOM) return base;
  return Cost_Given_M_Level(base, Tech_Level(p, specials[special].application));
}
std::int32_t Special_Space(int special, int hull, int p) {
  const int application = specials[special].application;
  const std::int32_t base = specials[special].space[Component_Column(hull)];
  if (special == SPECIAL_EXTRA_ROOM) return base;
  return Space_Given_M_Level(base, Tech_Level(p, application),
                             Miniaturization_Category(application));
}

// Hulls below 5 use hull + 1, larger ones hull + 2. E.g. hull 2 with shield strength 3 gives 3 * 5
// * 3 = 45, and 45 * 3 / 2 = 67 with a shield boost.
int Shield_Strength(const s_design_template& t) {
  const int shield = Row(t.shield, NUM_SHIELDS);
  const int factor = t.hull < 5 ? t.hull + 1 : t.hull + 2;
  int strength = factor * 5 * shields[shield].strength;
  if (Current_Design_Has_Special_System(t, SPECIAL_SHIELD_BOOST)) strength = strength * 3 / 2;
  return strength;
}

// E.g. armour hits 100 with a hit bonus of 50 gives 150, and 450 with triple armour.
int Current_Design_Armor_Absorption(const s_design_template& t) {
  const int a = Hull(t.hull).armor_hits;
  int absorption = a + a * armor[Row(t.armor, NUM_ARMORS)].hit_bonus / 100;
  if (Current_Design_Has_Special_System(t, SPECIAL_TRIPLE_ARMOR)) absorption *= 3;
  return absorption;
}

// Speed falls from combat_speed2 with an empty hull towards combat_speed with a full one, never
// below it. E.g. lo 2, hi 6, half the space used: 6 - 50 * 4 / 100 = 4. A hull with no space gives
// lo.
int Current_Design_Base_Combat_Speed(const s_design_template& t) {
  const s_drive& d = drives[Row(t.drive, NUM_DRIVES)];
  const int lo = d.combat_speed[Component_Column(t.hull)];
  const int hi = d.combat_speed2[Component_Column(t.hull)];
  if (t.space_available <= 0) return lo;
  const std::int64_t used_pct = static_cast<std::int64_t>(t.space_used) * 100 / t.space_available;
  const std::int64_t speed = hi - used_pct * (hi - lo) / 100;
  return speed < lo ? lo : static_cast<int>(speed);
}

int Current_Design_Combat_Speed(const s_design_template& t) {
  int speed = Current_Design_Base_Combat_Speed(t);
  if (use_augmented_engines != 0 &&
      Current_Design_Has_Special_System(t, SPECIAL_AUGMENTED_ENGINES)) {
    speed += kAugmentedEnginesBonus;
  }
  return speed;
}

// Zero and negative numbers are never found, so empty special slots never match.
bool Current_Design_Has_Special_System(const s_design_template& t, int special) {
  if (special <= 0) return false;
  for (const s_design_special& s : t.special) {
    if (s.special == special) return true;
  }
  return false;
}

void Has_Damper_Field(s_design_template& t) {
  if (Current_Design_Has_Special_System(t, SPECIAL_DAMPER_FIELD)) t.shield = 0;
}

// A chosen shield costs at least 1 before the tech reduction. Armour costs a percentage of the
// hull's cost: hull cost 200 at 25% gives 50.
void Design_Template_Costs(s_design_template& t, int p) {
  const int column = Component_Column(t.hull);
  const int shield = Row(t.shield, NUM_SHIELDS);
  const int shield_base =
      shield > 0 && shields[shield].cost[column] < 1 ? 1 : shields[shield].cost[column];
  t.shield_cost =
      Clamp16(Cost_Given_M_Level(shield_base, Tech_Level(p, shields[shield].application)));
  const int drive = Row(t.drive, NUM_DRIVES);
  t.drive_cost = Clamp16(
      Cost_Given_M_Level(drives[drive].cost[column], Tech_Level(p, drives[drive].application)));
  t.armor_cost = Clamp16(static_cast<std::int64_t>(Hull(t.hull).cost) *
                         armor[Row(t.armor, NUM_ARMORS)].cost_pct / 100);
  for (s_design_mount& m : t.mount) {
    m.cost =
        m.weapon > 0 ? Weapon_Cost(p, m.weapon, m.count, m.arcs, m.rack_size, m.modifications) : 0;
  }
  for (s_design_special& s : t.special) {
    s.cost =
        s.special > 0 && s.special < NUM_SPECIALS ? Clamp16(Special_Cost(s.special, t.hull, p)) : 0;
  }
  const int computer = Row(t.computer, NUM_COMPUTERS);
  t.computer_cost = Clamp16(Cost_Given_M_Level(Computer_Cost(computer, t.hull),
                                               Tech_Level(p, computers[computer].application)));
}

void Design_Template_Space_Requirements(s_design_template& t, int p) {
  const int drive = Row(t.drive, NUM_DRIVES);
  const int drive_app = drives[drive].application;
  t.drive_space =
      Clamp16(Space_Given_M_Level(drives[drive].space[Component_Column(t.hull)],
                                  Tech_Level(p, drive_app), Miniaturization_Category(drive_app)));
  for (s_design_mount& m : t.mount) {
    m.space =
        m.weapon > 0 ? Weapon_Space(p, m.weapon, m.count, m.arcs, m.rack_size, m.modifications) : 0;
  }
  t.shield_space = Clamp16(Shield_Space_Given_M_Level(Row(t.shield, NUM_SHIELDS), t.hull, p));
  for (s_design_special& s : t.special) {
    s.space = s.special > 0 && s.special < NUM_SPECIALS
                  ? Clamp16(Special_Space(s.special, t.hull, p))
                  : 0;
  }
}

// The sum is capped at INT32_MAX before the government reduction.
std::int32_t Total_Design_Cost(const s_design_template& t, int p) {
  std::int64_t total = static_cast<std::int64_t>(t.shield_cost) + Hull(t.hull).cost + t.drive_cost +
                       t.armor_cost + t.computer_cost;
  for (const s_design_mount& m : t.mount) total += m.weapon > 0 ? m.cost : 0;
  for (const s_design_special& s : t.special) total += s.special > 0 ? s.cost : 0;
  std::int32_t cost = total > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(total);
  Cost_Reduction_For_Govt_Type(p, &cost);
  return cost;
}

std::int32_t Total_Design_Space(const s_design_template& t, int p) {
  std::int32_t space = Hull(t.hull).space;
  // Larger hulls add a quarter: 100 becomes 125.
  if (Player_Has_Tech(APP_LARGER_HULLS, p)) space = space * 125 / 100;
  return space;
}

std::int32_t Total_Space_Used(const s_design_template& t) {
  std::int64_t used = static_cast<std::int64_t>(t.shield_space) + t.drive_space;
  for (const s_design_mount& m : t.mount) used += m.weapon > 0 ? m.space : 0;
  for (const s_design_special& s : t.special) used += s.special > 0 ? s.space : 0;
  return static_cast<std::int32_t>(used);
}

// The damper check runs first so a blocked shield is not priced; parts are priced and sized before
// the totals and counts are taken.
void Recalculate_Design_Template(s_design_template& t, int p) {
  Has_Damper_Field(t);
  Design_Template_Costs(t, p);
  Design_Template_Space_Requirements(t, p);
  t.total_cost = Total_Design_Cost(t, p);
  t.space_used = Total_Space_Used(t);
  t.space_available = Total_Design_Space(t, p);
  int mounts = 0, used_specials = 0;
  Count_Used(t, &mounts, &used_specials);
  t.n_mounts = static_cast<std::int16_t>(mounts);
  t.n_specials = static_cast<std::int16_t>(used_specials);
}

void Update_Calculated_Design_Data(int p) {
  Recalculate_Design_Template(design, p);
  n_weapons_loaded = design.n_mounts;
  n_special_systems = design.n_specials;
  printed_space_avail = design.space_available - design.space_used;
  printed_cost = design.total_cost;
  if (design.help_list_dirty != 0) {
    Set_Design_Screen_Help_List(design.n_mounts, design.n_specials);
    design.help_list_dirty = 0;
  }
}

// For a refit, the ship's design is copied, the template is written over it as saving would, and
// the queue's refit price is returned.
std::int32_t Printed_Design_Cost() {
  if (refit_ship == 0 || refitting_ship_n < 0 || refitting_ship_n >= MAX_SHIPS) return printed_cost;
  // The design as saving would store it, priced as the queue charges.
  const s_ship& s = ship[refitting_ship_n];
  s_ship_design target = s.design;
  Write_Design_Record(design, PLAYER_NUM, target);
  return Refit_Queue_Cost(s.owner, s.design.cost, target);
}

// An out-of-range player or slot leaves the template zeroed. Otherwise the hull, picture, name,
// weapons and specials come from the slot.
void Build_Initial_Design_Template(s_design_template& t, int p, int slot) {
  t = s_design_template{};
  if (p < 0 || p >= MAX_PLAYERS || slot < 0 || slot >= NUM_DESIGN_SLOTS) return;
  const s_ship_design& d = player[p].design[slot];
  // A design always starts with the best components the player knows.
  Set_Name(t.name, d.name);
  t.drive = static_cast<std::int16_t>(Best_Warp_Drive(p));
  t.ftl_speed = Get_FTL_Speed(p, t.drive);
  t.hull = d.hull;
  t.space_available = Total_Design_Space(t, p);
  t.computer = static_cast<std::int16_t>(Best_Computer(p));
  t.picture = d.picture;
  t.armor = static_cast<std::int16_t>(Best_Armor(p));
  t.fuel_range = static_cast<std::int16_t>(Best_Fuel_Range(p));
  t.shield = static_cast<std::int16_t>(Best_Ship_Shield(p));
  Copy_Mounts(t, d);
  Copy_Specials(t, d);
  Recalculate_Design_Template(t, p);
  // Stored after the recalculation, with augmented engines counted when the flag is set.
  t.combat_speed = static_cast<std::int16_t>(Current_Design_Combat_Speed(t));
}

// Drive, computer and armour come from the stored design; fuel range is the owner's best.
std::int16_t Cost_Of_Design(int owner, const s_ship_design* d) {
  if (d == nullptr) return 0;
  // A record of its own: pricing never touches the template being edited.
  s_design_template t{};
  Set_Name(t.name, d->name);
  t.drive = d->drive;
  t.ftl_speed = d->ftl_speed;
  t.hull = d->hull;
  // The stored shield is not priced: automatic designs, refits and finished
  // refits cost the design without it.
  t.space_available = Total_Design_Space(t, owner);
  t.computer = d->computer;
  t.picture = d->picture;
  t.armor = d->armor;
  t.fuel_range = static_cast<std::int16_t>(Best_Fuel_Range(owner));
  Copy_Mounts(t, *d);
  Copy_Specials(t, *d);
  Recalculate_Design_Template(t, owner);
  return Clamp16(t.total_cost);
}

// Writes no shield, working count or FTL speed, and its combat speed counts augmented engines.
void Build_Design_Template(const s_design_template& t, s_ship_design* out) {
  if (out == nullptr) return;
  Set_Name(out->name, t.name);
  out->hull = static_cast<std::uint8_t>(t.hull);
  out->shield = 0;
  out->drive = static_cast<std::uint8_t>(t.drive);
  out->computer = static_cast<std::uint8_t>(t.computer);
  out->armor = static_cast<std::uint8_t>(t.armor);
  std::memset(out->specials, 0, sizeof out->specials);
  for (const s_design_special& s : t.special) {
    if (s.special > 0) Set_Special_Bit(out->specials, s.special, true);
  }
  for (int i = 0; i < NUM_WEAPON_SLOTS; ++i) {
    const s_design_mount& m = t.mount[i];
    s_weapon_slot& w = out->weapon[i];
    w.weapon = m.weapon;
    w.count = static_cast<std::uint8_t>(m.count);
    w.arcs = m.arcs;
    w.modifications = m.modifications;
    w.ammunition = m.rack_size;
  }
  out->picture = static_cast<std::uint8_t>(t.picture);
  out->cost = Clamp16(t.total_cost);
  out->date = Star_Date16();
  out->combat_speed = static_cast<std::uint8_t>(Current_Design_Combat_Speed(t));
}

void Update_Player_Design(const s_design_template& t, int p, int slot) {
  if (p < 0 || p >= MAX_PLAYERS || slot < 0 || slot >= NUM_DESIGN_SLOTS) return;
  Write_Design_Record(t, p, player[p].design[slot]);
  // The flag is cleared once the design is saved.
  use_augmented_engines = 0;
  s_ship_design& d = player[p].design[slot];
  d.combat_speed = static_cast<std::uint8_t>(Current_Design_Base_Combat_Speed(t));
}

// The name is trimmed of leading and trailing spaces: "  Scout " is stored as "Scout", and an
// all-space name leaves the slot's name unchanged.
void Write_Design_Record(const s_design_template& t, int p, s_ship_design& d) {
  // The name without its surrounding spaces; an empty one keeps the slot's.
  char name[SHIP_DESIGN_NAME_LEN];
  Set_Name(name, t.name);
  const char* first = name;
  while (*first == ' ') ++first;
  std::size_t length = std::strlen(first);
  while (length > 0 && first[length - 1] == ' ') --length;
  if (length > 0) {
    char trimmed[SHIP_DESIGN_NAME_LEN] = {};
    std::memcpy(trimmed, first, length);
    Set_Name(d.name, trimmed);
  }
  d.hull = static_cast<std::uint8_t>(t.hull);
  d.shield = static_cast<std::uint8_t>(t.shield);
  d.drive = static_cast<std::uint8_t>(t.drive);
  d.computer = static_cast<std::uint8_t>(t.computer);
  d.armor = static_cast<std::uint8_t>(t.armor);
  std::memset(d.specials, 0, sizeof d.specials);
  for (const s_design_special& s : t.special) {
    if (s.special > 0) Set_Special_Bit(d.specials, s.special, true);
  }
  for (int i = 0; i < NUM_WEAPON_SLOTS; ++i) {
    const s_design_mount& m = t.mount[i];
    s_weapon_slot& w = d.weapon[i];
    w.weapon = m.weapon;
    w.count = static_cast<std::uint8_t>(m.count);
    // A saved mount starts with all its weapons working.
    w.working = w.count;
    w.arcs = m.arcs;
    w.modifications = m.modifications;
    w.ammunition = m.rack_size;
  }
  d.picture = static_cast<std::uint8_t>(t.picture);
  d.cost = Clamp16(t.total_cost);
  d.date = Star_Date16();
  d.combat_speed = static_cast<std::uint8_t>(Current_Design_Base_Combat_Speed(t));
  d.ftl_speed = static_cast<std::uint8_t>(Get_FTL_Speed(p, t.drive));
}

// Drive, computer, armour and fuel go back to the player's best, and every mount and special is
// emptied; hull, picture, shield and name are kept.
void Clear_Design() {
  const int p = PLAYER_NUM;
  design.drive = static_cast<std::int16_t>(Best_Warp_Drive(p));
  design.ftl_speed = Get_FTL_Speed(p, design.drive);
  design.computer = static_cast<std::int16_t>(Best_Computer(p));
  design.armor = static_cast<std::int16_t>(Best_Armor(p));
  design.fuel_range = static_cast<std::int16_t>(Best_Fuel_Range(p));
  for (s_design_mount& m : design.mount) m = s_design_mount{};
  for (s_design_special& s : design.special) s = s_design_special{};
  Update_Calculated_Design_Data(p);
}

// Later mounts move up one, keeping them packed: removing 1 from {A, B, C} gives {A, C, empty}.
void Clear_Weapon_Slot(int position) {
  if (position < 0 || position >= NUM_WEAPON_SLOTS) return;
  for (int i = position; i < NUM_WEAPON_SLOTS - 1; ++i) design.mount[i] = design.mount[i + 1];
  design.mount[NUM_WEAPON_SLOTS - 1] = s_design_mount{};
}

void Clear_Special_System_Slot(int position) {
  if (position < 0 || position >= MAX_DESIGN_SPECIALS) return;
  for (int i = position; i < MAX_DESIGN_SPECIALS - 1; ++i)
    design.special[i] = design.special[i + 1];
  design.special[MAX_DESIGN_SPECIALS - 1] = s_design_special{};
}

// Only n_specials is updated; n_mounts is left as it was.
void Update_N_Spec_Systems_In_Design() {
  int mounts = 0, used_specials = 0;
  Count_Used(design, &mounts, &used_specials);
  design.n_specials = static_cast<std::int16_t>(used_specials);
}

// Shields and drives always count as replaceable; any other kind needs a known technology of that
// type.
bool Replacement_Exists(int kind) {
  if (kind == APP_TYPE_SHIELD || kind == APP_TYPE_DRIVE) return true;
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    if (Application_Type(a) == kind && Player_Has_Tech(a, PLAYER_NUM)) return true;
  }
  return false;
}

// True when any known weapon fits once into the printed space left.
bool Space_For_Weapon_Replacement() {
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    if (Application_Type(a) != APP_TYPE_WEAPON || !Player_Has_Tech(a, PLAYER_NUM)) continue;
    const int w = Tech_App_To_Tech_Id(a, APP_TYPE_WEAPON);
    if (w > 0 && One_Weapon_Space(PLAYER_NUM, w) <= printed_space_avail) return true;
  }
  return false;
}

// Counts only specials not already fitted, measured against the template's own space figures
// rather than the printed ones.
bool Space_For_System_Replacement() {
  for (int a = 0; a < NUM_TECH_APPLICATIONS; ++a) {
    if (Application_Type(a) != APP_TYPE_SPECIAL || !Player_Has_Tech(a, PLAYER_NUM)) continue;
    const int s = Tech_App_To_Tech_Id(a, APP_TYPE_SPECIAL);
    if (s < 1 || s > LAST_DESIGN_SPECIAL || Current_Design_Has_Special_System(design, s)) continue;
    if (design.space_used + Special_Space(s, design.hull, PLAYER_NUM) <= design.space_available) {
      return true;
    }
  }
  return false;
}
