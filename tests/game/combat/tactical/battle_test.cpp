// Whole battles on fixture galaxies: a commander that closes in and fires,
// the records checked after every command, the write-back, the replay of a
// battle's log, the turn limit, the 99-warship limit and the bombing run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/fonts/fonts.h"
#include "engine/palette/palette.h"
#include "engine/special/random.h"
#include "engine/video/video.h"
#include "game/combat/bombing/bomb_results.h"
#include "game/combat/tactical/screen/fx/fx.h"
#include "game/combat/tactical/screen/screen.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/colony/building_ids.h"
#include "game/model/count_names.h"
#include "game/model/inner_screens.h"
#include "game/model/leader.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ship.h"
#include "game/model/string_ids.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "platform/platform.h"
#include "tests/game/combat/tactical/tactical_fixture.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"

namespace {

using namespace tactical_test;

std::vector<std::uint8_t> File_Bytes(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return bytes;
  int c = 0;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<std::uint8_t>(c));
  std::fclose(f);
  return bytes;
}

void Write_File(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

class BattleTest : public TacticalTest {
 protected:
  int st = -1, col = -1;
  std::vector<std::int16_t> attackers, defenders;

  // Three attackers (a beam cruiser, a missile frigate, a bomber) against
  // two defenders at a colony with beam and missile bases and a star base.
  void Build() {
    fixture::New_Galaxy(2);
    fixture::Meet(0, 1);
    player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
    st = fixture::Add_Star(100, 100);
    col = fixture::Add_Colony(1, fixture::Add_Planet(st), 4);
    colony[col].building[BUILDING_BEAM_BASE] = 1;
    colony[col].building[BUILDING_MISSILE_BASE] = 1;
    colony[col].building[BUILDING_STAR_BASE] = 1;
    fixture::Learn(1, weapons[kLaser].application);
    fixture::Learn(1, weapons[kMissile].application);
    attackers = {static_cast<std::int16_t>(Warship(0, st, 3, kLaser, 12, 8, 2)),
                 static_cast<std::int16_t>(Warship(0, st, 2, kMissile, 4, 8)),
                 static_cast<std::int16_t>(Warship(0, st, 1, kBomb, 4, 6))};
    defenders = {static_cast<std::int16_t>(Warship(1, st, 2, kLaser, 6, 6, 1)),
                 static_cast<std::int16_t>(Warship(1, st, 1, kLaser, 3, 6))};
    Set_Random_Seed(4242);
  }
  int Fight() {
    return Tactical_Combat(attackers.data(), static_cast<int>(attackers.size()), defenders.data(),
                           static_cast<int>(defenders.size()), st, col, 0);
  }
};

TEST_F(BattleTest, AFightKeepsTheRecordsSoundAndReplaysToOneDigest) {
  Build();
  First_Fault().clear();
  tactical_command_observer = Check_After_Command;
  tactical_commander = Fight_Commander;
  const int result = Fight();
  EXPECT_EQ(First_Fault(), "");
  EXPECT_TRUE(result == 1 || result == -1 || result == 0);
  ASSERT_FALSE(tactical_log.empty());
  EXPECT_TRUE(real_attack_flag);
  const std::vector<s_tactical_action> log = tactical_log;
  const std::uint32_t battle = Tactical_Battle_Digest();
  const std::uint32_t ships = Ships_Digest();
  // Losses: every combatant gone without retreating freed its ship.
  int lost_attacker_weight = 0;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    const s_combat_ship& c = combat_data[s];
    if (c.game_ship < 0 || c.status != COMBATANT_GONE || c.retreat_state == RETREAT_DONE) continue;
    EXPECT_EQ(+ship[c.game_ship].status, SHIP_FREE) << s;
    if (c.owner == 0) lost_attacker_weight += 1 << (c.size_class + 1);
  }
  EXPECT_EQ(+player[0].war_losses[1], lost_attacker_weight);

  // The same battle again from its log alone.
  Build();
  tactical_commander = nullptr;
  tactical_command_observer = nullptr;
  Clear_Tactical_Log();
  tactical_script = log;
  tactical_script_next = 0;
  EXPECT_EQ(Fight(), result);
  EXPECT_EQ(Tactical_Battle_Digest(), battle);
  EXPECT_EQ(Ships_Digest(), ships);
  EXPECT_EQ(tactical_log.size(), log.size());

  // And fought a second time in the process by the commander.
  Build();
  tactical_script.clear();
  tactical_script_next = 0;
  tactical_commander = Fight_Commander;
  EXPECT_EQ(Fight(), result);
  EXPECT_EQ(Tactical_Battle_Digest(), battle);
}

