/*
 * Checks Display_Report. On each call for a player it shows the next pending item and returns its
 * REPORT_ITEM_ code, until it returns REPORT_ITEM_NONE and sets done_player_reports.
 * Display_Report_Aux with false is also called directly to see which item comes next.
 * Must_Display_Reports covers computer players, whose new ships set off, and humans, whose items
 * it answers without showing. Each test sets pending state in the globals, calls the report
 * functions and reads the service log for the dialogs and screens called. The fixture starts past
 * the first turn with player 0's home colony.
 */
#include "game/model/reports/reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/special/random.h"
#include "game/diplomacy/events/events.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/services/shell.h"
#include "game/shell/reports/report_display.h"
#include "platform/fs.h"
#include "tests/support/galaxy.h"

namespace {

using namespace fixture;

class ReportsTest : public GalaxyTest {
 protected:
  // A queue head of -2 counts as filled and a research field is chosen, so neither the colony
  // screen nor the tech choice is pending unless a test makes it so.
  void SetUp() override {
    GalaxyTest::SetUp();
    stardate = FIRST_STARDATE + 5;
    home = Add_Star(100, 100);
    Add_Colony(0, Add_Planet(home));
    colony[0].queue[0] = -2;
    player[0].research_field = 1;
    Allocate_Msg_Slots();
    Initialize_Reports();
    Start_Service_Log();
  }
  // The names of the services called since the last look, in order.
  std::vector<std::string> Calls() {
    std::vector<std::string> names;
    for (const s_service_call& c : Service_Log()) names.push_back(c.name);
    Start_Service_Log();
    return names;
  }
  int home = -1;
};

TEST_F(ReportsTest, NothingOnTheFirstTurnNorOnceDone) {
  player[0].research_breakthrough = 1;
  // On the first stardate nothing is shown and the breakthrough stays pending.
  stardate = FIRST_STARDATE;
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_NONE);
  EXPECT_EQ(player[0].research_breakthrough, 1);
  stardate = FIRST_STARDATE + 1;
  // While the flag is set, nothing more is shown for the turn.
  done_player_reports = 1;
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_NONE);
  done_player_reports = 0;
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_TECH);
  // After the one tech item the list is spent and the flag is set.
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_NONE);
  EXPECT_EQ(done_player_reports, 1);
}

