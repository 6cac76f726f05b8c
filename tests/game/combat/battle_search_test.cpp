// Finding the turn's battles: who may attack whom, the order of attackers
// and targets, the choices of monsters, humans and computer empires, one
// battle's consequences, retreats, and whole battle phases.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/special/random.h"
#include "game/combat/battles/battles.h"
#include "game/combat/tactical/tactical.h"
#include "game/diplomacy/events/events.h"
#include "game/model/colony/building_ids.h"
#include "game/model/events.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/services/combat.h"
#include "platform/platform.h"
#include "tests/game/combat/combat_fixture.h"

namespace {

using namespace fixture;
using combat_test::CombatTest;

constexpr int kComputer5App = 110;
constexpr int kBeam10App = 54;
constexpr int kArmor5App = 2;
constexpr int kShield5App = 37;
constexpr int kTraitLucky = 26;

// The battle phase's tables, published for a test of one step.
struct Published_Tables {
  s_star_presence presence[PRESENCE_ROWS][8] = {};
  std::uint8_t nonplayer[PRESENCE_ROWS] = {};
  std::uint16_t needs[PRESENCE_ROWS] = {};
  s_target targets = {};
  std::uint8_t confirmed[8][8] = {};
  Published_Tables() {
    star_has_player = presence;
    star_has_nonplayer = nonplayer;
    player_needs_to_attack = needs;
    target = &targets;
    attack_confirmed = confirmed;
  }
  ~Published_Tables() {
    star_has_player = nullptr;
    star_has_nonplayer = nullptr;
    player_needs_to_attack = nullptr;
    target = nullptr;
    attack_confirmed = nullptr;
  }
};

class BattleSearchTest : public CombatTest {
 protected:
  // A fleet that wins every ordinary battle.
  void Arm(int p) {
    Learn(p, kComputer5App);
    Learn(p, kBeam10App);
    Learn(p, kArmor5App);
  }
};

TEST_F(BattleSearchTest, WhoMayAttackWhom) {
  EXPECT_FALSE(Player_May_Attack_Player(1, 1));
  EXPECT_TRUE(Player_May_Attack_Player(OWNER_DRAGON, 1));
  player[0].objective = OBJECTIVE_HUMAN;
  player[0].treaty[1] = TREATY_ALLIANCE;
  EXPECT_TRUE(Player_May_Attack_Player(0, 1));  // a human decides for himself
  const struct {
    int state;
    bool may;
  } states[] = {{TREATY_NON_AGGRESSION, false},
                {TREATY_ALLIANCE, false},
                {TREATY_PEACE, false},
                {4, true},
                {5, true},
                {6, true},
                {7, false}};
  for (const auto& c : states) {
    player[1].treaty[0] = static_cast<std::uint8_t>(c.state);
    EXPECT_EQ(Player_May_Attack_Player(1, 0), c.may) << c.state;
  }
  player[1].treaty[0] = TREATY_NONE;
  player[1].personality = 0;
  EXPECT_TRUE(Player_May_Attack_Player(1, 0));
  player[1].trade_treaty[0] = 1;
  EXPECT_FALSE(Player_May_Attack_Player(1, 0));
  player[1].trade_treaty[0] = 0;
  player[1].attack_pause[0] = 1;  // it gave in to the other's demand
  EXPECT_FALSE(Player_May_Attack_Player(1, 0));
  player[1].attack_pause[0] = 0;
  player[1].personality = 2;
  EXPECT_FALSE(Player_May_Attack_Player(1, 0));
  // Personality 3 draws: one chance in ten.
  player[1].personality = 3;
  const std::uint32_t seed = Get_Random_Seed();
  const bool may = Player_May_Attack_Player(1, 0);
  Set_Random_Seed(seed);
  EXPECT_EQ(may, Random(10) == 1);
}

TEST_F(BattleSearchTest, MonstersActFirstAndTargetsComeInAFixedOrder) {
  Published_Tables t;
  const int s = Add_Star(100, 100);
  const int c4 = Add_Colony(1, Add_Planet(s, 3, 4), 2);
  const int c1 = Add_Colony(0, Add_Planet(s, 3, 1), 2);
  NUM_PLAYERS = 3;
  t.needs[s] = (1u << 0) | (1u << 2) | (1u << OWNER_CRYSTAL);
  t.nonplayer[s] = (1u << (OWNER_CRYSTAL - OWNER_ZIRODOZ)) | (1u << (OWNER_EEL - OWNER_ZIRODOZ));
  t.presence[s][2].has_ships = 1;
  t.presence[s][1].has_ships = 1;
  t.presence[s][1].colonies = 1;  // a colony owner is no fleet target
  EXPECT_EQ(Pick_Attacker_At_Star(s), OWNER_CRYSTAL);
  Collect_Targets_For_Combat(s, OWNER_CRYSTAL);
  ASSERT_EQ(t.targets.n_colonies, 2);
  EXPECT_EQ(t.targets.colony[0], c4);  // orbit 4 first
  EXPECT_EQ(t.targets.colony[1], c1);
  ASSERT_EQ(t.targets.n_owners, 2);
  EXPECT_EQ(t.targets.owner[0], 2);
  EXPECT_EQ(t.targets.owner[1], OWNER_EEL);
  t.needs[s] = 1u << 2;
  EXPECT_EQ(Pick_Attacker_At_Star(s), 2);
  t.needs[s] = 0;
  EXPECT_EQ(Pick_Attacker_At_Star(s), -1);
}

TEST_F(BattleSearchTest, MonstersSpareLuckyEmpiresWhileTheyCan) {
  Published_Tables t;
  const int s = Add_Star(100, 100);
  const int lucky = Add_Colony(1, Add_Planet(s), 2);
  const int plain = Add_Colony(0, Add_Planet(s), 2);
  player[1].race_specials[kTraitLucky] = 1;
  Collect_Targets_For_Combat(s, OWNER_HYDRA);
  for (int i = 0; i < 20; ++i) {
    std::int16_t pt = 0, ct = 0;
    Get_NPC_Target(s, OWNER_HYDRA, &pt, &ct);
    EXPECT_EQ(ct, plain);
    EXPECT_EQ(pt, -1);
  }
  player[0].race_specials[kTraitLucky] = 1;
  bool saw_lucky = false;
  for (int i = 0; i < 20; ++i) {
    std::int16_t pt = 0, ct = 0;
    Get_NPC_Target(s, OWNER_HYDRA, &pt, &ct);
    saw_lucky = saw_lucky || ct == lucky;
  }
  EXPECT_TRUE(saw_lucky);
  std::int16_t pt = 0, ct = 0;
  Get_NPC_Target(s, OWNER_EEL, &pt, &ct);  // the eel never attacks
  EXPECT_EQ(pt, -1);
  EXPECT_EQ(ct, -1);
}

TEST_F(BattleSearchTest, OnlyCiviliansMeetingMeansNoBattle) {
  const int s = Add_Star(100, 100);
  const int a = Add_Ship(0, s, 0, SHIP_TYPE_TRANSPORT);
  const int b = Add_Ship(1, s, 0, SHIP_TYPE_COLONY);
  const int o = Add_Ship(1, s, 0, SHIP_TYPE_OUTPOST);
  Search_For_Battles();
  for (int i : {a, b, o}) EXPECT_EQ(ship[i].status, SHIP_AT_STAR) << i;
  EXPECT_EQ(star_has_player, nullptr);  // the tables are gone
}

TEST_F(BattleSearchTest, AnUnarmedFleetWithoutAColonyIsDestroyed) {
  const int s = Add_Star(100, 100);
  Arm(0);
  const int w = Add_Ship(0, s, 2);
  const int tr = Add_Ship(1, s, 0, SHIP_TYPE_TRANSPORT);
  const int cs = Add_Ship(1, s, 0, SHIP_TYPE_COLONY);
  Search_For_Battles();
  EXPECT_EQ(ship[w].status, SHIP_AT_STAR);
  EXPECT_EQ(ship[tr].status, SHIP_FREE);
  EXPECT_EQ(ship[cs].status, SHIP_FREE);
}

TEST_F(BattleSearchTest, TheComputerAttacksAColonyItCanTake) {
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(1, Add_Planet(s), 3);
  Arm(0);
  const int w = Add_Ship(0, s, 4);
  player[0].war_turns[1] = 7;
  Search_For_Battles();
  EXPECT_EQ(ship[w].status, SHIP_AT_STAR);
  // The battle was fought: the count of turns at war starts again and both
  // empires hear of it.
  EXPECT_EQ(+player[0].war_turns[1], 0);
  EXPECT_EQ(something_interesting_happened[0], 1);
  EXPECT_EQ(something_interesting_happened[1], 1);
  // At peace the same fleet leaves the colony alone.
  player[0].treaty[1] = player[1].treaty[0] = TREATY_PEACE;
  player[0].war_turns[1] = 7;
  something_interesting_happened[0] = something_interesting_happened[1] = 0;
  Search_For_Battles();
  EXPECT_EQ(+player[0].war_turns[1], 7);
  EXPECT_EQ(something_interesting_happened[1], 0);
  EXPECT_EQ(+colony[c].owner, 1);
  // At war again and with troops along, the beaten colony is taken.
  player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
  for (int i = 0; i < 4; ++i) Add_Ship(0, s, 0, SHIP_TYPE_TRANSPORT);
  Search_For_Battles();
  EXPECT_EQ(+colony[c].owner, 0);
}

TEST_F(BattleSearchTest, TheComputerLeavesAStrongerFleetAlone) {
  const int s = Add_Star(100, 100);
  Arm(1);
  const int weak = Add_Ship(0, s, 0);
  const int strong = Add_Ship(1, s, 4);
  player[1].treaty[0] = TREATY_PEACE;  // only empire 0 may attack
  Search_For_Battles();
  EXPECT_EQ(ship[weak].status, SHIP_AT_STAR);
  EXPECT_EQ(ship[strong].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[strong].structure_damage, 0);
}

TEST_F(BattleSearchTest, AHumanWhoDeclinesIsNotAskedAgainAtThatStar) {
  player[0].objective = OBJECTIVE_HUMAN;
  const int s = Add_Star(100, 100);
  Add_Colony(1, Add_Planet(s), 3);
  Add_Ship(0, s, 2);
  player[0].war_turns[1] = 7;
  Start_Service_Log();
  Search_For_Battles();  // the popup answers "no attack"
  EXPECT_EQ(Service_Calls("Defense_Colony_Selection_Popup").size(), 1u);
  EXPECT_TRUE(Player_Bit(star[s].ignore_combat, 0));
  EXPECT_EQ(PLAYER_NUM, 0);
  Search_For_Battles();
  EXPECT_EQ(Service_Calls("Defense_Colony_Selection_Popup").size(), 1u);
  EXPECT_EQ(+player[0].war_turns[1], 7);  // no battle was fought
}

// A human no one can ask (a machine without input) is not shown the
// popup: the computer chooses its target. Breaking an agreement needs a
// confirmation no one gives, so then it declines.
TEST_F(BattleSearchTest, AHumanNoOneCanAskAttacksAsTheComputerWould) {
  player[0].objective = OBJECTIVE_HUMAN;
  const int s = Add_Star(100, 100);
  Arm(0);
  Add_Ship(0, s, 4);
  const int weak = Add_Ship(1, s, 0);
  player[1].treaty[0] = TREATY_PEACE;  // only the human may attack
  player[0].war_turns[1] = 7;
  plat::set_input_ended(true);
  Start_Service_Log();
  Search_For_Battles();
  EXPECT_TRUE(Service_Calls("Defense_Colony_Selection_Popup").empty());
  EXPECT_EQ(+player[0].war_turns[1], 0);  // the battle was fought
  EXPECT_NE(ship[weak].status, SHIP_AT_STAR);
  EXPECT_FALSE(Player_Bit(star[s].ignore_combat, 0));

  // With a peace treaty of its own the human would have to confirm.
  ship[weak].status = SHIP_AT_STAR;
  ship[weak].location = static_cast<std::int16_t>(s);
  ship[weak].structure_damage = 0;
  player[0].treaty[1] = TREATY_PEACE;
  player[0].war_turns[1] = 7;
  Start_Service_Log();
  Search_For_Battles();
  plat::set_input_ended(false);
  EXPECT_TRUE(Service_Calls("Defense_Colony_Selection_Popup").empty());
  EXPECT_EQ(Service_Calls("Confirmation_Box").size(), 1u);
  EXPECT_EQ(+player[0].war_turns[1], 7);
  EXPECT_TRUE(Player_Bit(star[s].ignore_combat, 0));
}

TEST_F(BattleSearchTest, AHumanMustConfirmBreakingAnAgreement) {
  player[0].objective = OBJECTIVE_HUMAN;
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(1, Add_Planet(s), 3);
  Add_Ship(0, s, 2);
  player[0].treaty[1] = player[1].treaty[0] = TREATY_PEACE;
  player[0].trade_treaty[1] = player[1].trade_treaty[0] = 1;
  Script_Service_Answers("Defense_Colony_Selection_Popup", {COLONY_TARGET_BASE + c, -1});
  player[0].war_turns[1] = 7;
  Start_Service_Log();
  Search_For_Battles();
  // No screen: the confirmation answers no, and the popup comes again.
  const auto boxes = Service_Calls("Confirmation_Box");
  ASSERT_EQ(boxes.size(), 1u);
  const std::string& question = boxes[0].text;
  EXPECT_NE(question.find(Module_String(LS_you_have_following_treaties_msg)), std::string::npos);
  EXPECT_NE(question.find(treaty_labels[TREATY_PEACE]), std::string::npos);
  EXPECT_NE(question.find(Module_String(LS_trade_treaty_msg)), std::string::npos);
  EXPECT_EQ(question.find(Module_String(LS_research_treaty_msg)), std::string::npos);
  EXPECT_NE(question.find(Module_String(LS_really_risk_war_msg)), std::string::npos);
  EXPECT_EQ(Service_Calls("Defense_Colony_Selection_Popup").size(), 2u);
  // Nothing was broken: the agreements hold and no battle was fought.
  EXPECT_EQ(+player[0].treaty[1], TREATY_PEACE);
  EXPECT_EQ(+player[0].trade_treaty[1], 1);
  EXPECT_EQ(+player[0].war_turns[1], 7);
  // Without an agreement nothing is asked and the battle is fought; the
  // human reads its result.
  player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
  player[0].trade_treaty[1] = player[1].trade_treaty[0] = 0;
  star[s].ignore_combat = 0;
  Script_Service_Answers("Defense_Colony_Selection_Popup", {COLONY_TARGET_BASE + c});
  Start_Service_Log();
  Search_For_Battles();
  EXPECT_TRUE(Service_Calls("Confirmation_Box").empty());
  EXPECT_EQ(+player[0].war_turns[1], 0);  // the battle was fought
  EXPECT_EQ(Service_Calls("Text_Box").size(), 1u);
}

TEST_F(BattleSearchTest, AHumanWhoPaysTheDragonSendsItToTheStarHeChose) {
  player[0].objective = OBJECTIVE_HUMAN;
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(0, Add_Planet(s), 3);
  const int away = Add_Star(300, 100);
  const int dragon = Add_Ship(OWNER_DRAGON, s, 4);
  ship[dragon].design.ftl_speed = 2;
  player[0].treasury = MONSTER_BRIBE + 300;
  const int population = colony[c].population;
  Script_Service_Answers("Dragon_New_Star_Popup", {away});
  Start_Service_Log();
  Search_For_Battles();
  const auto asked = Service_Calls("Dragon_New_Star_Popup");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].args, (std::vector<std::int32_t>{0, s}));
  EXPECT_EQ(+player[0].treasury, 300);
  EXPECT_EQ(ship[dragon].status, SHIP_ORDERED);  // it sets out with the turn's moves
  EXPECT_EQ(+ship[dragon].location, LOCATION_ORDERED + away);
  EXPECT_EQ(colony[c].owner, 0);
  EXPECT_EQ(+colony[c].population, population);  // the dragon did not attack
  // A player who cannot pay keeps his money and the monster stays to fight.
  ship[dragon].status = SHIP_AT_STAR;
  ship[dragon].location = static_cast<std::int16_t>(s);
  player[0].treasury = MONSTER_BRIBE - 1;
  Script_Service_Answers("Dragon_New_Star_Popup", {away});
  Start_Service_Log();
  Search_For_Battles();
  EXPECT_EQ(Service_Calls("Dragon_New_Star_Popup").size(), 1u);
  EXPECT_EQ(+player[0].treasury, MONSTER_BRIBE - 1);
  EXPECT_NE(+ship[dragon].location, LOCATION_ORDERED + away);
}

