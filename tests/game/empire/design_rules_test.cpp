// The ship design rules: miniaturization, mount costs and space, the
// figures of a template, pricing and saving designs, what may be fitted,
// and the texts.
#include "game/empire/design/design_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/model/research/research.h"
#include "game/model/settings.h"
#include "tests/game/empire/empire_fixture.h"

namespace {

using empire_test::EmpireTest;

class DesignRulesTest : public EmpireTest {
 protected:
  s_player& P() { return player[0]; }
  // The stored form of the worked example below.
  s_ship_design Example_Design() {
    s_ship_design d{};
    std::snprintf(d.name, sizeof d.name, "Example");
    d.hull = 2;
    d.shield = 1;
    d.drive = 1;
    d.computer = 1;
    d.armor = 1;
    d.weapon[0] = s_weapon_slot{1, 3, 3, ARC_FORWARD, 0, 0};
    d.weapon[1] = s_weapon_slot{3, 2, 2, ARC_ALL_ROUND, 0, 0};
    Set_Special_Bit(d.specials, SPECIAL_AUGMENTED_ENGINES, true);
    d.picture = 17;
    return d;
  }
};

TEST_F(DesignRulesTest, MiniaturizationTables) {
  const int costs[] = {100, 75, 55, 40, 30, 25, 25};
  for (int level = 0; level <= 6; ++level) EXPECT_EQ(Cost_Given_M_Level(100, level), costs[level]);
  EXPECT_EQ(Cost_Given_M_Level(1, 5), 1);  // never below 1
  EXPECT_EQ(Cost_Given_M_Level(0, 5), 0);
  const struct {
    int space, level, category, result;
  } spaces[] = {
      {10, 1, 0, 8},   {3, 5, 0, 1},    {1, 5, 0, 1},   {100, 4, 0, 35}, {100, 9, 0, 25},
      {100, 2, 1, 70}, {100, 7, 1, 40}, {37, 5, 2, 37}, {0, 3, 0, 0},    {15, 1, 0, 12},  // 12.0
      {5, 2, 0, 3},   // 3.25 rounds down
      {10, 2, 0, 7},  // 6.5 rounds up
  };
  for (const auto& s : spaces) {
    EXPECT_EQ(Space_Given_M_Level(s.space, s.level, s.category), s.result)
        << s.space << " " << s.level << " " << s.category;
  }
  EXPECT_EQ(Weapon_Rack_Size_To_Value(3), 0);
  const int racks[][2] = {{2, 10}, {5, 20}, {10, 30}, {15, 35}, {20, 40}, {0, 0}};
  for (const auto& r : racks) EXPECT_EQ(Weapon_Rack_Size_To_Value(r[0]), r[1]);
}

TEST_F(DesignRulesTest, GovernmentReducesCosts) {
  const int results[] = {67, 34, 100, 100};
  for (int government = 0; government < 4; ++government) {
    P().race_specials[0] = static_cast<std::int8_t>(government);
    std::int32_t cost = 100;
    Cost_Reduction_For_Govt_Type(0, &cost);
    EXPECT_EQ(cost, results[government]) << government;
  }
  std::int32_t cost = 100;
  Cost_Reduction_For_Govt_Type(8, &cost);  // not a player
  EXPECT_EQ(cost, 100);
}

TEST_F(DesignRulesTest, MiniaturizationLevels) {
  // Application 163 comes from field 10; its line goes on 73, 43, 12, 6, 32, 82.
  EXPECT_EQ(Miniaturization_Level(0, 163), 0);
  P().tech_field[73] = TECH_KNOWN;
  P().tech_field[43] = TECH_KNOWN;
  P().tech_field[6] = TECH_KNOWN;  // past an unknown field: no help
  EXPECT_EQ(Miniaturization_Level(0, 163), 2);
  // A chain that ends in a hyper-advanced field adds its repeats.
  P().tech_field[12] = TECH_KNOWN;
  P().tech_field[32] = TECH_KNOWN;
  P().hyper_advanced[82 - FIRST_HYPER_FIELD] = 3;
  EXPECT_EQ(Miniaturization_Level(0, 163), 5 + 3);
  EXPECT_EQ(Miniaturization_Level(0, 18), 2 + 3);  // application 18 comes from field 12
  // The field that is its own successor ends the chain.
  P().tech_field[UNLINKED_FIELD] = TECH_KNOWN;
  EXPECT_EQ(Miniaturization_Level(0, 30), 0);
  // Tech_Level: nothing for other owners, application 0, bad numbers and
  // applications still to be researched.
  EXPECT_EQ(Tech_Level(0, 163), 8);
  EXPECT_EQ(Tech_Level(2, 163), 0);  // two players in this game
  EXPECT_EQ(Tech_Level(-1, 163), 0);
  EXPECT_EQ(Tech_Level(0, 0), 0);
  EXPECT_EQ(Tech_Level(0, NUM_TECH_APPLICATIONS), 0);
  P().tech_app[163] = 1;
  EXPECT_EQ(Tech_Level(0, 163), 0);
  EXPECT_EQ(Miniaturization_Level(9, 163), 0);
}

TEST_F(DesignRulesTest, Categories) {
  const struct {
    int application, category;
  } cases[] = {
      {104, 0},  // a beam
      {121, 0},  // a missile
      {119, 0},  // a bomb
      {12, 1},   // a torpedo
      {171, 1},  // a special weapon
      {17, 2},   // fighters never shrink
      {66, 2},   //
      {20, 2},   // nor these specials
      {82, 2},   //
      {1, 1},    // other specials
      {33, 1},   // a shield application (shields are scaled as category 0)
      {5, 1},    // a building
  };
  for (const auto& c : cases)
    EXPECT_EQ(Miniaturization_Category(c.application), c.category) << c.application;
  EXPECT_EQ(Tech_App_To_Tech_Id(104, APP_TYPE_WEAPON), 1);
  EXPECT_EQ(Tech_App_To_Tech_Id(23, APP_TYPE_SPECIAL), 3);  // the first of two
  EXPECT_EQ(Tech_App_To_Tech_Id(23, APP_TYPE_SHIELD), -1);
  EXPECT_EQ(Application_Type(104), APP_TYPE_WEAPON);
}

TEST_F(DesignRulesTest, MountCostAndSpace) {
  // Weapon 1: a beam of cost 7 and space 10; weapon 14 a missile of 0 and 0.
  const struct {
    int weapon, count, arcs, rack;
    std::uint16_t mods;
    int cost, space;
  } cases[] = {
      {1, 3, ARC_FORWARD, 0, 0, 21, 30},
      {1, 3, ARC_FORWARD | ARC_REAR, 0, 0, 21, 30},  // single arcs are free
      {1, 3, ARC_FORWARD_WIDE, 0, 0, 24, 36},        // +25 %
      {1, 3, ARC_ALL_ROUND, 0, 0, 30, 45},           // +50 %
      {1, 3, ARC_ALL_ROUND | ARC_REAR_WIDE, 0, 0, 24, 36},
      {1, 3, ARC_FORWARD, 0, 1 << 1, 42, 60},  // twice
      {1, 3, ARC_FORWARD, 0, (1 << 1) | (1 << 2), 42, 60},
      {1, 3, ARC_FORWARD, 0, 1 << 2, 9, 15},          // half
      {1, 3, ARC_FORWARD_WIDE, 0, 1 << 3, 36, 51},    // +25 % +50 %
      {1, 3, ARC_FORWARD, 0, 1 | (1 << 15), 21, 30},  // bits 0 and 15 count for nothing
      {14, 2, ARC_ALL_ROUND, 5, 0, 40, 40},           // the rack: value 20
      {14, 2, ARC_ALL_ROUND, 3, 0, 0, 1},             // no such rack; at least 1
      {1, 3, ARC_FORWARD, 20, 0, 21, 30},             // racks only for missiles
      {1, 0, ARC_FORWARD, 0, 0, 0, 1},                // no weapons still take 1
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Weapon_Cost(0, c.weapon, c.count, c.arcs, c.rack, c.mods), c.cost)
        << c.weapon << " x" << c.count << " arcs " << c.arcs << " mods " << c.mods;
    EXPECT_EQ(Weapon_Space(0, c.weapon, c.count, c.arcs, c.rack, c.mods), c.space)
        << c.weapon << " x" << c.count << " arcs " << c.arcs << " mods " << c.mods;
  }
  EXPECT_EQ(Shield_Space(1, 2), 20);
  EXPECT_EQ(Shield_Space(0, 2), 0);
  EXPECT_EQ(Shield_Space_Given_M_Level(1, 8, 0), 200);  // stations use the largest column
  EXPECT_EQ(Computer_Cost(2, 5), 800);
  EXPECT_EQ(Computer_Cost(0, 5), 0);
  // Miniaturized two levels: 55 % of the cost, the unit's space x 0.65
  // (the shield's application lies in the same field).
  P().tech_field[36] = TECH_KNOWN;
  P().tech_field[45] = TECH_KNOWN;
  EXPECT_EQ(Weapon_Cost(0, 1, 3, ARC_FORWARD, 0, 0), 11);
  EXPECT_EQ(Weapon_Space(0, 1, 3, ARC_FORWARD, 0, 0), 21);
  EXPECT_EQ(One_Weapon_Space(0, 1), 7);
  EXPECT_EQ(One_Weapon_Space(0, 14), 10);  // the smallest rack
  EXPECT_EQ(One_Weapon_Space_Without_M_Level(1, ARC_ALL_ROUND, 0, 1 << 3), 20);
  EXPECT_EQ(One_Weapon_Space_Without_M_Level(1, ARC_FORWARD, 2, 0), 20);
  EXPECT_EQ(One_Weapon_Space_Without_M_Level(1, ARC_FORWARD, 0, 1 << 2), 5);
  EXPECT_EQ(Shield_Space_Given_M_Level(1, 2, 0), 13);
  EXPECT_EQ(Weapon_Space(0, 0, 1, 0, 0, 0), 1);
  EXPECT_EQ(Weapon_Cost(0, NUM_WEAPONS, 1, 0, 0, 0), 0);
  EXPECT_TRUE(Weapon_Needs_Racks(14));
  EXPECT_EQ(Weapon_Type(18), WEAPON_TORPEDO);
}

