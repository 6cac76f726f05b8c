// The computed battle's records: the sides' warships, the colony with its
// defences, its orbital station and the attackers' home fleet.
#include <algorithm>

#include "engine/init/reset.h"
#include "game/combat/strategic/strategic.h"
#include "game/combat/tactical/terms.h"
#include "game/model/colony/building_ids.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/rules/clamp.h"
#include "game/model/ships/design_updates.h"
#include "game/model/techdata.h"
#include "game/services/ai.h"
#include "game/services/combat.h"

// The battle's records; Next_Record never hands out slot 0, and the loops over ships start at 1.
s_qcombat_ship qcombat_data[MAX_QCOMBAT_SHIPS];
// -1 when the battle has no colony.
std::int16_t cmbt_colony_id = -1;
std::int16_t combat_turn = 0;
std::int16_t combat_attacker_player = 0;
std::int16_t combat_defender_player = 0;
// Slots in use counting slot 0, so records run from 1 to this count minus one.
std::int16_t combat_total_ship_count = 0;
std::int16_t combat_attacker_count = 0;
std::int16_t combat_defender_count = 0;
// DEFENSE_* bits of the colony defences; set while loading, cleared as they are destroyed.
std::uint8_t colony_defense_flags = 0;

namespace {

const Initial_Values initial_qcombat{
    qcombat_data,           cmbt_colony_id,         combat_turn,
    combat_attacker_player, combat_defender_player, combat_total_ship_count,
    combat_attacker_count,  combat_defender_count,  colony_defense_flags};

// The attackers' home fleet: extra defence, attack and beam damage.
constexpr int kZirodozDefense = 95;
constexpr int kZirodozAttack = 45;
constexpr int kZirodozBeamBonus = 105;
constexpr int kFortressDefense = 45;
constexpr int kFortressHitPercent = 1000;
constexpr int kFortressClass = 8;
constexpr int kZirodozSizes = 5;
// The hull column of the special weapon of colony garrisons and stations.
constexpr int kStationSpecialHull = 5;
// Missile defence of the planetary shields.
constexpr int kShield1MissileDefense = 10;
constexpr int kShield3MissileDefense = 30;
constexpr int kShield2MissileDefense = 20;

// 0 when the owner has no armour (a negative row) or the row is out of range.
int Best_Armor_Percent(int owner) {
  const int a = Best_Armor(owner);
  return a >= 0 && a < NUM_ARMORS ? armor[a].hit_bonus : 0;
}

// Strategic structure raised by the best armour's percentage in 64 bits, then clamped to int16:
// 200 structure with a 50 bonus gives 300.
std::int16_t Armored_Hits(int hull_row, int owner) {
  return Clamp16(std::int64_t{Clamped_Hull(hull_row).strategic_structure} *
                 (100 + Best_Armor_Percent(owner)) / 100);
}

// The bonuses of one ship's working specials: each the largest of its kind.
struct Special_Bonuses {
  // Each field holds the largest amount of its kind among the ship's working specials; specials of
  // one kind never add up.
  int attack = 0, beam_damage = 0, beam_defense = 0, missile_defense = 0, missile_damage = 0;
};

// Specials fitted in the design but marked damaged give nothing; the combined effects raise both
// bonuses they name.
Special_Bonuses Ship_Special_Bonuses(const s_ship& s) {
  Special_Bonuses b;
  for (int j = 1; j < NUM_SPECIALS; ++j) {
    if (!Special_Bit(s.design.specials, j) || Special_Bit(s.damaged_specials, j)) continue;
    const int v = specials[j].amount;
    auto raise = [v](int& bonus) { bonus = std::max(bonus, v); };
    switch (specials[j].effect) {
      case EFFECT_BEAM_TO_HIT:
        raise(b.attack);
        break;
      case EFFECT_BEAM_DAMAGE:
        raise(b.beam_damage);
        break;
      case EFFECT_BEAM_DEFENSE:
        raise(b.beam_defense);
        break;
      case EFFECT_MISSILE_DEFENSE:
        raise(b.missile_defense);
        break;
      case EFFECT_MISSILE_DAMAGE:
        raise(b.missile_damage);
        break;
      case EFFECT_BEAM_MISSILE_DEFENSE:
        raise(b.beam_defense);
        raise(b.missile_defense);
        break;
      case EFFECT_BEAM_MISSILE_DAMAGE:
        raise(b.missile_damage);
        raise(b.beam_damage);
        break;
      default:
        break;
    }
  }
  return b;
}

// Hands out the next slot, zeroed, with no game ship and no officer; the count is raised to 1 so
// slot 0 is skipped. nullptr once the table is full, and the callers stop loading then.
s_qcombat_ship* Next_Record() {
  if (combat_total_ship_count < 1) combat_total_ship_count = 1;
  if (combat_total_ship_count >= MAX_QCOMBAT_SHIPS) return nullptr;
  s_qcombat_ship* r = &qcombat_data[combat_total_ship_count++];
  *r = {};
  r->game_ship = -1;
  r->officer = -1;
  return r;
}

// True only for a valid colony index whose colony has an owner.
bool Colony_Battle() {
  return cmbt_colony_id >= 0 && cmbt_colony_id < MAX_COLONIES && colony[cmbt_colony_id].owner >= 0;
}

// The colony's defences and its first orbital station, for its owner.
void Load_Colony_Side(int owner) {
  s_qcombat_ship& c = qcombat_data[COLONY_RECORD];
  const s_colony& col = colony[cmbt_colony_id];
  c.owner = static_cast<std::uint8_t>(owner);
  c.hit_points = Get_Colony_Hits(cmbt_colony_id);
  // The three planetary shields add up: all three give 10 + 30 + 20 = 60 missile defence.
  int missile_defense = 0;
  if (col.building[BUILDING_PLANETARY_SHIELD_1] != 0) missile_defense += kShield1MissileDefense;
  if (col.building[BUILDING_PLANETARY_SHIELD_3] != 0) missile_defense += kShield3MissileDefense;
  if (col.building[BUILDING_PLANETARY_SHIELD_2] != 0) missile_defense += kShield2MissileDefense;
  c.missile_defense = static_cast<std::int16_t>(missile_defense);
  // Each defence building sets its flag and arms the colony record with the owner's best weapon of
  // that kind; the converter only sets its flag.
  if (col.building[BUILDING_MISSILE_BASE] != 0) {
    colony_defense_flags |= DEFENSE_MISSILE_BASE;
    c.missile_weapon = static_cast<std::int16_t>(Best_Missile_Weapon(owner));
  }
  if (col.building[BUILDING_FIGHTER_GARRISON] != 0) {
    colony_defense_flags |= DEFENSE_FIGHTER_GARRISON;
    c.special_weapon =
        static_cast<std::int16_t>(Best_Strat_Special_Weapon(owner, kStationSpecialHull));
  }
  if (col.building[BUILDING_BEAM_BASE] != 0) {
    colony_defense_flags |= DEFENSE_BEAM_BASE;
    c.beam_weapon = static_cast<std::int16_t>(Best_Beam_Weapon(owner));
  }
  if (col.building[BUILDING_STELLAR_CONVERTER] != 0) {
    colony_defense_flags |= DEFENSE_STELLAR_CONVERTER;
  }
  // The colony record fights only while it has at least one defence; shields and hit points alone
  // leave it out.
  c.status = colony_defense_flags != 0 ? QSHIP_FIGHTING : QSHIP_OUT;

  // Only one station is loaded, the first found of star base, battlestation and fortress, as a
  // class counting up from FIRST_STATION_CLASS; its record follows the ships already loaded.
  int station_class = 0;
  if (col.building[BUILDING_STAR_BASE] != 0) {
    station_class = FIRST_STATION_CLASS;
  } else if (col.building[BUILDING_BATTLESTATION] != 0) {
    station_class = FIRST_STATION_CLASS + 1;
  } else if (col.building[BUILDING_STAR_FORTRESS] != 0) {
    station_class = FIRST_STATION_CLASS + 2;
  }
  if (station_class == 0) return;
  s_qcombat_ship* st = Next_Record();
  if (st == nullptr) return;
  st->owner = static_cast<std::uint8_t>(owner);
  st->size_class = static_cast<std::uint8_t>(station_class);
  st->missile_weapon = static_cast<std::int16_t>(Best_Missile_Weapon(owner));
  st->beam_weapon = static_cast<std::int16_t>(Best_Beam_Weapon(owner));
  st->bomb_weapon = static_cast<std::int16_t>(Best_Bomb_Weapon(owner));
  st->special_weapon =
      static_cast<std::int16_t>(Best_Strat_Special_Weapon(owner, kStationSpecialHull));
  st->shield_type = static_cast<std::int16_t>(Best_Ship_Shield(owner));
  st->hit_points = Armored_Hits(station_class, owner);
  st->beam_defense = Clamped_Hull(station_class).defense_bonus;
  st->attack_value = static_cast<std::int16_t>(Base_Generic_Ocv(owner));
}

}  // namespace

