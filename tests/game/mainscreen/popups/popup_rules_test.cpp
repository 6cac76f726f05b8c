// The rules behind the main screen's popups, on fixture galaxies without a
// screen: which planets a choice accepts, how an attack target is coded,
// the slider's arithmetic, the officer offer's states and texts, the
// occupation rule, the colony attack popup's buttons and its bombing steps,
// the field stack's limit, and the scripted answers the popups give when
// no screen shows them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/fields/fields.h"
#include "engine/special/random.h"
#include "game/combat/bombing/bomb_results.h"
#include "game/combat/ground/ground.h"
#include "game/mainscreen/popups/choice.h"
#include "game/mainscreen/popups/colony_attack.h"
#include "game/mainscreen/popups/frame.h"
#include "game/mainscreen/popups/officer.h"
#include "game/mainscreen/popups/value_popups.h"
#include "game/model/colony/building_ids.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/stacks.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "platform/fs.h"
#include "tests/support/fatal.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"

namespace {

using namespace fixture;

class PopupRulesTest : public GalaxyTest {
 protected:
  void SetUp() override {
    GalaxyTest::SetUp();
    plat::fs::set_game_dir(test::Standin_Data());
    Load_Z_Strings();
    Load_Q_Strings();
    Load_Tech_Names();
    // One star at (100,100) with a planet in each of orbits 0 to 4. Orbit 3 is player 0's outpost
    // and orbit 4 is player 1's colony; the colony's third argument, 3, comes back as the
    // display's population in ColonyAttackButtonsFollowTheSituation.
    s = Add_Star(100, 100);
    free_planet = Add_Planet(s, PLANET_TYPE_PLANET, 0);
    belt = Add_Planet(s, PLANET_TYPE_ASTEROIDS, 1);
    giant = Add_Planet(s, PLANET_TYPE_GAS_GIANT, 2);
    own_outpost = Add_Planet(s, PLANET_TYPE_PLANET, 3);
    enemy_colony_planet = Add_Planet(s, PLANET_TYPE_PLANET, 4);
    Add_Outpost(0, own_outpost);
    enemy_colony = Add_Colony(1, enemy_colony_planet, 3);
    // Player 0 is the local player, so the tests pass 0 as the choosing player and treat player 1
    // as the enemy.
    PLAYER_NUM = 0;
  }
  // Troops and two buildings at the enemy colony for the bombs to find.
  void Arm_Enemy_Colony(int infantry, int tanks) {
    // The colony's troop counts are 16-bit, hence the casts; callers pass small counts such as 2
    // or 3.
    colony[enemy_colony].infantry = static_cast<std::int16_t>(infantry);
    colony[enemy_colony].tanks = static_cast<std::int16_t>(tanks);
    // The chained assignment puts one of each building at the colony, giving the bombs something
    // besides troops to hit.
    colony[enemy_colony].building[BUILDING_POLLUTION_SCRUBBER] =
        colony[enemy_colony].building[BUILDING_RESEARCH_4] = 1;
  }
  // The local human's bombing run against the enemy colony.
  s_bomb_results Bombing_Record(int bombs, int bio) const {
    // Value-initialised, so the spent and killed counters start at zero. The step-by-step and
    // whole-run records compare these counters afterwards.
    s_bomb_results r{};
    r.attacker = 0;
    r.colony = static_cast<std::uint8_t>(enemy_colony);
    r.bomb_hits = static_cast<std::int16_t>(bombs);
    r.bio_hits = static_cast<std::int16_t>(bio);
    return r;
  }
  // The run spent at once from the seed: the enemy colony as the run left
  // it, the colony itself put back as it was.
  s_colony Whole_Run_From(std::uint32_t seed, s_bomb_results* r) const {
    // The colony's bytes are saved, the run is spent from the seed, the result is copied out, and
    // the saved bytes are restored. The next run therefore starts from the same colony, while *r
    // keeps the whole run's counters for comparison.
    s_colony saved, after;
    std::memcpy(&saved, &colony[enemy_colony], sizeof saved);
    // Seeding just before the run means a later run seeded with the same value draws the same
    // numbers, if it draws in the same order.
    Set_Random_Seed(seed);
    Apply_Bomb_Hits(r);
    std::memcpy(&after, &colony[enemy_colony], sizeof after);
    // Only the colony record is put back; the bomb record and anything else the run touched keep
    // their new values.
    std::memcpy(&colony[enemy_colony], &saved, sizeof saved);
    return after;
  }
  // The -1 values mark indices that SetUp has not yet filled.
  int s = -1, free_planet = -1, belt = -1, giant = -1, own_outpost = -1;
  int enemy_colony_planet = -1, enemy_colony = -1;
};

TEST_F(PopupRulesTest, PlanetChoiceAcceptanceTable) {
  // A second star adds an enemy outpost and a colony of our own, so the table also covers
  // ownership cases the first star lacks.
  const int other_star = Add_Star(200, 200);
  const int enemy_outpost = Add_Planet(other_star);
  const int own_colony_planet = Add_Planet(other_star);
  Add_Outpost(1, enemy_outpost);
  Add_Colony(0, own_colony_planet);
  struct Case {
    int state;
    int planet;
    bool ok;
    int help;
  } cases[] = {
      {SELECT_COLONY, free_planet, true, 0},
      {SELECT_COLONY, own_outpost, true, 0},
      {SELECT_COLONY, belt, false, HELP_NOT_COLONIZABLE},
      {SELECT_COLONY, giant, false, HELP_NOT_COLONIZABLE},
      {SELECT_COLONY, enemy_colony_planet, false, HELP_NOT_COLONIZABLE},
      // Another empire's outpost cannot be turned into a colony of ours.
      {SELECT_COLONY, enemy_outpost, false, HELP_NOT_COLONIZABLE},
      {SELECT_OUTPOST, free_planet, true, 0},
      {SELECT_OUTPOST, belt, true, 0},
      {SELECT_OUTPOST, giant, true, 0},
      {SELECT_OUTPOST, own_outpost, false, HELP_NOT_COLONIZABLE},
      // Troops land as the garrison of one of our own colonies, not of an
      // outpost.
      {SELECT_TROOPS, own_colony_planet, true, 0},
      {SELECT_TROOPS, own_outpost, false, HELP_NOT_OWN_COLONY},
      {SELECT_TROOPS, enemy_colony_planet, false, HELP_NOT_OWN_COLONY},
      {SELECT_TROOPS, enemy_outpost, false, HELP_NOT_OWN_COLONY},
      {SELECT_TROOPS, free_planet, false, HELP_NOT_OWN_COLONY},
      {SELECT_COLONY, -1, false, HELP_NOT_COLONIZABLE},
  };
  for (const Case& c : cases) {
    // The help code starts at -7, an impossible value, so the test also proves that an accepted
    // planet writes 0 to it rather than leaving it untouched.
    int help = -7;
    EXPECT_EQ(Planet_Choice_Acceptable(c.state, c.planet, 0, &help), c.ok)
        << c.state << " " << c.planet;
    EXPECT_EQ(help, c.help) << c.state << " " << c.planet;
  }
}

// A colonised planet's description tells every colony's population; the
// morale only of the player's own.
TEST_F(PopupRulesTest, AColonysDescriptionTellsItsPopulation) {
  // The player's own colony sits on a third star with population 2, beside the enemy's colony of
  // population 3 from SetUp.
  const int own_planet = Add_Planet(Add_Star(300, 300), PLANET_TYPE_PLANET, 0);
  const int own_colony = Add_Colony(0, own_planet, 2);
  const struct {
    int planet, colony;
    bool morale;
  } cases[] = {{own_planet, own_colony, true}, {enemy_colony_planet, enemy_colony, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.colony);
    char text[1000];
    Build_Generic_Planet_Or_Colony_Description_String_Formatted(c.planet, text);
    char population[160];
    // The expected line is built from the same format string and leading arguments that the
    // description uses, with the colony's population and the planet's maximum for the colony's
    // owner.
    std::snprintf(population, sizeof population, Z_Strings(ZS_COLONY_POPULATION_LINE), 26, '1',
                  colony[c.colony].population,
                  Planet_Max_Population_For_Player(c.planet, colony[c.colony].owner));
    EXPECT_NE(std::string(text).find(population), std::string::npos) << text;
    char morale[160];
    // The morale line shows the stored morale times 5; for example, a morale of 4 would print 20.
    std::snprintf(morale, sizeof morale, Z_Strings(ZS_COLONY_MORALE_LINE), 26, '1',
                  colony[c.colony].morale * 5);
    // The morale line must appear for player 0's colony and must be absent for player 1's.
    EXPECT_EQ(std::string(text).find(morale) != std::string::npos, c.morale) << text;
  }
}

TEST_F(PopupRulesTest, AttackTargetsAreCodedApartFromOwners) {
  int help = 0;
  // A colony target is coded as ATTACK_TARGET_COLONY plus the colony index, and the help code
  // stays 0. Every refusal returns -1 and sets its own help code.
  EXPECT_EQ(Attack_Target_Of_Planet(enemy_colony_planet, 0, &help),
            ATTACK_TARGET_COLONY + enemy_colony);
  EXPECT_EQ(help, 0);
  EXPECT_EQ(Attack_Target_Of_Planet(free_planet, 0, &help), -1);
  EXPECT_EQ(help, HELP_ATTACK_NOTHING_PLANET);
  EXPECT_EQ(Attack_Target_Of_Planet(belt, 0, &help), -1);
  EXPECT_EQ(help, HELP_ATTACK_NOTHING_BELT);
  // A gas giant gives the same help as an asteroid belt.
  EXPECT_EQ(Attack_Target_Of_Planet(giant, 0, &help), -1);
  EXPECT_EQ(help, HELP_ATTACK_NOTHING_BELT);
  EXPECT_EQ(Attack_Target_Of_Planet(own_outpost, 0, &help), -1);
  EXPECT_EQ(help, HELP_ATTACK_OWN_COLONY);
  // Ships: the player's own, an owner with a colony here, a monster.
  Add_Ship(0, s);
  Add_Ship(1, s);
  const int monster = Add_Ship(12, s);
  // Build_Ship_Icons fills ship_node; node_of then finds the node holding a given ship index, or
  // -1 when there is none.
  Build_Ship_Icons();
  auto node_of = [](int ship_index) {
    for (int n = 0; n < MAX_SHIP_NODES; ++n) {
      if (ship_node[n].ship == ship_index) return n;
    }
    return -1;
  };
  EXPECT_EQ(Attack_Target_Of_Ship(s, node_of(0), 0, &help), -1);
  EXPECT_EQ(help, HELP_ATTACK_OWN_SHIP);
  EXPECT_EQ(Attack_Target_Of_Ship(s, node_of(1), 0, &help), -1);
  EXPECT_EQ(help, HELP_ATTACK_COLONY_INSTEAD);
  // A ship of an owner without a colony here is coded as its owner number, 12.
  EXPECT_EQ(Attack_Target_Of_Ship(s, node_of(monster), 0, &help), 12);
  // Every owner result (0..14) lies below the first colony result.
  EXPECT_GT(ATTACK_TARGET_COLONY + 0, 14);
}

TEST_F(PopupRulesTest, SliderMarkerAndSteps) {
  // The bar runs from x to x+207. A value of 5 out of 0..10 lands at 100 + 207*5/10 = 100 + 103 =
  // 203, the half pixel dropped.
  EXPECT_EQ(Slider_Marker_X(100, 0, 0, 10), 100);
  EXPECT_EQ(Slider_Marker_X(100, 10, 0, 10), 307);
  EXPECT_EQ(Slider_Marker_X(100, 5, 0, 10), 203);
  // A maximum equal to the minimum: the marker stands at the minimum.
  EXPECT_EQ(Slider_Marker_X(100, 3, 3, 3), 100);
  // A maximum below the minimum is also treated as an empty range, so the marker stands at x.
  EXPECT_EQ(Slider_Marker_X(100, 3, 5, 2), 100);
  // Values outside the range stay on the bar.
  EXPECT_EQ(Slider_Marker_X(100, 50, 0, 10), 307);
  // A step past either end is clamped to that end, and a step in the one-value range 4..4 stays at
  // 4.
  EXPECT_EQ(Slider_Step(10, 1, 0, 10), 10);
  EXPECT_EQ(Slider_Step(0, -1, 0, 10), 0);
  EXPECT_EQ(Slider_Step(4, 1, 0, 10), 5);
  EXPECT_EQ(Slider_Step(4, 1, 4, 4), 4);
}

TEST_F(PopupRulesTest, OccupationOfTheThirdGovernmentNeedsNoQuestion) {
  for (int government = 0; government < 8; ++government) {
    player[1].race_specials[0] = static_cast<std::int8_t>(government);
    // Only governments 4 and 5 assimilate without asking; every other value returns -1, meaning
    // the player is asked.
    const int expected = government == 4 || government == 5 ? OCCUPATION_ASSIMILATE : -1;
    EXPECT_EQ(Occupation_Policy_Without_Question(1), expected) << government;
  }
  // Without a screen the question answers no: assimilation.
  const int st = Add_Star(300, 300);
  const int p = Add_Planet(st, PLANET_TYPE_PLANET, 2);
  const int c = Add_Colony(1, p);
  // screen_data gives the star and the orbit, 2, that locate the occupied colony.
  screen_data[0] = static_cast<std::int16_t>(st);
  screen_data[1] = 2;
  player[1].race_specials[0] = 4;
  // A policy of 9 is a marker that the popup must overwrite.
  colony[c].occupation_policy = 9;
  // The service log records each popup call, so the test can count the questions asked.
  Start_Service_Log();
  Occupation_Policy_Popup();
  EXPECT_EQ(colony[c].occupation_policy, OCCUPATION_ASSIMILATE);
  EXPECT_TRUE(Service_Calls("Confirmation_Box").empty());
  player[1].race_specials[0] = 2;
  Occupation_Policy_Popup();
  // Government 2 asks the question once through Confirmation_Box, and the unanswered question
  // still leaves assimilation.
  EXPECT_EQ(Service_Calls("Confirmation_Box").size(), 1u);
  EXPECT_EQ(colony[c].occupation_policy, OCCUPATION_ASSIMILATE);
}

TEST_F(PopupRulesTest, TaxRateClicksRecalculateTheColonies) {
  const int home = Add_Planet(Add_Star(10, 10));
  const int c = Add_Colony(0, home, 8);
  // A capital and eight workers give the colony industry that the tax can take.
  colony[c].building[BUILDING_CAPITAL] = 1;
  for (int u = 0; u < 8; ++u) colony[c].pop_unit[u] = Make_Pop_Unit(0, 0, JOB_WORKER);
  player[0].tax_rate = 0;
  // Each click recomputes the colonies (the sentinel is overwritten).
  colony[c].industry_taxed = 999;
  Apply_Tax_Rate(0, 30);
  EXPECT_EQ(player[0].tax_rate, 30);
  EXPECT_NE(+colony[c].industry_taxed, 999);
  colony[c].industry_taxed = 999;
  Apply_Tax_Rate(0, 0);
  EXPECT_EQ(player[0].tax_rate, 0);
  // At a rate of 0 the recomputed taxed industry is 0.
  EXPECT_EQ(+colony[c].industry_taxed, 0);
  Apply_Tax_Rate(0, 90);
  // A rate above 50 is capped at 50: a request of 90 sets 50.
  EXPECT_EQ(player[0].tax_rate, 50);
  // A scripted rate goes through the same path.
  Script_Service_Answers("Tax_Rate_Popup", {20});
  Tax_Rate_Popup();
  EXPECT_EQ(player[0].tax_rate, 20);
}

TEST_F(PopupRulesTest, OfficerOfferStatesAndTexts) {
  const int l = 3;
  leaders[l] = s_leader{};
  std::snprintf(leaders[l].name, sizeof leaders[l].name, "Vessa");
  leaders[l].kind = LEADER_SHIP_OFFICER;
  leaders[l].status = LEADER_STATUS_NOT_IN_PLAY;
  leaders[l].owner = -1;
  leaders[l].value = 100;
  player[0].treasury = 0;
  // The treasury decides the opening state: 0 cannot pay the leader's value of 100, while 100000
  // opens the offer.
  EXPECT_EQ(Officer_Offer_Initial_State(0, l), OFFER_CANNOT_PAY);
  player[0].treasury = 100000;
  EXPECT_EQ(Officer_Offer_Initial_State(0, l), OFFER_OPEN);
  char techs[200];
  Leader_Technology_String(0, l, techs, sizeof techs);
  // A leader with no technologies gives an empty string.
  EXPECT_STREQ(techs, "");
  // Two technologies are set with slot 1 left zero. The string must hold exactly one ", "
  // separator, the first and last occurrences being the same one.
  leaders[l].techs[0] = 5;
  leaders[l].techs[2] = 7;
  Leader_Technology_String(0, l, techs, sizeof techs);
  EXPECT_EQ(std::string(techs).find(", "), std::string(techs).rfind(", ")) << techs;
  EXPECT_NE(std::string(techs).find(", "), std::string::npos) << techs;
  // The government leader names the advanced form of a basic government
  // only.
  leaders[47] = s_leader{};
  player[0].race_specials[0] = 2;
  Leader_Technology_String(0, 47, techs, sizeof techs);
  const std::string basic = techs;
  player[0].race_specials[0] = 3;
  Leader_Technology_String(0, 47, techs, sizeof techs);
  EXPECT_STREQ(techs, "");
  EXPECT_NE(basic, "");
}

TEST_F(PopupRulesTest, OfficerPopupsAnswerScriptsAndDeclineWithoutScreen) {
  Start_Service_Log();
  // One scripted answer is consumed by the first call; the second call finds no script and no
  // screen, and declines with 0.
  Script_Service_Answers("Random_New_Officer_Popup", {1});
  EXPECT_EQ(Random_New_Officer_Popup(2), 1);
  EXPECT_EQ(Random_New_Officer_Popup(2), 0);
  EXPECT_FALSE(Hire_Officer_Popup(0, 2, "text"));
  // The level notice still appears in the service log even though nothing is drawn.
  Officer_Gains_Level_Popup(-1, 2);
  EXPECT_EQ(Service_Calls("Officer_Gains_Level_Popup").size(), 1u);
}

TEST_F(PopupRulesTest, ChoicePopupsAnswerScriptsAndCancelWithoutScreen) {
  // Each popup's scripted answer is used once, so each second call, and the unscripted outpost
  // popup, answer -1.
  Script_Service_Answers("New_Colony_Selection_Popup", {free_planet});
  Script_Service_Answers("Drop_Troops_Selection_Popup", {enemy_colony_planet});
  Script_Service_Answers("Defense_Colony_Selection_Popup", {ATTACK_TARGET_COLONY + enemy_colony});
  Script_Service_Answers("Slider_Popup", {4});
  EXPECT_EQ(New_Colony_Selection_Popup(s), free_planet);
  EXPECT_EQ(New_Colony_Selection_Popup(s), -1);
  EXPECT_EQ(New_Outpost_Selection_Popup(s), -1);
  EXPECT_EQ(Drop_Troops_Selection_Popup(s), enemy_colony_planet);
  // After the troops popup, the selection flag is left at SELECT_COLONY.
  EXPECT_EQ(selection_state_flag, SELECT_COLONY);
  PLAYER_NUM = 0;
  EXPECT_EQ(Defense_Colony_Selection_Popup(s, 1), ATTACK_TARGET_COLONY + enemy_colony);
  EXPECT_EQ(PLAYER_NUM, 1);  // the popup leaves the attacker as the local player
  EXPECT_EQ(Defense_Colony_Selection_Popup(s, 1), -1);
  EXPECT_EQ(Slider_Popup(0, 9, 0, "How many?"), 4);
  EXPECT_EQ(Slider_Popup(0, 9, 0, "How many?"), -1);
}

TEST_F(PopupRulesTest, TheBribeGoesAnywhereButTheThreatenedStarForThoseWhoCanPay) {
  const int other = Add_Star(300, 100);
  // The threshold is exact: one below MONSTER_BRIBE is too poor, and exactly MONSTER_BRIBE may
  // choose.
  player[0].treasury = MONSTER_BRIBE - 1;
  EXPECT_EQ(Bribe_Pay_Mode(0), BRIBE_TOO_POOR);
  player[0].treasury = MONSTER_BRIBE;
  EXPECT_EQ(Bribe_Pay_Mode(0), BRIBE_CHOOSING);
  // Player numbers outside 0..MAX_PLAYERS-1 count as too poor.
  EXPECT_EQ(Bribe_Pay_Mode(-1), BRIBE_TOO_POOR);
  EXPECT_EQ(Bribe_Pay_Mode(MAX_PLAYERS), BRIBE_TOO_POOR);
  // Any valid star other than the threatened one is allowed; the threatened star itself is
  // refused, and so are -1 and NUM_STARS, which lie outside the star range.
  EXPECT_TRUE(Bribe_Star_Allowed(s, other));
  EXPECT_FALSE(Bribe_Star_Allowed(s, s));
  EXPECT_FALSE(Bribe_Star_Allowed(s, -1));
  EXPECT_FALSE(Bribe_Star_Allowed(s, NUM_STARS));
  // A scripted answer is taken only as the popup could give it; without a
  // script and a screen the monster is not bribed.
  Start_Service_Log();
  // The three answers are another star (taken), the threatened star (refused), and -1 (none). A
  // fourth call has no script left.
  Script_Service_Answers("Dragon_New_Star_Popup", {other, s, -1});
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), other);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  // Once the player is too poor, even a scripted allowed star is refused.
  player[0].treasury = MONSTER_BRIBE - 1;
  Script_Service_Answers("Dragon_New_Star_Popup", {other});
  EXPECT_EQ(Dragon_New_Star_Popup(0, s), -1);
  const auto calls = Service_Calls("Dragon_New_Star_Popup");
  // Every call is logged, refused or not, five in all; the first logged call carries the player
  // and the threatened star.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].args, (std::vector<std::int32_t>{0, s}));
  EXPECT_EQ(+player[0].treasury, MONSTER_BRIBE - 1);  // the popup pays nothing
}

