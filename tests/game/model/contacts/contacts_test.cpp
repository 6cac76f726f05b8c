/*
 * Tests the contact step. Compute_Contacts measures the distance between each pair of empires'
 * colony stars and compares it with the fuel range and the extended range. It sets the contact and
 * in-range flags, marks contacts that began this turn, and when contact is lost it ends trade and
 * research treaties and recalls spies. Bring_Home_Spies_Vs is also checked alone: it moves spies
 * from an empire's slot against another empire into its own slot.
 */
#include "game/model/contacts/contacts.h"

#include <gtest/gtest.h>

#include "game/model/gamedata.h"
#include "game/model/messages.h"
#include "game/model/spies/counters.h"
#include "game/model/spies/espionage.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

// Fuel range 4 parsecs (120 map units), extended 6 (180).
class ContactsTest : public GalaxyTest {};

TEST_F(ContactsTest, ColoniesInExtendedRangeMakeContactBothWays) {
  New_Galaxy(3);
  const int a = Add_Star(100, 100);
  const int near = Add_Star(200, 100);  // 100 units: normal range
  const int far = Add_Star(250, 100);   // 150 units from a: extended only
  Add_Colony(0, Add_Planet(a));
  Add_Colony(1, Add_Planet(near));
  Add_Colony(2, Add_Planet(far));
  player[2].fuel_range = 1;  // 30 units; extended 1 parsec
  Compute_Contacts();
  EXPECT_EQ(player[0].contact[1], 1);
  EXPECT_EQ(player[1].contact[0], 1);
  // 100 units is within the 120-unit normal range, so both flags are set both ways.
  EXPECT_EQ(player[0].in_range[1], 1);
  EXPECT_EQ(player[1].in_range[0], 1);
  // 0 reaches 2's star in extended range only: contact both ways, no in-range.
  EXPECT_EQ(player[0].contact[2], 1);
  EXPECT_EQ(player[2].contact[0], 1);
  // 150 units lies between 120 and 180: contact is made both ways but neither side counts as in
  // range.
  EXPECT_EQ(player[0].in_range[2], 0);
  EXPECT_EQ(player[2].in_range[0], 0);
  // 1 has 2 in normal range (50 units).
  EXPECT_EQ(player[1].in_range[2], 1);
  // Player 1 has player 2 in range, but player 2's own range of 30 units does not reach back 50
  // units.
  EXPECT_EQ(player[2].in_range[1], 0);
  for (int p = 0; p < 3; ++p) {
    // Every empire is in contact and in range with itself.
    EXPECT_EQ(player[p].contact[p], 1);
    EXPECT_EQ(player[p].in_range[p], 1);
  }
}

TEST_F(ContactsTest, OnlyTheHighestNewContactOfATurnIsRecorded) {
  New_Galaxy(3);
  const int s = Add_Star(100, 100);
  for (int p = 0; p < 3; ++p) Add_Colony(p, Add_Planet(s));
  Compute_Contacts();
  // All three meet in one turn; only the highest new contact gets its bit in the mask and its
  // count raised.
  EXPECT_EQ(player[0].contact_began_mask, 1 << 2);
  EXPECT_EQ(player[0].contact_count[1], 0);
  EXPECT_EQ(player[0].contact_count[2], 1);
  EXPECT_EQ(player[2].contact_began_mask, 1 << 1);
  // Any newly begun contact flags the turn as interesting for that player.
  EXPECT_EQ(something_interesting_happened[0], 1);
  // Nothing changes the next turn: nothing is recorded.
  something_interesting_happened[0] = 0;
  Compute_Contacts();
  EXPECT_EQ(player[0].contact_began_mask, 0);
  EXPECT_EQ(player[0].contact_count[2], 1);
  EXPECT_EQ(something_interesting_happened[0], 0);
}

TEST_F(ContactsTest, LostContactEndsAgreementsAndBringsSpiesHome) {
  const int a = Add_Star(100, 100);
  const int b = Add_Star(400, 100);  // 300 units: out of every range
  Add_Colony(0, Add_Planet(a));
  Add_Colony(1, Add_Planet(b));
  Meet(0, 1);
  player[0].trade_treaty[1] = player[1].trade_treaty[0] = 1;
  player[0].research_treaty[1] = player[1].research_treaty[0] = 1;
  Set_Their_Spy_Number(0, 1, 5);
  Set_Their_Spy_Mission(0, 1, 1);
  Set_Their_Spy_Number(0, 0, 60);
  Set_Their_Spy_Number(1, 0, 2);
  Compute_Contacts();
  EXPECT_EQ(player[0].contact[1], 0);
  EXPECT_EQ(player[1].contact[0], 0);
  EXPECT_EQ(player[0].trade_treaty[1], 0);
  EXPECT_EQ(player[1].research_treaty[0], 0);
  EXPECT_EQ(Get_Their_Spy_Number(0, 1), 0);
  // Player 0's own 60 plus the 5 brought home would be 65, so the home count stops at 63.
  EXPECT_EQ(Get_Their_Spy_Number(0, 0), 63);  // at most 63 at home
  EXPECT_EQ(Get_Their_Spy_Number(1, 1), 2);
  // Player 1's spies in 0 also return to its own slot, 1 against 1.
  EXPECT_EQ(Get_Their_Spy_Number(1, 0), 0);
  EXPECT_EQ(something_interesting_happened[0], 1);
  EXPECT_EQ(player[0].contact_began_mask, 0);
}

TEST_F(ContactsTest, SpiesComeHomeOnlyFromAnotherEmpire) {
  Set_Their_Spy_Number(0, 0, 4);
  Set_Their_Spy_Mission(0, 0, 2);
  Bring_Home_Spies_Vs(0, 0);
  // Spies already in the empire's own slot are not moved.
  EXPECT_EQ(Get_Their_Spy_Number(0, 0), 4);
  Bring_Home_Spies_Vs(0, 1);  // none there
  EXPECT_EQ(Get_Their_Spy_Number(0, 0), 4);
  Set_Their_Spy_Number(0, 1, 3);
  Bring_Home_Spies_Vs(0, 1);
  EXPECT_EQ(Get_Their_Spy_Number(0, 0), 7);
  // Returning spies leave the home slot's mission unchanged.
  EXPECT_EQ(Get_Their_Spy_Mission(0, 0), 2);
}

}  // namespace