TEST_F(ReportsTest, PendingItemsComeInTheirOrder) {
  // Each following line makes one kind of item pending: news, tech choices, an offered leader, an
  // explored star, a spy report, a diplomatic message, a financial message for the summary, a
  // colony with no queue and a colony with conquered units.
  settings.option_turn_reports = 1;
  Run_Event(EVENT_WINDFALL, 600, 0);
  event_data[EVENT_WINDFALL].state = EVENT_ANNOUNCED;  // news to report
  player[0].research_field = 0;
  player[0].tech_field[0] = 3;
  player[0].research_breakthrough = 1;
  player[0].offered_leader = 7;
  const int far = Add_Star(300, 100);
  star[far].explored_this_turn = 1;
  Add_Report(Make_Report(REPORT_ENEMY_SPY, 0, REPORT_TECH_STOLEN));
  player[1].pending_message[0] = 3;
  s_msg money = Make_Msg(MSG_FINANCIAL, 0);
  Add_Msg(money, 0);
  const int empty = Add_Colony(0, Add_Planet(home));
  const int taken = Add_Colony(0, Add_Planet(home), 2);
  colony[taken].queue[0] = -2;
  colony[taken].pop_unit[1] = Pop_With_Conquered(colony[taken].pop_unit[1], true);

  // The items come one per call in this fixed order, each with the services it calls.
  const std::vector<std::pair<std::uint8_t, std::vector<std::string>>> expected = {
      {REPORT_ITEM_NEWS, {"Setup_Next_Event"}},
      {REPORT_ITEM_TECH, {"Tech_Select"}},  // the breakthrough: the choice opens once
      {REPORT_ITEM_TECH, {"Tech_Select"}},  // a field to choose, with none chosen
      {REPORT_ITEM_POPUP, {"Random_New_Officer_Popup"}},
      {REPORT_ITEM_POPUP, {"New_System_Discovery_Popup"}},
      {REPORT_ITEM_POPUP, {"Message_Box"}},
      {REPORT_ITEM_DIPLOMACY, {"Npc_Diplomacy_Screen"}},
      {REPORT_ITEM_SUMMARY, {}},
      {REPORT_ITEM_SCREEN, {}},
      // The colony screen asks how to treat the conquered at once.
      {REPORT_ITEM_POPUP, {"Occupation_Policy_Popup", "Confirmation_Box"}},
      {REPORT_ITEM_NONE, {}},
  };
  // Between calls the loop plays the player's side: research is left unchosen, then chosen, and
  // the empty queue is filled.
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (i == 2) player[0].research_field = 0;  // nothing chosen in the research screen
    if (i == 3) player[0].research_field = 5;  // chosen in the research screen
    if (i == 9) colony[empty].queue[0] = -2;   // filled in the colony screen
    if (i == 10) colony[taken].occupation_policy = 0;
    const std::uint8_t code = Display_Report(0);
    EXPECT_EQ(code, expected[i].first) << "item " << i;
    EXPECT_EQ(Calls(), expected[i].second) << "item " << i;
    if (i == 3) {  // the offer declined: the leader waits as an offer
      EXPECT_EQ(leaders[7].status, LEADER_STATUS_OFFERED);
      EXPECT_EQ(leaders[7].owner, 0);
    }
    // The summary opens with escape set, and it returns to the reports.
    if (i == 7) {
      EXPECT_EQ(current_screen, SCREEN_TURN_SUMMARY);
      EXPECT_EQ(return_screen, SCREEN_REPORTS);
      EXPECT_EQ(global_esc, 1);
    }
    if (i == 8) {
      EXPECT_EQ(current_screen, SCREEN_COLONY);
      EXPECT_EQ(screen_data[0], home);
      // The colony screen opens on the empty colony's star and orbit.
      EXPECT_EQ(screen_data[1], planet[colony[empty].planet].orbit);
    }
  }
  // Everything shown is used up: the flags are cleared, the offer is withdrawn, the spy report's
  // reader is reset to -1 and the diplomatic message is gone.
  EXPECT_EQ(player[0].research_breakthrough, 0);
  EXPECT_EQ(player[0].offered_leader, -1);
  EXPECT_EQ(star[far].explored_this_turn, 0);
  EXPECT_EQ(+reports[0].reader, -1);
  EXPECT_EQ(player[1].pending_message[0], 0);
  EXPECT_EQ(displayed_msgs, 1);
  EXPECT_EQ(displayed_gnn, 1);
  EXPECT_EQ(done_player_reports, 1);
}

TEST_F(ReportsTest, AnAcceptedOfficerIsPaidFor) {
  player[0].offered_leader = 7;
  player[0].treasury = 1000;
  // The cost is read before the answer, so the expected treasury is known.
  const std::int16_t cost = Calculate_Officer_Cost(0, 7);
  // Answer 1 accepts: the treasury pays the cost and the leader joins player 0's pool.
  Script_Service_Answers("Random_New_Officer_Popup", {1});
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  EXPECT_EQ(+player[0].treasury, 1000 - cost);
  EXPECT_EQ(leaders[7].status, LEADER_STATUS_POOL);
  EXPECT_EQ(leaders[7].owner, 0);
}

