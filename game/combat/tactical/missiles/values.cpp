// What the rules read off a projectile group: speed, hit points, its
// defence against beams and the attack value of fighters.
#include <algorithm>

#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/player.h"
#include "game/model/techdata.h"

namespace {

// Derives a projectile group's speed, picture set, hit points and beam defence, and a fighter's
// attack value, from kRows and the owner's techs and traits. Missile_Dcv and Fighter_Ocv meet in
// the fighter beam roll. It also finds free group slots and a ship's weakest shield facing, and
// tells whether a group's target still exists.
constexpr int kFighterTraitSpeed = 4;
constexpr int kFastModSpeed = 4;
constexpr int kFighterAttackBase = 50;

struct Group_Row {
  int row;
  int base_speed;
  bool drive_bonus;
  int picture_set;
  int hits;  // per unit; fighters: armour value x hits / 200
  int defense;
};
constexpr Group_Row kRows[] = {
    {14, 12, true, 0, 4, -10}, {15, 12, true, 1, 8, 15}, {16, 12, true, 2, 12, 40},
    {17, 12, true, 3, 16, 70}, {18, 20, false, 4, 5, 0}, {19, 20, false, 5, 5, 0},
    {20, 24, false, 6, 5, 0},  {40, 24, false, 6, 5, 0}, {28, 6, true, 3, 6, 0},
    {29, 8, true, 1, 10, 0},   {30, 8, true, 2, 8, 0},   {31, 10, true, 0, 4, 0},
};

// Linear search; rows not listed yield null.
const Group_Row* Row_Of(int weapon) {
  for (const Group_Row& r : kRows) {
    if (r.row == weapon) return &r;
  }
  return nullptr;
}

bool Is_Fighter_Row(int weapon) {
  return weapon >= ROW_BOARDING_CRAFT && weapon <= ROW_BEAM_FIGHTERS;
}

}  // namespace

int Missile_Speed(int weapon, std::uint16_t mods, int owner) {
  const Group_Row* r = Row_Of(weapon);
  int speed = r != nullptr ? r->base_speed : 0;
  // Rows not listed, and rows with drive_bonus, gain 2 per warp drive level above the first: base
  // 12 with drive 3 gives 16, and 20 with the fast mod.
  if (r == nullptr || r->drive_bonus) speed += (Best_Warp_Drive(owner) - 1) * 2;
  if ((mods & MOD_FAST_BIT) != 0) speed += kFastModSpeed;
  if (Is_Fighter_Row(weapon) && Is_Player(owner) &&
      player[owner].race_specials[RACE_TRAIT_FASTER_DRIVES] != 0) {
    speed += kFighterTraitSpeed;
  }
  return std::clamp(speed, 0, 255);
}

int Missile_Type(int m) {
  const Group_Row* r = Row_Of(missile[m].weapon);
  return r != nullptr ? r->picture_set : 0;
}

int Missile_Owner(int m) {
  return missile[m].owner;
}

int Armor_Value(int owner) {
  const int a = Best_Armor(owner);
  return (a > 0 && a < NUM_ARMORS ? armor[a].hit_bonus : 0) + 100;
}

int Get_Missile_Hits(int weapon, int owner, std::uint16_t mods) {
  const Group_Row* r = Row_Of(weapon);
  int hits = 0;
  // Armour value 100 on hits 8 gives 4; the heavy mod doubles the result.
  if (r != nullptr) hits = Is_Fighter_Row(weapon) ? Armor_Value(owner) * r->hits / 200 : r->hits;
  if ((mods & MOD_HEAVY_MISSILE_BIT) != 0) hits *= 2;
  return hits;
}

int Missile_Dcv(int weapon, int owner) {
  const Group_Row* r = Row_Of(weapon);
  // Five per point of speed without mods, plus the row's defence; fighters add the pilot bonus and
  // the defence trait.
  int dcv = 5 * Missile_Speed(weapon, 0, owner) + (r != nullptr ? r->defense : 0);
  if (Is_Fighter_Row(weapon)) {
    dcv += Get_Fleet_Pilot_Bonus(owner);
    if (Is_Player(owner)) dcv += player[owner].race_specials[RACE_TRAIT_SHIP_DEFENSE];
  }
  return dcv;
}

int Fighter_Ocv(int owner) {
  const int c = Best_Computer(owner);
  int ocv = Fleet_Offensive_Bonus(owner) +
            (c > 0 && c < NUM_COMPUTERS ? computers[c].attack_bonus : 0) +
            Get_Fleet_Pilot_Bonus(owner) + kFighterAttackBase;
  if (Is_Player(owner)) ocv += player[owner].race_specials[RACE_TRAIT_SHIP_ATTACK];
  return ocv;
}

int Find_Weakest_Shield(int slot) {
  const s_combat_ship& c = combat_data[slot];
  int best = 0;
  for (int f = 1; f < NUM_SHIELD_FACINGS; ++f) {
    if (c.shield_facings[f] < c.shield_facings[best]) best = f;
  }
  // The lowest facing wins, ties going to the lower index; if even that is 200 or more, facing 0
  // is used.
  return c.shield_facings[best] >= 200 ? 0 : best;
}

int Next_Missile_Id() {
  for (int m = 0; m < MAX_MISSILES; ++m) {
    if (missile[m].weapon == 0) return m;
  }
  return -1;
}

// A group target must exist and hold units; the planet always counts as alive.
bool Is_Missile_Target_Alive(int m) {
  const s_missile& g = missile[m];
  if (g.target_kind == 1) {
    return g.target_id >= 0 && g.target_id < MAX_MISSILES && missile[g.target_id].weapon > 0 &&
           missile[g.target_id].count > 0;
  }
  if (g.target_id == PLANET_SLOT) return true;
  if (g.target_id < 0 || g.target_id >= combat_total_ship_count) return false;
  return Is_Combat_Ship_Dead(g.target_id) == 0;
}