// A hand-priced design on hull 2 (cost 250, space 120): shield 1 (10, 20),
// computer 1 (50), drive 1, 3 x weapon 1 forward (21, 30), 2 x weapon 3 all
// round (14, 30), special 2 (12, 25, never shrinks).
TEST_F(DesignRulesTest, WorkedDesign) {
  // A stored design is priced without its shield; the template the design
  // screen shows prices it.
  s_ship_design d = Example_Design();
  EXPECT_EQ(Cost_Of_Design(0, &d), 347);
  d.shield = 0;
  EXPECT_EQ(Cost_Of_Design(0, &d), 347);
  d.shield = 1;
  P().race_specials[0] = 0;
  EXPECT_EQ(Cost_Of_Design(0, &d), 232);
  P().race_specials[0] = empire_test::kPlainGovernment;

  s_design_template t{};
  t.hull = 2;
  t.shield = 1;
  t.drive = 1;
  t.computer = 1;
  t.armor = 1;
  t.mount[0] = s_design_mount{1, 3, ARC_FORWARD, 0, 0, 0, 0};
  t.mount[1] = s_design_mount{3, 2, ARC_ALL_ROUND, 0, 0, 0, 0};
  t.special[0].special = SPECIAL_AUGMENTED_ENGINES;
  Recalculate_Design_Template(t, 0);
  EXPECT_EQ(t.total_cost, 357);
  EXPECT_EQ(t.shield_cost, 10);
  EXPECT_EQ(t.computer_cost, 50);
  EXPECT_EQ(t.mount[0].cost, 21);
  EXPECT_EQ(t.mount[1].cost, 14);
  EXPECT_EQ(t.special[0].cost, 12);
  EXPECT_EQ(t.space_used, 105);
  EXPECT_EQ(t.space_available, 120);
  EXPECT_EQ(t.n_mounts, 2);
  EXPECT_EQ(t.n_specials, 1);
  // Drive 1 on hull 2 runs 6 .. 16: 16 - 87 % of 10.
  EXPECT_EQ(Current_Design_Base_Combat_Speed(t), 8);
  EXPECT_EQ(Current_Design_Combat_Speed(t), 8);
  use_augmented_engines = 1;
  EXPECT_EQ(Current_Design_Combat_Speed(t), 13);
  // Full: the least speed; empty: the greatest; no room at all: the least.
  t.space_used = t.space_available;
  EXPECT_EQ(Current_Design_Base_Combat_Speed(t), 6);
  t.space_used = 0;
  EXPECT_EQ(Current_Design_Base_Combat_Speed(t), 16);
  t.space_available = 0;
  EXPECT_EQ(Current_Design_Base_Combat_Speed(t), 6);
  // Larger hulls: a quarter more room.
  P().tech_app[APP_LARGER_HULLS] = TECH_KNOWN;
  EXPECT_EQ(Total_Design_Space(t, 0), 150);
  // The room-adding special keeps its table values.
  t.special[1].special = SPECIAL_EXTRA_ROOM;
  Recalculate_Design_Template(t, 0);
  EXPECT_EQ(t.special[1].space, -60);
  EXPECT_EQ(t.special[1].cost, 175);
  EXPECT_EQ(t.space_used, 45);
}