TEST_F(PopupRulesTest, AttackMessageNamesAttackerDefenderAndPlace) {
  char text[400];
  // Player 1 attacks player 0's colony, and the text must name both races.
  Player_Attacked_Text(1, 0, s, enemy_colony, text, sizeof text);
  EXPECT_NE(std::string(text).find("Race 1"), std::string::npos) << text;
  EXPECT_NE(std::string(text).find("Race 0"), std::string::npos) << text;
  // With owner 12 as attacker and no colony (-1), the text must name the star instead.
  Player_Attacked_Text(12, 0, s, -1, text, sizeof text);
  EXPECT_NE(std::string(text).find(star[s].name), std::string::npos) << text;
}

TEST_F(PopupRulesTest, ColonyAttackButtonsFollowTheSituation) {
  s_ground_combat_info attacker{}, defender{};
  attacker.owner = 0;
  defender.owner = 1;
  s_colony_combat_display d{};
  // Without a shield building the display's shield is -1; with shield levels 1 and 2 both built it
  // becomes 24.
  Update_CCP_Display_Data_Invasion(&d, &attacker, &defender, 1, enemy_colony, 4, false);
  EXPECT_EQ(d.population, 3);
  EXPECT_EQ(d.shield, -1);
  colony[enemy_colony].building[BUILDING_PLANETARY_SHIELD_2] = 1;
  colony[enemy_colony].building[BUILDING_PLANETARY_SHIELD_1] = 1;
  Update_CCP_Display_Data_Invasion(&d, &attacker, &defender, 1, enemy_colony, 4, false);
  EXPECT_EQ(d.shield, 24);
  // Builds one '0' or '1' per button in button order, so each expectation below reads as a mask in
  // the order of the comment that follows.
  auto shown = [&](int mode, int step) {
    std::string s;
    for (int b = 0; b < ATTACK_BUTTONS; ++b)
      s += Colony_Attack_Button_Shown(d, mode, step, b) ? '1' : '0';
    return s;
  };
  // close resume pause finish bomb invade mind converter
  EXPECT_EQ(shown(0, BOMBING_NORMAL), "10001000");
  EXPECT_EQ(shown(1, BOMBING_NORMAL), "10110000");
  EXPECT_EQ(shown(1, BOMBING_PAUSED), "11010000");
  EXPECT_EQ(shown(1, BOMBING_DONE), "10000000");
  // Attacking infantry, a converter at the colony and the attacker's mind-control trait each add
  // their own button: invade, mind and converter.
  d.attacker_units[GROUND_INFANTRY] = 2;
  d.has_converter = 1;
  player[0].race_specials[RACE_TRAIT_MIND_CONTROL] = 1;
  EXPECT_EQ(shown(0, BOMBING_NORMAL), "10001111");
  // Bomb hits of 0 still offer bombing; -1 does not.
  d.bomb_hits = 0;
  EXPECT_EQ(shown(0, BOMBING_NORMAL)[ATTACK_BUTTON_BOMB], '1');
  d.bomb_hits = -1;
  EXPECT_EQ(shown(0, BOMBING_NORMAL)[ATTACK_BUTTON_BOMB], '0');
  // A colony without people offers only the close button.
  d.population = 0;
  d.bomb_hits = 3;
  EXPECT_EQ(shown(0, BOMBING_NORMAL), "10000000");
  EXPECT_EQ(shown(1, BOMBING_PAUSED), "10000000");
}