// Every population unit, infantry and tank counts, plus one per building present other than the
// three stations, times COLONY_DEFENSE_HITS: 5 population, 2 infantry, 1 tank and 3 such buildings
// give 11 × COLONY_DEFENSE_HITS. An invalid index gives 0.
std::int16_t Get_Colony_Hits(int colony_index) {
  if (colony_index < 0 || colony_index >= MAX_COLONIES) return 0;
  const s_colony& c = colony[colony_index];
  std::int64_t units = std::int64_t{c.population} + c.infantry + c.tanks;
  for (int n = 1; n < NUM_BUILDING_FLAGS; ++n) {
    if (n == BUILDING_BATTLESTATION || n == BUILDING_STAR_BASE || n == BUILDING_STAR_FORTRESS) {
      continue;
    }
    if (c.building[n] != 0) ++units;
  }
  return Clamp16(COLONY_DEFENSE_HITS * units);
}

// For each bonus, the highest among the officers of the listed ships who have arrived (eta 0).
// Outputs are only raised, never reset, so the caller sets their starting values; null outputs are
// skipped.
void Get_Leader_Combat_Bonuses(const std::int16_t* ships, int count, std::int16_t* helm,
                               std::int16_t* ordnance, std::int16_t* engineer,
                               std::int16_t* weaponry, std::int16_t* lore) {
  for (int i = 0; i < count; ++i) {
    const int s = ships[i];
    if (s < 0 || s >= MAX_SHIPS) continue;
    const int o = ship[s].officer;
    if (o < 0 || o >= NUM_LEADERS || leaders[o].eta != 0) continue;
    auto raise = [](std::int16_t* out, int v) {
      if (out != nullptr && v > *out) *out = static_cast<std::int16_t>(v);
    };
    raise(helm, Helmsman_Bonus(o));
    raise(ordnance, Leader_Ordnance_Bonus(o));
    raise(engineer, Engineer_Bonus(o));
    raise(weaponry, Weaponry_Bonus(o));
    raise(lore, Galactic_Lore_Bonus(o));
  }
}

