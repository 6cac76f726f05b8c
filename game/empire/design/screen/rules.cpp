// The design screen's rules: weapon counts with plus, minus and their repeat,
// hull size and picture, the default name, and what the replacement boxes
// list and accept.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/init/reset.h"
#include "game/empire/design/screen/design_screen.h"
#include "game/model/access/designs.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/ship.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/texts.h"
#include "game/ui/text.h"

// Screen state shared through the header; the reset below zeroes all of it except the weapon
// filters.
std::uint8_t first_design_screen_call;
std::uint8_t changed_design_name;
std::int16_t design_size;
std::uint8_t add_size_button_flag[NUM_HULL_SIZES];
std::int16_t design_repeat_counter;
std::uint8_t weapon_filter_on[4];

namespace {

// Indexed by rack choice: the default choice 1 gives racks of 5, choice 4 gives 20.
constexpr int kRackSizes[NUM_RACK_CHOICES] = {2, 5, 10, 15, 20};
constexpr int kLargestHull = NUM_HULL_SIZES - 1;

// Registered as the module's reset; the memset with 1 sets every byte, so all four weapon kinds
// are shown after a reset.
void Reset_Design_Screen_Rules() {
  first_design_screen_call = 0;
  changed_design_name = 0;
  design_size = 0;
  std::memset(add_size_button_flag, 0, sizeof add_size_button_flag);
  design_repeat_counter = 0;
  std::memset(weapon_filter_on, 1, sizeof weapon_filter_on);
}
Module_Reset_Registration design_screen_reset("design screen", Reset_Design_Screen_Rules);

// A mount index in range that holds a weapon; empty mounts fail, so plus and minus do nothing on
// them.
bool Valid_Mount(int m) {
  return m >= 0 && m < NUM_WEAPON_SLOTS && design.mount[m].weapon > 0;
}

// A negative application stands for no technology and counts as unknown instead of being looked
// up.
bool Player_Knows(int application) {
  return application >= 0 && Player_Has_Tech(application, PLAYER_NUM);
}

// The space the mount would take with a different count, keeping its arcs, rack size and
// modifications.
std::int32_t Mount_Space_With(const s_design_mount& m, int count) {
  return Weapon_Space(PLAYER_NUM, m.weapon, count, m.arcs, m.rack_size, m.modifications);
}

// "a" or "an" before a name.
const char* Article(const char* name) {
  return Is_First_Letter_A_Vowel(name) != 0 ? "an" : "a";
}

}  // namespace

int Rack_Choice_Size(int choice) {
  return choice >= 0 && choice < NUM_RACK_CHOICES ? kRackSizes[choice] : 0;
}

// Refused at the count cap of 99. The extra space is the space at one more weapon less the mount's
// stored space. For example, 30 stored, 45 at the next count, and 90 used of 100 gives 105, which
// does not fit.
bool Design_Weapon_Plus_Fits(int mount) {
  if (!Valid_Mount(mount)) return false;
  const s_design_mount& m = design.mount[mount];
  if (m.count >= MAX_WEAPON_COUNT) return false;
  const std::int32_t more = Mount_Space_With(m, m.count + 1) - m.space;
  return design.space_used + more <= design.space_available;
}

// A plus that does not fit is ignored without notice; the design's derived data is recalculated
// after each accepted change.
void Design_Weapon_Plus(int mount) {
  if (!Design_Weapon_Plus_Fits(mount)) return;
  ++design.mount[mount].count;
  Update_Calculated_Design_Data(PLAYER_NUM);
}

void Design_Weapon_Minus(int mount) {
  // Minus stops at one weapon, so a mount is never emptied here; clearing goes through the weapon
  // box's empty choice.
  if (!Valid_Mount(mount) || design.mount[mount].count <= 1) return;
  --design.mount[mount].count;
  Update_Calculated_Design_Data(PLAYER_NUM);
}

// The counter is checked before it is raised, so on the k-th held frame it reads k-1. Plus
// therefore repeats from the 6th frame and minus from the 7th. Plus wins when both are given, and
// releasing the button restarts the count.
void Design_Auto_Repeat(bool held, int plus_mount, int minus_mount) {
  if (!held) {
    design_repeat_counter = 0;
    return;
  }
  if (plus_mount >= 0 && design_repeat_counter > PLUS_REPEAT_AFTER) {
    Design_Weapon_Plus(plus_mount);
  } else if (minus_mount >= 0 && design_repeat_counter > MINUS_REPEAT_AFTER) {
    Design_Weapon_Minus(minus_mount);
  }
  // Capped so a long hold cannot overflow the 16-bit counter.
  if (design_repeat_counter < INT16_MAX) ++design_repeat_counter;
}

