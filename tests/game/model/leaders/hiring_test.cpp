/*
 * Tests how leaders are offered, hired, posted, moved and released, working on the shared global
 * leaders, player, star, ship and stardate tables. HiringTest builds a home and an away star with
 * a colony of player 0 and gives leaders alternating kinds by index parity; the tests hire even
 * numbers as ship officers and odd numbers as colony leaders. HeroTest adds a guardian-owned ship
 * at the away star and makes every technology application strategic, so the reward tests control
 * which applications can be given. Tests that point prev_leaders at a local snapshot reset it to
 * nullptr before the array goes out of scope.
 */
#include "game/model/leaders/hiring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/heroes.h"
#include "game/model/leaders/posts.h"
#include "game/model/research/application_ids.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/mainscreen.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace {

using namespace fixture;

constexpr int kCharismatic = 20;  // race block bytes of the two diplomacy traits
constexpr int kRepulsive = 19;

class HiringTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    home_ = Add_Star(60, 60);
    away_ = Add_Star(200, 60);
    home_colony_ = Add_Colony(0, Add_Planet(home_), 4);
    player[0].home_planet = colony[home_colony_].planet;
    // Parity decides each leader's kind, and the roster limits are counted per kind, so an even
    // leader fills ship-officer room and an odd one colony-leader room.
    for (int l = 0; l < NUM_LEADERS; ++l) leaders[l].kind = l % 2;
  }
  // Four ship officers of player 0 (leaders 0, 2, 4, 6), hired.
  void Four_Officers() {
    // These four hires fill player 0's ship-officer roster, which the roster-limit and hero tests
    // depend on.
    for (int l = 0; l <= 6; l += 2) Hire_Leader(l, 0, LEADER_SHIP_OFFICER);
  }
  int home_, away_, home_colony_;
};

// The offer with the larger eta is released: leader 2 (eta 3) goes, while leader 4 (eta 1) stays
// offered.
TEST_F(HiringTest, AFullRosterMakesRoomOnlyByReleasingTheLongestWaitingOffer) {
  Four_Officers();
  leaders[2].status = LEADER_STATUS_OFFERED;
  leaders[2].eta = 3;
  leaders[4].status = LEADER_STATUS_OFFERED;
  leaders[4].eta = 1;
  const std::int16_t experience = leaders[2].experience;
  // The final argument true hires the leader straight into the pool; false only offers it, as
  // leaders 10 and 1 show below.
  Set_Officer_To_Player(8, 0, true);
  EXPECT_EQ(leaders[8].status, LEADER_STATUS_POOL);
  EXPECT_EQ(leaders[8].owner, 0);
  EXPECT_EQ(leaders[2].status, LEADER_STATUS_NOT_IN_PLAY);  // released, one level higher
  EXPECT_EQ(leaders[2].owner, -1);
  EXPECT_GT(leaders[2].experience, experience);
  EXPECT_EQ(leaders[4].status, LEADER_STATUS_OFFERED);
  // All four hired: the new one is not given and stays as it was.
  leaders[4].status = LEADER_STATUS_POOL;
  // Leaders 0, 4, 6 and 8 are now hired, which fills the four places, so leader 10 is neither
  // offered nor owned.
  Set_Officer_To_Player(10, 0, false);
  EXPECT_EQ(leaders[10].status, LEADER_STATUS_NOT_IN_PLAY);
  EXPECT_EQ(leaders[10].owner, -1);
  // Colony leaders count apart.
  Set_Officer_To_Player(1, 0, false);
  EXPECT_EQ(leaders[1].status, LEADER_STATUS_OFFERED);
  // Leader 2 was released, so the four fleet officers are 0, 4, 6 and 8; the offered colony leader
  // 1 counts toward the star total.
  EXPECT_EQ(N_Fleet_Officers_Owned_By_Player(0), 4);
  EXPECT_EQ(N_Star_Officers_Owned_By_Player(0), 1);
}