TEST_F(PopupRulesTest, BombingStepsSpendTheHitsLikeTheWholeRun) {
  // Two infantry are set and the colony's tank count is kept as it was.
  Arm_Enemy_Colony(2, colony[enemy_colony].tanks);
  const std::uint32_t seed = 777;
  // The whole run at once.
  s_bomb_results whole = Bombing_Record(4, 1);
  const s_colony after_whole = Whole_Run_From(seed, &whole);
  // The same run step by step.
  s_bomb_results steps = Bombing_Record(4, 1);
  s_colony_combat_display d{};
  d.colony_index = static_cast<std::int16_t>(enemy_colony);
  d.bombing = &steps;
  // The display holds 5 hits, matching the 4 normal hits plus 1 biological hit handed to the
  // steps.
  d.bomb_hits = 5;
  int normal = 4, bio = 1;
  // Seeding as the whole run did lets the steps draw the same numbers in the same order.
  Set_Random_Seed(seed);
  EXPECT_EQ(Deliver_Bomb_Hits(&d, &normal, &bio), 1);  // the biological hit first
  EXPECT_EQ(bio, 0);
  // The loop is capped at 10 steps so that a step spending nothing cannot hang the test; the check
  // that follows demands that all normal hits are spent.
  for (int i = 0; i < 10 && normal > 0; ++i) Deliver_Bomb_Hits(&d, &normal, &bio);
  EXPECT_EQ(normal, 0);
  // The colony after the steps must match, byte for byte, the colony after the whole run.
  EXPECT_EQ(std::memcmp(&colony[enemy_colony], &after_whole, sizeof after_whole), 0);
  EXPECT_EQ(+steps.hits_spent, +whole.hits_spent);
  // Only the total of the kills is compared, not the split between infantry, tanks and people.
  EXPECT_EQ(steps.infantry_killed + steps.tanks_killed + steps.pops_killed,
            whole.infantry_killed + whole.tanks_killed + whole.pops_killed);
}

