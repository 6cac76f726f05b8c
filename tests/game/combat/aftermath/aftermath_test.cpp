/*
 * Tests what follows a battle: an attacker that has beaten a colony destroys, invades, converts,
 * bombs, seizes or takes the surrender of it; ships retreat or withdraw; discoveries are made at
 * stars; and monsters are bribed away. The fixture builds three met empires, puts empire 1's
 * colony at the battle star, points the presence globals at its own row and monster byte, and
 * allocates message shares. Most tests build a fleet with Fleet or Bombers and hand it to Beat.
 * They then read the colony, planet, presence row, result record, logged service calls or the
 * per-empire message share.
 */
#include "game/combat/aftermath/aftermath.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/special/random.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/ground/ground.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/surrender/surrender.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "tests/support/galaxy.h"
#include "tests/support/random_draws.h"

namespace {

// Empire 0 the human, 1 and 2 computer empires at war; empire 1 holds a
// colony at the battle star, empire 0 its home elsewhere.
class AftermathTest : public fixture::GalaxyTest {
 protected:
  // The setup order matters: the galaxy and empires must exist before stars, planets and colonies
  // are added, and the message slots are allocated last.
  void SetUp() override {
    fixture::GalaxyTest::SetUp();
    fixture::New_Galaxy(3);
    // Every pair of the three empires meets, so any of them may attack any other.
    for (int a = 0; a < 3; ++a) {
      for (int b = a + 1; b < 3; ++b) fixture::Meet(a, b);
    }
    // Empire 0's home lies 60 units from the battle star and empire 1's home 300 units away, which
    // gives the retreat and surrender tests real distances to work with.
    home = fixture::Add_Star(100, 100);
    fixture::Add_Colony(0, fixture::Add_Planet(home), 5);
    battle = fixture::Add_Star(160, 100);
    target_planet = fixture::Add_Planet(battle);
    planet[target_planet].size = 4;
    target = fixture::Add_Colony(1, target_planet, 4);
    enemy_home = fixture::Add_Star(400, 100);
    fixture::Add_Colony(1, fixture::Add_Planet(enemy_home), 6);
    // The presence row counts colonies at the battle star for each empire: only empire 1 starts
    // with one there, and tests watch these counts move when the colony changes hands or dies.
    for (int p = 0; p < 3; ++p) row[p].colonies = 0;
    row[1].colonies = 1;
    // The code under test reads and updates presence through these globals. TearDown nulls them so
    // nothing points into a destroyed fixture.
    current_star_has_player = row;
    current_star_has_nonplayer = &monsters;
    Allocate_Msg_Slots();
  }
  void TearDown() override {
    current_star_has_player = nullptr;
    current_star_has_nonplayer = nullptr;
    fixture::GalaxyTest::TearDown();
  }
  // Warships come first and transports after, so ships[0] is a warship and ships[1] onward are
  // transports, as the tests that index them assume.
  std::vector<std::int16_t> Fleet(int owner, int transports, int warships = 1) {
    std::vector<std::int16_t> list;
    for (int i = 0; i < warships; ++i) {
      list.push_back(
          static_cast<std::int16_t>(fixture::Add_Ship(owner, battle, 2, SHIP_TYPE_WARSHIP)));
    }
    for (int i = 0; i < transports; ++i) {
      list.push_back(
          static_cast<std::int16_t>(fixture::Add_Ship(owner, battle, 1, SHIP_TYPE_TRANSPORT)));
    }
    return list;
  }
  // Every call writes into the fixture's result, so a test that beats twice resets result before
  // the second call.
  void Beat(const std::vector<std::int16_t>& ships) {
    Do_Attacker_Beat_Colony_Stuff(ships.data(), static_cast<int>(ships.size()), target, &result);
  }
  // Counts only the player's share of the message table, which runs from its first slot for that
  // player's count of messages.
  static int Messages(int player_index, int type) {
    int n = 0;
    const int first = First_Msg_For_Player(player_index);
    for (int i = 0; i < N_Msgs_For_Player(player_index); ++i) n += msgs[first + i].type == type;
    return n;
  }
  // Returns the first message of the type in the player's share, or nullptr if there is none, so
  // callers ASSERT before reading its bytes.
  static const s_msg* Message(int player_index, int type) {
    const int first = First_Msg_For_Player(player_index);
    for (int i = 0; i < N_Msgs_For_Player(player_index); ++i) {
      if (msgs[first + i].type == type) return &msgs[first + i];
    }
    return nullptr;
  }
  int home = -1, battle = -1, enemy_home = -1, target_planet = -1, target = -1;
  // Indexed by empire. Only entries 0 to 2 are used by these three-empire tests.
  s_star_presence row[8] = {};
  std::uint8_t monsters = 0;
  s_battle_result result{};
};

// Empire 2 attacks with one warship and no transports; an outpost is destroyed rather than
// invaded.
TEST_F(AftermathTest, ABeatenOutpostIsDestroyed) {
  colony[target].outpost = 1;
  Beat(Fleet(2, 0));
  EXPECT_EQ(result.outpost_destroyed, 1);
  EXPECT_EQ(+planet[target_planet].colony, -1);
  EXPECT_EQ(row[1].colonies, 0);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

TEST_F(AftermathTest, TheHumanChoosesToInvadeAndTheDefenderComplains) {
  Start_Service_Log();
  // Scripting answer 3 to the popup is the human's choice to invade. The three transports then
  // land 12 infantry, four for each transport.
  Script_Service_Answers("Colony_Selection_Popup", {3});
  const auto ships = Fleet(0, 3);
  const int relation_before = player[1].relation[0];
  Beat(ships);
  EXPECT_EQ(+colony[target].owner, 0);
  EXPECT_EQ(row[0].colonies, 1);
  EXPECT_EQ(row[1].colonies, 0);
  EXPECT_EQ(+result.attacker_ground.units[GROUND_INFANTRY], 12);
  EXPECT_EQ(messed_up_fleet_palette, 1);
  EXPECT_EQ(Service_Calls("Colony_Combat_Screen").size(), 1u);
  // The colony-attacked complaint of the victim, remembered toward the human
  // as a mark (the star attacked), the relation itself unmoved.
  EXPECT_EQ(+player[1].worst_reason[0], REASON_COLONY_ATTACKED);
  EXPECT_EQ(+player[1].worst_amount[0], -RELATION_MARKER);
  EXPECT_EQ(+player[1].worst_detail_1[0], battle);
  EXPECT_EQ(+player[1].worst_detail_2[0], 0);
  EXPECT_EQ(+player[1].relation[0], relation_before);
  EXPECT_EQ(+player[2].worst_reason[0], 0);  // only the victim complains
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

TEST_F(AftermathTest, TheHumanMayLeaveTheColonyAlone) {
  Start_Service_Log();
  const auto ships = Fleet(0, 2);
  // A copy of the victim is taken before the battle so every complaint field can be compared as
  // unchanged.
  const s_player victim = player[1];
  Beat(ships);  // no answer scripted: the popup declines
  EXPECT_EQ(+colony[target].owner, 1);
  // ships[1] is a transport. Because no invasion happened, it is still at the star.
  EXPECT_EQ(+ship[ships[1]].status, SHIP_AT_STAR);
  // Left alone, the victim has nothing to complain of.
  EXPECT_EQ(+player[1].worst_reason[0], +victim.worst_reason[0]);
  EXPECT_EQ(+player[1].worst_amount[0], +victim.worst_amount[0]);
  EXPECT_EQ(+player[1].relation[0], +victim.relation[0]);
  ASSERT_EQ(Service_Calls("Colony_Selection_Popup").size(), 1u);
}

// In a network game a human attacker decides the colony's fate on its own
// machine; the defender's machine, which fought the battle beside it, only
// shows what the attacker's record tells.
TEST_F(AftermathTest, AHumanAttackerDecidesOnlyOnItsOwnMachine) {
  game_type = GAME_NETWORK;
  player[1].objective = OBJECTIVE_HUMAN;
  Start_Service_Log();
  Script_Service_Answers("Colony_Selection_Popup", {3});
  const auto ships = Fleet(0, 3);
  // With PLAYER_NUM set to the defender, no popup is shown and the colony stays with empire 1.
  // Switching to the attacker's machine and resetting result then lets the same fleet take it.
  PLAYER_NUM = 1;  // the defender's machine
  Beat(ships);
  EXPECT_EQ(Service_Calls("Colony_Selection_Popup").size(), 0u);
  EXPECT_EQ(+colony[target].owner, 1);
  EXPECT_EQ(row[1].colonies, 1);
  PLAYER_NUM = 0;  // the attacker's machine
  result = s_battle_result{};
  Beat(ships);
  EXPECT_EQ(Service_Calls("Colony_Selection_Popup").size(), 1u);
  EXPECT_EQ(+colony[target].owner, 0);
}

TEST_F(AftermathTest, AStellarConverterTurnsThePlanetIntoAsteroids) {
  Script_Service_Answers("Colony_Selection_Popup", {1});
  auto ships = Fleet(0, 0);
  // Both specials are set beforehand so the test can show that destroying the planet clears them.
  ship[ships[0]].design.weapon[0].weapon = 38;
  planet[target_planet].special = 4;
  star[battle].special = 4;
  // With strategic combat off the ship keeps the weapon set on it here, instead of having its
  // design recomputed.
  settings.strategic_combat = 0;  // the ship keeps its own weapons
  Beat(ships);
  EXPECT_EQ(result.planet_destroyed, 1);
  EXPECT_EQ(+planet[target_planet].type, 1);
  EXPECT_EQ(+planet[target_planet].colony, -1);
  EXPECT_EQ(+planet[target_planet].special, 0);
  EXPECT_EQ(+star[battle].special, 0);
  EXPECT_EQ(row[1].colonies, 0);
}

TEST_F(AftermathTest, AComputerWithTransportsInvades) {
  // Empires 1 and 2 are put at war explicitly before the computer's transports invade.
  player[2].treaty[1] = player[1].treaty[2] = TREATY_WAR_COMPUTERS;
  const auto ships = Fleet(2, 3);
  Beat(ships);
  EXPECT_EQ(+colony[target].owner, 2);
  EXPECT_EQ(row[2].colonies, 1);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

TEST_F(AftermathTest, AComputerWithoutTransportsOrBombsLeavesTheColony) {
  const auto ships = Fleet(2, 0);
  Beat(ships);
  EXPECT_EQ(+colony[target].owner, 1);
}

// Every computer empire resents a biological weapon by a draw of its own,
// drawn from the last empire down.
class BioWeaponTest : public fixture::GalaxyTest {};

TEST_F(BioWeaponTest, TheComputersResentItFromTheLastEmpireDown) {
  fixture::New_Galaxy(4);
  const int star_index = fixture::Add_Star(100, 100);
  constexpr int kCulprit = 0;  // the human
  for (int p = 1; p < 4; ++p) {
    fixture::Meet(kCulprit, p);
    // Each computer gets the same personality and a zero relation, so any change in relation comes
    // only from the draws.
    player[p].personality = 2;
    player[p].relation[kCulprit] = player[kCulprit].relation[p] = 0;
  }
  // Three distinct scripted draws: the first must land on empire 3, the second on empire 2 and the
  // last on empire 1, which proves the order of the loop.
  const auto draws = fixture::Distinct_Draws<3>(10);
  Apply_Bio_Weapon_Penalty(kCulprit, star_index, 2);
  EXPECT_EQ(+player[3].relation[kCulprit], -draws.value[0]);
  EXPECT_EQ(+player[2].relation[kCulprit], -draws.value[1]);
  EXPECT_EQ(+player[1].relation[kCulprit], -draws.value[2]);
}

TEST_F(AftermathTest, AMindControllingComputerSeizesTheColony) {
  // With this trait, empire 2 takes the colony without any transports, and the result flags it as
  // mind controlled.
  player[2].race_specials[RACE_TRAIT_MIND_CONTROL] = 1;
  const auto ships = Fleet(2, 0);
  Beat(ships);
  EXPECT_EQ(+colony[target].owner, 2);
  EXPECT_EQ(result.mind_controlled, 1);
}

// Computer attackers with a heavy bombing fleet.
class ComputerBombingTest : public AftermathTest {
 protected:
  // Ships of empire 2 at the battle star, made with Add_Ship's default type.
  std::vector<std::int16_t> Bombers(int n) {
    std::vector<std::int16_t> list;
    for (int i = 0; i < n; ++i)
      list.push_back(static_cast<std::int16_t>(fixture::Add_Ship(2, battle, 5)));
    return list;
  }
};

TEST_F(ComputerBombingTest, AnEmpireWithItsOnlyColoniesAtOneStarIsBombedOut) {
  // Destroying empire 1's home colony leaves the battle star holding its only colony, and that
  // colony is bombed out entirely.
  Destroy_Colony(planet[star[enemy_home].planet[0]].colony, 1);
  Beat(Bombers(12));
  EXPECT_EQ(+planet[target_planet].colony, -1);
  EXPECT_EQ(row[1].colonies, 0);
  EXPECT_GT(+result.bombing.pops_killed, 0);
}

// A computer destroys the planet of an empire with colonies at this star
// only, and the victim complains as of any colony attacked.
TEST_F(ComputerBombingTest, AComputerConverterDestroysTheLastColonyStarAndTheVictimComplains) {
  Destroy_Colony(planet[star[enemy_home].planet[0]].colony, 1);
  auto ships = Fleet(2, 0);
  ship[ships[0]].design.weapon[0].weapon = 38;
  settings.strategic_combat = 0;  // the ship keeps its own weapons
  Start_Service_Log();
  Beat(ships);
  EXPECT_EQ(result.planet_destroyed, 1);
  EXPECT_EQ(+planet[target_planet].colony, -1);
  EXPECT_EQ(row[1].colonies, 0);
  const auto marks = Service_Calls("Change_Relations");
  ASSERT_EQ(marks.size(), 1u);
  // The whole logged argument list of the one relation change is compared: the marker, the two
  // empires, the colony-attacked reason, the star and a zero.
  const std::vector<std::int32_t> complaint = {RELATION_MARKER,        2,      1,
                                               REASON_COLONY_ATTACKED, battle, 0};
  EXPECT_EQ(marks[0].args, complaint);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
}

// A human defender sees the bombing where the battle over its colony was
// fought: in a network game of computed battles that is the turn host, so
// only a host that is the defender's own machine shows it.
TEST_F(ComputerBombingTest, TheDefendersBombingScreenShowsOnlyOnItsMachine) {
  // computed sets strategic combat, local sets PLAYER_NUM, and shown is the expected number of
  // bombing screens.
  const struct {
    const char* name;
    std::uint8_t type;
    int computed;
    int local;
    std::size_t shown;
  } cases[] = {
      {"one machine", GAME_SINGLE, 1, 0, 1},
      {"network, computed, host of another human", GAME_NETWORK, 1, 0, 0},
      {"network, computed, host of the defender", GAME_NETWORK, 1, 1, 1},
      {"network, on the grid, the defender's machine", GAME_NETWORK, 0, 1, 1},
  };
  player[1].objective = OBJECTIVE_HUMAN;
  const s_colony before = colony[target];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The colony is restored and result reset in every case, so each case bombs the same colony
    // from the same state. The ASSERT makes sure the bombing really changed something before the
    // screen count is checked.
    colony[target] = before;
    game_type = c.type;
    settings.strategic_combat = static_cast<std::uint8_t>(c.computed);
    PLAYER_NUM = static_cast<std::int16_t>(c.local);
    result = s_battle_result{};
    Start_Service_Log();
    Beat(Bombers(12));
    ASSERT_GT(+result.bombing.changed, 0);
    EXPECT_EQ(Service_Calls("Colony_Bombing_Screen").size(), c.shown);
  }
}

// Because empire 1 still has its home colony, bombing stops at one pop instead of destroying the
// target.
TEST_F(ComputerBombingTest, AnEmpireWithColoniesElsewhereIsBombedDownToOnePop) {
  Beat(Bombers(12));
  EXPECT_EQ(colony[target].owner, 1);
  EXPECT_EQ(colony[target].population, 1);
}

TEST_F(ComputerBombingTest, AComputerDefenderAtHighDifficultySurrendersTheStar) {
  settings.difficulty = 3;
  // This colony is 30 units from the battle star.
  fixture::Add_Colony(2, fixture::Add_Planet(fixture::Add_Star(190, 100)), 3);  // in its range
  Declare_War(2, 1);
  Beat(Bombers(12));
  // At least eight bomb hits are required before the surrender, which is peace between the two
  // empires and the star marked as surrendered to empire 2.
  EXPECT_GE(+result.bombing.bomb_hits, 2 * 4);
  EXPECT_EQ(+star[battle].surrendered_to[1], 2);
  EXPECT_EQ(player[1].treaty[2], TREATY_PEACE);
  EXPECT_EQ(colony[target].population, 4);  // nothing else happens to the colony
  // Below difficulty 3 it is bombed as usual.
  star[battle].surrendered_to[1] = -1;
  settings.difficulty = 2;
  Declare_War(2, 1);
  result = s_battle_result{};
  std::vector<std::int16_t> fleet;
  // The bombers already at the star are reused by scanning for empire 2's ships there, rather than
  // adding more ships.
  for (int s = 0; s < NUM_SHIPS; ++s) {
    if (ship[s].owner == 2 && ship[s].status == SHIP_AT_STAR && ship[s].location == battle) {
      fleet.push_back(static_cast<std::int16_t>(s));
    }
  }
  Beat(fleet);
  EXPECT_EQ(+star[battle].surrendered_to[1], -1);
  EXPECT_LT(colony[target].population, 4);
}

TEST_F(AftermathTest, TheAttackersGoHomeAfterTheirRaid) {
  // The monster presence byte and deployed count are set first, so the test can see both drop to
  // zero when the raider leaves.
  monsters = 1;
  std::vector<std::int16_t> ships = {
      static_cast<std::int16_t>(fixture::Add_Ship(OWNER_ZIRODOZ, battle, 3))};
  zirodozs.deployed_ships[3] = 1;
  Beat(ships);
  EXPECT_EQ(+ship[ships[0]].status, SHIP_FREE);
  EXPECT_EQ(+zirodozs.deployed_ships[3], 0);
  EXPECT_EQ(monsters, 0);
}

TEST_F(AftermathTest, RetreatingShipsGoToTheNearestOtherColonyStarOrAreLost) {
  const int fleeing = fixture::Add_Ship(0, battle, 1);
  const int fleeing_too = fixture::Add_Ship(0, battle, 2);
  // Empire 2 has no colony, so its ship has nowhere to retreat to. The target colony belongs to
  // empire 1, which leaves home as empire 0's only other colony star.
  const int homeless = fixture::Add_Ship(2, battle, 1);  // empire 2 has no colony anywhere
  for (int s : {fleeing, fleeing_too, homeless}) ship[s].status = SHIP_MUST_RETREAT;
  player[0].best_drive_speed = 3;
  Process_Retreating_Ships();
  for (int s : {fleeing, fleeing_too}) {
    EXPECT_EQ(+ship[s].status, SHIP_IN_TRANSIT);
    EXPECT_EQ(+ship[s].location, LOCATION_IN_TRANSIT + home);
  }
  EXPECT_EQ(+ship[homeless].status, SHIP_FREE);
  const s_msg* m = Message(2, MSG_FAILED_RETREAT);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Msg_Byte(*m, 2), battle);
  // In the message, byte 2 holds the star, byte 3 reason 2 and word 4 a count of one lost ship.
  // The message goes to empire 2's share only, and the human gets none.
  EXPECT_EQ(Msg_Byte(*m, 3), 2);  // nowhere to go
  EXPECT_EQ(Msg_Word(*m, 4), 1);
  EXPECT_EQ(Messages(0, MSG_FAILED_RETREAT), 0);
}

TEST_F(AftermathTest, ShipsAtTheAttackersHomeLeaveThroughAPortalOrAreLost) {
  const int home_of_attackers = fixture::Set_Attackers_Home(300, 300);
  const int a = fixture::Add_Ship(0, battle);
  const int b = fixture::Add_Ship(2, battle);
  for (int s : {a, b}) {
    ship[s].location = static_cast<std::int16_t>(home_of_attackers);
    ship[s].status = SHIP_ATTACKING_ZIRODOZ_HOME;
  }
  // A portal at empire 1's home marked for empire 0 gives ship a a way out. Empire 2's ship b has
  // no portal and is lost.
  star[enemy_home].dimensional_portal = 0x01;  // empire 0's portal
  Process_Retreating_Ships();
  EXPECT_EQ(+ship[a].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[a].location, enemy_home);
  // The ship arrives placed on the star's own x, not in transit.
  EXPECT_EQ(+ship[a].x, +star[enemy_home].x);
  EXPECT_EQ(+ship[b].status, SHIP_FREE);
  const s_msg* m = Message(2, MSG_FAILED_RETREAT);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Msg_Byte(*m, 2), home_of_attackers);
  EXPECT_EQ(Msg_Byte(*m, 3), 0);
}

TEST_F(AftermathTest, RaidersAndRovingMonstersWithdrawAfterTheBattles) {
  const int raider = fixture::Add_Ship(OWNER_ZIRODOZ, battle, 2);
  const int amoeba = fixture::Add_Ship(OWNER_AMOEBA, battle, 4);
  const int eel = fixture::Add_Ship(OWNER_EEL, battle, 4);
  const int guardian = fixture::Add_Ship(OWNER_GUARDIAN, battle, 5);
  // The monsters are given a drive speed. Eels and guardians still stay, while the raider and the
  // amoeba are removed.
  ship[amoeba].design.ftl_speed = ship[eel].design.ftl_speed = ship[guardian].design.ftl_speed = 2;
  Process_Retreating_Ships();
  EXPECT_EQ(+ship[raider].status, SHIP_FREE);
  EXPECT_EQ(+ship[amoeba].status, SHIP_FREE);
  EXPECT_EQ(+ship[eel].status, SHIP_AT_STAR);
  EXPECT_EQ(+ship[guardian].status, SHIP_AT_STAR);
}

class DiscoveryTest : public AftermathTest {};

TEST_F(DiscoveryTest, AnEmpireAloneAtAStarClaimsItsTreasure) {
  star[battle].special = 3;
  // Empire 2's ship is the only one at the star. It is paid 100, and the special becomes a claimed
  // value that adds the finder's index.
  const std::int32_t treasury = player[2].treasury;
  fixture::Add_Ship(2, battle);
  Do_System_Discoveries_At_Star(battle);
  EXPECT_EQ(+player[2].treasury, treasury + 100);
  EXPECT_EQ(+star[battle].special, 60 + 2);
  // The next turn's pass clears the claimed special with its planets'.
  planet[target_planet].special = 5;
  Do_System_Discoveries_At_Star(battle);
  EXPECT_EQ(+star[battle].special, 0);
  EXPECT_EQ(+planet[target_planet].special, 0);
  EXPECT_EQ(+player[2].treasury, treasury + 100);
}

TEST_F(DiscoveryTest, AMonsterInOrbitOrNoShipsKeepTheTreasure) {
  star[battle].special = 2;
  // With no ship present, or with an eel beside the finder, the special stays as it was.
  Do_System_Discoveries_At_Star(battle);
  EXPECT_EQ(+star[battle].special, 2);
  fixture::Add_Ship(2, battle);
  fixture::Add_Ship(OWNER_EEL, battle);
  Do_System_Discoveries_At_Star(battle);
  EXPECT_EQ(+star[battle].special, 2);
}

TEST_F(DiscoveryTest, ASplinterColonyJoinsTheFinderOrWaitsForRoom) {
  const int splinter = fixture::Add_Planet(battle);
  planet[splinter].special = 7;
  star[battle].special = 7;
  fixture::Add_Ship(2, battle);
  // The count is taken before the discovery so the test can check that exactly one colony was
  // added.
  const int colonies = NUM_COLONIES;
  Do_System_Discoveries_At_Star(battle);
  EXPECT_EQ(+star[battle].special, 70 + 2);
  const int c = planet[splinter].colony;
  ASSERT_GE(c, 0);
  EXPECT_EQ(+colony[c].owner, 2);
  EXPECT_GE(+colony[c].population, 1);
  EXPECT_LE(+colony[c].population, 3);
  EXPECT_EQ(Pop_Race(colony[c].pop_unit[0]), 2);
  EXPECT_EQ(Pop_Loyalty(colony[c].pop_unit[0]), 2);
  // The new colony holds one to three pops of the finder's race and loyalty.
  EXPECT_EQ(+colony[c].last_completion, -39);
  EXPECT_EQ(NUM_COLONIES, colonies + 1);
  EXPECT_EQ(fixture::Check_Galaxy(), 0);
  // With every colony slot taken the discovery waits.
  const int other_star = fixture::Add_Star(500, 500);
  const int other = fixture::Add_Planet(other_star);
  planet[other].special = 7;
  star[other_star].special = 7;
  fixture::Add_Ship(2, other_star);
  const int count = NUM_COLONIES;
  // The colony table is filled with placeholder entries so the discovery finds no free slot. The
  // entries are cleared and the count restored afterwards so the fixture's teardown sees the table
  // as it was.
  NUM_COLONIES = static_cast<std::int16_t>(MAX_COLONIES);
  for (int i = count; i < MAX_COLONIES; ++i) colony[i].owner = 5, colony[i].planet = 0;
  Do_System_Discoveries_At_Star(other_star);
  EXPECT_EQ(+star[other_star].special, 7);
  EXPECT_EQ(+planet[other].colony, -1);
  for (int i = count; i < MAX_COLONIES; ++i) colony[i].owner = -1, colony[i].planet = -1;
  NUM_COLONIES = static_cast<std::int16_t>(count);
}

TEST_F(DiscoveryTest, ArtifactsTeachTheFinderOnce) {
  star[battle].special = 10;
  fixture::Add_Ship(2, battle);
  // Every field open to research.
  for (int f = 1; f < NUM_TECH_FIELDS; ++f) player[2].tech_field[f] = 2;
  Do_System_Discoveries_At_Star(battle);
  EXPECT_EQ(+star[battle].special, 90 + 2);
  // The star's reserved_112 byte is left set to 1 by the discovery.
  EXPECT_EQ(+star[battle].reserved_112, 1);
  const s_msg* m = Message(2, MSG_ARTIFACTS);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Msg_Byte(*m, 2), battle);
  // Byte 2 of the message is the star, and byte 3 is nonzero.
  EXPECT_GT(Msg_Byte(*m, 3), 0);
}