TEST_F(HiringTest, HiringBringsTheLeadersTechnologiesAndLore) {
  leaders[8].techs[0] = 100;
  leaders[8].techs[2] = 101;
  // Skills are given as their number plus one.
  Give_Leader_Skill(8, SKILL_GALACTIC_LORE + 1);
  Set_Officer_To_Player(8, 0, true);
  // Each tech slot the leader carries becomes a known application at level 3 for the new owner.
  EXPECT_EQ(player[0].tech_app[APP_BEAM_SHIPS], 3);
  EXPECT_EQ(player[0].tech_app[101], 3);
  EXPECT_EQ(player[0].omniscient, 1);
  // The government leader brings the government's technology.
  player[1].race_specials[0] = 2;  // second government: application 92
  Set_Officer_To_Player(LEADER_GOVERNMENT_TECH, 1, true);
  EXPECT_EQ(player[1].tech_app[APP_GOVERNMENT_2], 3);
  // Hiring from the screen costs the hiring price.
  player[1].treasury = 1000;
  std::int16_t cost = 0, upkeep = 0;
  // The price is read before hiring so the expected treasury drop uses the same cost that
  // Hire_Officer charges.
  Get_Officer_Costs(12, &cost, &upkeep);
  Hire_Officer(1, 12);
  EXPECT_EQ(+player[1].treasury, 1000 - cost);
  EXPECT_EQ(leaders[12].status, LEADER_STATUS_POOL);
}

TEST_F(HiringTest, OffersAreReleasedInTheirThirtiethTurn) {
  Set_Officer_To_Player(8, 0, false);
  // An offered leader survives LEADER_OFFER_TURNS - 1 decrements and is released on the following
  // one.
  for (int turn = 1; turn < LEADER_OFFER_TURNS; ++turn) {
    Decrement_Officer_ETA();
    ASSERT_EQ(leaders[8].status, LEADER_STATUS_OFFERED) << turn;
  }
  Decrement_Officer_ETA();
  EXPECT_EQ(leaders[8].status, LEADER_STATUS_NOT_IN_PLAY);
  EXPECT_EQ(leaders[8].owner, -1);
}

TEST_F(HiringTest, AColonyLeaderCountsOnlyOnceArrived) {
  Set_Officer_To_Player(1, 0, true);
  Give_Leader_Skill(1, SKILL_FARMING + 1);
  // The leader is on its way for 5 turns, so the colony has no officer until the eta reaches zero.
  Assign_Leader_To_Star(&player[0], &leaders[1], &star[home_], 5);
  EXPECT_EQ(Colony_Officer(home_colony_), -1);
  for (int turn = 1; turn <= 5; ++turn) {
    Decrement_Officer_ETA();
    EXPECT_EQ(leaders[1].eta, 5 - turn);
    EXPECT_EQ(Colony_Officer(home_colony_), turn == 5 ? 1 : -1) << turn;
  }
  EXPECT_EQ(leaders[1].status, LEADER_STATUS_ASSIGNED);
  // Check_Galaxy returns 0 when the leader records and the posts they name agree.
  EXPECT_EQ(Check_Galaxy(), 0);
}

TEST_F(HiringTest, PostsNameTheirLeaderAndFreeThePreviousOne) {
  const int ship_a = Add_Ship(0, home_);
  const int ship_b = Add_Ship(0, away_);
  Hire_Leader(2, 0, LEADER_SHIP_OFFICER);
  Hire_Leader(4, 0, LEADER_SHIP_OFFICER);
  Assign_Leader_To_Ship(&player[0], &leaders[2], &ship[ship_a], 0);
  // A second officer assigned to an occupied ship replaces the first one, which goes back to the
  // pool.
  Assign_Leader_To_Ship(&player[0], &leaders[4], &ship[ship_a], 0);
  EXPECT_EQ(+ship[ship_a].officer, 4);
  EXPECT_EQ(leaders[2].status, LEADER_STATUS_POOL);
  // Moving leader 4 to another ship clears its old ship's officer slot.
  Assign_Leader_To_Ship(&player[0], &leaders[4], &ship[ship_b], 5);
  EXPECT_EQ(+ship[ship_a].officer, -1);
  EXPECT_EQ(+ship[ship_b].officer, 4);
  Hire_Leader(1, 0, LEADER_COLONY_LEADER);
  Hire_Leader(3, 0, LEADER_COLONY_LEADER);
  Assign_Leader_To_Star(&player[0], &leaders[1], &star[away_], 5);
  // Reassigning to the home star with no travel time clears the away star's slot, so a leader
  // holds only one post.
  Assign_Leader_To_Star(&player[0], &leaders[1], &star[home_], 0);
  EXPECT_EQ(star[away_].colony_leader[0], -1);
  EXPECT_EQ(star[home_].colony_leader[0], 1);
  Assign_Leader_To_Star(&player[0], &leaders[3], &star[home_], 0);
  EXPECT_EQ(leaders[1].status, LEADER_STATUS_POOL);
  EXPECT_EQ(Check_Galaxy(), 0);
}