TEST_F(DesignRulesTest, DamperFieldTakesTheShieldsPlace) {
  s_ship_design d = Example_Design();
  d.shield = 3;
  Set_Special_Bit(d.specials, SPECIAL_DAMPER_FIELD, true);
  // Special 7 on hull 2 costs 18; no shield is priced either way.
  EXPECT_EQ(Cost_Of_Design(0, &d), 357 - 10 + 18);
  s_design_template t{};
  t.hull = 2;
  t.shield = 3;
  t.special[0].special = SPECIAL_DAMPER_FIELD;
  Recalculate_Design_Template(t, 0);
  EXPECT_EQ(t.shield, 0);
  EXPECT_EQ(t.shield_space, 0);
}

TEST_F(DesignRulesTest, PricingNeverTouchesTheTemplateBeingEdited) {
  Put_Design(0, 1, "Edited", 1);
  Build_Initial_Design_Template(design, 0, 1);
  Update_Calculated_Design_Data(0);
  s_design_template before;
  std::memcpy(&before, &design, sizeof design);
  const std::int32_t space = printed_space_avail, cost = printed_cost;
  const std::int16_t mounts = n_weapons_loaded;
  const s_ship_design other = Example_Design();
  EXPECT_EQ(Cost_Of_Design(0, &other), 347);
  EXPECT_EQ(std::memcmp(&before, &design, sizeof design), 0);
  EXPECT_EQ(printed_space_avail, space);
  EXPECT_EQ(printed_cost, cost);
  EXPECT_EQ(n_weapons_loaded, mounts);
}

