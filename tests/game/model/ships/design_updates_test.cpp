// Hit points and combat bonuses, designs following the owner's technology,
// strategic-combat designs and the repair phase.
#include "game/model/ships/design_updates.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/research/application_ids.h"
#include "game/model/settings.h"
#include "game/model/ships/crew.h"
#include "game/model/ships/structure.h"
#include "game/model/techdata.h"
#include "game/services/empire.h"
#include "tests/support/galaxy.h"

namespace {

// Strategic combat is off unless a test turns it on. Home has a colony of empire 1 and away has
// none, and the repair tests rely on that difference.
class ShipRulesTest : public fixture::GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    settings.strategic_combat = 0;
    home = fixture::Add_Star(100, 100);
    away = fixture::Add_Star(200, 100);
    fixture::Add_Colony(1, fixture::Add_Planet(home));
    // Both empires know the second drive and the second armour.
    for (int p : {0, 1}) {
      fixture::Learn(p, drives[2].application);
      fixture::Learn(p, armor[2].application);
    }
  }
  int home = -1;
  int away = -1;
};

// Tactical structure is the hull's base plus the armour's percent, with integer division: a base
// of 200 and a bonus of 25 give 200 + 50 = 250. Special 27 triples that figure. In strategic
// combat the hull's own strategic figure is used whatever the armour or specials.
TEST_F(ShipRulesTest, StructureInStrategicAndTacticalGames) {
  const int s = fixture::Add_Ship(1, away, 3);
  s_ship_design& d = ship[s].design;
  d.armor = 2;
  const int base = hull_data[3].structure;
  const int with_armor = base + base * armor[2].hit_bonus / 100;
  EXPECT_EQ(Get_Ship_Structure(s), with_armor);
  Set_Special_Bit(d.specials, 27, true);
  EXPECT_EQ(Get_Ship_Structure(s), 3 * with_armor);
  settings.strategic_combat = 1;
  EXPECT_EQ(Get_Ship_Structure(s), hull_data[3].strategic_structure);
  settings.strategic_combat = 0;
  // Armour hits are tripled by special 14 instead.
  const int hits = hull_data[3].armor_hits + hull_data[3].armor_hits * armor[2].hit_bonus / 100;
  EXPECT_EQ(Get_Ship_Armor_Hits(s), hits);
  Set_Special_Bit(d.specials, 14, true);
  EXPECT_EQ(Get_Ship_Armor_Hits(s), 3 * hits);
  // The design screen's figure uses the best armour the player knows.
  EXPECT_EQ(Get_Structure(3, 1, 1), 3 * (base + base * armor[Best_Armor(1)].hit_bonus / 100));
}

// For a monster, structure depends only on its owner and on whether it has a drive. A nonzero
// drive gives the roaming figure and drive 0 the stationary one.
TEST_F(ShipRulesTest, MonstersHaveTheStructureOfTheirKind) {
  struct Case {
    int owner, roaming, stationary;
  } cases[] = {{OWNER_AMOEBA, 750, 400},
               {OWNER_CRYSTAL, 2500, 500},
               {OWNER_DRAGON, 2500, 500},
               {OWNER_EEL, 1000, 300},
               {OWNER_HYDRA, 1500, 500}};
  for (const Case& c : cases) {
    const int s = fixture::Add_Ship(c.owner, away);
    ship[s].design.drive = 1;
    EXPECT_EQ(Get_Ship_Structure(s), c.roaming) << c.owner;
    ship[s].design.drive = 0;
    EXPECT_EQ(Get_Ship_Structure(s), c.stationary) << c.owner;
  }
}

// On top of the computer's attack bonus and the combat speed, the listed specials add to attack,
// defense and missile. The expected sums below are the totals those specials give.
TEST_F(ShipRulesTest, CombatBonusesAddUp) {
  const int s = fixture::Add_Ship(1, away, 2);
  s_ship_design& d = ship[s].design;
  d.computer = 2;
  d.combat_speed = 4;
  for (int special : {2, 5, 9, 17, 18, 21, 38}) Set_Special_Bit(d.specials, special, true);
  std::int16_t attack = 0, defense = 0, missile = 0;
  Get_Design_Combat_Bonuses(&d, &attack, &defense, &missile);
  EXPECT_EQ(attack, computers[2].attack_bonus + 50);
  EXPECT_EQ(defense, (4 + 5) * 5 + 100 + 50);
  EXPECT_EQ(missile, 70 + 50 + 25 + 100 + 130);

  // The crew's row, the race's graded bonuses (signed) and the trait of 2236.
  ship[s].crew_level = 2;
  // The +10 in attack matches the ship attack trait and the -15 in defense the ship defense trait.
  // The remaining terms come from crew level 2 and the drive trait.
  player[1].race_specials[RACE_TRAIT_SHIP_DEFENSE] = -15;
  player[1].race_specials[RACE_TRAIT_SHIP_ATTACK] = 10;
  player[1].race_specials[RACE_TRAIT_FASTER_DRIVES] = 1;
  std::int16_t sd = 0, sm = 0, sa = 0;
  Get_Ship_Combat_Bonuses(s, &sd, &sm, &sa);
  EXPECT_EQ(sd, defense + 30 - 15 + 20);
  EXPECT_EQ(sm, missile + 15 - 7);
  EXPECT_EQ(sa, attack + 30 + 10);
  // A crew one level above the table's last row gets the last row's bonuses.
  ship[s].crew_level = MAX_CREW_LEVEL;
  Get_Ship_Combat_Bonuses(s, &sd, &sm, &sa);
  EXPECT_EQ(sa, attack + 75 + 10);
  // Non-player owners get no race bonuses.
  const int monster = fixture::Add_Ship(OWNER_DRAGON, away, 2);
  ship[monster].design = d;
  Get_Ship_Combat_Bonuses(monster, &sd, &sm, &sa);
  EXPECT_EQ(sd, defense);
}