// Get_*_Leader_ETA takes its travel time from prev_leaders when that pointer is set, and from the
// current leader records when it is null.
TEST_F(HiringTest, TurnsToArrivalWithAndWithoutTheScreensSnapshot) {
  const int at_home = Add_Ship(0, home_);
  const int beside = Add_Ship(0, home_);
  const int far = Add_Ship(0, away_);
  Hire_Leader(1, 0, LEADER_COLONY_LEADER);
  Hire_Leader(2, 0, LEADER_SHIP_OFFICER);
  // Without the snapshot: a pooled leader is at home at once, elsewhere 5.
  EXPECT_EQ(Get_Star_Leader_ETA(0, 1, home_), 0);
  EXPECT_EQ(Get_Star_Leader_ETA(0, 1, away_), 5);
  // An unposted ship officer has no ship at the home star under it, so it takes the full 5 turns
  // even for a ship there.
  EXPECT_EQ(Get_Ship_Leader_ETA(0, 2, at_home), 5);  // no ship under him
  Post_Officer(2, at_home);
  EXPECT_EQ(Get_Ship_Leader_ETA(0, 2, beside), 0);
  EXPECT_EQ(Get_Ship_Leader_ETA(0, 2, far), 5);
  // With the snapshot: a posted leader moved back keeps its turns.
  s_leader_snapshot snapshot[NUM_LEADERS] = {};
  snapshot[1] = {LEADER_STATUS_ASSIGNED, static_cast<std::int16_t>(away_), 3};
  snapshot[2] = {LEADER_STATUS_POOL, -1, 0};
  prev_leaders = snapshot;
  // Returning to the star the snapshot shows it assigned to gives back that snapshot's 3 remaining
  // turns and not the standard 5.
  EXPECT_EQ(Get_Star_Leader_ETA(0, 1, away_), 3);
  EXPECT_EQ(Get_Star_Leader_ETA(0, 1, home_), 5);
  EXPECT_EQ(Get_Ship_Leader_ETA(0, 2, beside), 0);  // the ship stands at the home star
  EXPECT_EQ(Get_Ship_Leader_ETA(0, 2, far), 5);
  // The pointer reads the live array, so changing snapshot[2] changes the result without assigning
  // prev_leaders again.
  snapshot[2] = {LEADER_STATUS_ASSIGNED, static_cast<std::int16_t>(at_home), 2};
  EXPECT_EQ(Get_Ship_Leader_ETA(0, 2, beside), 2);
  EXPECT_EQ(Get_Ship_Leader_ETA(0, 2, far), 5);
  prev_leaders = nullptr;
}

// Worked numbers from the expectations: the chance is (turns since the last offer + 1 + famous
// bonus + trait adjustments) divided by (leaders serving + 1), using integer division.
TEST_F(HiringTest, NoOfferBeforeTheFifthTurnAndFewerTheMoreLeadersServe) {
  stardate = 35004;
  // Four turns in is below the threshold, so there is no chance at all.
  EXPECT_EQ(Chance_To_Hire_Hero(0), 0);
  stardate = 35020;
  EXPECT_EQ(Chance_To_Hire_Hero(0), 21);  // 20 turns + 1, over no leader + 1
  Hire_Leader(2, 0, LEADER_SHIP_OFFICER);
  // One hired leader doubles the divisor: 21 / 2 = 10.
  EXPECT_EQ(Chance_To_Hire_Hero(0), 21 / 2);
  // A famous leader draws offers; the diplomacy traits weigh too.
  Give_Leader_Skill(2, SKILL_FAMOUS);
  EXPECT_EQ(Chance_To_Hire_Hero(0), (21 + 1) / 2);
  player[0].race_specials[kCharismatic] = 1;
  EXPECT_EQ(Chance_To_Hire_Hero(0), (21 + 1 + 5) / 2);
  player[0].race_specials[kRepulsive] = 1;
  EXPECT_EQ(Chance_To_Hire_Hero(0), (21 + 1 + 5 - 10) / 2);
  // Counted from the last offer (its star date read back from 16 bits).
  player[0].last_leader_offer = static_cast<std::int16_t>(35012);
  // Counting from 35012 gives 8 turns, so (8 + 1 + 1 + 5 - 10) / 2 = 2.
  EXPECT_EQ(Chance_To_Hire_Hero(0), (8 + 1 + 1 + 5 - 10) / 2);
}