bool Design_Picture_Fixed(int hull) {
  return hull == kLargestHull;
}

// The variant is the picture's offset within its hull's block: were PICTURES_PER_HULL 8, hull 2
// with picture 19 gives variant 3. An empty name from the table leaves the design's name
// unchanged.
void Design_Default_Name() {
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) return;
  char name[SHIP_DESIGN_NAME_LEN + 1] = {};
  const int variant = design.picture - design.hull * PICTURES_PER_HULL;
  Get_Ship_Design_Name(player[PLAYER_NUM].race, design.hull, variant, name);
  if (name[0] == '\0') return;
  // The full field is copied, then its last byte is forced to a terminator.
  std::memcpy(design.name, name, SHIP_DESIGN_NAME_LEN);
  design.name[SHIP_DESIGN_NAME_LEN - 1] = '\0';
}

// Trims only spaces, not tabs, in place: "  Scout " becomes "Scout". memmove is used because the
// source and the target overlap. A name left empty takes the slot's stored name, or the default
// name when there is none or the slot is out of range.
void Keep_Design_Name(int slot) {
  char* name = design.name;
  name[SHIP_DESIGN_NAME_LEN - 1] = '\0';
  const char* first = name;
  while (*first == ' ') ++first;
  std::size_t length = std::strlen(first);
  while (length > 0 && first[length - 1] == ' ') --length;
  std::memmove(name, first, length);
  name[length] = '\0';
  if (length > 0) return;
  const char* stored =
      PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS && slot >= 0 && slot < NUM_DESIGN_SLOTS
          ? Design_Name(PLAYER_NUM, slot)
          : nullptr;
  if (stored != nullptr && stored[0] != '\0') {
    // Bounded by the field length, so the copy stays terminated inside the name.
    std::snprintf(name, SHIP_DESIGN_NAME_LEN, "%s", stored);
  } else {
    Design_Default_Name();
  }
}

// The hull is stored before Total_Design_Space is called with the template, so the space is taken
// for the new size. The picture returns to the size's first (or the fixed one), but the name is
// left as it is.
void Design_Set_Hull(int hull) {
  if (hull < 0 || hull >= NUM_HULL_SIZES) return;
  design.hull = static_cast<std::int16_t>(hull);
  design.space_available = Total_Design_Space(design, PLAYER_NUM);
  design.picture = static_cast<std::int16_t>(Design_Picture_Fixed(hull) ? LARGEST_HULL_PICTURE
                                                                        : hull * PICTURES_PER_HULL);
  Update_Calculated_Design_Data(PLAYER_NUM);
}

void Design_Step_Picture(int direction) {
  // Out-of-range hulls and the fixed largest hull leave the picture alone.
  if (Design_Picture_Fixed(design.hull) || design.hull < 0 || design.hull >= NUM_HULL_SIZES) return;
  const int first = design.hull * PICTURES_PER_HULL;
  // A direction of zero counts as forward. Stepping back from variant 0 wraps to the last variant,
  // and stepping past the last wraps to 0.
  int variant = design.picture - first + (direction < 0 ? -1 : 1);
  if (variant < 0) variant = PICTURES_PER_HULL - 1;
  if (variant >= PICTURES_PER_HULL) variant = 0;
  design.picture = static_cast<std::int16_t>(first + variant);
  // Only a name the player has not changed follows the picture.
  if (changed_design_name == 0) Design_Default_Name();
}

void Set_Size_Button_Flags(bool refitting) {
  for (int h = 0; h < NUM_HULL_SIZES; ++h) {
    std::uint8_t usable = 1;
    // During a refit every button gets the refit marker instead of 0; otherwise only the two
    // largest sizes depend on their hull technologies.
    if (refitting) {
      usable = SIZE_BUTTON_REFIT;
    } else if (h == NUM_HULL_SIZES - 2) {
      usable = Player_Knows(APP_HULL_SIZE_4) ? 1 : 0;
    } else if (h == NUM_HULL_SIZES - 1) {
      usable = Player_Knows(APP_HULL_SIZE_5) ? 1 : 0;
    }
    add_size_button_flag[h] = usable;
  }
}