TEST_F(BattleSearchTest, AHumanDefenderIsToldWhoAttacks) {
  player[1].objective = OBJECTIVE_HUMAN;
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(1, Add_Planet(s), 3);
  Arm(0);
  Add_Ship(0, s, 4);
  Start_Service_Log();
  Search_For_Battles();
  const auto told = Service_Calls("Player_Attacked_Popup");
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].args, (std::vector<std::int32_t>{0, 1, s, c}));
  EXPECT_EQ(something_interesting_happened[1], 1);
}

TEST_F(BattleSearchTest, APlannedSneakAttackIsLaunchedAndAnnounced) {
  player[1].objective = OBJECTIVE_HUMAN;
  const int s = Add_Star(100, 100);
  const int p = Add_Planet(s);
  Add_Colony(1, p, 3);
  Arm(0);
  Add_Ship(0, s, 4);
  player[0].sneak_attack_target = static_cast<std::int16_t>(p);
  player[0].sneak_victim = 1;
  player[0].hostility_countdown = 5;
  Start_Service_Log();
  Search_For_Battles();
  const auto said = Service_Calls("Show_Sneak_Attack_Message");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].args, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(+player[0].sneak_attack_target, -1);
  EXPECT_EQ(player[0].sneak_victim, -1);
  EXPECT_EQ(player[0].hostility_countdown, 0);
}