TEST_F(BattleTest, ABattleLogFileFightsTheBattleAgain) {
  Build();
  // Initiative mode and the missile-impact warning, which the file carries.
  settings.option_toggle_13 = 1;
  settings.combat_options[COMBAT_OPTION_IMPACT_WARNING] = 1;
  tactical_commander = Fight_Commander;
  const int result = Fight();
  const std::uint32_t battle = Tactical_Battle_Digest();
  EXPECT_EQ(Last_Tactical_Battle_Digest(), battle);
  const int commands = Tactical_Battle_Log_Commands();
  ASSERT_GT(commands, 0);
  const std::string path = testenv::Game_Dir() + "/fought.log";
  ASSERT_TRUE(Write_Tactical_Battle_Log(path.c_str()));

  Build();
  settings.option_toggle_13 = 0;
  settings.combat_options[COMBAT_OPTION_IMPACT_WARNING] = 0;
  tactical_commander = nullptr;
  const char* why = "";
  ASSERT_TRUE(Load_Tactical_Battle_Log(path.c_str(), &why)) << why;
  EXPECT_EQ(settings.option_toggle_13, 1);
  EXPECT_EQ(settings.combat_options[COMBAT_OPTION_IMPACT_WARNING], 1);
  EXPECT_EQ(tactical_log_replay, 1);
  EXPECT_EQ(Fight(), result);
  EXPECT_EQ(Last_Tactical_Battle_Digest(), battle);
  EXPECT_EQ(Tactical_Battle_Log_Commands(), commands);
  // The log is used up by its battle.
  EXPECT_EQ(tactical_log_replay, 0);
  EXPECT_TRUE(tactical_script.empty());

  // A log of the first version kept no warning: this machine's stays.
  std::vector<std::uint8_t> bytes = File_Bytes(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[7], 1);
  bytes[4] = 1;
  bytes[7] = 0;
  Write_File(path, bytes);
  settings.combat_options[COMBAT_OPTION_IMPACT_WARNING] = 1;
  ASSERT_TRUE(Load_Tactical_Battle_Log(path.c_str(), &why)) << why;
  EXPECT_EQ(settings.combat_options[COMBAT_OPTION_IMPACT_WARNING], 1);
  tactical_script.clear();
  tactical_script_next = 0;
  tactical_log_replay = 0;
}

TEST_F(BattleTest, AFileThatIsNoWholeBattleLogIsRefused) {
  Build();
  tactical_commander = Fight_Commander;
  Fight();
  const std::string good = testenv::Game_Dir() + "/good.log";
  ASSERT_TRUE(Write_Tactical_Battle_Log(good.c_str()));
  const std::vector<std::uint8_t> bytes = File_Bytes(good);
  ASSERT_GT(bytes.size(), 24u);
  auto variant = [&](const char* name, const std::vector<std::uint8_t>& b) {
    const std::string path = testenv::Game_Dir() + "/" + name;
    Write_File(path, b);
    return path;
  };
  std::vector<std::uint8_t> foreign = bytes, version = bytes, option = bytes, warning = bytes;
  foreign[0] = 'X';
  version[4] = 3;
  option[5] = 7;
  warning[7] = 2;
  const std::vector<std::uint8_t> cut(bytes.begin(), bytes.end() - 3);
  const std::vector<std::uint8_t> head(bytes.begin(), bytes.begin() + 5);
  const std::string cases[] = {variant("foreign.log", foreign),  variant("version.log", version),
                               variant("option.log", option),    variant("warning.log", warning),
                               variant("cut.log", cut),          variant("head.log", head),
                               testenv::Game_Dir() + "/none.log"};
  tactical_script.clear();
  for (const std::string& path : cases) {
    const char* why = "";
    EXPECT_FALSE(Load_Tactical_Battle_Log(path.c_str(), &why)) << path;
    EXPECT_STRNE(why, "") << path;
    EXPECT_TRUE(tactical_script.empty()) << path;
    EXPECT_EQ(tactical_log_replay, 0) << path;
  }
  // Off the battle screen no square or combatant has a spot.
  int x = 0, y = 0;
  const char* why = "";
  EXPECT_FALSE(Battle_Square_Spot(10, 10, &x, &y, &why));
  EXPECT_FALSE(Battle_Combatant_Spot(1, &x, &y, &why));
}

