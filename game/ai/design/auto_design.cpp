// The automatic design of a warship: class, components, then the hull's room
// handed out step by step in the order of the class's share table.
#include <algorithm>
#include <cstring>

#include "engine/special/random.h"
#include "game/ai/design/design.h"
#include "game/ai/planning/planning.h"
#include "game/model/access/names.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/ship.h"
#include "game/model/ships/range.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

namespace {

// The steps of a design, one per column of the share table.
enum Design_Step : std::int8_t {
  // Each step names one kind of component; the switch in Auto_Design_Ship dispatches on it, and
  // the three beam steps pass beam groups 2, 1 and 0 to the beam adder.
  STEP_THEME_SPECIAL = 0,
  STEP_BEAM_OFFENSE_SPECIALS = 1,
  STEP_MISSILE_OFFENSE_SPECIALS = 2,
  STEP_DEFENSE_SPECIALS = 3,
  STEP_SPECIAL_WEAPONS = 4,
  STEP_SPECIAL_DEVICES = 5,
  STEP_FIGHTERS = 6,
  STEP_MISSILES = 7,
  STEP_BEAMS_HEAVY = 8,   // group 2
  STEP_BEAMS_PLAIN = 9,   // group 1
  STEP_BEAMS_POINT = 10,  // group 0
  STEP_BOMBS = 11,
};

// A hull marked kSkip gets no budget for that step, and the carry from the step before passes on
// unchanged to the next step that runs.
constexpr std::int8_t kSkip = -1;
// The most steps a class can run; each class sets how many of its entries count through n.
constexpr int kMaxSteps = 7;

// One step of a class: the step and its share of the room (per cent) for
// each hull size, -1 when the hull skips it.
struct s_share {
  Design_Step step;
  // Indexed by hull size, so each row needs one entry per size.
  std::int8_t percent[NUM_HULL_SIZES];
};

struct s_class_shares {
  int n;
  s_share share[kMaxSteps];
};

// In the order each class runs its steps; the room a step leaves goes to
// the next. The scout uses the beam ship's.
constexpr s_class_shares kShares[NUM_SHIP_CLASSES - 1] = {
    {7,
     {{STEP_THEME_SPECIAL, {kSkip, 10, 15, 15, 15, 15}},
      {STEP_DEFENSE_SPECIALS, {15, 5, 0, 5, 10, 15}},
      {STEP_BEAM_OFFENSE_SPECIALS, {kSkip, 0, 0, 0, 0, 0}},
      {STEP_MISSILES, {kSkip, kSkip, 10, 15, 15, 15}},
      {STEP_BEAMS_HEAVY, {kSkip, 45, 30, 25, 25, 20}},
      {STEP_BEAMS_PLAIN, {85, 30, 30, 25, 20, 20}},
      {STEP_BOMBS, {0, 10, 15, 15, 15, 15}}}},
    {6,
     {{STEP_THEME_SPECIAL, {kSkip, 10, 15, 15, 15, 15}},
      {STEP_DEFENSE_SPECIALS, {15, 5, 0, 5, 10, 15}},
      {STEP_FIGHTERS, {45, 40, 35, 35, 35, 30}},
      {STEP_BEAMS_HEAVY, {kSkip, 15, 20, 20, 15, 15}},
      {STEP_BEAMS_PLAIN, {40, 20, 20, 15, 15, 15}},
      {STEP_BOMBS, {0, 10, 10, 10, 10, 10}}}},
    {6,
     {{STEP_THEME_SPECIAL, {kSkip, 10, 15, 15, 15, 15}},
      {STEP_DEFENSE_SPECIALS, {15, 5, 0, 5, 10, 15}},
      {STEP_MISSILES, {45, 40, 35, 35, 35, 30}},
      {STEP_BEAMS_HEAVY, {kSkip, 15, 20, 20, 15, 15}},
      {STEP_BEAMS_PLAIN, {40, 20, 20, 15, 15, 15}},
      {STEP_BOMBS, {0, 10, 10, 10, 10, 10}}}},
    {7,
     {{STEP_THEME_SPECIAL, {kSkip, 10, 15, 15, 15, 15}},
      {STEP_DEFENSE_SPECIALS, {15, 5, 0, 5, 10, 15}},
      {STEP_MISSILE_OFFENSE_SPECIALS, {kSkip, 0, 0, 0, 0, 0}},
      {STEP_MISSILES, {85, 75, 65, 50, 45, 40}},
      {STEP_BEAMS_PLAIN, {kSkip, kSkip, kSkip, 10, 10, 10}},
      {STEP_BEAMS_POINT, {0, 0, 10, 10, 10, 10}},
      {STEP_BOMBS, {0, 10, 10, 10, 10, 10}}}},
    {6,
     {{STEP_THEME_SPECIAL, {kSkip, 10, 15, 15, 15, 15}},
      {STEP_DEFENSE_SPECIALS, {15, 5, 0, 5, 10, 15}},
      {STEP_FIGHTERS, {85, 65, 60, 55, 45, 40}},
      {STEP_BEAMS_PLAIN, {kSkip, 5, 10, 10, 15, 15}},
      {STEP_BEAMS_POINT, {0, 5, 5, 5, 5, 5}},
      {STEP_BOMBS, {0, 10, 10, 10, 10, 10}}}},
    {6,
     {{STEP_THEME_SPECIAL, {kSkip, 10, 15, 15, 15, 15}},
      {STEP_SPECIAL_DEVICES, {50, 40, 35, 30, 25, 20}},
      {STEP_DEFENSE_SPECIALS, {15, 5, 0, 5, 10, 15}},
      {STEP_BEAMS_HEAVY, {kSkip, 20, 20, 20, 20, 20}},
      {STEP_BEAMS_PLAIN, {35, 15, 20, 20, 20, 20}},
      {STEP_BOMBS, {0, 10, 10, 10, 10, 10}}}},
    {7,
     {{STEP_THEME_SPECIAL, {kSkip, 10, 15, 15, 15, 15}},
      {STEP_DEFENSE_SPECIALS, {15, 5, 0, 5, 10, 15}},
      {STEP_SPECIAL_WEAPONS, {60, 50, 45, 40, 35, 60}},
      {STEP_BEAMS_PLAIN, {25, 10, 15, 15, 15, 0}},
      {STEP_BEAMS_HEAVY, {kSkip, 15, 15, 15, 15, 0}},
      {STEP_BEAMS_POINT, {0, 0, 0, 0, 0, 0}},
      {STEP_BOMBS, {0, 10, 10, 10, 10, 10}}}},
};

// The largest hull is treated apart: it has one fixed picture, takes its name from hull_data, and
// may switch to the special-weapons class.
constexpr int kLargestHull = NUM_HULL_SIZES - 1;
// Applications that turn a design into a special-weapons ship.
constexpr int kLongRangeSpecialHull = 0;

// The value passed as the last argument to Add_Missile_Weapon_To_Design: 5 for the missile class,
// 10 for the missile boat, 2 for every other class.
int Missile_Rack(int ship_class) {
  switch (ship_class) {
    case SHIP_CLASS_MISSILES:
      return 5;
    case SHIP_CLASS_MISSILE_BOAT:
      return 10;
    default:
      return 2;
  }
}

// The name, cut to the design's 15 characters.
void Copy_Name(s_ship_design* d, const char* name) {
  // A null name leaves d->name untouched; in Auto_Design_Ship that is the zeroed name from the
  // memset.
  if (name == nullptr) return;
  // Stopping at SHIP_DESIGN_NAME_LEN - 1 leaves room for the terminator written after the copy, so
  // a longer name is cut short.
  const std::size_t n = strnlen(name, SHIP_DESIGN_NAME_LEN - 1);
  std::memcpy(d->name, name, n);
  d->name[n] = '\0';
}

}  // namespace