TEST_F(HiringTest, AnOfferNamesAnAvailableLeaderWithinTheReach) {
  stardate = 35000;
  // Forty seeds exercise the random choice; each picked leader must be inside the reach and
  // recorded as player 1's offer.
  for (int seed = 1; seed <= 40; ++seed) {
    Set_Random_Seed(seed);
    const int l = Generate_Random_Officer(1);
    ASSERT_GE(l, 0);
    EXPECT_LT(l, 10 + NUM_PLAYERS);  // reach at the start
    EXPECT_EQ(player[1].offered_leader, l);
    EXPECT_EQ(static_cast<std::uint16_t>(player[1].last_leader_offer), 35000);
    EXPECT_EQ(leaders[l].owner, 1);
    EXPECT_EQ(leaders[l].status, LEADER_STATUS_NOT_IN_PLAY);  // until answered
    // Generating an offer sets the leader's owner, so it is cleared to keep the leader available
    // for the next seed.
    leaders[l].owner = -1;
  }
  // Nobody available: none after the tries.
  for (int l = 0; l < NUM_LEADERS; ++l) leaders[l].owner = 3;
  EXPECT_EQ(Generate_Random_Officer(1), -1);
  EXPECT_EQ(player[1].offered_leader, -1);
  EXPECT_FALSE(Leader_Available_For_Hire(LEADER_RESCUED_HERO));
}

TEST_F(HiringTest, AMaroonedLeaderJoinsWhenThereIsRoom) {
  star[away_].special = STAR_SPECIAL_MAROONED_LEADER;
  leaders[9].status = LEADER_STATUS_MAROONED;
  leaders[9].location = static_cast<std::int16_t>(away_);
  // -2 is a value the call never writes, so the checks show that found was set.
  std::int16_t found = -2;
  // Player 0 has free colony-leader room, so leader 9 joins its pool straight away.
  EXPECT_TRUE(Marooned_Hero_At_Star_Can_Join(away_, &found, 0));
  EXPECT_EQ(found, 9);
  EXPECT_EQ(leaders[9].status, LEADER_STATUS_POOL);
  EXPECT_EQ(leaders[9].owner, 0);
  // No room: the leader leaves the game; a colony leader clears the star.
  leaders[11].status = LEADER_STATUS_MAROONED;
  leaders[11].location = static_cast<std::int16_t>(away_);
  // Four colony leaders fill player 1's colony-leader roster, leaving no room for leader 11.
  for (int l = 13; l <= 19; l += 2) Hire_Leader(l, 1, LEADER_COLONY_LEADER);
  EXPECT_FALSE(Marooned_Hero_At_Star_Can_Join(away_, &found, 1));
  EXPECT_EQ(found, 11);
  EXPECT_EQ(leaders[11].status, LEADER_STATUS_NOT_IN_PLAY);
  EXPECT_EQ(star[away_].special, 0);
  // With the leader gone and the special cleared, a second search finds nobody and reports -1.
  EXPECT_FALSE(Marooned_Hero_At_Star_Can_Join(away_, &found, 1));
  EXPECT_EQ(found, -1);
}

class HeroTest : public HiringTest {
 protected:
  void SetUp() override {
    HiringTest::SetUp();
    settings.strategic_combat = 0;
    for (int a = 0; a < NUM_TECH_APPS; ++a) {
      technology_applications[a].field = 1;
      technology_applications[a].strategic_ok = 1;
    }
    guardian_ = Add_Ship(0, away_);
    ship[guardian_].owner = OWNER_GUARDIAN;
  }
  int guardian_;
};

