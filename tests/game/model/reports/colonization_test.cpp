/*
 * Checks player 0's start-of-turn colonisation report through Colonization and Display_Report. A
 * colony ship, an outpost ship or colony bases at a star player 0 may colonise raise a choice of
 * planet. Answers scripted with Script_Service_Answers play the popup selections, and questions
 * left unscripted come back as no. Service_Calls shows which questions were asked and with what
 * text. The fixture gives star s two planets, p1 in orbit 1 and p2 in orbit 2, and reserves colony
 * slots 0 and 1 for player 0 so new colonies land in known slots. Done() reads the star's bit in
 * done_colonize_check.
 */
#include <gtest/gtest.h>

#include "game/model/access/planets.h"
#include "game/model/colonize/colonize.h"
#include "game/model/gamedata.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/reports/reports.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/shell.h"
#include "game/shell/reports/report_display.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace {

using namespace fixture;

// The start-of-turn colonisation choice of the human (player 0).
class ColonizationReportTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    // Strings are loaded so the question texts can be searched.
    plat::fs::set_game_dir(test::Standin_Data());
    Load_Lumo_Strings();
    // Past the first turn, since no reports are shown on it.
    stardate = FIRST_STARDATE + 3;
    Allocate_Msg_Slots();
    Initialize_Reports();
    // A chosen research field and animations off keep tech choices and the landing screen out of
    // these tests.
    player[0].research_field = 1;
    settings.option_animations = 0;
    s = Add_Star(100, 100);
    p1 = Add_Planet(s, 3, 1);
    p2 = Add_Planet(s, 3, 2);
    for (int c = 0; c < MAX_COLONIES; ++c) colony[c].reserved_for = COLONY_SLOT_NOT_RESERVED;
    colony[0].reserved_for = 0;
    colony[1].reserved_for = 0;
    Start_Service_Log();
  }
  // Reads bit s % 8 of byte s / 8.
  bool Done() const { return (done_colonize_check[s / 8] >> (s % 8)) & 1; }
  int s = -1, p1 = -1, p2 = -1;
};

TEST_F(ColonizationReportTest, AColonyShipFoundsTheChosenColony) {
  const int colony_ship = Add_Ship(0, s, 1, SHIP_TYPE_COLONY);
  star[s].colonize_player = 0;
  // Colonization(0, false) already reports that a popup is due before Display_Report shows it.
  EXPECT_EQ(Colonization(0, false), REPORT_ITEM_POPUP);
  Script_Service_Answers("New_Colony_Selection_Popup", {p1});
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  // The new colony takes reserved slot 0 and the ship record is freed.
  EXPECT_EQ(+planet[p1].colony, 0);
  EXPECT_EQ(ship[colony_ship].status, SHIP_FREE);
  EXPECT_FALSE(Done());  // another planet is left for another ship
  // Next: the new colony's empty build queue.
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_SCREEN);
  // screen_data[1] holds the orbit of the new colony's planet, 1 for p1.
  EXPECT_EQ(screen_data[1], 1);
}

// A ship the planet summary sent to a planet offers that planet first, in a
// question naming it; the neutral "no" of a run without a screen leads to
// the choice among all planets, whose answer is settled.
TEST_F(ColonizationReportTest, APreselectedPlanetIsOfferedFirst) {
  const int gas = Add_Planet(s, PLANET_TYPE_GAS_GIANT, 3);
  const int rock = Add_Planet(s, PLANET_TYPE_ASTEROIDS, 4);
  const struct {
    std::uint8_t kind;
    int sent_to, chosen;
    const char* question;
    const char* popup;
  } cases[] = {
      {SHIP_TYPE_COLONY, p2, p1, "Found a colony on", "New_Colony_Selection_Popup"},
      {SHIP_TYPE_OUTPOST, gas, rock, "Place an outpost on", "New_Outpost_Selection_Popup"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.question);
    Start_Service_Log();
    const int sent = Add_Ship(0, s, 1, c.kind);
    // The first weapon slot of the design holds the planet the ship was sent to and the second
    // holds 1; these two fields carry the preselection.
    ship[sent].design.weapon[0].weapon = static_cast<std::int16_t>(c.sent_to);
    ship[sent].design.weapon[1].weapon = 1;
    star[s].colonize_player = 0;
    // Clearing the star's done bit and the report flag lets each case run the report from the
    // start.
    done_colonize_check[s / 8] = 0;
    done_player_reports = 0;
    Script_Service_Answers(c.popup, {c.chosen});
    EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
    const auto asked = Service_Calls("Confirmation_Box");
    ASSERT_EQ(asked.size(), 1u);
    // The one confirmation names the action and the sent-to planet. Left unscripted, it is
    // declined, which leads to the selection popup, where the scripted answer picks another
    // planet.
    EXPECT_NE(asked[0].text.find(c.question), std::string::npos) << asked[0].text;
    EXPECT_NE(asked[0].text.find(Get_Planet_Name(c.sent_to)), std::string::npos) << asked[0].text;
    EXPECT_EQ(Service_Calls(c.popup).size(), 1u);
    // The offered planet stays empty and the chosen one gets player 0's colony.
    EXPECT_EQ(+planet[c.sent_to].colony, -1);
    ASSERT_GE(+planet[c.chosen].colony, 0);
    EXPECT_EQ(colony[planet[c.chosen].colony].owner, 0);
    EXPECT_EQ(ship[sent].status, SHIP_FREE);
  }
}