// A pipe in place of a battle log is refused at once and said to be no
// file, not waited on for a writer that never comes.
TEST_F(BattleTest, APipeInPlaceOfABattleLogIsRefusedAtOnce) {
  const std::string path = testenv::Game_Dir() + "/pipe.log";
  ::unlink(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
  EXPECT_EXIT(
      {
        // A bound on the real clock, should the open wait anyway.
        ::alarm(30);
        const char* why = "";
        const bool loaded = Load_Tactical_Battle_Log(path.c_str(), &why);
        std::exit(!loaded && std::strstr(why, "a pipe") != nullptr ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  ::unlink(path.c_str());
}

// The same battle with the attacker a human at this machine: fought on the
// screen, where the human turns on double speed in the options panel and
// hands the side to the computer in fast mode; its log fights it again unshown.
class ShownBattleTest : public BattleTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }
};

TEST_F(ShownBattleTest, TheHumansCommandsComeFromTheScreenAndTheLogReplaysUnshown) {
  Build();
  player[0].objective = OBJECTIVE_HUMAN;
  PLAYER_NUM = 0;
  game_type = 0;
  settings.combat_options[0] = 0;  // double speed off
  Load_Font_File("fonts.lbx");
  Load_Z_Strings();
  Load_Q_Strings();
  Set_Page_Off();
  testenv::Install_Input_Gate(3);
  // A script waits for the battle screen by its name.
  auto asked = [] {
    return running_inner_screen == INNER_SCREEN_BATTLE && combat_data[cur_ship].owner == 0;
  };
  testenv::When(asked).key(0x186F);                                    // 'o': the options
  testenv::When([] { return order_info_flag == 0; }).click(330, 405);  // double speed
  testenv::When([] { return speedx2_flag != 0; }).click(320, 312);     // back to the orders
  testenv::When([] { return order_info_flag != 0; }).key(0x2C7A);      // 'z': fast mode
  // Once the screen has closed, the battle's result; a click closes it.
  testenv::When([] {
    return running_inner_screen == INNER_SCREEN_BATTLE_REPORT && combat_screen_open == 0;
  }).click(320, 300);
  // The screen below the battle gets its colours back.
  for (int i = 0; i < PALETTE_BYTES; ++i) current_palette[i] = static_cast<std::uint8_t>(i % 64);
  const std::vector<std::uint8_t> colours_below(current_palette, current_palette + PALETTE_BYTES);
  const int result = Fight();
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  // Each entry's colour (its first byte is the changed flag).
  for (int i = 0; i < PALETTE_BYTES; ++i) {
    if (i % PALETTE_ENTRY_BYTES != 0) {
      ASSERT_EQ(current_palette[i], colours_below[i]) << i;
    }
  }
  EXPECT_EQ(+combat_screen_open, 0);
  EXPECT_NE(+running_inner_screen, INNER_SCREEN_BATTLE);
  EXPECT_EQ(tactical_commander, nullptr);
  const std::vector<s_tactical_action> log = tactical_log;
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[0].code, CMD_DOUBLE_SPEED);
  EXPECT_EQ(log[0].arg1, 1);
  EXPECT_EQ(log[1].code, CMD_FAST_MODE);
  EXPECT_EQ(settings.combat_options[0], 1);  // the option kept for the next battle
  const std::uint32_t battle = Tactical_Battle_Digest();
  const std::uint32_t ships = Ships_Digest();

  // Unshown (no input can come), from the log alone, with the option off
  // again as the battle began.
  Build();
  player[0].objective = OBJECTIVE_HUMAN;
  settings.combat_options[0] = 0;
  plat::set_input_ended(true);
  tactical_script = log;
  tactical_script_next = 0;
  EXPECT_EQ(Fight(), result);
  EXPECT_EQ(Tactical_Battle_Digest(), battle);
  EXPECT_EQ(Ships_Digest(), ships);
  EXPECT_EQ(tactical_log.size(), log.size());
  plat::set_input_ended(false);
}

// The screen's display options start as the settings hold them and the
// player's changes are kept there for the next battle.
TEST_F(ShownBattleTest, TheDisplayOptionsAreKeptFromBattleToBattle) {
  Build();
  player[0].objective = OBJECTIVE_HUMAN;
  PLAYER_NUM = 0;
  game_type = 0;
  settings.combat_options[COMBAT_OPTION_LEGAL_BOXES] = 1;
  settings.combat_options[COMBAT_OPTION_SHIELD_ARCS] = 1;
  settings.combat_options[COMBAT_OPTION_GRID] = 0;
  Load_Font_File("fonts.lbx");
  Load_Z_Strings();
  Load_Q_Strings();
  Set_Page_Off();
  testenv::Install_Input_Gate(3);
  ship_status_display = 1;  // the specials list, as a battle before left it
  static int at_start[4];
  auto asked = [] {
    if (running_inner_screen != INNER_SCREEN_BATTLE || combat_data[cur_ship].owner != 0)
      return false;
    at_start[0] = draw_legal_boxes_flag;
    at_start[1] = shields_flag;
    at_start[2] = grid_flag;
    at_start[3] = ship_status_display;
    return true;
  };
  testenv::When(asked).key(0x186F);                                          // 'o': the options
  testenv::When([] { return order_info_flag == 0; }).click(330, 421);        // legal boxes
  testenv::When([] { return draw_legal_boxes_flag == 0; }).click(330, 453);  // grid
  testenv::When([] { return grid_flag != 0; }).click(320, 312);              // back to the orders
  testenv::When([] { return order_info_flag != 0; }).key(0x2C7A);            // 'z': fast mode
  testenv::When([] {
    return running_inner_screen == INNER_SCREEN_BATTLE_REPORT && combat_screen_open == 0;
  }).click(320, 300);
  Fight();
  EXPECT_TRUE(testenv::All_Sent());
  testenv::Remove_Input_Gate();
  EXPECT_EQ(at_start[0], 1);
  EXPECT_EQ(at_start[1], 1);
  EXPECT_EQ(at_start[2], 0);
  EXPECT_EQ(at_start[3], 0) << "the weapon list";
  EXPECT_EQ(settings.combat_options[COMBAT_OPTION_LEGAL_BOXES], 0);
  EXPECT_EQ(settings.combat_options[COMBAT_OPTION_SHIELD_ARCS], 1);
  EXPECT_EQ(settings.combat_options[COMBAT_OPTION_GRID], 1);
  // The next battle starts with them.
  draw_legal_boxes_flag = 1;
  shields_flag = grid_flag = 0;
  Prepare_Tactical_Battle(0, 1, -1);
  EXPECT_EQ(draw_legal_boxes_flag, 0);
  EXPECT_EQ(shields_flag, 1);
  EXPECT_EQ(grid_flag, 1);
}

TEST_F(BattleTest, DefendersHoldAfterFiftyOneTurnsOfNothing) {
  Build();
  // Nobody commands: every action is the computer's, which holds.
  for (std::int16_t s : attackers) ship[s].design.weapon[0].weapon = 0;
  colony[col].building[BUILDING_BEAM_BASE] = 0;
  colony[col].building[BUILDING_MISSILE_BASE] = 0;
  EXPECT_EQ(Fight(), -1);
  // Fifty-one turns fought in full; the next one ends in its first phase
  // before anyone acts, and its upkeep still counts it.
  EXPECT_EQ(combat_turn, TACTICAL_TURN_LIMIT + 2);
  for (std::int16_t s : attackers) EXPECT_NE(+ship[s].status, SHIP_FREE);
}

TEST_F(BattleTest, NinetyNineWarshipsOfASideFight) {
  Build();
  attackers.clear();
  for (int i = 0; i < 120; ++i) {
    const int s = Warship(0, st, i < 10 ? 1 : 0, 0, 0);
    ASSERT_GE(s, 0);
    attackers.push_back(static_cast<std::int16_t>(s));
  }
  // A colony ship never enters the battle.
  attackers.push_back(static_cast<std::int16_t>(fixture::Add_Ship(0, st, 0, SHIP_TYPE_COLONY)));
  tactical_command_observer = Check_After_Command;
  First_Fault().clear();
  Fight();
  EXPECT_EQ(First_Fault(), "");
  int attacking = 0, larger = 0;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (combat_data[s].owner != 0) continue;
    ++attacking;
    if (combat_data[s].size_class == 1) ++larger;
  }
  EXPECT_EQ(attacking, MAX_SIDE_WARSHIPS);
  EXPECT_EQ(larger, 10);  // the largest first
}