// The bombing draws from the seed the battle hands the popup, whatever the
// generator held when the popup was called: the run shown and the run
// without a screen spend the same hits on the same targets.
TEST_F(PopupRulesTest, BombingDrawsFromTheSeedItIsGiven) {
  Arm_Enemy_Colony(3, 2);
  constexpr std::uint32_t kSeed = 777;
  // The whole run from the seed.
  s_bomb_results expected = Bombing_Record(6, 1);
  // The expected colony and counters come from the whole run seeded with kSeed; the colony is
  // restored afterwards.
  const s_colony expected_colony = Whole_Run_From(kSeed, &expected);
  s_colony saved;
  std::memcpy(&saved, &colony[enemy_colony], sizeof saved);
  // Two different generator states before the popup: for both, the popup must draw from kSeed and
  // reach the same result.
  for (const std::uint32_t before : {1u, 4242u}) {
    // The colony is restored on each pass, so both passes start from the same colony.
    std::memcpy(&colony[enemy_colony], &saved, sizeof saved);
    s_bomb_results r = Bombing_Record(6, 1);
    s_ground_combat_info attacker{}, defender{};
    defender.units[GROUND_INFANTRY] = 3;
    Set_Random_Seed(before);
    // The scripted leave closes the popup after the run, which without a screen spends all its
    // hits.
    Script_Service_Answers("Colony_Bombing_Popup", {COLONY_ATTACK_LEAVE});
    Colony_Bombing_Popup(&r, &attacker, &defender, kSeed, enemy_colony, 7, false);
    EXPECT_EQ(std::memcmp(&colony[enemy_colony], &expected_colony, sizeof expected_colony), 0)
        << before;
    EXPECT_EQ(+r.hits_spent, +expected.hits_spent) << before;
    EXPECT_EQ(+r.infantry_killed, +expected.infantry_killed) << before;
    EXPECT_EQ(+r.tanks_killed, +expected.tanks_killed) << before;
    EXPECT_EQ(+r.pops_killed, +expected.pops_killed) << before;
  }
}