TEST_F(BattleSearchTest, RetreatUnlessAColonyIsHeldAtTheStar) {
  Published_Tables t;
  const int s = Add_Star(100, 100);
  const int home = Add_Star(200, 100);
  Add_Colony(1, Add_Planet(home), 2);
  const int a = Add_Ship(1, s, 1);
  const int b = Add_Ship(1, s, 0, SHIP_TYPE_TRANSPORT);
  current_star_has_player = t.presence[s];
  t.presence[s][1].has_ships = 1;
  t.presence[s][1].colonies = 1;
  Determine_Retreat_Ships(s, 1, -1);  // another colony here: the ships stay
  EXPECT_EQ(ship[a].status, SHIP_AT_STAR);
  EXPECT_EQ(t.presence[s][1].has_ships, 1);
  const int c = Add_Colony(1, Add_Planet(s), 1);
  Determine_Retreat_Ships(s, 1, c);  // the fought-over colony was the only one
  EXPECT_EQ(ship[a].status, SHIP_MUST_RETREAT);
  EXPECT_EQ(ship[b].status, SHIP_MUST_RETREAT);
  EXPECT_EQ(t.presence[s][1].has_ships, 0);
  current_star_has_player = nullptr;
}

TEST_F(BattleSearchTest, AHyperspaceFluxKillsRetreatingShipsAndTheirOfficers) {
  Published_Tables t;
  const int s = Add_Star(100, 100);
  const int a = Add_Ship(1, s, 1);
  const int b = Add_Ship(1, s, 1);
  Hire_Leader(20, 1, LEADER_SHIP_OFFICER);
  Hire_Leader(21, 1, LEADER_SHIP_OFFICER);
  Post_Officer(20, a);
  Post_Officer(21, b);
  leaders[21].eta = 2;  // still on the way
  current_star_has_player = t.presence[s];
  Run_Event(EVENT_HYPERSPACE_FLUX, -1);
  Determine_Retreat_Ships(s, 1, -1);
  EXPECT_EQ(ship[a].status, SHIP_FREE);
  EXPECT_EQ(ship[b].status, SHIP_FREE);
  EXPECT_EQ(leaders[20].status, LEADER_STATUS_DEAD);
  EXPECT_EQ(leaders[21].status, LEADER_STATUS_POOL);
  // A race whose ships are built for the flux retreats as usual.
  const int d = Add_Ship(1, s, 1);
  player[1].race_specials[RACE_TRAIT_FASTER_DRIVES] = 1;
  Determine_Retreat_Ships(s, 1, -1);
  EXPECT_EQ(ship[d].status, SHIP_MUST_RETREAT);
  current_star_has_player = nullptr;
}