TEST_F(BattleTest, ARetreatingShipLeavesAndSurvives) {
  Build();
  // The first attacker (the cruiser, slot 1 after the sort) retreats at once.
  s_tactical_action retreat{};
  retreat.code = CMD_RETREAT;
  retreat.seed = 7;
  tactical_script = {retreat};
  tactical_script_next = 0;
  for (std::int16_t s : attackers) ship[s].design.weapon[0].weapon = 0;
  for (std::int16_t s : defenders) ship[s].design.weapon[0].weapon = 0;
  colony[col].building[BUILDING_BEAM_BASE] = 0;
  colony[col].building[BUILDING_MISSILE_BASE] = 0;
  Fight();
  int retreated = 0;
  for (int s = 1; s < combat_total_ship_count; ++s) {
    if (combat_data[s].retreat_state == RETREAT_DONE) {
      ++retreated;
      EXPECT_EQ(+combat_data[s].status, COMBATANT_GONE);
      EXPECT_NE(+ship[combat_data[s].game_ship].status, SHIP_FREE);
    }
  }
  EXPECT_EQ(retreated, 1);
}

TEST_F(BattleTest, AnUndefendedColonyIsNoBattle) {
  Build();
  defenders.clear();
  colony[col].building[BUILDING_BEAM_BASE] = 0;
  colony[col].building[BUILDING_MISSILE_BASE] = 0;
  colony[col].building[BUILDING_STAR_BASE] = 0;
  EXPECT_EQ(Fight(), 1);
  EXPECT_TRUE(tactical_log.empty());
  EXPECT_EQ(colony[col].population, 4);
}