bool Design_Can_Be_Built() {
  return design.space_used <= design.space_available;
}

// ------------------------------------------------------------ the boxes

int Generic_Replacement_Box_Choices(int kind, std::int16_t* rows) {
  int n = 0;
  // Bounded by both tables, because one loop serves both kinds. Any kind other than the shield
  // reads the computer table. Row 0 is listed even without its technology, and rows must hold as
  // many entries as the shorter table.
  for (int r = 0; r < NUM_SHIELDS && r < NUM_COMPUTERS; ++r) {
    const int application =
        kind == APP_TYPE_SHIELD ? shields[r].application : computers[r].application;
    if (r == 0 || Player_Knows(application)) rows[n++] = static_cast<std::int16_t>(r);
  }
  return n;
}

int Special_System_Choices(std::int16_t* rows) {
  int n = 0;
  rows[n++] = 0;
  // Stops at 40 rows including row 0, so rows needs MAX_DESIGN_CHOICES entries.
  for (int s = 1; s <= LAST_DESIGN_SPECIAL && s < NUM_SPECIALS && n < MAX_DESIGN_CHOICES; ++s) {
    if (Player_Knows(specials[s].application)) rows[n++] = static_cast<std::int16_t>(s);
  }
  return n;
}

int Choose_Special_System(int position, int special, char* text, int size) {
  // The text is cleared first, so a caller sees an empty text whenever 0 is returned.
  if (text != nullptr && size > 0) text[0] = '\0';
  if (position < 0 || position >= MAX_DESIGN_SPECIALS) return 0;
  const int replaced = design.special[position].special;
  // Zero or a negative special removes what is at the position, and recalculates even when the
  // position was already empty.
  if (special <= 0) {
    if (replaced > 0) Clear_Special_System_Slot(position);
    Update_Calculated_Design_Data(PLAYER_NUM);
    return 0;
  }
  if (special >= NUM_SPECIALS) return 0;
  // Choosing the special already at this position again skips the duplicate check.
  if (special != replaced && Current_Design_Has_Special_System(design, special)) {
    Format_Message(text, size, QS_SPECIAL_ALREADY_IN, "%s",
                   "The %s is already part of this design.", specials[special].name);
    return QS_SPECIAL_ALREADY_IN;
  }
  if (Special_System_Exclusion(design, special, replaced)) {
    // The fitted special that keeps it out.
    int blocker = special;
    // Walks the exclusion list up to its 0 terminator. When no other fitted special is found, the
    // conflict is reported as the special with itself.
    for (std::int16_t e : specials[special].exclusive) {
      if (e == 0) break;
      if (e != replaced && Current_Design_Has_Special_System(design, e)) {
        blocker = e;
        break;
      }
    }
    if (blocker == special) {
      Format_Message(text, size, QS_SPECIAL_EXCLUDES_ITSELF, "%s", "Only one %s fits a design.",
                     specials[special].name);
      return QS_SPECIAL_EXCLUDES_ITSELF;
    }
    const char* e = specials[blocker].name;
    const char* s = specials[special].name;
    Format_Message(text, size, QS_SPECIALS_EXCLUDE, "%s%s%s%s", "%s %s cannot work with %s %s.",
                   Article(e), e, Article(s), s);
    return QS_SPECIALS_EXCLUDE;
  }
  int at = position;
  // An empty position takes the first free one. When none is free, nothing changes and 0 is still
  // returned.
  if (replaced <= 0) {
    at = 0;
    while (at < MAX_DESIGN_SPECIALS && design.special[at].special > 0) ++at;
    if (at >= MAX_DESIGN_SPECIALS) return 0;
  }
  // The record is reset before the special is set, so nothing of the replaced special carries
  // over.
  design.special[at] = s_design_special{};
  design.special[at].special = static_cast<std::int16_t>(special);
  Update_Calculated_Design_Data(PLAYER_NUM);
  return 0;
}