TEST_F(HeroTest, BeatingTheGuardianWithAFullRosterGivesTheShipWithoutItsHero) {
  // Only applications in UNLINKED_FIELD are candidates for the reward, and this leaves exactly two
  // of them.
  for (const int a : {150, 151}) technology_applications[a].field = UNLINKED_FIELD;
  Four_Officers();
  std::int16_t apps[8];
  std::int16_t count = 0;
  // With a full roster the guardian ship is still given, but its hero is marked lost and not
  // placed aboard.
  Give_Player_Divevi_Special(0, apps, &count);
  EXPECT_EQ(ship[guardian_].owner, 0);
  EXPECT_EQ(+ship[guardian_].officer, -1);
  EXPECT_EQ(leaders[LEADER_RESCUED_HERO].status, LEADER_STATUS_HERO_LOST);
  // Application 47, then both of the only two candidates.
  ASSERT_EQ(count, 3);
  EXPECT_EQ(+apps[0], 47);
  EXPECT_EQ(player[0].tech_app[150], 3);
  EXPECT_EQ(player[0].tech_app[151], 3);
  char text[512];
  Make_Divevi_Message(text, sizeof text, apps, count);
  // The message built from the given applications must contain the "^ " marker.
  EXPECT_NE(std::string(text).find("^ "), std::string::npos);
}

TEST_F(HeroTest, WithRoomTheHeroCommandsTheHeroShip) {
  Provide_Design_Archives();
  // Ten candidates; the reward gives three of them, as the count of 4 below shows.
  for (int a = 140; a < 150; ++a) technology_applications[a].field = UNLINKED_FIELD;
  std::int16_t apps[8];
  std::int16_t count = 0;
  Give_Player_Divevi_Special(1, apps, &count);
  EXPECT_EQ(+ship[guardian_].officer, LEADER_RESCUED_HERO);
  EXPECT_EQ(ship[guardian_].owner, 1);
  EXPECT_EQ(+ship[guardian_].location, 0);
  EXPECT_EQ(leaders[LEADER_RESCUED_HERO].status, LEADER_STATUS_ASSIGNED);
  EXPECT_EQ(leaders[LEADER_RESCUED_HERO].owner, 1);
  EXPECT_EQ(count, 4);  // 47 and three of the ten
  // No guardian left: nothing to command.
  std::int16_t again = 0;
  // The guardian now belongs to player 1, so there is no guardian ship left to hand over.
  EXPECT_EQ(Assign_Divevi_Ship_To_Player(0), -1);
  Get_Available_Zirodoz_Tech(1, apps, &again);
  // Seven of the ten candidates are still ungiven.
  EXPECT_EQ(again, 7);
}

// The battle that beats the guardian frees its record before the hero is
// given: the wreck's record becomes the hero ship.
TEST_F(HeroTest, TheBeatenGuardiansRecordBecomesTheHeroShip) {
  Provide_Design_Archives();
  // The wreck is killed before the guardian so that two freed records exist, and the test checks
  // which one is reused.
  const int wreck = Add_Ship(1, away_);  // a lost ship of another owner
  Kill_Ship(wreck);
  Kill_Ship(guardian_);
  ASSERT_EQ(+ship[guardian_].status, SHIP_FREE);
  std::int16_t apps[8];
  std::int16_t count = 0;
  Give_Player_Divevi_Special(1, apps, &count);
  const s_ship& hero = ship[guardian_];
  EXPECT_EQ(hero.owner, 1);
  EXPECT_EQ(+hero.status, SHIP_AT_STAR);
  EXPECT_EQ(+hero.location, 0);
  EXPECT_EQ(+hero.officer, LEADER_RESCUED_HERO);
  EXPECT_EQ(+ship[wreck].status, SHIP_FREE);
  EXPECT_EQ(leaders[LEADER_RESCUED_HERO].status, LEADER_STATUS_ASSIGNED);
  // The hero's location is the index of the ship record it commands.
  EXPECT_EQ(leaders[LEADER_RESCUED_HERO].location, guardian_);
}

TEST_F(HiringTest, AnAdvancedStartOffersEachEmpireItsLeaders) {
  // Three empires; the repulsive trait on player 1 halves its starting offers, two against one.
  New_Galaxy(3);
  player[1].race_specials[kRepulsive] = 1;
  Allocate_Adv_Civ_Game_Officers();
  int offered[3] = {};
  for (int l = 0; l < NUM_LEADERS; ++l) {
    if (leaders[l].status != LEADER_STATUS_OFFERED) continue;
    ASSERT_GE(leaders[l].owner, 0);
    ++offered[leaders[l].owner];
  }
  EXPECT_EQ(offered[0], 2);
  EXPECT_EQ(offered[1], 1);
  EXPECT_EQ(offered[2], 2);
}