// Appends one record per listed warship, all armed with the side owner's best weapons, shield and
// drive, found once from the first ship (or the colony owner for an empty list); the last
// parameter is unused. Each call resets the colony record and reloads it only for the colony's
// owner, so a later call for the other side would wipe it: the colony owner's side must be loaded
// last.
void Qload_Ships(const std::int16_t* ships, int count, int defense_bonus, int damage_bonus,
                 int attack_bonus, int) {
  int owner = -1;
  if (count > 0 && ships[0] >= 0 && ships[0] < MAX_SHIPS) {
    owner = ship[ships[0]].owner;
  } else if (Colony_Battle()) {
    owner = colony[cmbt_colony_id].owner;
  }
  const int missile = Best_Missile_Weapon(owner);
  const int beam = Best_Beam_Weapon(owner);
  const int bomb = Best_Bomb_Weapon(owner);
  const int shield = Best_Ship_Shield(owner);
  const int ocv = Base_Generic_Ocv(owner);
  const int drive = Best_Warp_Drive(owner);
  const int race_defense =
      owner >= 0 && owner < MAX_PLAYERS ? player[owner].race_specials[RACE_TRAIT_SHIP_DEFENSE] : 0;
  for (int i = 0; i < count; ++i) {
    const int s = ships[i];
    // Bad indices and non-warships are skipped; the loop stops when the table is full.
    if (s < 0 || s >= MAX_SHIPS || ship[s].design.ship_type != SHIP_TYPE_WARSHIP) continue;
    // Refreshes the ship's strategic data before the record reads it.
    Update_Strategic_Ship(s);
    s_qcombat_ship* r = Next_Record();
    if (r == nullptr) break;
    const s_ship& sh = ship[s];
    const int hull = std::clamp<int>(sh.design.hull, 0, NUM_HULL_SIZES - 1);
    const Special_Bonuses b = Ship_Special_Bonuses(sh);
    r->owner = static_cast<std::uint8_t>(sh.owner);
    r->size_class = static_cast<std::uint8_t>(hull);
    r->game_ship = static_cast<std::int16_t>(s);
    r->officer = sh.officer;
    // Damage the ship already carries starts the battle with it, clamped to 0..MAX_QCOMBAT_DAMAGE.
    r->damage =
        static_cast<std::int16_t>(std::clamp<int>(sh.structure_damage, 0, MAX_QCOMBAT_DAMAGE));
    r->status = QSHIP_FIGHTING;
    r->shield_type = static_cast<std::int16_t>(shield);
    r->missile_weapon = static_cast<std::int16_t>(missile);
    r->beam_weapon = static_cast<std::int16_t>(beam);
    r->bomb_weapon = static_cast<std::int16_t>(bomb);
    r->special_weapon = static_cast<std::int16_t>(Best_Strat_Special_Weapon(owner, hull));
    // Owners numbered above OWNER_GUARDIAN get the bare hull structure without armour.
    r->hit_points =
        owner > OWNER_GUARDIAN ? Clamped_Hull(hull).strategic_structure : Armored_Hits(hull, owner);
    // Hull bonus + 10 per drive level above the first + race trait + side bonus + special: hull
    // 10, drive 3, race 5, bonus 0 and special 15 give 10 + 20 + 5 + 0 + 15 = 50.
    r->beam_defense = Clamp16(std::int64_t{Clamped_Hull(hull).defense_bonus} + (drive - 1) * 10 +
                              race_defense + defense_bonus + b.beam_defense);
    r->attack_value = Clamp16(std::int64_t{ocv} + attack_bonus + b.attack);
    r->beam_bonus = Clamp16(std::int64_t{damage_bonus} + b.beam_damage);
    r->missile_bonus = Clamp16(std::int64_t{damage_bonus} + b.missile_damage);
    // Missile defence comes only from specials.
    r->missile_defense = static_cast<std::int16_t>(b.missile_defense);
  }
  s_qcombat_ship& c = qcombat_data[COLONY_RECORD];
  c = {};
  c.size_class = COLONY_SIZE_CLASS;
  c.game_ship = -1;
  c.officer = -1;
  c.status = QSHIP_OUT;
  if (Colony_Battle() && owner == colony[cmbt_colony_id].owner) Load_Colony_Side(owner);
}

