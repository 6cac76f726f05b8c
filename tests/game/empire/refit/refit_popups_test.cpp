// The refit popups' rules on a small empire: which ships are listed, why a
// ship cannot be refitted, and which design it may become.
#include "game/empire/refit/refit_popups.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/model/string_ids.h"
#include "game/services/empire.h"
#include "tests/game/empire/empire_fixture.h"

namespace {

using empire_test::EmpireTest;

// Before each test the fixture gives player 0 a fuel range of 10 and a best drive speed of 2;
// Ship() then resets one slot to a fresh ship of the given hull at star 0.
class RefitRulesTest : public EmpireTest {
 protected:
  void SetUp() override {
    EmpireTest::SetUp();
    player[0].fuel_range = 10;
    player[0].best_drive_speed = 2;
  }
  // A ship of the player's own design at the star.
  int Ship(int i, int hull, int owner = 0) {
    // Resetting the whole slot first keeps fields set by an earlier call or test, such as a status
    // or ship type, from changing which list or refusal the slot lands in.
    ship[i] = s_ship{};
    ship[i].owner = static_cast<std::int8_t>(owner);
    ship[i].status = SHIP_AT_STAR;
    ship[i].location = 0;
    ship[i].officer = -1;
    ship[i].design.hull = static_cast<std::uint8_t>(hull);
    // Hull 1 gives picture 8. The graphics set equals the owner, which is what marks a ship of its
    // owner's own design; the captured case below breaks exactly that match.
    ship[i].design.picture = static_cast<std::uint8_t>(hull * 8);
    ship[i].design.graphics_set = static_cast<std::uint8_t>(owner);
    return i;
  }
};

// Slots 2, 5 and 9 are listed in slot order. The colony ship (6), the ship already refitting (7),
// the ship at star 3 (8) and player 1's ship (25) are all left out, while SHIP_ORDERED counts as
// at rest.
TEST_F(RefitRulesTest, TheListHoldsTheWarshipsAtRestAtTheStar) {
  const int a = Ship(2, 0);
  const int b = Ship(5, 1);
  Ship(6, 0);
  ship[6].design.ship_type = SHIP_TYPE_COLONY;
  Ship(7, 0);
  ship[7].status = SHIP_REFIT;
  Ship(8, 0);
  ship[8].location = 3;
  Ship(25, 0, 1);  // another empire's
  const int ordered = Ship(9, 0);
  ship[ordered].status = SHIP_ORDERED;
  std::int16_t list[MAX_REFIT_SHIPS];
  const int n = Build_Ship_List(0, list, MAX_REFIT_SHIPS);
  EXPECT_EQ(std::vector<std::int16_t>(list, list + n),
            (std::vector<std::int16_t>{static_cast<std::int16_t>(a), static_cast<std::int16_t>(b),
                                       static_cast<std::int16_t>(ordered)}));
  // The third argument caps the count: with room for 2 of the 3 ships, 2 are returned.
  EXPECT_EQ(Build_Ship_List(0, list, 2), 2);
  // Player 1 gets an empty list, even though its ship 25 waits at star 0 in the same state as
  // player 0's listed ships.
  EXPECT_EQ(Build_Ship_List(1, list, MAX_REFIT_SHIPS), 0);
}

// Refit_Refusal gives the message id explaining the refusal, and Refit_Label gives the short tag
// beside the ship; 0 from both means the ship may be refitted.
TEST_F(RefitRulesTest, ShipsThatCannotBeRefittedSayWhy) {
  const int fine = Ship(1, 1);
  const int hero = Ship(2, 1);
  ship[hero].design.picture = UNREFITTABLE_PICTURE;
  const int big = Ship(3, 2);  // no orbital station at the colony
  const int captured = Ship(4, 1);
  // Owner 0 with graphics set 1 makes the ship a captured one.
  ship[captured].design.graphics_set = 1;
  const struct {
    int ship, refusal, label;
  } cases[] = {{fine, 0, 0},
               {hero, ZS_REFIT_HERO_SHIP, ZS_NOT_REFITTABLE},
               {big, ZS_REFIT_HULL_TOO_LARGE, ZS_HULL_TOO_LARGE},
               {captured, ZS_REFIT_CAPTURED, ZS_CAPTURED},
               {-1, ZS_REFIT_HERO_SHIP, 0},
               {MAX_SHIPS, ZS_REFIT_HERO_SHIP, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(Refit_Refusal(0, c.ship), c.refusal) << c.ship;
    EXPECT_EQ(Refit_Label(0, c.ship), c.label) << c.ship;
  }
}

TEST_F(RefitRulesTest, OnlyADesignOfTheSameHullSizeWillDo) {
  const int s = Ship(1, 1);
  EXPECT_FALSE(Refit_Design_Exists(0, 1));
  // The last argument is the hull the design is compared against: the Frigate (0) cannot match the
  // hull-1 ship, but the Destroyer (1) can.
  Put_Design(0, 2, "Frigate", 0);
  Put_Design(0, 3, "Destroyer", 1);
  Put_Design(0, SCRATCH_DESIGN_SLOT, "Scratch", 1);
  EXPECT_TRUE(Refit_Design_Exists(0, 1));
  EXPECT_FALSE(Refit_Design_Exists(0, 2));  // the scratch slot is not offered
  // A negative player has no designs to offer.
  EXPECT_FALSE(Refit_Design_Exists(-1, 1));
  // A hull mismatch returns 0 and leaves the scratch slot as it was.
  EXPECT_EQ(Refit_To_Design(s, 2), 0);
  EXPECT_STREQ(player[0].design[SCRATCH_DESIGN_SLOT].name, "Scratch");
  // On a match the chosen design is copied into the scratch slot, so its name there changes from
  // Scratch to Destroyer, and REFIT_TO_DESIGN_SLOT is returned.
  EXPECT_EQ(Refit_To_Design(s, 3), REFIT_TO_DESIGN_SLOT);
  EXPECT_STREQ(player[0].design[SCRATCH_DESIGN_SLOT].name, "Destroyer");
  // The scratch slot is refused as a source design, as is the invalid ship -1 on the next line.
  EXPECT_EQ(Refit_To_Design(s, SCRATCH_DESIGN_SLOT), 0);
  EXPECT_EQ(Refit_To_Design(-1, 3), 0);
  // No design of the hull: a new design is wanted at once, with no popup.
  const int big = Ship(2, 3);
  EXPECT_EQ(Colony_Refit2_Popup(big), REFIT_TO_NEW_DESIGN);
  // An invalid ship gives -1 here, not 0.
  EXPECT_EQ(Colony_Refit2_Popup(-1), -1);
}

}  // namespace