TEST_F(ReportsTest, TheTurnSummaryOpensOnlyForMessagesThatMatter) {
  // In these cases starvation, rebellion, lost ships and colonies, and war open the summary, while
  // plague, flux and anomalies do not. A finished product opens it only with option_toggle_12 at
  // 0.
  const struct {
    s_msg m;
    int option_12;
    bool due;
  } cases[] = {
      {Make_Colony_Msg(COLONY_MSG_STARVATION, 0, 0), 1, true},
      {Make_Colony_Msg(COLONY_MSG_REBELLION, 0, 0), 1, true},
      {Make_Colony_Msg(COLONY_MSG_PLAGUE, 0, 0), 0, false},
      {Make_Colony_Msg(COLONY_MSG_PRODUCT_FINISHED, 0, 0), 0, true},
      {Make_Colony_Msg(COLONY_MSG_PRODUCT_FINISHED, 0, 0), 1, false},
      {Make_Msg(MSG_LOST_SHIP, 0), 1, true},
      {Make_Msg(MSG_LOST_COLONY, 0), 1, true},
      {Make_Msg(MSG_HYPERSPACE_FLUX, 0), 0, false},
      {Make_Msg(MSG_ANOMALY, 0), 0, false},
      {Make_Msg(MSG_HYPERSPACE_BEAST, 0), 1, false},
      {Make_Msg(MSG_WAR, 0), 0, true},
  };
  for (const auto& c : cases) {
    // A fresh message list and cleared flags each round, so only this message is pending.
    Allocate_Msg_Slots();
    displayed_msgs = 0;
    done_player_reports = 0;
    settings.option_turn_reports = 1;
    settings.option_toggle_12 = static_cast<std::uint8_t>(c.option_12);
    Add_Msg(c.m, 0);
    // On failure the output shows the message type and byte 3.
    EXPECT_EQ(Display_Report_Aux(0, false), c.due ? REPORT_ITEM_SUMMARY : REPORT_ITEM_NONE)
        << int(c.m.type) << "/" << int(Msg_Byte(c.m, 3));
  }
  // The eaten ship of the reader; the news of others' diplomacy.
  s_msg beast = Make_Msg(MSG_HYPERSPACE_BEAST, 0);
  // With byte 7 at 1 the beast message becomes due, where without it it was not.
  Set_Msg_Byte(beast, 7, 1);
  s_msg own_war = Make_Msg(MSG_DIPLOMACY, 0);
  // Byte 3 decides: at 0 the message is not due, at 1 it is.
  Set_Msg_Byte(own_war, 3, 0);
  s_msg their_war = own_war;
  Set_Msg_Byte(their_war, 3, 1);
  for (const auto& [m, due] : {std::pair{beast, true}, {own_war, false}, {their_war, true}}) {
    Allocate_Msg_Slots();
    done_player_reports = 0;
    settings.option_toggle_12 = 0;
    Add_Msg(m, 0);
    EXPECT_EQ(Display_Report_Aux(0, false) == REPORT_ITEM_SUMMARY, due);
  }
  // Without the option the summary never opens from the reports.
  Allocate_Msg_Slots();
  done_player_reports = 0;
  settings.option_turn_reports = 0;
  Add_Msg(Make_Msg(MSG_LOST_SHIP, 0), 0);
  // With turn reports off, even a lost ship opens no summary.
  EXPECT_EQ(Display_Report_Aux(0, false), REPORT_ITEM_NONE);
}

TEST_F(ReportsTest, TwoDiplomaticMessagesInOneCallButNotFromTheIgnored) {
  New_Galaxy(4);
  Start_Service_Log();
  stardate = FIRST_STARDATE + 2;
  player[1].pending_message[0] = 1;
  player[3].pending_message[0] = 2;
  player[2].pending_message[0] = 2;
  // Bit 2 of ignore_flags ignores player 2, whose message stays pending.
  player[0].ignore_flags = 1 << 2;
  // Players 1 and 3 are both shown in one call, in player order.
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_DIPLOMACY);
  const auto calls = Service_Calls("Npc_Diplomacy_Screen");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].args[0], 1);
  EXPECT_EQ(calls[1].args[0], 3);
  EXPECT_EQ(player[2].pending_message[0], 2);
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_NONE);
}

TEST_F(ReportsTest, TheAttackersReportIsShownOnceWithoutDrawingForTheGame) {
  // A last attack on the previous stardate and an owner-8 ship under way make the attackers report
  // due.
  zirodozs.last_attack = stardate - 1;
  const int target = home;
  const int attacker = Add_Moving_Ship(0, 400, 400, target, 1);
  ship[attacker].owner = 8;
  ship[attacker].turns_to_arrival = 3;
  EXPECT_EQ(Display_Report_Aux(0, false), REPORT_ITEM_ATTACKERS);
  // For each seed, the expected choice comes from the same draw the report makes, Random(10) <= 4
  // for the room screen, and the seed is then set again.
  for (std::uint32_t seed : {3u, 4u, 5u, 6u, 7u, 8u}) {
    zirodozs.attack_seen = 0;
    Set_Random_Seed(seed);
    const bool room = Random(10) <= 4;
    Set_Random_Seed(seed);
    Start_Service_Log();
    const std::uint8_t code = Display_Report(0);
    // The seed is the same afterwards, so showing the report does not move the game's random
    // sequence on.
    EXPECT_EQ(Get_Random_Seed(), seed);
    EXPECT_EQ(code, room ? REPORT_ITEM_ATTACKERS : REPORT_ITEM_POPUP);
    EXPECT_EQ(Service_Calls("Main_Zirodoz_Room_Screen").size(), room ? 1u : 0u);
    EXPECT_EQ(Service_Calls("Play_Zirodozs_Attack_Flic").size(), room ? 0u : 1u);
    // Showing sets attack_seen, so it is cleared before each round and the final call finds
    // nothing.
    EXPECT_EQ(zirodozs.attack_seen, 1);
  }
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_NONE);
}