TEST_F(BattleSearchTest, TheBeatenAttackerRetreats) {
  const int s = Add_Star(100, 100);
  Learn(1, kShield5App);
  Learn(0, kShield5App);
  const int a = Add_Ship(0, s, 0);
  const int d = Add_Ship(1, s, 0);
  player[1].treaty[0] = TREATY_PEACE;  // only empire 0 attacks
  const int home = Add_Star(300, 100);
  Add_Colony(0, Add_Planet(home), 3);
  Search_For_Battles();                        // nobody can hurt anybody: the defender holds
  EXPECT_EQ(ship[a].status, SHIP_IN_TRANSIT);  // gone home at once
  EXPECT_EQ(+ship[a].location, LOCATION_IN_TRANSIT + home);
  EXPECT_EQ(ship[d].status, SHIP_AT_STAR);
}

TEST_F(BattleSearchTest, AHumanSideFightsOnTheBattleGridUnlessBattlesAreComputed) {
  settings.strategic_combat = 1;
  player[0].objective = OBJECTIVE_HUMAN;
  const int s = Add_Star(100, 100);
  const int c = Add_Colony(1, Add_Planet(s), 3);
  const int a = Add_Ship(0, s, 2);
  Script_Service_Answers("Defense_Colony_Selection_Popup", {COLONY_TARGET_BASE + c});
  // A game of computed battles: the battle is computed.
  ai_retreat_flag = -5;  // only a battle on the grid sets it
  Search_For_Battles();
  EXPECT_EQ(ai_retreat_flag, -5);
  // A tactical game: the attacker is loaded onto the grid; the colony has
  // nothing to fight with, so it wins without a shot.
  settings.strategic_combat = 0;
  ship[a].status = SHIP_AT_STAR;
  ship[a].location = static_cast<std::int16_t>(s);
  Script_Service_Answers("Defense_Colony_Selection_Popup", {COLONY_TARGET_BASE + c});
  Search_For_Battles();
  // The computer defender may retreat: it holds another colony.
  EXPECT_EQ(ai_retreat_flag, 1);
  EXPECT_EQ(+cmbt_colony_id, c);
  EXPECT_TRUE(tactical_log.empty());
}