bool Weapon_Filter_Shows(const std::uint8_t filters[4], int weapon) {
  // Filter 0 covers beams, 1 covers missiles and torpedoes, 2 covers bombs, and 3 covers every
  // other kind.
  switch (Weapon_Type(weapon)) {
    case WEAPON_BEAM:
      return filters[0] != 0;
    case WEAPON_MISSILE:
    case WEAPON_TORPEDO:
      return filters[1] != 0;
    case WEAPON_BOMB:
      return filters[2] != 0;
    default:
      return filters[3] != 0;
  }
}

int Weapon_Choices(const std::uint8_t filters[4], std::int16_t* rows, int replaced_mount) {
  struct Row {
    std::int16_t weapon;
    std::int32_t cost;
  };
  Row list[MAX_DESIGN_CHOICES];
  int n = 0;
  constexpr int kLastWeapon = 39;
  // At most 39 weapons are listed, so with the empty row 0 the list fits MAX_DESIGN_CHOICES.
  for (int w = 1; w <= kLastWeapon && w < NUM_WEAPONS && n < MAX_DESIGN_CHOICES - 1; ++w) {
    if (!Player_Knows(weapons[w].application) || !Weapon_Filter_Shows(filters, w)) continue;
    if (w == kLastWeapon) {
      // Once in a design: listed only when no other mount holds it.
      bool fitted = false;
      for (int i = 0; i < NUM_WEAPON_SLOTS; ++i) {
        fitted = fitted || (i != replaced_mount && design.mount[i].weapon == w);
      }
      if (fitted) continue;
    }
    // A field outside the table costs 0 and so sorts last.
    const int field = technology_applications[weapons[w].application].field;
    const std::int32_t cost =
        field > 0 && field < NUM_TECH_FIELDS ? technology_fields[field].cost : 0;
    list[n++] = {static_cast<std::int16_t>(w), cost};
  }
  // The dearest first; equal costs keep table order.
  std::stable_sort(list, list + n, [](const Row& a, const Row& b) { return a.cost > b.cost; });
  // For example, weapons 3, 7 and 9 with field costs 300, 500 and 500 give rows 0, 7, 9, 3.
  rows[0] = 0;
  for (int i = 0; i < n; ++i) rows[i + 1] = list[i].weapon;
  return n + 1;
}

bool Mod_Allowed_On_Weapon_Type(int kind, int modification) {
  switch (kind) {
    case WEAPON_BEAM:
      return modification >= 1 && modification <= 8;
    case WEAPON_MISSILE:
      return modification >= 9 && modification <= 13;
    case WEAPON_TORPEDO:
      // Torpedoes take a selection of the beam and missile rows plus row 14. Bombs and all other
      // kinds take none.
      return modification == 5 || modification == 8 || modification == 10 || modification == 13 ||
             modification == 14;
    default:
      return false;
  }
}

int Valid_Modifications(int weapon, int modification) {
  constexpr int kValid = 1, kNotAllowed = -2, kNoMissileRow = -3, kLevel = -6;
  // The missile row is checked apart from the table: only rack weapons, and only with the missile
  // modification technology.
  if (modification == MOD_MISSILES_ONLY) {
    if (!Weapon_Needs_Racks(weapon) || !Player_Knows(APP_MISSILE_MODIFICATION))
      return kNoMissileRow;
    return kValid;
  }
  // Any result other than valid or above-level is reported as not allowed.
  switch (Weapon_Mod_Validity(PLAYER_NUM, weapon, modification)) {
    case MOD_VALID:
      return kValid;
    case MOD_ABOVE_LEVEL:
      return kLevel;
    default:
      return kNotAllowed;
  }
}

bool Should_Add_Mod(int weapon, int modification) {
  // Weapon 0, the empty row, offers no modifications.
  return weapon > 0 && Mod_Allowed_On_Weapon_Type(Weapon_Type(weapon), modification) &&
         Valid_Modifications(weapon, modification) == 1;
}

bool Space_With_Weapon(int weapon, int mount) {
  const std::int32_t replaced =
      mount >= 0 && mount < NUM_WEAPON_SLOTS ? design.mount[mount].space : 0;
  // A mount out of range frees no space. For example, 80 used, a 20-space mount and a 35-space
  // weapon give 95, which fits within 100.
  return One_Weapon_Space(PLAYER_NUM, weapon) + design.space_used - replaced <=
         design.space_available;
}