TEST_F(DesignRulesTest, LoadingStartsWithTheBestComponents) {
  s_player& p = P();
  for (int application : {72, 58, 33, 191, 167}) p.tech_app[application] = TECH_KNOWN;
  s_ship_design& slot = p.design[1];
  std::snprintf(slot.name, sizeof slot.name, "Raptor");
  slot.hull = 1;
  slot.picture = 9;
  slot.weapon[0] = s_weapon_slot{14, 2, 2, 0, 0, 5};                // a missile without arcs
  slot.weapon[2] = s_weapon_slot{1, 1, 1, ARC_FORWARD, 1 << 1, 0};  // after a gap
  Set_Special_Bit(slot.specials, 5, true);
  Set_Special_Bit(slot.specials, 2, true);
  Build_Initial_Design_Template(design, 0, 1);
  EXPECT_STREQ(design.name, "Raptor");
  EXPECT_EQ(design.drive, 2);
  EXPECT_EQ(design.ftl_speed, 3);
  EXPECT_EQ(design.computer, 1);
  EXPECT_EQ(design.shield, 1);
  EXPECT_EQ(design.armor, 2);
  EXPECT_EQ(design.fuel_range, 4);
  EXPECT_EQ(design.hull, 1);
  EXPECT_EQ(design.picture, 9);
  EXPECT_EQ(design.n_mounts, 2);
  EXPECT_EQ(design.mount[0].weapon, 14);
  EXPECT_EQ(design.mount[0].arcs, ARC_ALL_ROUND);
  EXPECT_EQ(design.mount[0].rack_size, 5);
  EXPECT_EQ(design.mount[1].weapon, 1);
  EXPECT_EQ(design.mount[1].modifications, 1 << 1);
  EXPECT_EQ(design.special[0].special, 2);
  EXPECT_EQ(design.special[1].special, 5);
  EXPECT_EQ(design.space_available, 60);

  // Saved with a padded name; the bonus of special 2 is not stored.
  std::snprintf(design.name, sizeof design.name, "  Raptor II  ");
  use_augmented_engines = 1;
  Update_Calculated_Design_Data(0);
  Update_Player_Design(design, 0, 1);
  EXPECT_STREQ(slot.name, "Raptor II");
  EXPECT_EQ(use_augmented_engines, 0);
  EXPECT_EQ(+slot.shield, 1);
  EXPECT_EQ(+slot.drive, 2);
  EXPECT_EQ(+slot.ftl_speed, 3);
  EXPECT_EQ(+slot.armor, 2);
  EXPECT_EQ(+slot.weapon[0].weapon, 14);
  EXPECT_EQ(+slot.weapon[0].working, 2);
  EXPECT_EQ(+slot.weapon[0].arcs, ARC_ALL_ROUND);
  EXPECT_EQ(+slot.weapon[1].weapon, 1);
  EXPECT_EQ(+slot.weapon[2].weapon, 0);
  EXPECT_TRUE(Special_Bit(slot.specials, 2));
  EXPECT_TRUE(Special_Bit(slot.specials, 5));
  EXPECT_EQ(+slot.cost, design.total_cost);
  EXPECT_EQ(+slot.cost, printed_cost);
  EXPECT_EQ(+slot.combat_speed, Current_Design_Base_Combat_Speed(design));
  EXPECT_EQ(static_cast<std::uint16_t>(slot.date), 35012);
  // An empty name keeps the slot's.
  std::snprintf(design.name, sizeof design.name, "   ");
  Update_Player_Design(design, 0, 1);
  EXPECT_STREQ(slot.name, "Raptor II");
  // The scratch record: no shield, the bonus while the screen is open.
  use_augmented_engines = 1;
  s_ship_design scratch{};
  scratch.ship_type = 2;
  Build_Design_Template(design, &scratch);
  EXPECT_EQ(+scratch.shield, 0);
  EXPECT_EQ(+scratch.ship_type, 2);  // left as it stood
  EXPECT_EQ(+scratch.combat_speed, Current_Design_Base_Combat_Speed(design) + 5);
  EXPECT_EQ(+scratch.weapon[0].working, 0);  // the working count is not written
}