TEST_F(BattleSearchTest, BeatingTheGuardianWinsTheSpecialStar) {
  const int s = Add_Star(100, 100);
  const int guardian = Add_Ship(OWNER_GUARDIAN, s, 0);
  Arm(0);
  Add_Ship(0, s, 4);
  Search_For_Battles();
  // The guardian's record becomes the winner's hero ship.
  EXPECT_EQ(ship[guardian].owner, 0);
  EXPECT_EQ(ship[guardian].status, SHIP_AT_STAR);
  EXPECT_EQ(player[0].holds_special_star, 1);
  EXPECT_EQ(player[1].holds_special_star, 0);
}

// A human who takes the special star sees the clip at his own machine: at
// the one machine of the game, and at his own in a network game of battles
// on the grid; never at another machine.
TEST_F(BattleSearchTest, TheSpecialStarsClipIsShownAtTheWinnersMachine) {
  const int s = Add_Star(100, 100);
  Add_Ship(0, s, 1);
  player[0].objective = OBJECTIVE_HUMAN;
  const struct {
    std::uint8_t game;
    std::uint8_t computed;
    std::int16_t at;  // the machine's player
    bool shown;
  } cases[] = {
      {GAME_SINGLE, 0, 0, true},  {GAME_SINGLE, 1, 0, true},   {GAME_HOTSEAT, 0, 1, true},
      {GAME_NETWORK, 0, 0, true}, {GAME_NETWORK, 0, 1, false}, {GAME_NETWORK, 1, 0, false},
      {GAME_MODEM, 0, 0, true},
  };
  Open_Net_Battle_Tables();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.game) + " " + std::to_string(c.computed) + " " +
                 std::to_string(c.at));
    game_type = c.game;
    settings.strategic_combat = c.computed;
    PLAYER_NUM = c.at;
    player[0].holds_special_star = 0;
    Start_Service_Log();
    // The guardian has no ship left to attack with: the star is taken.
    Do_1_Combat(s, OWNER_GUARDIAN, 0, -1, nullptr, 0);
    EXPECT_EQ(player[0].holds_special_star, 1);
    EXPECT_EQ(Service_Calls("Play_Take_Vorun_Flic").size(), c.shown ? 1u : 0u);
  }
  Close_Net_Battle_Tables();
  game_type = GAME_SINGLE;
  PLAYER_NUM = 0;
}

TEST_F(BattleSearchTest, WinningAtTheAttackersHomeEndsTheTurnsBattles) {
  Set_Attackers_Home(400, 400);
  for (int p = 0; p < 2; ++p) {
    Arm(p);
    Learn(p, kShield5App);
  }
  for (int i = 0; i < 30; ++i) Add_Ship(0, NUM_STARS, 5);
  Search_For_Battles();
  EXPECT_EQ(player[0].defeated_zirodoz_home, 1);
  EXPECT_EQ(+zirodozs.defensive_ships[4], 0);  // the one titan of the home fleet is lost
}

}  // namespace