// A defender's mine net strikes the attackers before the battle and a box
// says whether it left any: none left, no battle; some left, the battle goes
// on; without a net, no box.
TEST_F(BattleTest, AMineNetTellsWhetherItLeftAnyAttacker) {
  char all[120] = {}, some[120] = {};
  Pel_Get_Text_Message(PT_NET_DESTROYED_ALL, all, sizeof all);
  Pel_Get_Text_Message(PT_NET_DAMAGED, some, sizeof some);
  ASSERT_STRNE(all, some);
  const struct {
    const char* name;
    bool net;
    std::vector<int> hulls;  // none: the three attackers of the fixture
  } cases[] = {{"one large ship", true, {5}}, {"three ships", true, {}}, {"no net", false, {}}};
  bool seen_all = false, seen_some = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build();
    if (!c.hulls.empty()) {
      attackers.clear();
      for (int h : c.hulls)
        attackers.push_back(static_cast<std::int16_t>(Warship(0, st, h, kLaser, 2)));
    }
    star[st].artemis_net = c.net ? std::uint8_t{1 << 1} : std::uint8_t{0};
    Start_Service_Log();
    Fight();
    std::vector<std::string> shown;
    for (const s_service_call& call : Service_Calls("Message_Box")) {
      if (call.text == all || call.text == some) shown.push_back(call.text);
    }
    if (!c.net) {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    bool every_attacker_lost = true;
    for (int s : attackers) {
      if (ship[s].status != SHIP_FREE && ship[s].owner == 0) every_attacker_lost = false;
    }
    const bool fought = !tactical_log.empty() || combat_turn > 0;
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], every_attacker_lost && !fought ? all : some);
    seen_all = seen_all || shown[0] == all;
    seen_some = seen_some || shown[0] == some;
  }
  EXPECT_TRUE(seen_all);
  EXPECT_TRUE(seen_some);
}

TEST_F(BattleTest, BombingByTheTacticalRulesGathersHitsWithoutSpendingThem) {
  Build();
  for (int i = 0; i < 3; ++i) Warship(0, st, 2, kBomb, 8);
  colony[col].building[BUILDING_BEAM_BASE] = 0;
  colony[col].building[BUILDING_MISSILE_BASE] = 0;
  s_bomb_results record{};
  record.attacker = 0;
  record.colony = static_cast<std::uint8_t>(col);
  const int runs = tactical_bombing_runs;
  const int hits = Bombardment(&record);
  EXPECT_EQ(tactical_bombing_runs, runs + 1);
  EXPECT_GT(hits, 0);
  EXPECT_EQ(record.bombs_dropped, 1);
  EXPECT_EQ(apply_damage_to_planet, 1);
  EXPECT_EQ(colony[col].population, 4);  // the caller spends the hits
  EXPECT_EQ(Apply_Bomb_Hits(&record), 0);
  EXPECT_LT(colony[col].population + colony[col].building[BUILDING_STAR_BASE], 5);
}

class DeviceTest : public TacticalTest {
 protected:
  // Ship 1's first mount: three missile launchers with two shots each.
  void Arm_Ship_One_With_Missiles() {
    combat_init = 0;
    combat_data[1].mounts[0].weapon = kMissile;
    combat_data[1].mounts[0].count = 3;
    combat_data[1].mounts[0].ammo = 2;
    combat_data[1].mounts[0].shots_left = 3;
  }
  void SetUp() override {
    TacticalTest::SetUp();
    const int st = fixture::Add_Star(100, 100);
    Prepare_Tactical_Battle(0, 1, -1);
    Load_Colony_Defense(-1);
    const int layout[4][3] = {{0, 20, 20}, {0, 22, 20}, {1, 20, 22}, {1, 40, 40}};
    for (const auto& l : layout) {
      const int slot = Next_Combat_Slot();
      Load_Combat_Ship(Warship(l[0], st, 1, kLaser, 1), slot);
      combat_data[slot].grid_x = static_cast<std::uint8_t>(l[1]);
      combat_data[slot].grid_y = static_cast<std::uint8_t>(l[2]);
    }
  }
};

TEST_F(DeviceTest, ASphereCatchesFriendAndFoeButNeverItsFirer) {
  const int before[5] = {0, combat_data[1].structure_damage + combat_data[1].armor_left,
                         combat_data[2].structure_damage + combat_data[2].armor_left,
                         combat_data[3].structure_damage + combat_data[3].armor_left,
                         combat_data[4].structure_damage + combat_data[4].armor_left};
  Do_Spherical_SFX(1, 20 * 20, 20 * 20, SPHERE_KIND_0, 3);
  auto changed = [&](int s) {
    return combat_data[s].structure_damage + combat_data[s].armor_left != before[s] ||
           combat_data[s].status != COMBATANT_IN_BATTLE;
  };
  EXPECT_FALSE(changed(1));  // the firer
  EXPECT_TRUE(changed(2));   // its own neighbour
  EXPECT_TRUE(changed(3));   // the enemy beside it
  EXPECT_FALSE(changed(4));  // far away
  EXPECT_FALSE(Safe_To_Fire_Sphere_Weapon(1) && combat_data[2].status == COMBATANT_IN_BATTLE &&
               combat_data[3].status != COMBATANT_IN_BATTLE);
}

