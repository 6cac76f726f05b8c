// Best components and the stock, civilian and fixed designs, compared with
// values worked out by hand from the tables.
#include "game/model/initship.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "game/combat/tactical/tactical.h"
#include "game/model/service_log.h"
#include "game/model/ship.h"
#include "game/model/ships/design_updates.h"
#include "game/model/techdata.h"
#include "game/services/combat.h"
#include "tests/game/model/tables_fixture.h"
#include "tests/support/standin_data.h"

namespace {

using tables_test::GameTablesTest;

// Collects the indices of the set bits among the first 40 special flags, so a test can compare a
// design's specials with an expected set in any order.
std::set<int> Specials_Of(const s_ship_design& d) {
  std::set<int> out;
  for (int n = 0; n < 40; ++n) {
    if (Special_Bit(d.specials, n)) out.insert(n);
  }
  return out;
}

// One weapon mount cut down to the fields the tests compare; the defaulted equality lets EXPECT_EQ
// compare whole vectors of mounts.
struct Slot {
  int weapon, count, arcs, mods, ammo;
  bool operator==(const Slot&) const = default;
};

// Keeps the mounts in array order and skips any entry whose weapon is 0 or below. For each kept
// mount it also checks that the working count equals the mounted count, so a freshly loaded design
// has no damaged weapons.
std::vector<Slot> Slots_Of(const s_ship_design& d) {
  std::vector<Slot> out;
  for (const s_weapon_slot& w : d.weapon) {
    if (w.weapon <= 0) continue;
    EXPECT_EQ(w.count, w.working);
    out.push_back({w.weapon, w.count, w.arcs, w.modifications, w.ammunition});
  }
  return out;
}

class InitShipTest : public GameTablesTest {
 protected:
  // Sets each listed application of player p to level 3. It only adds knowledge, so Advanced can
  // build on Early and a test can call Know after either.
  void Know(int p, std::initializer_list<int> apps) {
    for (int a : apps) player[p].tech_app[a] = 3;
  }
  // Early technology: the first drive, beams, armour, fuel, shield and
  // computer, a missile, a bomb and a targeting special.
  void Early(int p) { Know(p, {120, 100, 104, 70, 187, 167, 33, 58, 121, 119, 26}); }
  // Twenty-four applications on top of the early set; the advanced test reads the best components
  // that result.
  void Advanced(int p) {
    Early(p);
    Know(p, {72, 96, 191, 203, 34, 122, 78,  127, 54, 106, 146, 149,
             71, 51, 184, 85,  90, 175, 185, 64,  94, 53,  57,  81});
  }
};

// Before Early, player 0 knows nothing. Some functions still answer with a nonzero row (armour 1,
// beam 3) rather than 0.
TEST_F(InitShipTest, BestComponentsOfAPlayerWithEarlyTechnology) {
  EXPECT_EQ(Best_Warp_Drive(0), 0);
  EXPECT_EQ(Best_Armor(0), 1);
  EXPECT_EQ(Best_Beam_Weapon(0), 3);
  EXPECT_EQ(Best_Ship_Fuel(0), 0);
  Early(0);
  EXPECT_EQ(Best_Warp_Drive(0), 1);
  EXPECT_EQ(Best_Ship_Shield(0), 1);
  EXPECT_EQ(Best_Computer(0), 1);
  EXPECT_EQ(Best_Armor(0), 1);
  EXPECT_EQ(Best_Beam_Weapon(0), 1);  // 6 beats the laser's 4; the fusion beam's 6 does not
  EXPECT_EQ(Best_Point_Defense_Weapon(0), 1);
  // Per space (half of 10 for a point-defence mount): 4 x 100 / 5 + 4 = 84
  // for the laser, 126 for both 6-damage beams; the later equal one wins.
  EXPECT_EQ(Point_Defense_Damage_Per_Space(0, 3), 84);
  // Judged by damage per space, the answer is row 5, not row 1, which is the plain point-defence
  // choice.
  EXPECT_EQ(Best_Point_Defense_Weapon_By_Size(0), 5);
  EXPECT_EQ(Best_Missile_Weapon(0), 14);
  EXPECT_EQ(Best_Missile_Weapon_NT(0), 14);
  EXPECT_EQ(Best_Bomb_Weapon(0), 21);
  EXPECT_EQ(Best_Beam_To_Hit_Special(0), 5);
  EXPECT_EQ(Best_Ship_Fuel(0), 1);
}

TEST_F(InitShipTest, BestComponentsOfAPlayerWithAdvancedTechnology) {
  Advanced(0);
  EXPECT_EQ(Best_Warp_Drive(0), 3);
  EXPECT_EQ(Best_Ship_Shield(0), 2);
  EXPECT_EQ(Best_Computer(0), 2);
  EXPECT_EQ(Best_Armor(0), 3);
  EXPECT_EQ(Best_Beam_Weapon(0), 10);
  EXPECT_EQ(Best_Point_Defense_Weapon(0), 9);  // 10 and 2 take no point-defence mount
  EXPECT_EQ(Best_Missile_Weapon(0), 19);       // the torpedo's 40
  // With the advanced set, the two missile choices part (19 and 16), while with early technology
  // both gave 14.
  EXPECT_EQ(Best_Missile_Weapon_NT(0), 16);
  EXPECT_EQ(Best_Bomb_Weapon(0), 22);
  EXPECT_EQ(Best_Beam_Damage_Special(0), 34);
  EXPECT_EQ(Best_Missile_Damage_Special(0), 0);  // 34 is never the missile answer
  EXPECT_EQ(Best_Beam_Defense_Special(0), 8);
  EXPECT_EQ(Best_Missile_Defense_Special(0), 9);
  EXPECT_EQ(Best_Shield_Special(0), 13);
  EXPECT_EQ(Best_Ship_Fuel(0), 5);
}

// The answer depends on the hull size as well as the player: the same knowledge gives 29, 37 and
// 38 for sizes 3 to 5. Player 1, who knows none of these applications, gets 0.
TEST_F(InitShipTest, StrategicSpecialWeaponByHull) {
  Know(0, {17, 83, 30, 174});
  EXPECT_EQ(Best_Strat_Special_Weapon(0, 3), 29);
  EXPECT_EQ(Best_Strat_Special_Weapon(0, 4), 37);
  EXPECT_EQ(Best_Strat_Special_Weapon(0, 5), 38);
  EXPECT_EQ(Best_Strat_Special_Weapon(1, 5), 0);
}

// Owners 8 to 15 do not read player knowledge. Each has fixed rows, tabled here by owner minus 8,
// and several answers are the same for all eight.
TEST_F(InitShipTest, FixedAnswersForOwnersBeyondThePlayers) {
  const int drive[] = {6, 4, 2, 4, 6, 6, 2, 0};
  const int beam[] = {11, 4, 1, 42, 9, 1, 43, 3};
  const int missile[] = {17, 20, 17, 17, 40, 17, 17, 14};
  const int strat[] = {37, 0, 45, 0, 0, 44, 0, 0};
  const int armour[] = {6, 6, 0, 0, 0, 0, 0, 1};
  // i runs from 0 to 7 so it indexes the tables directly; streaming the owner names the one that
  // fails.
  for (int owner = 8; owner <= 15; ++owner) {
    const int i = owner - 8;
    EXPECT_EQ(Best_Warp_Drive(owner), drive[i]) << owner;
    EXPECT_EQ(Best_Beam_Weapon(owner), beam[i]) << owner;
    EXPECT_EQ(Best_Missile_Weapon(owner), missile[i]) << owner;
    EXPECT_EQ(Best_Missile_Weapon_NT(owner), missile[i]) << owner;
    EXPECT_EQ(Best_Strat_Special_Weapon(owner, 5), strat[i]) << owner;
    EXPECT_EQ(Best_Armor(owner), armour[i]) << owner;
    EXPECT_EQ(Best_Computer(owner), 5) << owner;
    EXPECT_EQ(Best_Point_Defense_Weapon(owner), 4) << owner;
    EXPECT_EQ(Best_Point_Defense_Weapon_By_Size(owner), 4) << owner;
    EXPECT_EQ(Best_Bomb_Weapon(owner), 24) << owner;
    EXPECT_EQ(Best_Ship_Fuel(owner), 5) << owner;
    EXPECT_EQ(Best_Beam_To_Hit_Special(owner), 0) << owner;
    EXPECT_EQ(Best_Shield_Special(owner), 0) << owner;
  }
  // The attackers get a shield row that exists: the strongest.
  EXPECT_EQ(Best_Ship_Shield(OWNER_ZIRODOZ), NUM_SHIELDS - 1);
  EXPECT_EQ(Best_Ship_Shield(OWNER_GUARDIAN), 3);
  EXPECT_EQ(Best_Ship_Shield(OWNER_DRAGON), 0);
}

// The civilian loaders take drive, speeds and armour from the owner's best components, so one
// loader gives different designs as the player learns more.
TEST_F(InitShipTest, CivilianDesigns) {
  s_ship_design d;
  Load_Colony_Ship_Design(0, &d);  // no drive known: the ship cannot move
  EXPECT_STREQ(d.name, "Colony Ship");
  EXPECT_EQ(d.drive, 0);
  EXPECT_EQ(d.ftl_speed, 0);
  EXPECT_EQ(d.armor, 1);
  // After Early, player 1's best drive is row 1, as in the first test; the colony ship takes it
  // with FTL speed 2 and combat speed 10.
  Early(1);
  Load_Colony_Ship_Design(1, &d);
  EXPECT_EQ(d.ship_type, 1);
  EXPECT_EQ(d.hull, 0);
  EXPECT_EQ(d.drive, 1);
  EXPECT_EQ(d.ftl_speed, 2);
  EXPECT_EQ(d.combat_speed, 10);
  EXPECT_EQ(d.armor, 1);  // armour 1 is not reduced
  // 500, less the government's reduction (government 0: two thirds, rounded up).
  EXPECT_EQ(+d.cost, 334);
  player[1].race_specials[0] = 4;  // a government without a reduction
  Load_Colony_Ship_Design(1, &d);
  EXPECT_EQ(+d.cost, 500);
  // The picture and specials stay the same when the government changes; only the cost moved.
  EXPECT_EQ(d.picture, 45);
  EXPECT_EQ(Specials_Of(d), (std::set<int>{11}));
  Advanced(2);
  Load_Transport_Ship_Design(2, &d);
  EXPECT_STREQ(d.name, "Transport");
  EXPECT_EQ(d.ship_type, 2);
  // Drive 3 is Best_Warp_Drive for the advanced set in the second test, so the transport takes the
  // player's best drive.
  EXPECT_EQ(d.drive, 3);
  EXPECT_EQ(d.ftl_speed, 4);
  EXPECT_EQ(d.combat_speed, 14);
  EXPECT_EQ(d.armor, 2);  // one below the best
  EXPECT_EQ(+d.cost, 67);
  EXPECT_EQ(d.picture, 47);
  EXPECT_TRUE(Specials_Of(d).empty());
  // A transport carries no weapons: Slots_Of finds no mount with a positive weapon number.
  EXPECT_TRUE(Slots_Of(d).empty());
  // d is reused without clearing; the checks show the outpost loader sets its own name, type,
  // picture and specials.
  Load_Outpost_Ship_Design(2, &d);
  EXPECT_STREQ(d.name, "Outpost Ship");
  EXPECT_EQ(d.ship_type, 4);
  EXPECT_EQ(d.picture, 46);
  EXPECT_EQ(Specials_Of(d), (std::set<int>{11}));
  // The name follows settings.language when the design is loaded, so loading again after the
  // switch gives a different name.
  settings.language = LANGUAGE_GERMAN;
  Load_Outpost_Ship_Design(2, &d);
  EXPECT_STREQ(d.name, "Au|enposten");
}

TEST_F(InitShipTest, AttackersDesignsByDifficulty) {
  // The special each size carries at difficulties 0..4 (0 none).
  const int expected[5][5] = {{0, 0, 0, 9, 9},
                              {0, 0, 0, 9, 21},
                              {0, 0, 9, 21, 38},
                              {0, 9, 21, 38, 38},
                              {9, 21, 38, 38, 38}};
  const char* names[5] = {"Raider", "Marauder", "Intruder", "Interdictor", "Harbinger"};
  // Each size and difficulty pair loads a fresh design. In the table each harder difficulty moves
  // a size one step along 9, 21, 38, and size 4 already has a special at difficulty 0.
  for (int size = 0; size < 5; ++size) {
    for (int difficulty = 0; difficulty < 5; ++difficulty) {
      // The cast matches the one-byte difficulty setting.
      settings.difficulty = static_cast<std::uint8_t>(difficulty);
      s_ship_design d;
      Load_Zirodoz_Ship_Design(size, &d);
      // Specials 7 and 24 are on every size and 26 and 33 only from size 3 up. The difficulty
      // special, if any, is added to these.
      std::set<int> specials = {7, 24};
      if (size >= 3) specials.insert({26, 33});
      if (expected[size][difficulty] != 0) specials.insert(expected[size][difficulty]);
      EXPECT_EQ(Specials_Of(d), specials) << size << " " << difficulty;
      EXPECT_STREQ(d.name, names[size]);
      EXPECT_EQ(d.hull, size);
      EXPECT_EQ(d.picture, size);
      // Drive, cost, armour, computer and shield stay the same at every size and difficulty.
      // Combat speed is read from drive row 5 at the hull size, so this check follows the table.
      EXPECT_EQ(d.drive, 5);
      EXPECT_EQ(d.combat_speed, drives[5].combat_speed[size]);
      EXPECT_EQ(d.graphics_set, OWNER_ZIRODOZ);
      EXPECT_EQ(+d.cost, 500);
      EXPECT_EQ(d.armor, 6);
      EXPECT_EQ(d.computer, 5);
      EXPECT_EQ(d.shield, 0);
    }
  }
  // Mounts are checked for two sizes only: size 1 has three mounts, and size 4 has eight.
  s_ship_design d;
  Load_Zirodoz_Ship_Design(1, &d);
  EXPECT_EQ(Slots_Of(d), (std::vector<Slot>{{4, 3, 1, 0, 0}, {4, 1, 1, 2, 0}, {24, 1, 15, 0, 10}}));
  Load_Zirodoz_Ship_Design(4, &d);
  EXPECT_EQ(Slots_Of(d).size(), 8u);
  EXPECT_EQ(Slots_Of(d)[7], (Slot{37, 12, 15, 0, 0}));
  // Filling the design with 0xAB before asking for a size that does not exist shows the loader
  // returns without writing: hull still reads 0xAB.
  std::memset(&d, 0xAB, sizeof d);
  Load_Zirodoz_Ship_Design(5, &d);  // no such size: untouched
  EXPECT_EQ(d.hull, 0xAB);
}

TEST_F(InitShipTest, AttackersCombatRecordsCarryScaledHitPoints) {
  // Each call writes a combat record into the slot it is given, 3 and 4 here.
  Load_Small_Zirodoz_Combat_Ship(3);
  Load_Titan_Zirodoz_Combat_Ship(4);
  // Armour row 6 adds 900 per cent: ten times the hull's figures.
  const struct { int slot, hull, armour, structure; } expect[] = {{3, 0, 40, 40}, {4, 4, 800, 800}};
  for (const auto& e : expect) {
    const s_combat_ship& c = combat_data[e.slot];
    EXPECT_EQ(c.size_class, e.hull) << e.slot;
    EXPECT_EQ(+c.armor_left, e.armour) << e.slot;
    EXPECT_EQ(+c.structure, e.structure) << e.slot;
    EXPECT_EQ(c.owner, OWNER_ZIRODOZ) << e.slot;
    // Both records start in battle and belong to the attackers' owner.
    EXPECT_EQ(c.status, COMBATANT_IN_BATTLE) << e.slot;
  }
}

TEST_F(InitShipTest, HeroShip) {
  s_ship_design d;
  // This loader takes no player, so the design does not depend on what anyone knows.
  Load_Divevi_Ship_Design(&d);
  EXPECT_STREQ(d.name, "Avenger");
  EXPECT_EQ(d.hull, 3);
  EXPECT_EQ(d.drive, 6);
  EXPECT_EQ(d.ftl_speed, 8);
  EXPECT_EQ(d.combat_speed, 15 + 2);
  EXPECT_EQ(d.picture, 44);
  EXPECT_EQ(Specials_Of(d), (std::set<int>{7, 24, 33}));
  // Six mounts, in order; order matters because Slots_Of keeps array order.
  EXPECT_EQ(Slots_Of(d), (std::vector<Slot>{{4, 4, 1, 2, 0},
                                            {11, 2, 1, 2, 0},
                                            {4, 10, 1, 0, 0},
                                            {13, 2, 15, 0, 0},
                                            {4, 10, 1, 4, 0},
                                            {24, 15, 1, 0, 10}}));
}

TEST_F(InitShipTest, MonsterDesigns) {
  // All labels are cleared first, so only the two set here can supply a monster's name.
  for (int i = 0; i < NUM_RACE_NAME_LABELS; ++i) race_names[i] = "";
  race_names[OWNER_GUARDIAN + 5] = "Guardian";
  race_names[OWNER_DRAGON + 5] = "Star Dragon";
  s_ship_design d;
  Load_Guardian_Ship_Design(&d);
  EXPECT_STREQ(d.name, "Guardian");
  EXPECT_EQ(d.drive, 0);
  EXPECT_EQ(d.combat_speed, 10);  // drive 4 for hull 4, though the drive byte is 0
  EXPECT_EQ(d.shield, 3);
  EXPECT_EQ(d.armor, 6);
  EXPECT_EQ(d.graphics_set, OWNER_GUARDIAN);
  EXPECT_EQ(Specials_Of(d), (std::set<int>{1, 3, 5, 13, 18, 19, 21, 25}));
  // Only the third mount is checked; its modifications value is compared whole.
  EXPECT_EQ(Slots_Of(d)[2], (Slot{20, 1, 15, 0x4500, 0}));

  // The second argument picks a dragon variant. 1 gives hull 4, drive 6, FTL 1 and 20 of weapon
  // 41. 0 gives hull 2, no drive, 8 of weapon 41 and no modifications on weapon 40.
  Load_Dragon_Ship_Design(&d, 1);
  EXPECT_STREQ(d.name, "Star Dragon");
  EXPECT_EQ(d.drive, 6);
  EXPECT_EQ(d.ftl_speed, 1);
  EXPECT_EQ(d.hull, 4);
  EXPECT_EQ(d.combat_speed, 14 + 4);
  EXPECT_EQ(Slots_Of(d), (std::vector<Slot>{{41, 20, 15, 4, 0}, {40, 1, 15, 0x4000, 0}}));
  Load_Dragon_Ship_Design(&d, 0);
  EXPECT_EQ(d.drive, 0);
  EXPECT_EQ(d.ftl_speed, 0);
  EXPECT_EQ(d.hull, 2);
  EXPECT_EQ(d.picture, 22);
  EXPECT_EQ(d.combat_speed, 16 + 4);
  EXPECT_EQ(Slots_Of(d), (std::vector<Slot>{{41, 8, 15, 4, 0}, {40, 1, 15, 0, 0}}));

  // The remaining monster loaders are checked only on the fields that set them apart, such as the
  // eel's single special 19.
  Load_Eel_Ship_Design(&d, 1);
  EXPECT_EQ(d.combat_speed, 15 + 8);
  EXPECT_EQ(Specials_Of(d), (std::set<int>{19}));
  Load_Crystal_Ship_Design(&d, 0);
  EXPECT_EQ(Slots_Of(d), (std::vector<Slot>{{42, 1, 15, 0, 0}, {25, 5, 15, 0, 10}}));
  Load_Amoeba_Ship_Design(&d, 1);
  EXPECT_EQ(d.drive, 2);
  EXPECT_EQ(d.computer, 2);
  EXPECT_EQ(Specials_Of(d), (std::set<int>{39}));
  // The hydra has armour 0 and cost 0, unlike the other monsters checked here.
  Load_Hydra_Ship_Design(&d, 0);
  EXPECT_EQ(d.armor, 0);
  EXPECT_EQ(Specials_Of(d), (std::set<int>{10}));
  EXPECT_EQ(+d.cost, 0);
}

// Fixture for setting up a whole player's designs. It logs service calls and writes the text files
// the designs take their names from.
class InitShipDesignsTest : public InitShipTest {
 protected:
  void SetUp() override {
    InitShipTest::SetUp();
    Start_Service_Log();
    // The scout's name, and design names "name n" for every record.
    std::filesystem::copy(test::Standin_Data() + "/PELTEXT1.LBX", dir.File("PELTEXT1.LBX"));
    std::vector<std::string> names;
    // 14 x 48 records, each named after its index, so a test can read back which record a design
    // used, such as 2 x 48 + picture.
    for (int i = 0; i < 14 * 48; ++i) names.push_back("name " + std::to_string(i));
    standin::Write_Lbx(dir.File("shipname.lbx"), {standin::Text_Record_Entry(names, 16)});
  }
  // Hull sizes of all of player p's design slots, in slot order.
  std::vector<int> Hulls(int p) const {
    std::vector<int> out;
    for (const s_ship_design& d : player[p].design) out.push_back(d.hull);
    return out;
  }
};

TEST_F(InitShipDesignsTest, HumanAndComputerPlayers) {
  player[0].objective = OBJECTIVE_HUMAN;
  player[0].race = 2;
  // Slot 5 starts with hull 4. Afterwards it reads hull 0 and cost 0, so the call empties the slot
  // rather than keeping what was there.
  player[0].design[5].hull = 4;
  Early(0);
  Init_Ship_Designs(0);
  // The first design is the scout, made with the combat position at -1000;
  // the human's other designs are one hull size smaller than a computer's,
  // and its last slot stays empty.
  EXPECT_STREQ(player[0].design[0].name, "Scout");
  EXPECT_EQ(Hulls(0), (std::vector<int>{0, 0, 1, 2, 3, 0}));
  // The position is put back to 0 after the scout is made.
  EXPECT_EQ(cur_combat_x, 0);
  for (int s = 1; s <= 4; ++s) {
    const s_ship_design& d = player[0].design[s];
    // Named after the race, hull and picture: record 2 x 48 + picture.
    EXPECT_EQ(d.picture / 8, d.hull);
    EXPECT_EQ(std::string(d.name), "name " + std::to_string(2 * 48 + d.picture));
    EXPECT_EQ(d.graphics_set, 0);
    EXPECT_GT(+d.cost, 0);
  }
  EXPECT_EQ(+player[0].design[5].cost, 0);

  // Objective 2 is not the human objective, so player 1 gets the computer's hull sizes, 0 to 5.
  player[1].objective = 2;
  player[1].race = 7;
  Early(1);
  Init_Ship_Designs(1);
  EXPECT_EQ(Hulls(1), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // The largest design is named after the race, hull and picture 43 mod 8:
  // record 7 x 48 + 5 x 8 + 3.
  EXPECT_EQ(player[1].design[5].picture, 43);
  // 7 x 48 = 336, and 336 + 43 = 379.
  EXPECT_STREQ(player[1].design[5].name, "name 379");

  // An advanced start gives the human the computer players' hull sizes.
  settings.tech_level = 2;
  Init_Ship_Designs(0);
  // Even with the advanced start, the human's last slot stays hull 0.
  EXPECT_EQ(Hulls(0), (std::vector<int>{0, 1, 2, 3, 4, 0}));
}

// With strategic combat, every slot's hull equals its index and every design uses the owner's
// graphics set.
TEST_F(InitShipDesignsTest, StrategicCombatDesignsEverySlot) {
  settings.strategic_combat = 1;
  // Slot 3's cost is set to 77 first to show it is recomputed: afterwards it equals
  // Cost_Of_Strategic_Design.
  player[2].design[3].cost = 77;
  Init_Ship_Designs(2);
  // Every slot is made anew for its own hull size; no scout.
  EXPECT_STRNE(player[2].design[0].name, "Scout");
  for (int s = 0; s < 6; ++s) {
    EXPECT_EQ(player[2].design[s].hull, s);
    EXPECT_EQ(player[2].design[s].graphics_set, 2);
  }
  EXPECT_EQ(player[2].design[5].picture, 43);
  EXPECT_EQ(+player[2].design[3].cost, Cost_Of_Strategic_Design(2, &player[2].design[3]));
}

TEST_F(InitShipTest, DoomStarAndLanguageNames) {
  // The design's name is taken from hull 5's name, so setting it here fixes the expected name.
  hull_data[5].name = "Doom Star";
  s_ship_design d{};
  Early(0);
  Load_Doom_Star_Ship_Design(0, &d);
  // The largest hull, named after it.
  EXPECT_EQ(d.hull, 5);
  EXPECT_EQ(d.picture, 43);
  EXPECT_STREQ(d.name, "Doom Star");

  // Renaming goes by ship_type: types 1 and 4 get the Spanish names, while type 0 keeps its own
  // name.
  ship[0].design.ship_type = 1;
  ship[1].design.ship_type = 0;
  std::strcpy(ship[1].design.name, "Warship");
  ship[499].design.ship_type = 4;
  settings.language = LANGUAGE_SPANISH;
  Update_Ship_Names_To_New_Language();
  EXPECT_STREQ(ship[0].design.name, "Nave Colonia");
  EXPECT_STREQ(ship[1].design.name, "Warship");
  EXPECT_STREQ(ship[499].design.name, "Puesto Avanzado");
}

}  // namespace