TEST_F(DesignRulesTest, StrengthAbsorptionAndEditing) {
  s_design_template t{};
  t.hull = 2;
  t.shield = 1;
  t.armor = 2;
  EXPECT_EQ(Shield_Strength(t), 15);
  EXPECT_EQ(Current_Design_Armor_Absorption(t), 60);
  t.special[0].special = SPECIAL_SHIELD_BOOST;
  t.special[1].special = SPECIAL_TRIPLE_ARMOR;
  EXPECT_EQ(Shield_Strength(t), 22);
  EXPECT_EQ(Current_Design_Armor_Absorption(t), 180);
  t.hull = 5;
  t.shield = 5;
  EXPECT_EQ(Shield_Strength(t), 7 * 5 * 10 * 3 / 2);

  // The screen's edits keep mounts and specials without gaps.
  design = s_design_template{};
  design.hull = 1;
  for (int i = 0; i < 3; ++i)
    design.mount[i] = s_design_mount{static_cast<std::int16_t>(i + 1), 1, 1, 0, 0, 0, 0};
  design.special[0].special = 5;
  design.special[1].special = 9;
  Clear_Weapon_Slot(0);
  EXPECT_EQ(design.mount[0].weapon, 2);
  EXPECT_EQ(design.mount[1].weapon, 3);
  EXPECT_EQ(design.mount[2].weapon, 0);
  Clear_Special_System_Slot(0);
  EXPECT_EQ(design.special[0].special, 9);
  EXPECT_EQ(design.special[1].special, 0);
  Update_N_Spec_Systems_In_Design();
  EXPECT_EQ(design.n_specials, 1);
  // What can still be fitted.
  EXPECT_TRUE(Replacement_Exists(APP_TYPE_SHIELD));
  EXPECT_FALSE(Replacement_Exists(APP_TYPE_COMPUTER));
  P().tech_app[58] = TECH_KNOWN;
  EXPECT_TRUE(Replacement_Exists(APP_TYPE_COMPUTER));
  P().tech_app[104] = TECH_KNOWN;  // weapon 1: space 10
  Update_Calculated_Design_Data(0);
  EXPECT_EQ(printed_space_avail, 60 - 10 - 10 - 15);
  EXPECT_EQ(Printed_Design_Cost(), printed_cost);  // no refit being designed
  EXPECT_TRUE(Space_For_Weapon_Replacement());
  P().tech_app[26] = TECH_KNOWN;  // special 5: space 18 on hull 1
  EXPECT_TRUE(Space_For_System_Replacement());
  design.mount[2] = s_design_mount{1, 2, 1, 0, 0, 0, 0};
  Update_Calculated_Design_Data(0);
  EXPECT_EQ(printed_space_avail, 5);
  EXPECT_FALSE(Space_For_Weapon_Replacement());
  EXPECT_FALSE(Space_For_System_Replacement());
  // Clearing keeps the hull and shield, empties the rest.
  design.shield = 2;
  Clear_Design();
  EXPECT_EQ(design.hull, 1);
  EXPECT_EQ(design.shield, 2);
  EXPECT_EQ(design.computer, 1);
  EXPECT_EQ(design.mount[0].weapon, 0);
  EXPECT_EQ(design.special[0].special, 0);
  EXPECT_EQ(n_weapons_loaded, 0);
}