TEST_F(DeviceTest, ACaptureChangesSidesAndShiftsTheActingOrder) {
  // No defenders aboard: none left, or a ship that carries none at all.
  const s_combat_ship kept = combat_data[3];
  for (const int defenders : {0, +NO_MARINES}) {
    combat_data[3] = kept;
    combat_data[3].marines = static_cast<std::uint8_t>(defenders);
    ship_turn_order[0] = 1;
    ship_turn_order[1] = 2;
    ship_turn_order[2] = TURN_ORDER_END;
    cur_ptr = 1;
    Resolve_Capture(1, 3, 10, 400, 440);
    EXPECT_EQ(+combat_data[3].owner, 0) << defenders;
    EXPECT_EQ(+combat_data[3].captured, 1) << defenders;
    EXPECT_EQ(+combat_data[3].marines, 10) << defenders;
    EXPECT_EQ(ship_turn_order[0], TURN_ORDER_SKIP) << defenders;
    EXPECT_EQ(ship_turn_order[1], 1) << defenders;
    EXPECT_EQ(ship_turn_order[2], 2) << defenders;
    EXPECT_EQ(ship_turn_order[3], TURN_ORDER_END) << defenders;
    EXPECT_EQ(cur_ptr, 2) << defenders;
  }
}

TEST_F(DeviceTest, BoardingReportsTellWhatTheMarinesDid) {
  Load_Q_Strings();
  s_combat_ship& t = combat_data[4];
  Set_Special_Bit(t.special_bits, 3, true);
  Init_Internal_Space(4);
  ASSERT_EQ(Special_In_Slot(4, 0), 3);
  // A raid that cost one marine of each side.
  s_boarding_report r;
  r.boarder = 1;
  r.target = 4;
  r.boarders = 3;
  r.boarders_lost = 1;
  r.defenders = 2;
  r.defenders_lost = 1;
  r.boarder_strength = 25;
  r.defender_strength = 10;
  std::string title, body;
  Raid_Report_Text(r, &title, &body);
  EXPECT_NE(title.find(t.name), std::string::npos) << title;
  for (const char* line :
       {"Boarders: 3, lost 1, 2 left.", "Defenders: 2, lost 1, 1 left.", "Strength 25 against 10.",
        "No damage.", "1 Raider lost", "1 Defender lost"}) {
    EXPECT_NE(body.find(line), std::string::npos) << line << " in " << body;
  }
  // Each system struck is told once: the drive, shield generator and
  // computer damaged or destroyed by the hits they have left, each mount and
  // special by how often it was struck, the weapon by its name for that many.
  ASSERT_STRNE(Weapon_Count_Name(kLaser, 1), Weapon_Count_Name(kLaser, 3));
  const std::string laser = Weapon_Count_Name(kLaser, 1), lasers = Weapon_Count_Name(kLaser, 3);
  const struct {
    void (*strike)(s_boarding_report&, s_combat_ship&);
    std::string says;
  } strikes[] = {
      {[](s_boarding_report& b, s_combat_ship& c) {
         b.drive_hits = 2;
         c.system_hits[SYS_DRIVE] = 0;
       },
       "Drive destroyed"},
      {[](s_boarding_report& b, s_combat_ship& c) {
         b.drive_hits = 1;
         c.system_hits[SYS_DRIVE] = 3;
       },
       "Drive damaged"},
      {[](s_boarding_report& b, s_combat_ship& c) {
         b.computer_hits = 1;
         c.system_hits[SYS_COMPUTER] = 2;
       },
       "Computer damaged"},
      {[](s_boarding_report& b, s_combat_ship& c) {
         b.shield_hits = 1;
         c.system_hits[SYS_SHIELD] = 0;
       },
       "Shield generator destroyed"},
      {[](s_boarding_report& b, s_combat_ship&) { b.mount_hits[0] = 3; },
       "3 " + lasers + " destroyed"},
      {[](s_boarding_report& b, s_combat_ship&) { b.mount_hits[0] = 1; },
       "1 " + laser + " destroyed"},
      {[](s_boarding_report& b, s_combat_ship&) { b.special_hits[0] = 2; },
       std::string("2 ") + specials[3].name + " destroyed"},
  };
  const s_combat_ship kept = t;
  for (const auto& k : strikes) {
    s_boarding_report struck = r;
    t = kept;
    k.strike(struck, t);
    Raid_Report_Text(struck, &title, &body);
    EXPECT_NE(body.find(k.says), std::string::npos) << k.says << " in " << body;
    EXPECT_EQ(body.find("No damage"), std::string::npos) << body;
  }
  t = kept;

  // A capture: taken, held, or the ship lost in the fighting.
  s_boarding_report c;
  c.boarder = 1;
  c.target = 3;
  c.boarders = 10;
  c.defenders = 4;
  c.defenders_lost = 4;
  const struct {
    int owner, status;
    const char* says;
  } cases[] = {{0, COMBATANT_IN_BATTLE, "captured"},
               {1, COMBATANT_IN_BATTLE, "held their ship"},
               {0, COMBATANT_GONE, "destroyed"}};
  for (const auto& k : cases) {
    combat_data[3].owner = static_cast<std::uint8_t>(k.owner);
    combat_data[3].status = static_cast<std::uint8_t>(k.status);
    Capture_Report_Text(c, &title, &body);
    EXPECT_NE(body.find(k.says), std::string::npos) << body;
    EXPECT_NE(body.find("Defenders: 4, lost 4, 0 left."), std::string::npos) << body;
  }
  // Off the screen a boarding shows nothing and waits for nobody.
  combat_data[3].owner = 1;
  combat_data[3].status = COMBATANT_IN_BATTLE;
  combat_data[3].marines = 0;
  Resolve_Capture(1, 3, 10, 400, 440);
  EXPECT_EQ(+combat_data[3].owner, 0);
}