TEST_F(DiscoveryTest, AMonsterBribeWithoutTheMonsterCostsNothing) {
  player[0].treasury = 800;
  // Before any monster is present the bribe costs nothing.
  Do_Dragon_Bribe(0, battle, home);
  EXPECT_EQ(+player[0].treasury, 800);
  // The monster bit is set both in the fixture's byte and in a local per-star mask. The global is
  // reset before the checks because the mask is local.
  monsters = 0x10;
  std::uint8_t mask[PRESENCE_ROWS] = {};
  mask[battle] = 0x10;
  star_has_nonplayer = mask;
  const int dragon = fixture::Add_Ship(OWNER_DRAGON, battle, 4);
  ship[dragon].design.ftl_speed = 2;
  Do_Dragon_Bribe(0, battle, home);
  star_has_nonplayer = nullptr;
  // A bribe with the dragon present costs 500, clears the star's bit and sends the dragon away.
  EXPECT_EQ(+player[0].treasury, 300);
  EXPECT_EQ(mask[battle], 0);
  EXPECT_NE(+ship[dragon].status, SHIP_AT_STAR);
}

// The monster is sent from a star of the game to another, or stays and
// nothing is paid.
TEST_F(DiscoveryTest, AMonsterIsPaidOffOnlyToAnotherStarOfTheGame) {
  player[0].treasury = 800;
  const int dragon = fixture::Add_Ship(OWNER_DRAGON, battle, 4);
  ship[dragon].design.ftl_speed = 2;
  const struct {
    int from, to;
  } cases[] = {{battle, NUM_STARS}, {battle, MAX_STARS - 1}, {battle, -1},
               {battle, battle},    {NUM_STARS, home},       {-1, home}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    Do_Dragon_Bribe(0, c.from, c.to);
    EXPECT_EQ(+player[0].treasury, 800);
    EXPECT_EQ(+ship[dragon].status, SHIP_AT_STAR);
    EXPECT_EQ(+ship[dragon].location, battle);
  }
}

}  // namespace