// With colony bases at the star, the offered planet declined and the choice
// cancelled, the player is asked whether to scrap the bases.
TEST_F(ColonizationReportTest, DecliningTheOfferWithBasesAsksToScrapThem) {
  const int base_colony = Add_Colony(0, Add_Planet(s, 3, 4));
  colony[base_colony].building[BUILDING_COLONY_BASE] = 1;
  const int sent = Add_Ship(0, s, 1, SHIP_TYPE_COLONY);
  ship[sent].design.weapon[0].weapon = static_cast<std::int16_t>(p2);
  ship[sent].design.weapon[1].weapon = 1;
  star[s].colonize_player = 0;
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  const auto asked = Service_Calls("Confirmation_Box");
  // First comes the planet offer, then the scrap question, whose text includes the refund.
  ASSERT_GE(asked.size(), 2u);
  EXPECT_NE(asked[0].text.find(Get_Planet_Name(p2)), std::string::npos) << asked[0].text;
  EXPECT_NE(asked[1].text.find(std::to_string(Colony_Base_Refund())), std::string::npos)
      << asked[1].text;
  EXPECT_EQ(+planet[p2].colony, -1);
  // Both questions are declined: the base stays, the ship stays at the star and the star is done.
  EXPECT_EQ(colony[base_colony].building[BUILDING_COLONY_BASE], 1);
  EXPECT_EQ(ship[sent].status, SHIP_AT_STAR);
  EXPECT_TRUE(Done());
}

TEST_F(ColonizationReportTest, CancellingMarksTheStar) {
  Add_Ship(0, s, 1, SHIP_TYPE_COLONY);
  star[s].colonize_player = 0;
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  EXPECT_TRUE(Done());
  // Cancelling sets both the done bit and player 0's colony_ship_built bit on the star.
  EXPECT_TRUE(Player_Bit(star[s].colony_ship_built, 0));
  EXPECT_EQ(+planet[p1].colony, -1);
  // Next turn the ship alone does not ask again.
  done_colonize_check[0] = 0;
  EXPECT_EQ(Colonization(0, false), REPORT_ITEM_NONE);
}

TEST_F(ColonizationReportTest, TheLandingScreenFollowsWithAnimations) {
  Add_Ship(0, s, 1, SHIP_TYPE_COLONY);
  star[s].colonize_player = 0;
  settings.option_animations = 1;
  Script_Service_Answers("New_Colony_Selection_Popup", {p2});
  // With animations on, the report ends on the landing screen for star s and orbit 2, and returns
  // to the reports afterwards.
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_SCREEN);
  EXPECT_EQ(current_screen, SCREEN_LANDING);
  EXPECT_EQ(return_screen, SCREEN_REPORTS);
  EXPECT_EQ(screen_data[0], s);
  EXPECT_EQ(screen_data[1], 2);
}

TEST_F(ColonizationReportTest, ColonyBasesFoundUntilTheStarIsFull) {
  const int base_colony = Add_Colony(0, Add_Planet(s, 3, 4));
  colony[base_colony].building[BUILDING_COLONY_BASE] = 1;
  const int second = Add_Colony(0, Add_Planet(s, 3, 0));
  colony[second].building[BUILDING_COLONY_BASE] = 1;
  // Reservations are redone after the two base colonies exist, so the founded colonies must land
  // in slots 5 and 6.
  for (int c = 0; c < MAX_COLONIES; ++c) colony[c].reserved_for = COLONY_SLOT_NOT_RESERVED;
  colony[5].reserved_for = colony[6].reserved_for = 0;
  star[s].colonize_player = 0;
  player[0].treasury = 0;
  // Two answers for two selection popups, one per base.
  Script_Service_Answers("New_Colony_Selection_Popup", {p1, p2});
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  EXPECT_EQ(+planet[p1].colony, 5);
  EXPECT_EQ(+planet[p2].colony, 6);
  // Each founding uses up one base, and the treasury stays at 0.
  EXPECT_EQ(colony[base_colony].building[BUILDING_COLONY_BASE], 0);
  EXPECT_EQ(colony[second].building[BUILDING_COLONY_BASE], 0);
  EXPECT_TRUE(Done());
  EXPECT_EQ(+player[0].treasury, 0);
}

TEST_F(ColonizationReportTest, ACancelledChoiceWithBasesAsksToScrapThem) {
  const int base_colony = Add_Colony(0, Add_Planet(s, 3, 4));
  colony[base_colony].building[BUILDING_COLONY_BASE] = 1;
  star[s].colonize_player = 0;
  // With no ship and only a base, the choice is cancelled and the scrap question gives the refund.
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  const auto asked = Service_Calls("Confirmation_Box");
  ASSERT_FALSE(asked.empty());
  const std::string refund = std::to_string(Colony_Base_Refund());
  EXPECT_NE(asked[0].text.find(refund), std::string::npos) << asked[0].text;
  // Declined every time (no screen here): the bases stay, the star is done.
  EXPECT_EQ(colony[base_colony].building[BUILDING_COLONY_BASE], 1);
  EXPECT_TRUE(Done());
}

TEST_F(ColonizationReportTest, AnOutpostShipTakesItsPlanet) {
  const int gas = Add_Planet(s, PLANET_TYPE_GAS_GIANT, 3);
  const int outpost_ship = Add_Ship(0, s, 1, SHIP_TYPE_OUTPOST);
  star[s].colonize_player = 0;
  Script_Service_Answers("New_Outpost_Selection_Popup", {gas});
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  // The outpost ship founds colony 0 as an outpost; with no other ship left, the star is done.
  EXPECT_EQ(+planet[gas].colony, 0);
  EXPECT_EQ(colony[0].outpost, 1);
  EXPECT_EQ(ship[outpost_ship].status, SHIP_FREE);
  EXPECT_TRUE(Done());
}

}  // namespace