TEST_F(PopupRulesTest, ExplosionJitterStaysInItsRangeAndDrawsNoGameNumber) {
  const std::uint32_t seed = Get_Random_Seed();
  // Zero and negative widths give no jitter at all.
  EXPECT_EQ(Explosion_Jitter(0), 0);
  EXPECT_EQ(Explosion_Jitter(-3), 0);
  for (int i = 0; i < 50; ++i) {
    const int j = Explosion_Jitter(7);
    // For a width of 7 the jitter stays within -6..7, that is -(n-1)..n.
    EXPECT_GE(j, -6);
    EXPECT_LE(j, 7);
  }
  // The game generator's seed is unchanged, so the jitter draws from elsewhere.
  EXPECT_EQ(Get_Random_Seed(), seed);
}

TEST_F(PopupRulesTest, BombingWithoutScreenSpendsEveryHit) {
  colony[enemy_colony].infantry = 3;
  s_bomb_results r{};
  r.attacker = 0;
  r.colony = static_cast<std::uint8_t>(enemy_colony);
  r.bomb_hits = 6;
  s_ground_combat_info attacker{}, defender{};
  defender.units[GROUND_INFANTRY] = 3;
  // The scripted invade is the popup's answer once every hit has been spent.
  Script_Service_Answers("Colony_Bombing_Popup", {COLONY_ATTACK_INVADE});
  EXPECT_EQ(Colony_Bombing_Popup(&r, &attacker, &defender, 1, enemy_colony, 6, false),
            COLONY_ATTACK_INVADE);
  EXPECT_EQ(+r.bomb_hits, 0);
  // The defender's infantry count loses exactly the infantry the run killed.
  EXPECT_EQ(+defender.units[GROUND_INFANTRY], 3 - r.infantry_killed);
  // Without a script the selection popup answers leave.
  EXPECT_EQ(Colony_Selection_Popup(&attacker, &defender, 1, enemy_colony, 6, false),
            COLONY_ATTACK_LEAVE);
}

using PopupFrameDeathTest = PopupRulesTest;

TEST_F(PopupFrameDeathTest, AFourthNestedFieldListIsRefused) {
  Clear_Fields();
  // One hidden field gives the pushes a non-empty list to save.
  Add_Hidden_Field(0, 0, 10, 10, "", -1);
  // POPUP_MAX_LEVELS pushes succeed, and the save count reaches that limit.
  for (int i = 0; i < POPUP_MAX_LEVELS; ++i) Tamb_Push_Fields();
  EXPECT_EQ(num_field_saves, POPUP_MAX_LEVELS);
  // One push more is fatal: EXPECT_FATAL expects code 1 and the message naming the fourth nested
  // popup.
  EXPECT_FATAL(Tamb_Push_Fields(), 1, "fourth nested popup");
  for (int i = 0; i < POPUP_MAX_LEVELS; ++i) Tamb_Pop_Fields();
  EXPECT_EQ(num_field_saves, 0);
  // A pop with no saves left changes nothing.
  Tamb_Pop_Fields();  // nothing to pop: nothing happens
  EXPECT_EQ(num_field_saves, 0);
  // After the pops the field list counts two entries, as it did before the first push.
  EXPECT_EQ(fields_count, 2);
}

}  // namespace