// Player 0's slot-2 design has drive 1, armour 1 and a combat speed 3 above drive 1's speed for
// hull 2. After the update it takes the best drive and armour, keeps its own +3 over the new
// drive's speed, and takes the new drive's FTL speed. The queued ship takes the new parts; the
// flying ship keeps drive 1.
TEST_F(ShipRulesTest, HumanDesignsAndQueuedShipsTakeTheBestDriveAndArmour) {
  s_ship_design& d = player[0].design[2];
  d.hull = 2;
  d.drive = 1;
  d.armor = 1;
  d.combat_speed = static_cast<std::uint8_t>(drives[1].combat_speed[2] + 3);  // its own bonus
  const int queued = fixture::Add_Ship(0, home, 2);
  ship[queued].status = SHIP_IN_QUEUE;
  ship[queued].design = d;
  const int flying = fixture::Add_Ship(0, home, 2);
  ship[flying].design = d;
  const int best_drive = Best_Warp_Drive(0);
  const int best_armor = Best_Armor(0);
  ASSERT_NE(best_drive, 1) << "the fixture's empire must know a better drive";
  Update_Player_Ship_Designs(0);
  EXPECT_EQ(d.drive, best_drive);
  EXPECT_EQ(d.armor, best_armor);
  EXPECT_EQ(d.combat_speed, drives[best_drive].combat_speed[2] + 3);
  EXPECT_EQ(d.ftl_speed, drives[best_drive].ftl_speed);
  EXPECT_EQ(ship[queued].design.drive, best_drive);
  EXPECT_EQ(ship[queued].design.armor, best_armor);
  EXPECT_EQ(ship[flying].design.drive, 1);
}

TEST_F(ShipRulesTest, RepairAtOwnColoniesOnlyForWarshipsAndMonsters) {
  // Sets every kind of damage, including one of four weapons working and a damaged special, so a
  // full repair is visible in each field.
  auto damaged = [](int s) {
    ship[s].structure_damage = 10;
    ship[s].armor_damage = 5;
    ship[s].shield_damage = 20;
    ship[s].drive_damage = 30;
    ship[s].computer_damage = 2;
    ship[s].design.weapon[0].count = 4;
    ship[s].design.weapon[0].working = 1;
    ship[s].damaged_specials[1] = 0x10;
    return s;
  };
  const int warship = damaged(fixture::Add_Ship(1, home));
  const int away_warship = damaged(fixture::Add_Ship(1, away));
  const int colony_ship = damaged(fixture::Add_Ship(1, home, 1, SHIP_TYPE_COLONY));
  const int transport = damaged(fixture::Add_Ship(1, home, 1, SHIP_TYPE_TRANSPORT));
  const int other_empire = damaged(fixture::Add_Ship(0, home));
  const int attacker = damaged(fixture::Add_Ship(OWNER_ZIRODOZ, home));
  const int monster = damaged(fixture::Add_Ship(OWNER_EEL, away));
  Repair_Ships_At_Colonies();
  // Only empire 1's warship at its own colony and the eel are fully repaired, the eel even at away
  // where there is no colony. Weapons working return to their count and damaged specials are
  // cleared.
  for (int s : {warship, monster}) {
    EXPECT_EQ(+ship[s].structure_damage, 0) << s;
    EXPECT_EQ(+ship[s].armor_damage, 0) << s;
    EXPECT_EQ(ship[s].shield_damage + ship[s].drive_damage + ship[s].computer_damage, 0) << s;
    EXPECT_EQ(ship[s].design.weapon[0].working, 4) << s;
    EXPECT_EQ(ship[s].damaged_specials[1], 0) << s;
  }
  // A warship away from a colony, colony and transport ships, another empire's ship at empire 1's
  // star and a ship owned by the attacker all keep their damage.
  for (int s : {away_warship, colony_ship, transport, other_empire, attacker}) {
    EXPECT_EQ(+ship[s].structure_damage, 10) << s;
  }
}