// Returns without touching d when d is null or p is not a player; otherwise it rewrites the whole
// design.
void Auto_Design_Ship(int p, s_ship_design* d, int hull) {
  if (d == nullptr || p < 0 || p >= MAX_PLAYERS) return;
  // An out-of-range hull is pulled to the nearest valid size, so the hull_data lookups and
  // share.percent[hull] below always index inside their arrays.
  hull = std::clamp(hull, 0, kLargestHull);
  int ship_class = Get_Ship_Class(p);
  if (hull == kLargestHull && Player_Has_Tech(APP_STELLAR_CONVERTER, p) && Random(4) < 4) {
    ship_class = SHIP_CLASS_SPECIAL_WEAPONS;
  }
  if (Player_Has_Tech(APP_BIG_HULL_WEAPON, p) && hull > 3 && Random(4) < 4) {
    ship_class = SHIP_CLASS_SPECIAL_WEAPONS;
  }

  // Everything is cleared first, so specials, weapons and fields no later step sets start at zero;
  // the name and picture written next rely on this.
  std::memset(d, 0, sizeof *d);
  // The largest hull has a fixed picture; other hulls pick from their own row of PICTURES_PER_HULL
  // pictures. The remainder of the picture is then used to choose the race's name for the design.
  d->picture = static_cast<std::uint8_t>(hull == kLargestHull
                                             ? LARGEST_HULL_PICTURE
                                             : hull * PICTURES_PER_HULL +
                                                   static_cast<int>(Random(PICTURES_PER_HULL)) - 1);
  if (hull == kLargestHull) {
    Copy_Name(d, hull_data[kLargestHull].name);
  } else {
    Get_Ship_Design_Name(player[p].race, hull, d->picture % PICTURES_PER_HULL, d->name);
  }
  // A scout's name from the text table replaces the race name chosen just above.
  if (ship_class == SHIP_CLASS_SCOUT) {
    char text[TEMPLATE_RECORD_SIZE];
    Pel_Get_Text_Message(PT_SCOUT_DESIGN_NAME, text, TEMPLATE_RECORD_SIZE);
    Copy_Name(d, text);
  }

  d->hull = static_cast<std::uint8_t>(hull);
  d->ship_type = SHIP_TYPE_WARSHIP;
  d->shield = static_cast<std::uint8_t>(Best_Ship_Shield(p));
  d->drive = static_cast<std::uint8_t>(Best_Warp_Drive(p));
  d->ftl_speed = static_cast<std::uint8_t>(Get_FTL_Speed(p, d->drive));
  d->computer = static_cast<std::uint8_t>(Best_Computer(p));
  d->armor = static_cast<std::uint8_t>(Best_Armor(p));

  // With the extra-room tech the hull's space grows by half, e.g. 100 becomes 150, before the
  // shield's space is taken out.
  int room = hull_data[hull].space;
  if (Player_Has_Tech(APP_EXTRA_ROOM, p)) {
    Set_Special_Bit(d->specials, SPECIAL_EXTRA_ROOM, true);
    room += room / 2;
  }
  room -= Shield_Space_Given_M_Level(d->shield, hull, p);
  // The scout pays for its long-range special out of the room. It then switches to the beam class,
  // because the share table is read with the class and scouts use the beam ship's row.
  if (ship_class == SHIP_CLASS_SCOUT) {
    if (Player_Has_Tech(APP_LONG_RANGE, p)) {
      Set_Special_Bit(d->specials, AI_LONG_RANGE_SPECIAL, true);
      room -= Space_Given_M_Level(specials[AI_LONG_RANGE_SPECIAL].space[kLongRangeSpecialHull],
                                  Tech_Level(p, APP_LONG_RANGE),
                                  Miniaturization_Category(APP_LONG_RANGE));
    }
    ship_class = SHIP_CLASS_BEAMS;
  }
  // The room never goes below zero, even when the shield and the special take more than the hull
  // has.
  room = std::max(room, 0);

  s_beam_group beams[NUM_BEAM_GROUPS];
  Determine_Beam_Weapon_Modifications(p, hull, beams);
  std::int16_t mounts = 0;
  int carry = 0;
  const s_class_shares& shares = kShares[ship_class];
  for (int k = 0; k < shares.n; ++k) {
    const s_share& share = shares.share[k];
    const int percent = share.percent[hull];
    if (percent == kSkip) continue;
    // Only the plain and point beam steps round to the nearest unit. With room 98 and 25 per cent
    // they get (2450 + 50) / 100 = 25 rather than 24. The room the previous step left over is then
    // added.
    const bool rounded = share.step == STEP_BEAMS_PLAIN || share.step == STEP_BEAMS_POINT;
    const int budget = (percent * room + (rounded ? 50 : 0)) / 100 + carry;
    int used = 0;
    switch (share.step) {
      case STEP_THEME_SPECIAL:
        used = Add_Theme_Special_To_Design(p, d, budget, &mounts);
        break;
      case STEP_BEAM_OFFENSE_SPECIALS:
        used =
            Add_Specials_To_Design(beam_offense_spcl, n_beam_offense_spcl, p, d, budget, &mounts);
        break;
      case STEP_MISSILE_OFFENSE_SPECIALS:
        used = Add_Specials_To_Design(missile_offense_spcl, n_missile_offense_spcl, p, d, budget,
                                      &mounts);
        break;
      case STEP_DEFENSE_SPECIALS:
        used = Add_Specials_To_Design(defense_specials_t_spcl, n_defense_specials_spcl, p, d,
                                      budget, &mounts);
        break;
      case STEP_SPECIAL_WEAPONS:
        used = Add_Specials_To_Design(special_weapons_spcl, n_special_weapons_spcl, p, d, budget,
                                      &mounts);
        break;
      case STEP_SPECIAL_DEVICES:
        used = Add_Specials_To_Design(special_device_spcl, n_special_device_spcl, p, d, budget,
                                      &mounts);
        break;
      case STEP_FIGHTERS:
        used = Add_Fighters_To_Design(p, d, &mounts, budget);
        break;
      case STEP_MISSILES:
        used = Add_Missile_Weapon_To_Design(p, d, &mounts, budget, Missile_Rack(ship_class));
        break;
      case STEP_BEAMS_HEAVY:
        used = Add_Beam_Weapon_To_Design(p, d, &mounts, budget, beams[2], 2);
        break;
      case STEP_BEAMS_PLAIN:
        used = Add_Beam_Weapon_To_Design(p, d, &mounts, budget, beams[1], 1);
        break;
      case STEP_BEAMS_POINT:
        used = Add_Beam_Weapon_To_Design(p, d, &mounts, budget, beams[0], 0);
        break;
      case STEP_BOMBS:
        used = Add_Bomb_Weapon_To_Design(p, d, &mounts, budget);
        break;
    }
    // Whatever this step did not spend goes to the next step that runs; what the last step leaves
    // unspent is not used.
    carry = budget - used;
  }

  // A drive index beyond the table falls back to drive 0 for the combat speed.
  d->combat_speed = drives[d->drive < NUM_DRIVES ? d->drive : 0].combat_speed[hull];
  d->graphics_set = static_cast<std::uint8_t>(p);
  // The cost is worked out only after every component is in place, so it has to stay after the
  // step loop.
  d->cost = Cost_Of_Design(p, d);
  // The stardate is stored cut to its low 16 bits.
  d->date = static_cast<std::int16_t>(static_cast<std::uint16_t>(stardate));
}
