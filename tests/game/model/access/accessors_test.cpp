/*
 * Checks the read accessors over the shared game tables: ship designs, ship location codes and
 * owners, planet names and colonies, star relocations, colony auto-selection, race and player
 * names, tech ownership and display colours. Each test writes raw fields into the global arrays
 * that the GalaxyTest fixture prepares, then checks what the accessors derive from them. The death
 * test checks that a bad ship id or a bad owner ends the program through the fatal path, with exit
 * code 1 and a message naming the case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/model/access/designs.h"
#include "game/model/access/names.h"
#include "game/model/access/planets.h"
#include "game/model/access/ships.h"
#include "game/model/access/stars.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "tests/support/fatal.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

// Adds nothing to GalaxyTest; it only gives these tests their own fixture name.
class AccessorsTest : public GalaxyTest {};

TEST_F(AccessorsTest, DesignSlots) {
  // The accessors below all take the same pair as arguments: empire 1 and design slot 3.
  s_ship_design& d = player[1].design[3];
  // The name field holds 16 bytes and no terminator, yet Design_Name must give back all 16
  // characters as one terminated string.
  std::memcpy(d.name, "Lancer0123456789", 16);  // no terminator in the record
  d.hull = 2;
  d.shield = 3;
  d.drive = 4;
  d.computer = 1;
  d.armor = 2;
  d.picture = 17;
  d.cost = 420;
  // Slot 5 gets six values in order. The accessors read the first, second, fourth, fifth and sixth
  // as weapon 12, count 4, arc 9, specials 0x0104 and ammo 3; none of them reads the third.
  d.weapon[5] = {12, 4, 4, 9, 0x0104, 3};
  EXPECT_STREQ(Design_Name(1, 3), "Lancer0123456789");
  // Current_Design_Size reports the hull value, 2 here.
  EXPECT_EQ(Current_Design_Size(1, 3), 2);
  EXPECT_EQ(Design_Shield(1, 3), 3);
  EXPECT_EQ(Design_Drive(1, 3), 4);
  EXPECT_EQ(Design_Computer(1, 3), 1);
  EXPECT_EQ(Design_Armor(1, 3), 2);
  EXPECT_EQ(Design_Picture_Num(1, 3), 17);
  EXPECT_EQ(Design_Cost(1, 3), 420);
  EXPECT_EQ(Design_Weapon(1, 3, 5), 12);
  EXPECT_EQ(Design_Weapon_Count(1, 3, 5), 4);
  EXPECT_EQ(Design_Weapon_Firing_Arc(1, 3, 5), 9);
  EXPECT_EQ(Design_Weapon_Specials(1, 3, 5), 0x0104);
  EXPECT_EQ(Design_Weapon_Ammo(1, 3, 5), 3);
  // Structure: the hull's, raised by the armour's bonus, tripled by special 27.
  settings.strategic_combat = 0;
  const int s = hull_data[2].structure;
  // Integer division truncates: a structure of 150 with a 30% bonus gives 150 + 4500/100 = 195.
  EXPECT_EQ(Design_Structural_Points(1, 3), s + s * armor[2].hit_bonus / 100);
  // Only the tactical result depends on this bit, so the strategic expectation below holds with it
  // still set.
  Set_Special_Bit(d.specials, 27, true);
  EXPECT_EQ(Design_Structural_Points(1, 3), 3 * (s + s * armor[2].hit_bonus / 100));
  settings.strategic_combat = 1;
  EXPECT_EQ(Design_Structural_Points(1, 3), hull_data[2].strategic_structure);
}

// In this two-star galaxy the table maps codes 0 and 1 to status 0, codes 500 and 999 to status 1,
// and codes 1000 to 1002 to status 2; 1003 and -1 fall back to 0.
TEST_F(AccessorsTest, ShipStatusFromTheLocationCode) {
  const int a = Add_Star(10, 10);
  // The second star moves the upper bound of status 2 to 1002, as the table's comment notes.
  Add_Star(40, 10);
  const int i = Add_Ship(0, a);
  const struct {
    int code, status;
  } cases[] = {{0, 0},    {1, 0},    {500, 1},  {999, 1},
               {1000, 2}, {1001, 2}, {1002, 2},  // the attackers' home of a two-star galaxy
               {1003, 0}, {-1, 0}};
  for (const auto& c : cases) {
    // The location field is 16 bits, so the codes are narrowed; every value in the table fits, and
    // -1 stays -1.
    ship[i].location = static_cast<std::int16_t>(c.code);
    EXPECT_EQ(Ship_Status(i), c.status) << c.code;
  }
  // A freshly added ship counts as a combat ship; changing only its type to colony makes it stop
  // counting.
  EXPECT_TRUE(Is_Combat_Ship(i));
  ship[i].design.ship_type = SHIP_TYPE_COLONY;
  EXPECT_FALSE(Is_Combat_Ship(i));
  // Owner 14 passes the range check, while 16 is fatal in the death test below.
  ship[i].owner = 14;
  EXPECT_EQ(Ship_Owner(i), 14);
}

using AccessorsDeathTest = AccessorsTest;

// Each bad case exits with code 1, and the message gives a val code: 1 for a negative id, 2 for id
// 500, 3 for a negative owner, and 4 for owner 16, which also prints the stardate.
TEST_F(AccessorsDeathTest, BadShipOwnerIsMemoryCorruption) {
  // The stardate appears only in the val 4 message.
  stardate = 35042;
  ship[3].owner = 16;
  EXPECT_FATAL(Ship_Owner(-2), 1, "val == 1, ship_id == -2");
  EXPECT_FATAL(Ship_Owner(500), 1, "val == 2, ship_id == 500");
  EXPECT_FATAL(Ship_Owner(3), 1, "val == 4, ship_id == 3, owner == 16 stardate = 35042");
  ship[3].owner = -1;
  EXPECT_FATAL(Ship_Owner(3), 1, "val == 3, ship_id == 3, owner == -1");
}

// Planet names join the star name with a numeral; the first planet takes the string stored under
// QS_FIRST_NUMERAL ("Prime") unless the no-prime form is asked for.
TEST_F(AccessorsTest, PlanetNamesAndColonies) {
  std::string prime = "Prime";
  // The index entry points at offset 100 in the q_strings pool, where the word is copied.
  q_string_ix[QS_FIRST_NUMERAL] = 100;
  std::strcpy(q_strings + 100, prime.c_str());
  const int s = Add_Star(10, 10, "Antares");
  const int p0 = Add_Planet(s, PLANET_TYPE_ASTEROIDS, 1);
  const int p1 = Add_Planet(s, PLANET_TYPE_PLANET, 3);
  EXPECT_STREQ(Get_Planet_Name(p0), "Antares Prime");
  EXPECT_STREQ(Get_Planet_Name_No_Prime(p0), "Antares I");
  // p1 sits in orbit 3 but is named "II", so the numeral follows the planet's place among the
  // star's planets, not its orbit number.
  EXPECT_STREQ(Get_Planet_Name(p1), "Antares II");
  EXPECT_EQ(Planet_Orbit(p1), 3);
  // Scanned orbit 3 leads back to p1; orbit 0 holds no planet, so the lookup gives -1.
  EXPECT_EQ(System_Planet_Scanned_To_Planet_Id(s, 3), p1);
  EXPECT_EQ(System_Planet_Scanned_To_Planet_Id(s, 0), -1);
  // Cut to 30 characters.
  std::strcpy(q_strings + 100, "An ordinal far too long for any name");
  char out[64];
  // The out buffer has room for far more, yet the name stops at 30 characters.
  Do_Get_Planet_Name(p0, out, true);
  EXPECT_EQ(std::strlen(out), 30u);

  // The special star is star 0; its owner holds the planet proper.
  EXPECT_EQ(Vorun_Owner(), -1);
  Add_Colony(1, p0);
  EXPECT_EQ(Vorun_Owner(), -1);
  const int c = Add_Colony(0, p1);
  EXPECT_EQ(Vorun_Owner(), 0);
  // Owner -1 counts the colonies of every empire: one each for empires 0 and 1.
  EXPECT_EQ(N_Colonies_At_Star(s, -1), 2);
  EXPECT_EQ(N_Colonies_At_Star(s, 1), 1);
  colony[c].outpost = 1;
  // An outpost drops out of N_Colonies_At_Star, but Player_Has_Colony_In_System still counts it.
  EXPECT_EQ(N_Colonies_At_Star(s, 0), 0);
  EXPECT_TRUE(Player_Has_Colony_In_System(0, s));
  // Among specials 0 to 11, only 4, 5, 6, 7 and 10 count as planet specials.
  for (int sp = 0; sp < 12; ++sp) {
    EXPECT_EQ(Special_Is_Planet_Special(sp), sp == 4 || sp == 5 || sp == 6 || sp == 7 || sp == 10)
        << sp;
  }
}

TEST_F(AccessorsTest, RelocationsAreOnlyRetargeted) {
  // Four stars, 30 units apart along one row, with indices 0 to 3.
  for (int i = 0; i < 4; ++i) Add_Star(10 + 30 * i, 10);
  EXPECT_FALSE(Star_Has_Relocation(1, 0));
  // Arguments are (star, empire, target): empire 0 relocates stars 1 and 2 to 3, and empire 1
  // relocates star 2 to 0.
  Set_Relocation(1, 0, 3);
  Set_Relocation(2, 0, 3);
  Set_Relocation(2, 1, 0);
  EXPECT_EQ(Relocation(1, 0), 3);
  // Empire 0 has two relocations, on stars 1 and 2.
  EXPECT_EQ(N_Star_Relocations(0), 2);
  // Only relocations that already exist are retargeted to star 0. Star 3 had none and still has
  // none, and empire 1's entry is left alone.
  Set_All_Star_Relocations(0, 0);
  EXPECT_EQ(Relocation(1, 0), 0);
  EXPECT_EQ(Relocation(2, 0), 0);
  EXPECT_EQ(Relocation(3, 0), -1);  // no target is created
  EXPECT_EQ(Relocation(2, 1), 0);
  Clear_Star_Relocation(1, 0);
  // Clearing star 1 leaves empire 0 one relocation; clearing all of them affects empire 0 only.
  EXPECT_EQ(N_Star_Relocations(0), 1);
  Clear_All_Star_Relocations(0);
  EXPECT_EQ(N_Star_Relocations(0), 0);
  EXPECT_EQ(N_Star_Relocations(1), 1);
}

TEST_F(AccessorsTest, ColonyAutoSelect) {
  const int s = Add_Star(10, 10);
  // Orbits 0, 1, 2 and 4: empire 0's outpost, empire 1's colony, then empire 0's colonies c and
  // c2.
  const int outpost_planet = Add_Planet(s, PLANET_TYPE_PLANET, 0);
  const int other = Add_Planet(s, PLANET_TYPE_PLANET, 1);
  const int mine = Add_Planet(s, PLANET_TYPE_PLANET, 2);
  const int second = Add_Planet(s, PLANET_TYPE_PLANET, 4);
  const int outpost = Add_Outpost(0, outpost_planet);
  Add_Colony(1, other);
  const int c = Add_Colony(0, mine);
  const int c2 = Add_Colony(0, second);
  // The -5 start shows that the call always writes the planet, even when it finds nothing.
  std::int16_t chosen_planet = -5;
  // The outpost and the foreign colony are passed over; c in orbit 2 is picked over c2 in orbit 4.
  // The orbit is stored per empire in selected_orbit.
  EXPECT_EQ(Set_Colony_Auto_Select_For_Star(s, 0, &chosen_planet), c);
  EXPECT_EQ(chosen_planet, mine);
  EXPECT_EQ(star[s].selected_orbit[0], 2);
  Set_Last_Colony_Selected(c2, 0);
  EXPECT_EQ(Last_Colony_Selected(s, 0), c2);
  // Pointing the selection at an outpost leaves the stored orbit 4 unchanged.
  Set_Last_Colony_Selected(outpost, 0);  // outposts are not remembered
  EXPECT_EQ(star[s].selected_orbit[0], 4);
  // The remembered colony changed hands: chosen again.
  colony[c2].owner = 1;
  // Once c2 belongs to another empire, the stored choice is no longer valid and c is picked again.
  EXPECT_EQ(Last_Colony_Selected(s, 0), c);
  // Empire 2 has no colony here: -1 is returned and also written out.
  EXPECT_EQ(Set_Colony_Auto_Select_For_Star(s, 2, &chosen_planet), -1);
  EXPECT_EQ(chosen_planet, -1);
  // The whole map for the local human.
  star[s].selected_orbit[0] = 1;
  // A wrong stored orbit is recomputed for empire 0; once empire 0 has no colony at the star, the
  // entry becomes -1.
  Set_All_Colony_Auto_Select_Flags();
  EXPECT_EQ(star[s].selected_orbit[0], 2);
  colony[c].owner = 1;
  Set_All_Colony_Auto_Select_Flags();
  EXPECT_EQ(star[s].selected_orbit[0], -1);
}

TEST_F(AccessorsTest, NamesTechnologyAndColours) {
  // The array is static so the pointers copied into race_names stay valid after the test returns.
  static char names[NUM_RACE_NAME_LABELS][16];
  for (int i = 0; i < NUM_RACE_NAME_LABELS; ++i) {
    std::snprintf(names[i], sizeof names[i], "name %d", i);
    race_names[i] = names[i];
  }
  // Fifteen characters and no terminator; the accessors must still stop after them.
  std::memcpy(player[1].race_name, "FifteenLetters!", 15);  // no terminator
  const struct {
    int owner;
    const char* race;
    const char* player;
  } cases[] = {
      {0, "Race 0", "Race 0"},
      {1, "FifteenLetters!", "FifteenLetters!"},
      {8, "name 13", "name 13"},
      {9, "name 14", "name 14"},
      {14, "name 19", "name 19"},
      {15, "", ""},
      {-1, "", ""},
      {100, "", ""},
  };
  for (const auto& c : cases) {
    char out[RACE_NAME_TEXT_SIZE];
    Race_Name(c.owner, out);
    EXPECT_STREQ(out, c.race) << c.owner;
    EXPECT_STREQ(Race_Name_String(c.owner), c.race) << c.owner;
    EXPECT_STREQ(Player_Name(c.owner), c.player) << c.owner;
  }

  // Tech 54 is learned by empire 1 only, and it maps to weapons index 10; an unknown tech such as
  // 9999 maps to 0.
  Learn(1, 54);
  EXPECT_TRUE(Player_Has_Tech(54, 1));
  EXPECT_FALSE(Player_Has_Tech(54, 0));
  EXPECT_EQ(Weapons_Index_From_Tech_App(54), 10);
  EXPECT_EQ(Weapons_Index_From_Tech_App(9999), 0);

  const int s = Add_Star(10, 10);
  const int p = Add_Planet(s);
  const int c = Add_Colony(1, p);
  // Colony and ship colours follow the owner's banner (5 -> 0x94), while Planet_Player_Color and
  // Star_Player_Color follow the star's owner (0 -> 0x49); a star with owner -1 gives 0.
  player[1].banner = 5;
  star[s].owner = 0;
  const int i = Add_Ship(1, s);
  EXPECT_EQ(Colony_Player_Color(c), 0x94);
  EXPECT_EQ(Colony_Player_Palette_Color(c), 0x94);
  EXPECT_EQ(Planet_Player_Palette_Color(p), 0x94);
  EXPECT_EQ(Planet_Player_Color(p), 0x49);  // the star's displayed owner
  EXPECT_EQ(Star_Player_Color(s), 0x49);
  EXPECT_EQ(Ship_Player_Palette_Color(i), 0x94);
  star[s].owner = -1;
  EXPECT_EQ(Star_Player_Color(s), 0);
}

}  // namespace