// A ship at rest takes the best drive, and its combat speed becomes that drive's speed for hull 1.
// Its FTL speed of 1 is left as it was. The moving ship keeps drive 1, and the treasury is
// untouched.
TEST_F(ShipRulesTest, ShipsAtRestTakeTheBestDriveAtNoCost) {
  const int at_star = fixture::Add_Ship(1, away, 1);
  const int moving = fixture::Add_Moving_Ship(1, 150, 100, home, 1);
  ship[at_star].design.combat_speed = drives[1].combat_speed[1];
  ship[at_star].design.ftl_speed = 1;
  const int best = Best_Warp_Drive(1);
  ASSERT_NE(best, 1);
  const std::int32_t treasury = player[1].treasury;
  Repair_Ships_At_Colonies();
  EXPECT_EQ(ship[at_star].design.drive, best);
  EXPECT_EQ(ship[at_star].design.combat_speed, drives[best].combat_speed[1]);
  EXPECT_EQ(ship[at_star].design.ftl_speed, 1);
  EXPECT_EQ(ship[moving].design.drive, 1);
  EXPECT_EQ(+player[1].treasury, treasury);
}

TEST_F(ShipRulesTest, StrategicDesignsStepThroughTheHullPictures) {
  settings.strategic_combat = 1;
  // 23 is the last of the eight pictures from 16 and wraps to 16; 26 steps to 27.
  player[1].design[2].picture = 16 + 7;
  player[1].design[3].picture = 24 + 2;
  Update_Player_Strategic_Ship_Designs(1);
  // Each slot gets the hull of its own index, graphics set 1 and the best drive and armour. The
  // stored cost is the hull cost times 3/2, truncated, then reduced for the government; a hull
  // cost of 250 gives 375 before the reduction.
  for (int slot = 0; slot < NUM_DESIGN_SLOTS; ++slot) {
    const s_ship_design& d = player[1].design[slot];
    EXPECT_EQ(d.hull, slot);
    EXPECT_EQ(d.graphics_set, 1);
    EXPECT_EQ(d.drive, Best_Warp_Drive(1));
    EXPECT_EQ(d.armor, Best_Armor(1));
    // The cost of the slot's own hull, half as much again.
    std::int32_t cost = hull_data[slot].cost * 3 / 2;
    Cost_Reduction_For_Govt_Type(1, &cost);
    EXPECT_EQ(+d.cost, cost) << slot;
    EXPECT_EQ(Cost_Of_Strategic_Design(1, &d), cost);
  }
  EXPECT_EQ(player[1].design[2].picture, 16);  // wrapped
  EXPECT_EQ(player[1].design[3].picture, 27);
  EXPECT_EQ(player[1].design[5].picture, 43);
  // Beams: the hull's count, half as much again with application 89.
  EXPECT_EQ(Strat_Beam_Weapon_Count(1, 4), hull_data[4].beam_count);
  fixture::Learn(1, APP_LARGER_HULLS);
  EXPECT_EQ(Strat_Beam_Weapon_Count(1, 4), hull_data[4].beam_count * 3 / 2);
}

}  // namespace

namespace {

// The refit check finds nothing to change once armour, computer and shield are the empire's best,
// and finds a refit when the armour drops to 0. Update_Strategic_Ship does nothing while strategic
// combat is off. With it on, it gives the best armour and drive, after which no refit is found. A
// hydra's ship keeps armour 0.
TEST_F(ShipRulesTest, StrategicShipsAndRefitChecks) {
  const int s = fixture::Add_Ship(1, away, 3);
  ship[s].design.weapon[4].weapon = 7;
  EXPECT_TRUE(Ship_Has_Weapon(s, 7));
  EXPECT_FALSE(Ship_Has_Weapon(s, 8));
  ship[s].design.armor = static_cast<std::uint8_t>(Best_Armor(1));
  ship[s].design.computer = static_cast<std::uint8_t>(Best_Computer(1));
  ship[s].design.shield = static_cast<std::uint8_t>(Best_Ship_Shield(1));
  EXPECT_FALSE(Check_For_Auto_Refit(s));
  ship[s].design.armor = 0;
  EXPECT_TRUE(Check_For_Auto_Refit(s));
  // Only in a strategic-combat game does a ship take the best of everything.
  Update_Strategic_Ship(s);
  EXPECT_EQ(ship[s].design.armor, 0);
  settings.strategic_combat = 1;
  Update_Strategic_Ship(s);
  EXPECT_EQ(ship[s].design.armor, Best_Armor(1));
  EXPECT_EQ(ship[s].design.drive, Best_Warp_Drive(1));
  EXPECT_FALSE(Check_For_Auto_Refit(s));
  // Monsters keep what they have.
  const int monster = fixture::Add_Ship(OWNER_HYDRA, away, 3);
  Update_Strategic_Ship(monster);
  EXPECT_EQ(ship[monster].design.armor, 0);
}

}  // namespace