TEST_F(DesignRulesTest, WhatMayBeFitted) {
  // Weapon 1 allows modifications 1, 2, 3 and 7; 3 and 7 need levels 1 and 2.
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 1), MOD_VALID);
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 2), MOD_VALID);
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 3), MOD_ABOVE_LEVEL);
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 4), MOD_NOT_ALLOWED);
  P().tech_field[36] = TECH_KNOWN;
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 3), MOD_VALID);
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 7), MOD_ABOVE_LEVEL);
  // Modification 13: missiles, with application 59.
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 13), MOD_NOT_ALLOWED);
  EXPECT_EQ(Weapon_Mod_Validity(0, 14, 13), MOD_ABOVE_LEVEL);
  P().tech_app[APP_MISSILE_MODIFICATION] = TECH_KNOWN;
  EXPECT_EQ(Weapon_Mod_Validity(0, 14, 13), MOD_VALID);
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 0), MOD_NOT_ALLOWED);
  EXPECT_EQ(Weapon_Mod_Validity(0, 1, 15), MOD_NOT_ALLOWED);
  // Exclusive specials.
  s_design_template t{};
  t.special[0].special = SPECIAL_DAMPER_FIELD;
  t.special[1].special = 38;
  EXPECT_TRUE(Special_System_Exclusion(t, 13, 0));
  EXPECT_FALSE(Special_System_Exclusion(t, 13, SPECIAL_DAMPER_FIELD));  // replacing it
  EXPECT_TRUE(Special_System_Exclusion(t, 9, 0));
  EXPECT_TRUE(Special_System_Exclusion(t, 38, 0));  // the same special twice
  EXPECT_FALSE(Special_System_Exclusion(t, 1, 0));
}