TEST_F(DeviceTest, MissilesFlyAndStrike) {
  Arm_Ship_One_With_Missiles();
  Fire_Missile(1, 4, 0, 0);
  int groups = 0;
  for (int m = 0; m < MAX_MISSILES; ++m) groups += missile[m].weapon > 0 ? 1 : 0;
  ASSERT_EQ(groups, 1);
  EXPECT_EQ(+missile[0].count, 3);
  EXPECT_EQ(+missile[0].target_id, 4);
  // Two launches at one target from one place travel as one group.
  Fire_Missile(1, 4, 0, 0);
  groups = 0;
  for (int m = 0; m < MAX_MISSILES; ++m) groups += missile[m].weapon > 0 ? 1 : 0;
  EXPECT_EQ(groups, 1);
  EXPECT_EQ(+missile[0].count, 6);
  const int armour = combat_data[4].armor_left + combat_data[4].structure_damage * 0;
  for (int round = 0; round < 10 && missile[0].weapon > 0; ++round) {
    Refill_Missiles_For_Round();
    Seeking_Missiles(1);
  }
  EXPECT_EQ(+missile[0].weapon, 0);  // arrived and resolved
  EXPECT_TRUE(combat_data[4].armor_left < armour || combat_data[4].structure_damage > 0 ||
              combat_data[4].status != COMBATANT_IN_BATTLE);
}

// ECM halves the missile defence the target rolls against: at a defence of
// 100 no missile of a plain salvo gets through, with ECM about half do.
TEST_F(DeviceTest, EcmHalvesTheMissileDefenceOfTheTarget) {
  Arm_Ship_One_With_Missiles();
  combat_data[4].missile_defense = 100;  // the firer knows no guidance
  const int wear_before = combat_data[4].structure_damage + combat_data[4].armor_left;
  struct Salvo {
    std::uint16_t mods;
    bool hits;
  };
  for (const Salvo& salvo : {Salvo{0, false}, Salvo{MOD_ECM_BIT, true}}) {
    for (int m = 0; m < MAX_MISSILES; ++m) missile[m] = {};
    Fire_Missile(1, 4, 0, 0);
    ASSERT_GT(+missile[0].weapon, 0);
    missile[0].mods = salvo.mods;
    missile[0].count = 8;
    missile[0].armed = 1;
    Set_Random_Seed(77);
    Resolve_Missile(0, combat_data[4].grid_x * COMBAT_SQUARE_PIXELS,
                    combat_data[4].grid_y * COMBAT_SQUARE_PIXELS);
    const bool hit = combat_data[4].structure_damage + combat_data[4].armor_left != wear_before ||
                     combat_data[4].status != COMBATANT_IN_BATTLE;
    EXPECT_EQ(hit, salvo.hits) << "mods " << salvo.mods;
  }
}

}  // namespace