TEST_F(ReportsTest, SpyReportsAreKeptToFiftyAndShownByKind) {
  for (int i = 0; i < MAX_REPORTS + 1; ++i) {
    s_report r = Make_Report(REPORT_OWN_SPY, 1, REPORT_TECH_STOLEN);
    Set_Report_Word(r, 6, static_cast<std::int16_t>(i));
    Add_Report(r);
  }
  // One report past the cap is dropped: the count stops at MAX_REPORTS and the last slot keeps the
  // last accepted report.
  EXPECT_EQ(n_reports, MAX_REPORTS);
  EXPECT_EQ(Report_Word(reports[MAX_REPORTS - 1], 6), MAX_REPORTS - 1);
  // A planet above 255 keeps its high byte in byte 8.
  s_report sabotage = Make_Report(REPORT_ENEMY_SPY, 0, REPORT_BUILDING_DESTROYED);
  // 301 is 0x12D: the low byte 0x2D goes to byte 6 and the high byte 1 to reserved_8[0].
  Set_Report_Planet(sabotage, 301);
  EXPECT_EQ(Report_Byte(sabotage, 6), 301 & 0xFF);
  EXPECT_EQ(sabotage.reserved_8[0], 1);
  EXPECT_EQ(Report_Planet(sabotage), 301);

  n_reports = 0;
  s_report stolen = Make_Report(REPORT_OWN_SPY, 0, REPORT_TECH_STOLEN);
  Set_Report_Byte(stolen, 5, 1);
  Set_Report_Word(stolen, 6, 44);
  Add_Report(stolen);
  Add_Report(Make_Report(REPORT_ENEMY_SPY, 0, REPORT_TECH_STOLEN));
  Add_Report(Make_Report(REPORT_OWN_SPY, 1, REPORT_TECH_STOLEN));
  // Player 0's own stolen-tech report calls Show_Off_Stolen_Tech and the enemy spy report a
  // message box; the report for player 1 is kept.
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  const auto shown = Service_Calls("Show_Off_Stolen_Tech");
  ASSERT_EQ(shown.size(), 1u);
  // 44 comes from word 6 and 1 from byte 5.
  EXPECT_EQ(shown[0].args, (std::vector<std::int32_t>{44, 1, 2}));
  EXPECT_EQ(Service_Calls("Message_Box").size(), 1u);
  EXPECT_EQ(+reports[0].reader, -1);
  EXPECT_EQ(+reports[1].reader, -1);
  EXPECT_EQ(+reports[2].reader, 1);
}

TEST_F(ReportsTest, InitializingClearsTheTurnsState) {
  something_interesting_happened[3] = 1;
  n_reports = 4;
  done_colonize_check[8] = 0xFF;
  done_player_reports = displayed_msgs = displayed_gnn = 0x0F;
  zirodozs.attack_seen = 3;
  // Client_Initialize_Reports clears only the per-turn display flags; Initialize_Reports also
  // clears the interesting-event flags and the report count.
  Client_Initialize_Reports();
  EXPECT_EQ(something_interesting_happened[3], 1);
  EXPECT_EQ(n_reports, 4);
  EXPECT_EQ(done_colonize_check[8], 0);
  EXPECT_EQ(done_player_reports | displayed_msgs | displayed_gnn | zirodozs.attack_seen, 0);
  Initialize_Reports();
  EXPECT_EQ(something_interesting_happened[3], 0);
  EXPECT_EQ(n_reports, 0);
}

TEST_F(ReportsTest, SpecialsAsEachPlayerSeesThem) {
  const int s = Add_Star(200, 200);
  const struct {
    int code, player, kind;
    bool own;
  } cases[] = {
      {52, 2, 2, true},   {52, 1, 0, false},  {63, 3, 3, true},       {77, 7, 7, true},
      {80, 0, 8, true},   {92, 2, 10, false}, {127, 5, 10, false},    {4, 0, 4, false},
      {11, 3, 11, false}, {7, 0, 0, false},   {128, 8 % 8, 0, false},
  };
  // For a code tied to a player, only that player sees it as its own: 52 reads as kind 2 for
  // player 2 but 0 for player 1.
  for (const auto& c : cases) {
    star[s].special = static_cast<std::uint8_t>(c.code);
    EXPECT_EQ(Draw_Special(s, c.player), c.kind) << c.code;
    EXPECT_EQ(Star_Has_Special_For_Player(s, c.player), c.own) << c.code;
  }
}

