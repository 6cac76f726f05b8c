// The death of a combatant, its removal, and the holds (stasis) released
// with it.
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/initship.h"
#include "game/model/ships/special_ids.h"

namespace {

// When a ship drawn with this graphics set dies, every other combatant whose owner equals this
// same number passes to the dead ship's other side.
constexpr int kCrystalSet = 11;
// Only owners up to this value can die from losing their drive.
constexpr int kLastDriveDeathOwner = 9;

}  // namespace

// Returns 0 for a live ship, otherwise a death kind. Too much structure damage is checked first.
// Drive loss counts only for ships that have a drive, when system_hits for the drive is 0. The
// self-destruct special turns either death into a self-destruct. The planet slot and slots out of
// range are never dead.
int Is_Combat_Ship_Dead(int slot) {
  if (slot == PLANET_SLOT || slot < 0 || slot >= combat_total_ship_count) return 0;
  const s_combat_ship& c = combat_data[slot];
  int kind = 0;
  if (c.structure_damage >= c.structure) {
    kind = DEATH_STRUCTURE;
  } else if (c.system_hits[SYS_DRIVE] == 0 && c.owner <= kLastDriveDeathOwner && c.drive_type > 0) {
    kind = DEATH_DRIVE;
  }
  if (kind != 0 && Does_Combat_Ship_Have_Special(slot, SHIP_SPECIAL_SELF_DESTRUCT))
    kind = DEATH_SELF_DESTRUCT;
  return kind;
}

// Retreat, missiles aimed at the ship and lasting effects are cleared even for a ship already
// gone. Only a ship still in battle is marked gone and shown being destroyed.
void Destroy_Ship(int slot, int x, int y, int kind) {
  if (slot <= PLANET_SLOT || slot >= combat_total_ship_count) return;
  s_combat_ship& c = combat_data[slot];
  const int other = Other_Side(c.owner);
  c.retreat_state = RETREAT_NONE;
  Retarget_Missiles_Aimed_At(slot);
  Remove_Continuing_Effect_Specials(slot);
  if (c.status == COMBATANT_IN_BATTLE) {
    c.status = COMBATANT_GONE;
    c.web_damage = 0;
    Destroy_Ship_FX(slot, x, y, kind);
    // A ship whose drive or self-destruct blew up strikes its neighbours,
    // shown or not.
    if (kind == DEATH_DRIVE || kind == DEATH_SELF_DESTRUCT) {
      Do_Spherical_SFX(slot, x, y, kind, Damage_From_Ship_Exploding(slot));
    }
  }
  if (c.graphics_set == kCrystalSet) {
    for (int s = 1; s < combat_total_ship_count; ++s) {
      if (s != slot && combat_data[s].owner == kCrystalSet) {
        combat_data[s].owner = static_cast<std::uint8_t>(other);
      }
    }
  }
}

void Remove_Stasis_Beam(int slot) {
  s_combat_ship& c = combat_data[slot];
  // Releasing a hold also takes away every shot the holder had left.
  for (int k = 0; k < 8; ++k) c.mounts[k].shots_left = 0;
  c.stasis_holder = NO_SLOT;
}

void Place_Ship_In_Stasis(int target, int holder) {
  combat_data[target].stasis_holder = static_cast<std::uint8_t>(holder);
  // Missiles chasing a ship in stasis are retargeted or killed.
  Retarget_Missiles_Aimed_At(target);
}

void Retarget_Missiles_Aimed_At(int slot) {
  for (int m = 0; m < MAX_MISSILES; ++m) {
    const s_missile& g = missile[m];
    // Only live groups aimed at ships are handled. A group aimed at its own launcher is killed;
    // any other group aimed at the slot gets a new target.
    if (g.weapon <= 0 || g.target_kind != 0) continue;
    if (g.launcher == slot && g.target_id == slot) {
      Kill_Missile(m);
    } else if (g.target_id == slot) {
      Retarget_Missile(m);
    }
  }
}