void Space_With_Weapons(const std::int16_t* rows, int count, int mount, bool* fits) {
  // The fits array runs parallel to rows.
  for (int i = 0; i < count; ++i) fits[i] = Space_With_Weapon(rows[i], mount);
}

std::int32_t New_Arc_Space(int weapon, int arcs, int rack_size, std::uint16_t modifications) {
  return Weapon_Space(PLAYER_NUM, weapon, 1, arcs, rack_size, modifications);
}

std::int32_t New_Mod_Space(int weapon, int arcs, int rack_size, std::uint16_t modifications,
                           int modification) {
  // Masking with 15 keeps the shift within 16 bits. The bit is only added, never toggled, and the
  // factor rows' exclusion is not applied.
  const std::uint16_t more =
      static_cast<std::uint16_t>(modifications | (1u << (modification & 15)));
  return Weapon_Space(PLAYER_NUM, weapon, 1, arcs, rack_size, more);
}

std::uint16_t Toggle_Modification(std::uint16_t modifications, int modification) {
  // A row out of range leaves the modifications unchanged. A set bit is cleared, and a clear one
  // is set.
  if (modification < 1 || modification > MOD_LAST) return modifications;
  const auto bit = static_cast<std::uint16_t>(1u << modification);
  if ((modifications & bit) != 0) return static_cast<std::uint16_t>(modifications & ~bit);
  modifications |= bit;
  constexpr auto kDouble = static_cast<std::uint16_t>(1u << MOD_DOUBLE);
  constexpr auto kHalf = static_cast<std::uint16_t>(1u << WEAPON_MOD_POINT_DEFENSE);
  // Setting either factor row clears the other's bit.
  if (modification == MOD_DOUBLE) modifications &= static_cast<std::uint16_t>(~kHalf);
  if (modification == WEAPON_MOD_POINT_DEFENSE)
    modifications &= static_cast<std::uint16_t>(~kDouble);
  return modifications;
}

bool Weapon_Choice_Valid(int weapon, int arcs) {
  // Only beams need an arc: at least one single-arc bit or all-round. Every other kind passes with
  // any arcs.
  return Weapon_Type(weapon) != WEAPON_BEAM || (arcs & (ARC_SINGLE_BITS | ARC_ALL_ROUND)) != 0;
}

void Apply_Weapon_Choice(int mount, int weapon, int arcs, int rack_size,
                         std::uint16_t modifications) {
  if (mount < 0 || mount >= NUM_WEAPON_SLOTS) return;
  // A weapon outside the table clears the mount, the same as the empty row.
  if (weapon <= 0 || weapon >= NUM_WEAPONS) {
    if (design.mount[mount].weapon > 0) Clear_Weapon_Slot(mount);
    Update_Calculated_Design_Data(PLAYER_NUM);
    return;
  }
  // An empty row fills the first free mount.
  if (design.mount[mount].weapon <= 0) {
    mount = 0;
    while (mount < NUM_WEAPON_SLOTS - 1 && design.mount[mount].weapon > 0) ++mount;
  }
  s_design_mount& m = design.mount[mount];
  const bool held = m.weapon > 0;
  const std::int32_t old_space = m.space;
  m.weapon = static_cast<std::int16_t>(weapon);
  m.count = 1;
  m.modifications = modifications;
  // The rack size is kept only for weapons that use racks. The arcs pass through
  // Weapon_Fixed_Arcs.
  m.rack_size = static_cast<std::uint8_t>(Weapon_Needs_Racks(weapon) ? rack_size : 0);
  m.arcs = static_cast<std::uint8_t>(Weapon_Fixed_Arcs(weapon, arcs));
  m.space = Weapon_Space(PLAYER_NUM, weapon, 1, m.arcs, m.rack_size, m.modifications);
  m.cost = Weapon_Cost(PLAYER_NUM, weapon, 1, m.arcs, m.rack_size, m.modifications);
  if (held) {
    // A replaced weapon's old space is divided by the new unit space: 60 over 25 gives 2. The
    // result is clamped to 1 through 99, and a zero unit space gives 1.
    const std::int32_t count = m.space > 0 ? old_space / m.space : 1;
    m.count = static_cast<std::int16_t>(std::clamp<std::int32_t>(count, 1, MAX_WEAPON_COUNT));
  }
  Update_Calculated_Design_Data(PLAYER_NUM);
}