TEST_F(ReportsTest, DiscoveriesAndTheOmniscient) {
  const int a = Add_Star(200, 200);
  const int b = Add_Star(300, 200);
  star[a].explored_this_turn = 1;
  star[b].special = 50;  // player 0's own find
  // The popup shown is for b's find, with kind 2, and b's special is cleared afterwards.
  EXPECT_EQ(Display_Report(0), REPORT_ITEM_POPUP);
  auto shown = Service_Calls("New_System_Discovery_Popup");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].args, (std::vector<std::int32_t>{b, 2}));
  EXPECT_EQ(star[b].special, 0);
  // An omniscient empire is not told of stars it explored.
  player[0].race_specials[RACE_TRAIT_OMNISCIENT] = 1;
  Start_Service_Log();
  // For an omniscient player the explored star is cleared without a popup.
  EXPECT_EQ(Display_Report_Aux(0, false), REPORT_ITEM_NONE);
  EXPECT_EQ(star[a].explored_this_turn, 0);
  EXPECT_TRUE(Service_Calls("New_System_Discovery_Popup").empty());
}

TEST_F(ReportsTest, ComputerPlayersHaveNoReportsButTheirShipsMoveOn) {
  settings.autosave = 1;
  const int target = Add_Star(160, 100);
  Add_Colony(1, Add_Planet(home));
  const int fresh = Add_Ship(1, home);
  const int old = Add_Ship(1, home);
  ship[fresh].just_built = 1;
  star[home].relocation[1] = static_cast<std::int16_t>(target);
  player[1].research_breakthrough = 1;
  player[1].best_drive_speed = 2;
  // For a computer player nothing is shown. The new ship loses its just-built mark and heads for
  // the star's relocation target, the older ship stays, and no autosave is written.
  EXPECT_EQ(Must_Display_Reports(1), 0);
  EXPECT_EQ(ship[fresh].just_built, 0);
  EXPECT_NE(ship[fresh].status, SHIP_AT_STAR);
  EXPECT_EQ(Ship_Destination_Star(fresh), target);
  EXPECT_EQ(ship[old].status, SHIP_AT_STAR);
  EXPECT_FALSE(plat::fs::exists("SAVE10.GAM"));
  // The human answers without showing; when nothing is left a network game saves.
  player[0].research_breakthrough = 1;
  // For the human, a pending breakthrough gives a popup code but stays pending.
  EXPECT_EQ(Must_Display_Reports(0), REPORT_ITEM_POPUP);
  EXPECT_EQ(player[0].research_breakthrough, 1);
  player[0].research_breakthrough = 0;
  game_type = GAME_NETWORK;
  Start_Service_Log();
  EXPECT_EQ(Must_Display_Reports(0), 0);
  EXPECT_TRUE(plat::fs::exists("SAVE10.GAM"));  // the autosave of every network turn
}

TEST_F(ReportsTest, ColonyBasesAndShipsAtAStar) {
  const int s = Add_Star(200, 200);
  const int p1 = Add_Planet(s, 3, 1);
  const int p3 = Add_Planet(s, 3, 3);
  const int c1 = Add_Colony(0, p1);
  const int c3 = Add_Colony(0, p3);
  EXPECT_EQ(Player_Colony_Base_At_Star(0, s), -1);
  colony[c1].building[BUILDING_COLONY_BASE] = 1;
  colony[c3].building[BUILDING_COLONY_BASE] = 1;
  // With two bases it returns c3, the second one added.
  EXPECT_EQ(Player_Colony_Base_At_Star(0, s), c3);
  EXPECT_EQ(Player_Colony_Base_At_Star(1, s), -1);
  const int a = Add_Ship(0, s, 1, SHIP_TYPE_COLONY);
  const int b = Add_Ship(0, s, 1, SHIP_TYPE_COLONY);
  ship[b].just_built = 1;
  // The last argument picks the just-built ship: false gives a and true gives b.
  EXPECT_EQ(Player_Ship_Type_At_Star(0, SHIP_TYPE_COLONY, s, false), a);
  EXPECT_EQ(Player_Ship_Type_At_Star(0, SHIP_TYPE_COLONY, s, true), b);
  EXPECT_EQ(Player_Ship_Type_At_Star(0, SHIP_TYPE_OUTPOST, s, true), -1);
}

}  // namespace
