// The design screen's rules on a small empire: weapon counts with plus,
// minus and their repeat, hull size and picture, the weapon box's list,
// arcs, racks and modifications, the special box's refusals, and the price
// of a refit shown while it is designed.
#include "game/empire/design/screen/design_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "game/empire/queue/build_queue.h"
#include "game/model/research/research.h"
#include "tests/game/empire/design/screen/design_weapons.h"
#include "tests/game/empire/empire_fixture.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"

namespace {

using empire_test::EmpireTest;

using designtest::kBeam;
using designtest::kBeamApp;
constexpr int kMissile = 14;

class DesignScreenRulesTest : public EmpireTest {
 protected:
  void SetUp() override {
    EmpireTest::SetUp();
    std::vector<std::string> names;
    for (int i = 0; i < 48; ++i) names.push_back("name " + std::to_string(i));
    standin::Write_Lbx(dir.File("shipname.lbx"), {standin::Text_Record_Entry(names, 16)});
    player[0].race = 0;
    P().tech_app[kBeamApp] = TECH_KNOWN;
    design = s_design_template{};
    std::snprintf(design.name, sizeof design.name, "Lancer");
    changed_design_name = 0;
    design_repeat_counter = 0;
    Design_Set_Hull(1);
  }
  s_player& P() { return player[0]; }
  void Mount(int position, int weapon, int count, int arcs = ARC_FORWARD) {
    design.mount[position] = s_design_mount{static_cast<std::int16_t>(weapon),
                                            static_cast<std::int16_t>(count),
                                            static_cast<std::uint8_t>(arcs),
                                            0,
                                            0,
                                            0,
                                            0};
    Update_Calculated_Design_Data(0);
  }
};

TEST_F(DesignScreenRulesTest, HullSizesAndPictures) {
  for (int hull = 0; hull < NUM_HULL_SIZES; ++hull) {
    Design_Set_Hull(hull);
    EXPECT_EQ(design.hull, hull);
    EXPECT_EQ(design.picture, hull == 5 ? 43 : hull * 8) << hull;
    EXPECT_EQ(design.space_available, hull_data[hull].space) << hull;
    EXPECT_EQ(Design_Picture_Fixed(hull), hull == 5);
  }
  // The largest hull's picture never moves.
  Design_Step_Picture(1);
  EXPECT_EQ(design.picture, 43);
  // The arrows wrap within the hull size and rename an unchanged design.
  Design_Set_Hull(2);
  Design_Step_Picture(-1);
  EXPECT_EQ(design.picture, 23);
  EXPECT_STREQ(design.name, "name 23");
  Design_Step_Picture(1);
  EXPECT_EQ(design.picture, 16);
  EXPECT_STREQ(design.name, "name 16");
  // A name of the player's own stays.
  std::snprintf(design.name, sizeof design.name, "Mine");
  changed_design_name = 1;
  Design_Step_Picture(1);
  EXPECT_EQ(design.picture, 17);
  EXPECT_STREQ(design.name, "Mine");
  // Size buttons: the two largest need their technologies; a refit may
  // change no size.
  Set_Size_Button_Flags(false);
  EXPECT_EQ(add_size_button_flag[3], 1);
  EXPECT_EQ(add_size_button_flag[4], 0);
  EXPECT_EQ(add_size_button_flag[5], 0);
  P().tech_app[APP_HULL_SIZE_4] = TECH_KNOWN;
  Set_Size_Button_Flags(false);
  EXPECT_EQ(add_size_button_flag[4], 1);
  Set_Size_Button_Flags(true);
  for (std::uint8_t flag : add_size_button_flag) EXPECT_EQ(flag, SIZE_BUTTON_REFIT);
}

TEST_F(DesignScreenRulesTest, PlusAndMinusWithTheirRepeat) {
  Mount(0, kBeam, 1);
  // Frames held over the plus button: nothing before the sixth.
  const int counts_plus[] = {1, 1, 1, 1, 1, 2, 3};
  for (int count : counts_plus) {
    Design_Auto_Repeat(true, 0, -1);
    EXPECT_EQ(design.mount[0].count, count);
  }
  // Released, the count starts again; the minus button waits one frame
  // more.
  Design_Auto_Repeat(false, -1, -1);
  EXPECT_EQ(design_repeat_counter, 0);
  const int counts_minus[] = {3, 3, 3, 3, 3, 3, 2, 1, 1};
  for (int count : counts_minus) {
    Design_Auto_Repeat(true, -1, 0);
    EXPECT_EQ(design.mount[0].count, count);
  }
  // Plus never goes past the space...
  for (int i = 0; i < 50; ++i) Design_Weapon_Plus(0);
  EXPECT_LE(design.space_used, design.space_available);
  EXPECT_FALSE(Design_Weapon_Plus_Fits(0));
  const int full = design.mount[0].count;
  EXPECT_GT(full, 1);
  Design_Weapon_Plus(0);
  EXPECT_EQ(design.mount[0].count, full);
  // ... nor past 99 on a hull with room for more.
  Design_Set_Hull(5);
  Design_Auto_Repeat(false, -1, -1);
  for (int i = 0; i < 200; ++i) Design_Auto_Repeat(true, 0, -1);
  EXPECT_EQ(design.mount[0].count, MAX_WEAPON_COUNT);
  EXPECT_FALSE(Design_Weapon_Plus_Fits(0));
  // Minus stops at one; an empty mount has neither.
  for (int i = 0; i < 200; ++i) Design_Weapon_Minus(0);
  EXPECT_EQ(design.mount[0].count, 1);
  EXPECT_FALSE(Design_Weapon_Plus_Fits(1));
  Design_Weapon_Minus(1);
  EXPECT_EQ(design.mount[1].weapon, 0);
}

TEST_F(DesignScreenRulesTest, WeaponListFiltersAndOrder) {
  std::int16_t rows[MAX_DESIGN_CHOICES];
  const std::uint8_t none[4] = {0, 0, 0, 0};
  EXPECT_EQ(Weapon_Choices(none, rows, 0), 1);
  EXPECT_EQ(rows[0], 0);
  // Every weapon known: the dearest research first, each kind under its
  // filter.
  for (int w = 1; w < NUM_WEAPONS; ++w) {
    if (weapons[w].application > 0) P().tech_app[weapons[w].application] = TECH_KNOWN;
  }
  const std::uint8_t all[4] = {1, 1, 1, 1};
  const int n = Weapon_Choices(all, rows, 0);
  EXPECT_GT(n, 10);
  auto cost = [](int w) {
    const int field = technology_applications[weapons[w].application].field;
    return field > 0 ? technology_fields[field].cost : 0;
  };
  for (int i = 2; i < n; ++i) EXPECT_GE(cost(rows[i - 1]), cost(rows[i])) << i;
  const std::uint8_t beams[4] = {1, 0, 0, 0};
  const int n_beams = Weapon_Choices(beams, rows, 0);
  for (int i = 1; i < n_beams; ++i) EXPECT_EQ(Weapon_Type(rows[i]), WEAPON_BEAM);
  // Weapon 39 only once in a design: another mount's choice leaves it out,
  // the mount that holds it may keep it.
  const std::uint8_t special[4] = {0, 0, 0, 1};
  const int before = Weapon_Choices(special, rows, 1);
  Mount(0, 39, 1, ARC_ALL_ROUND);
  EXPECT_EQ(Weapon_Choices(special, rows, 1), before - 1);
  EXPECT_EQ(Weapon_Choices(special, rows, 0), before);
  EXPECT_NE(std::find(rows, rows + before, 39), rows + before);
}

TEST_F(DesignScreenRulesTest, ArcsRacksAndModifications) {
  // A beam needs an arc; others do not.
  EXPECT_FALSE(Weapon_Choice_Valid(kBeam, 0));
  EXPECT_TRUE(Weapon_Choice_Valid(kBeam, ARC_REAR));
  EXPECT_TRUE(Weapon_Choice_Valid(kMissile, 0));
  // Which rows each kind offers.
  const struct {
    int kind;
    std::vector<int> rows;
  } offered[] = {{WEAPON_BEAM, {1, 2, 3, 4, 5, 6, 7, 8}},
                 {WEAPON_MISSILE, {9, 10, 11, 12, 13}},
                 {WEAPON_TORPEDO, {5, 8, 10, 13, 14}},
                 {WEAPON_BOMB, {}},
                 {WEAPON_FIGHTER, {}}};
  for (const auto& o : offered) {
    std::vector<int> got;
    for (int m = 0; m <= 15; ++m)
      if (Mod_Allowed_On_Weapon_Type(o.kind, m)) got.push_back(m);
    EXPECT_EQ(got, o.rows) << o.kind;
  }
  // Weapon 1 allows 1, 2, 3 and 7 (3 and 7 above the player's level).
  EXPECT_EQ(Valid_Modifications(kBeam, 1), 1);
  EXPECT_EQ(Valid_Modifications(kBeam, 3), -6);
  EXPECT_EQ(Valid_Modifications(kBeam, 4), -2);
  EXPECT_EQ(Valid_Modifications(kBeam, 13), -3);
  EXPECT_EQ(Valid_Modifications(kMissile, 13), -3);
  P().tech_app[APP_MISSILE_MODIFICATION] = TECH_KNOWN;
  EXPECT_EQ(Valid_Modifications(kMissile, 13), 1);
  // The two factor rows exclude each other; the others toggle.
  const struct {
    std::uint16_t before;
    int row;
    std::uint16_t after;
  } toggles[] = {{1u << 2, 1, 1u << 1},
                 {1u << 1, 2, 1u << 2},
                 {1u << 1, 1, 0},
                 {1u << 3, 7, (1u << 3) | (1u << 7)},
                 {(1u << 3) | (1u << 1), 3, 1u << 1},
                 {5, 0, 5},
                 {5, 15, 5}};
  for (const auto& t : toggles) EXPECT_EQ(Toggle_Modification(t.before, t.row), t.after) << t.row;
  // A missile mount keeps its rack; a missile without an arc turns all
  // round; a beam takes no rack.
  P().tech_app[weapons[kMissile].application] = TECH_KNOWN;
  Apply_Weapon_Choice(0, kMissile, 0, 10, 0);
  EXPECT_EQ(design.mount[0].weapon, kMissile);
  EXPECT_EQ(design.mount[0].rack_size, 10);
  EXPECT_EQ(design.mount[0].arcs, ARC_ALL_ROUND);
  EXPECT_EQ(design.mount[0].count, 1);
  Apply_Weapon_Choice(1, kBeam, ARC_REAR, 10, 1u << 1);
  EXPECT_EQ(design.mount[1].weapon, kBeam);
  EXPECT_EQ(design.mount[1].rack_size, 0);
  EXPECT_EQ(design.mount[1].arcs, ARC_REAR);
  EXPECT_EQ(design.mount[1].modifications, 1u << 1);
  // Row 0 empties the mount and the others move up.
  Apply_Weapon_Choice(0, 0, 0, 0, 0);
  EXPECT_EQ(design.mount[0].weapon, kBeam);
  EXPECT_EQ(design.mount[1].weapon, 0);
  EXPECT_EQ(n_weapons_loaded, 1);
}

TEST_F(DesignScreenRulesTest, ANewWeaponFillsTheRoomOfTheOld) {
  Design_Set_Hull(5);
  Mount(0, kBeam, 10);
  ASSERT_EQ(design.mount[0].space, 100);
  // Weapon 1 with the doubling modification takes 20 a weapon: five.
  Apply_Weapon_Choice(0, kBeam, ARC_FORWARD, 0, 1u << 1);
  EXPECT_EQ(design.mount[0].space / design.mount[0].count, 20);
  EXPECT_EQ(design.mount[0].count, 5);
  // A weapon too big for the old room still gets one; never more than 99.
  Mount(0, kBeam, 1);
  Apply_Weapon_Choice(0, kBeam, ARC_FORWARD, 0, 1u << 1);
  EXPECT_EQ(design.mount[0].count, 1);
  Mount(0, kBeam, 99);
  design.mount[0].space = 100000;
  Apply_Weapon_Choice(0, kBeam, ARC_FORWARD, 0, 0);
  EXPECT_EQ(design.mount[0].count, MAX_WEAPON_COUNT);
  // An empty row's choice takes the first free mount.
  Apply_Weapon_Choice(5, kBeam, ARC_FORWARD, 0, 0);
  EXPECT_EQ(design.mount[1].weapon, kBeam);
  EXPECT_EQ(design.mount[1].count, 1);
}

TEST_F(DesignScreenRulesTest, AWeaponFitsInPlaceOfTheMountWithinTheSpaceLeft) {
  Design_Set_Hull(5);
  Mount(0, kBeam, 10);
  ASSERT_EQ(design.mount[0].space, 100);
  const std::int32_t one = One_Weapon_Space(PLAYER_NUM, kBeam);
  ASSERT_GT(one, 0);
  // A full design: one weapon fits only in place of the ten.
  design.space_available = design.space_used;
  EXPECT_TRUE(Space_With_Weapon(kBeam, 0));
  EXPECT_FALSE(Space_With_Weapon(kBeam, -1));
  design.space_available = design.space_used + one;
  EXPECT_TRUE(Space_With_Weapon(kBeam, -1));
  design.space_available = design.space_used + one - 1;
  const std::int16_t rows[2] = {static_cast<std::int16_t>(kBeam), 0};
  bool fits[2] = {true, false};
  Space_With_Weapons(rows, 2, -1, fits);
  EXPECT_FALSE(fits[0]);
  EXPECT_TRUE(fits[1]);  // the none row takes nothing
  // One weapon with another arc and with the doubling modification.
  EXPECT_EQ(New_Arc_Space(kBeam, ARC_REAR, 0, 0),
            Weapon_Space(PLAYER_NUM, kBeam, 1, ARC_REAR, 0, 0));
  EXPECT_EQ(New_Mod_Space(kBeam, ARC_FORWARD, 0, 0, 1), 20);
  // Rows offered: allowed for the kind and valid for the weapon.
  EXPECT_TRUE(Should_Add_Mod(kBeam, 1));
  EXPECT_FALSE(Should_Add_Mod(kBeam, 3));  // above the player's level
  EXPECT_FALSE(Should_Add_Mod(kBeam, 9));  // a missile's row
  EXPECT_FALSE(Should_Add_Mod(0, 1));
}

TEST_F(DesignScreenRulesTest, SpecialBoxRefusals) {
  for (int s = 1; s <= LAST_DESIGN_SPECIAL; ++s) {
    if (specials[s].application > 0) P().tech_app[specials[s].application] = TECH_KNOWN;
  }
  std::int16_t rows[MAX_DESIGN_CHOICES];
  const int n = Special_System_Choices(rows);
  EXPECT_EQ(rows[0], 0);
  EXPECT_GT(n, 5);
  char text[200];
  // Fitting fills the first free position.
  EXPECT_EQ(Choose_Special_System(3, 5, text, sizeof text), 0);
  EXPECT_EQ(design.special[0].special, 5);
  EXPECT_EQ(Choose_Special_System(1, 9, text, sizeof text), 0);
  EXPECT_EQ(design.special[1].special, 9);
  // The same special elsewhere is refused; in its own position it is taken.
  EXPECT_EQ(Choose_Special_System(1, 5, text, sizeof text), QS_SPECIAL_ALREADY_IN);
  EXPECT_NE(std::string(text).find(specials[5].name), std::string::npos) << text;
  EXPECT_EQ(Choose_Special_System(0, 5, text, sizeof text), 0);
  EXPECT_EQ(design.special[0].special, 5);
  // An excluded special names the one that keeps it out, with articles.
  EXPECT_EQ(Choose_Special_System(2, SPECIAL_DAMPER_FIELD, text, sizeof text), 0);
  EXPECT_EQ(Choose_Special_System(3, 13, text, sizeof text), QS_SPECIALS_EXCLUDE);
  const std::string t = text;
  EXPECT_NE(t.find(specials[SPECIAL_DAMPER_FIELD].name), std::string::npos) << t;
  EXPECT_NE(t.find(specials[13].name), std::string::npos) << t;
  EXPECT_EQ(design.special[3].special, 0);
  // Replacing the excluding special itself is allowed.
  EXPECT_EQ(Choose_Special_System(2, 13, text, sizeof text), 0);
  EXPECT_EQ(design.special[2].special, 13);
  // Row 0 removes the special; the rest move up.
  EXPECT_EQ(Choose_Special_System(0, 0, text, sizeof text), 0);
  EXPECT_EQ(design.special[0].special, 9);
  EXPECT_EQ(design.special[1].special, 13);
  EXPECT_EQ(n_special_systems, 2);
}

TEST_F(DesignScreenRulesTest, GenericBoxListsKnownShieldsAndComputers) {
  std::int16_t rows[MAX_DESIGN_CHOICES];
  EXPECT_EQ(Generic_Replacement_Box_Choices(APP_TYPE_SHIELD, rows), 1);
  P().tech_app[shields[1].application] = TECH_KNOWN;
  ASSERT_EQ(Generic_Replacement_Box_Choices(APP_TYPE_SHIELD, rows), 2);
  EXPECT_EQ(rows[1], 1);
  P().tech_app[computers[2].application] = TECH_KNOWN;
  ASSERT_EQ(Generic_Replacement_Box_Choices(APP_TYPE_COMPUTER, rows), 2);
  EXPECT_EQ(rows[1], 2);
}

// The price shown while a refit is designed is what the queue charges.
TEST_F(DesignScreenRulesTest, ShownRefitPriceIsTheQueuedCost) {
  Load_Working_Queue();
  Put_Design(0, SCRATCH_DESIGN_SLOT, "Old", 2);
  for (int trial = 0; trial < 3; ++trial) {
    const int i = 10 + trial;
    ship[i] = s_ship{};
    ship[i].owner = 0;
    ship[i].status = SHIP_AT_STAR;
    ship[i].design = player[0].design[SCRATCH_DESIGN_SLOT];
    ship[i].design.cost = static_cast<std::int16_t>(40 + 150 * trial);
    refitting_ship_n = static_cast<std::int16_t>(i);
    refit_ship = 1;
    Build_Initial_Design_Template(design, 0, SCRATCH_DESIGN_SLOT);
    design.total_cost = 0;
    for (int k = 0; k < trial + 1; ++k) Design_Weapon_Plus(0);
    const std::int32_t shown = Printed_Design_Cost();
    Update_Player_Design(design, 0, SCRATCH_DESIGN_SLOT);
    Add_Refited_Ship_To_Queue();
    ASSERT_EQ(+ship[i].status, SHIP_REFIT);
    EXPECT_EQ(+ship[i].design.cost, shown) << trial;
  }
}

}  // namespace