namespace {

class WriteBackTest : public BattleTest {};

TEST_F(WriteBackTest, AnOverwhelmingAttackWritesLossesOfficersExperienceAndRelations) {
  fixture::New_Galaxy(2);
  fixture::Meet(0, 1);
  player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
  st = fixture::Add_Star(100, 100);
  col = fixture::Add_Colony(1, fixture::Add_Planet(st), 2);
  colony[col].building[BUILDING_STAR_BASE] = 1;
  attackers = {static_cast<std::int16_t>(Warship(0, st, 4, kLaser, 20, 12)),
               static_cast<std::int16_t>(Warship(0, st, 4, kLaser, 20, 12))};
  defenders = {static_cast<std::int16_t>(Warship(1, st, 0, kLaser, 1, 4))};
  fixture::Hire_Leader(10, 0, 0);
  fixture::Post_Officer(10, attackers[0]);
  fixture::Hire_Leader(11, 1, 0);
  fixture::Post_Officer(11, defenders[0]);
  const int xp_before = leaders[10].experience;
  tactical_commander = Fight_Commander;
  tactical_command_observer = Check_After_Command;
  First_Fault().clear();
  Set_Random_Seed(99);
  EXPECT_EQ(Fight(), 1);
  EXPECT_EQ(First_Fault(), "");
  // The defender's ship (hull 0) and the star base are lost.
  EXPECT_EQ(ship[defenders[0]].status, SHIP_FREE);
  EXPECT_EQ(leaders[11].status, LEADER_STATUS_DEAD);
  const bool colony_left = colony[col].owner == 1;
  if (colony_left) {
    EXPECT_EQ(colony[col].building[BUILDING_STAR_BASE], 0);
  }
  // Lost: the hull-0 ship (the station costs a building, not a loss of
  // ships): weight 2, size 1, experience max(1, 1 / 2).
  EXPECT_EQ(+player[1].war_losses[0], 1 << 1);
  EXPECT_EQ(+player[0].war_losses[1], 0);
  EXPECT_GT(+leaders[10].experience, xp_before);
  for (std::int16_t s : attackers) {
    EXPECT_NE(ship[s].status, SHIP_FREE);
    EXPECT_EQ(+ship[s].crew_experience, 1);
  }
}

TEST_F(WriteBackTest, TheLoserRecordsWhyItsRelationWithTheAttackerFell) {
  fixture::New_Galaxy(2);
  fixture::Meet(0, 1);
  player[0].treaty[1] = player[1].treaty[0] = TREATY_WAR_FIRST;
  player[0].objective = OBJECTIVE_HUMAN;
  st = fixture::Add_Star(100, 100);
  col = fixture::Add_Colony(1, fixture::Add_Planet(st), 8);
  colony[col].building[BUILDING_BEAM_BASE] = 1;
  attackers = {static_cast<std::int16_t>(Warship(0, st, 4, kLaser, 20, 12)),
               static_cast<std::int16_t>(Warship(0, st, 4, kBomb, 20, 12))};
  defenders = {static_cast<std::int16_t>(Warship(1, st, 0, kLaser, 1, 4)),
               static_cast<std::int16_t>(Warship(1, st, 1, kLaser, 1, 4))};
  const int population = colony[col].population;
  tactical_commander = Fight_Commander;
  Start_Service_Log();
  Set_Random_Seed(7);
  EXPECT_EQ(Fight(), 1);
  const int killed = colony[col].owner == 1 ? population - colony[col].population : population;
  ASSERT_GT(killed, 0);  // the bomber reached the colony
  // Both lost hulls (sizes 0 and 1: 1 + 2) cost the attacker 15 a size with
  // the defender; the people killed are the turn's worst event, at the star.
  int ships_destroyed = 0, colony_attacked = 0;
  for (const s_service_call& call : Service_Calls("Change_Relations")) {
    ASSERT_EQ(call.args.size(), 6u);
    EXPECT_EQ(call.args[1], 0);  // toward the attacker
    EXPECT_EQ(call.args[2], 1);  // the loser's opinion
    EXPECT_EQ(call.args[4], st);
    if (call.args[3] == REASON_SHIPS_DESTROYED) {
      ++ships_destroyed;
      EXPECT_EQ(call.args[0], -15 * 3);
    } else if (call.args[3] == REASON_COLONY_ATTACKED) {
      ++colony_attacked;
      EXPECT_EQ(call.args[0], RELATION_MARKER);
      EXPECT_EQ(call.args[5], killed);
    }
  }
  EXPECT_EQ(ships_destroyed, 1);
  EXPECT_EQ(colony_attacked, 1);
  EXPECT_EQ(+player[1].worst_reason[0], REASON_COLONY_ATTACKED);
  EXPECT_EQ(player[1].worst_detail_1[0], st);
  EXPECT_EQ(player[1].worst_detail_2[0], killed);
}

class ForecastTest : public DeviceTest {};

TEST_F(ForecastTest, AMoveStopsShortOfADamagingMissile) {
  // Slot 4 (at 40,40, speed 10) moves west toward the launcher of a group
  // that will strike it on the way.
  combat_data[4].current_speed = 10;
  combat_data[4].move_points = 10;
  combat_data[4].facing = 8;
  combat_data[1].mounts[0].weapon = kMissile;
  combat_data[1].mounts[0].count = 2;
  combat_data[1].mounts[0].ammo = 2;
  combat_data[1].grid_x = 20;
  combat_data[1].grid_y = 40;
  Fire_Missile(1, 4, 0, 0);
  ASSERT_GT(+missile[0].weapon, 0);
  missile[0].px = 25 * 20;
  missile[0].py = 40 * 20 + 20;
  cur_ship = 4;
  Assign_Combat_Grids(4);
  ASSERT_EQ(combat_grid[31][40], GRID_LEGAL);
  int x = 31, y = 40, facing = 0;
  EXPECT_FALSE(Test_Move_Until_Impact(4, &x, &y, &facing));
  EXPECT_GT(x, 31);  // cut short, on a legal square or where it began
  EXPECT_TRUE(combat_grid[x][y] == GRID_LEGAL || (x == 40 && y == 40));
  EXPECT_EQ(+missile[0].px, 25 * 20);  // nothing moved for real
  msl_impact_warning_flag = 1;
  missile_warning = 0;
  Move_Ship(4, 31, 40, Move_Cost(4, 31, 40));
  EXPECT_EQ(combat_data[4].grid_x, x);
  EXPECT_EQ(missile_warning, 1);
}

}  // namespace