TEST_F(HiringTest, AReleasedLeaderLeavesItsPostBehind) {
  const int s = Add_Ship(0, home_);
  Hire_Leader(2, 0, LEADER_SHIP_OFFICER);
  Post_Officer(2, s);
  Hire_Leader(1, 0, LEADER_COLONY_LEADER);
  Post_Colony_Leader(1, home_);
  // Deassigning takes the leader out of play and empties the ship or star slot it held.
  Deassign_Officer(2);
  Deassign_Officer(1);
  EXPECT_EQ(+ship[s].officer, -1);
  EXPECT_EQ(star[home_].colony_leader[0], -1);
  for (const int l : {1, 2}) {
    EXPECT_EQ(leaders[l].status, LEADER_STATUS_NOT_IN_PLAY);
    EXPECT_EQ(+leaders[l].location, -1);
  }
  EXPECT_EQ(Check_Galaxy(), 0);
}

}  // namespace

namespace {

// An eliminated empire is never offered a leader, whatever the random draw.
TEST_F(HiringTest, AnEmpireOutOfTheGameIsOfferedNoOne) {
  stardate = 35040;
  player[1].eliminated = 1;
  for (int seed = 1; seed <= 20; ++seed) {
    Set_Random_Seed(seed);
    Random_Officer_Check(1);
    EXPECT_EQ(player[1].offered_leader, -1);
  }
  // While in the game, some turn brings an offer.
  player[1].eliminated = 0;
  int offers = 0;
  for (int seed = 1; seed <= 20; ++seed) {
    Set_Random_Seed(seed);
    player[1].offered_leader = -1;
    Random_Officer_Check(1);
    offers += player[1].offered_leader != -1;
    for (int l = 0; l < NUM_LEADERS; ++l) {
      // Generated offers leave the leader NOT_IN_PLAY with an owner set, so owners are cleared to
      // make those leaders available to later seeds.
      if (leaders[l].status == LEADER_STATUS_NOT_IN_PLAY) leaders[l].owner = -1;
    }
  }
  EXPECT_GT(offers, 0);
}

// Each case picks a leader on the slider, sets up one refusal reason or none, and expects exactly
// one message box and the resulting offer.
TEST_F(HiringTest, TheDevelopersLeaderChoiceIsCheckedLikeAnOffer) {
  struct Case {
    int picked;  // leader number + 1, as the slider shows it
    std::function<void()> arrange;
    std::string message;
    int offered;
  };
  const Case cases[] = {
      // The refusal names the leader ("%s" stands for its name below).
      {LEADER_RESCUED_HERO + 1, [] {}, "%s is not available.", -1},
      {3, [] { leaders[2].status = LEADER_STATUS_POOL; }, "That leader is already employed.", -1},
      {11, [] { leaders[10].owner = 1; }, "That leader is offered to another empire.", -1},
      {11,
       [] {
         // Leaders 20 to 26 fill player 0's ship-officer roster, so even-numbered leader 10 has no
         // room.
         for (int l = 20; l <= 26; l += 2) Hire_Leader(l, 0, LEADER_SHIP_OFFICER);
       },
       "There is no room for that leader.", -1},
      {13, [] {}, "The leader will be offered next turn.", 12},
  };
  // The main message table of the stand-in set.
  std::filesystem::copy(test::Standin_Data() + "/QESTRNGS.LBX",
                        testenv::Game_Dir() + "/QESTRNGS.LBX");
  Load_Q_Strings();
  for (const Case& c : cases) {
    // Each case starts from a fresh two-empire galaxy, so the kinds by parity are set again before
    // the case's own setup.
    New_Galaxy(2);
    for (int l = 0; l < NUM_LEADERS; ++l) leaders[l].kind = l % 2;
    c.arrange();
    // The scripted answer stands in for the slider, giving the number the player would pick.
    Script_Service_Answers("Slider_Popup", {c.picked});
    Start_Service_Log();
    Leader_Cheat_Popup(0);
    const auto boxes = Service_Calls("Message_Box");
    ASSERT_EQ(boxes.size(), 1u) << c.picked;
    std::string message = c.message;
    if (const auto at = message.find("%s"); at != std::string::npos) {
      message.replace(at, 2, Leader_Name(c.picked - 1, false));
    }
    EXPECT_EQ(boxes[0].text, message) << c.picked;
    // Only the accepted pick stores an offer, for leader 12; every refusal leaves offered_leader
    // at -1.
    EXPECT_EQ(player[0].offered_leader, c.offered) << c.picked;
  }
}

}  // namespace