// Fills the given record in place without touching combat_total_ship_count, so the caller keeps
// the count; slot 0 and out-of-range slots are ignored.
void QLoad_Combat_Zirodoz_Ship(int record, int size) {
  if (record < 1 || record >= MAX_QCOMBAT_SHIPS) return;
  s_qcombat_ship& r = qcombat_data[record];
  r = {};
  r.owner = OWNER_ZIRODOZ;
  r.size_class = static_cast<std::uint8_t>(size);
  r.game_ship = -1;
  r.officer = -1;
  r.status = QSHIP_FIGHTING;
  r.missile_weapon = static_cast<std::int16_t>(Best_Missile_Weapon(OWNER_ZIRODOZ));
  r.beam_weapon = static_cast<std::int16_t>(Best_Beam_Weapon(OWNER_ZIRODOZ));
  r.bomb_weapon = static_cast<std::int16_t>(Best_Bomb_Weapon(OWNER_ZIRODOZ));
  r.shield_type = static_cast<std::int16_t>(Best_Ship_Shield(OWNER_ZIRODOZ));
  r.special_weapon = static_cast<std::int16_t>(Best_Strat_Special_Weapon(OWNER_ZIRODOZ, size));
  r.hit_points = Armored_Hits(size, OWNER_ZIRODOZ);
  r.beam_defense = static_cast<std::int16_t>(Clamped_Hull(size).defense_bonus + kZirodozDefense);
  r.attack_value = static_cast<std::int16_t>(Base_Generic_Ocv(OWNER_ZIRODOZ) + kZirodozAttack);
  r.beam_bonus = kZirodozBeamBonus;
}

void QLoad_Zirodoz_Defense_Fleet() {
  // At least one ship of the largest size always defends; the count is raised in the persistent
  // zirodozs data itself.
  std::int16_t& titans = zirodozs.defensive_ships[kZirodozSizes - 1];
  if (titans <= 0) titans = 1;
  for (int size = 0; size < kZirodozSizes; ++size) {
    for (int n = 0; n < zirodozs.defensive_ships[size]; ++n) {
      // Records are taken straight from the count and filled in place; loading stops when the
      // table is full.
      if (combat_total_ship_count >= MAX_QCOMBAT_SHIPS) break;
      QLoad_Combat_Zirodoz_Ship(combat_total_ship_count++, size);
    }
  }
  // The fortress comes last, with a quartering shield and ten times its hull structure (1000
  // percent of 300 is 3000, clamped to int16); it has no bomb or special weapon.
  s_qcombat_ship* f = Next_Record();
  if (f == nullptr) return;
  f->owner = OWNER_ZIRODOZ;
  f->size_class = kFortressClass;
  f->status = QSHIP_FIGHTING;
  f->missile_weapon = static_cast<std::int16_t>(Best_Missile_Weapon(OWNER_ZIRODOZ));
  f->beam_weapon = static_cast<std::int16_t>(Best_Beam_Weapon(OWNER_ZIRODOZ));
  f->shield_type = QUARTERING_SHIELD;
  f->hit_points = Clamp16(std::int64_t{Clamped_Hull(kFortressClass).strategic_structure} *
                          kFortressHitPercent / 100);
  f->beam_defense =
      static_cast<std::int16_t>(Clamped_Hull(kFortressClass).defense_bonus + kFortressDefense);
  f->attack_value = static_cast<std::int16_t>(Base_Generic_Ocv(OWNER_ZIRODOZ) + kZirodozAttack);
  f->beam_bonus = kZirodozBeamBonus;
}