TEST_F(DesignRulesTest, Texts) {
  char text[64];
  const struct {
    int weapon;
    std::uint16_t mods;
    const char* text;
  } damage[] = {
      {1, 1 << 2, "3"},      // 6 .. 6 at half: 3, not below the least
      {9, 1 << 14, "7-30"},  // 5 .. 20 x 1.5
      {9, 1 << 1, "7-30"},   //
      {3, 0, "1-4"},         //
      {13, 0, "special"},    // not a number
      {37, 0, "special"},    //
      {0, 0, "0"},           //
  };
  for (const auto& d : damage) {
    Weapon_Damage_String(d.weapon, d.mods, text, sizeof text);
    EXPECT_STREQ(text, d.text) << d.weapon;
  }
  s_design_template t{};
  t.mount[1] = s_design_mount{9, 1, 1, 1 << 2, 0, 0, 0};
  Design_Weapon_Damage_String(t, 1, text, sizeof text);
  EXPECT_STREQ(text, "3-10");
  const struct {
    int arcs;
    const char* text;
  } arcs[] = {{3, "Fwd"}, {2, "Fwd+"}, {12, "Aft+"}, {8, "Aft"}, {16, "360"}, {17, "Fwd"}, {0, ""}};
  for (const auto& a : arcs) {
    Weapon_Arc_String(a.arcs, text, sizeof text);
    EXPECT_STREQ(text, a.text) << a.arcs;
  }
  EXPECT_EQ(Weapon_Mod_String(0, text, sizeof text), 4);
  EXPECT_STREQ(text, "none");
  const std::string first = weapon_modifications[1].name;
  const std::string third = weapon_modifications[3].name;
  EXPECT_EQ(Weapon_Mod_String((1 << 1) | (1 << 3), text, sizeof text),
            static_cast<int>(first.size() + 2 + third.size()));
  EXPECT_EQ(std::string(text), first + ", " + third);
  char small[6];
  Weapon_Mod_String(0x7FFE, small, sizeof small);  // cut to the buffer
  EXPECT_EQ(std::strlen(small), 5u);
  for (int language = 0; language < 7; ++language) {
    settings.language = static_cast<std::uint8_t>(language);
    Get_Tech_Description_Lbx_Name(text, sizeof text);
    const char* expected[] = {"TECHDESC.LBX", "GERTECD.LBX",  "FRETECD.LBX", "SPATECD.LBX",
                              "ITATECD.LBX",  "TECHDESC.LBX", "TECHDESC.LBX"};
    EXPECT_STREQ(text, expected[language]);
  }
}

TEST_F(DesignRulesTest, DefaultDesignNames) {
  std::vector<std::string> names;
  for (int i = 0; i < 2 * 48; ++i) names.push_back("name " + std::to_string(i));
  names[48 + 3 * 8 + 5] = "Sixteen chars!!!";
  standin::Write_Lbx(dir.File("shipname.lbx"), {standin::Text_Record_Entry(names, 16)});
  char name[16];
  Get_Ship_Design_Name(0, 2, 7, name);
  EXPECT_STREQ(name, "name 23");
  Get_Ship_Design_Name(1, 3, 5, name);
  EXPECT_STREQ(name, "Sixteen chars!!");
  Get_Ship_Design_Name(2, 0, 0, name);  // past the records
  EXPECT_STREQ(name, "");
  Get_Ship_Design_Name(0, 6, 0, name);
  EXPECT_STREQ(name, "");
  Get_Ship_Design_Name(0, 0, 8, name);
  EXPECT_STREQ(name, "");
}

}  // namespace
