/*
 * Drives the turn through Next_Turn_Calc and Next_Turn and checks, through the service log, which
 * phases ran and in what order. Recorded_Phases filters the log down to the names in kPhases, and
 * Without removes the phases that only run under conditions, so each comparison checks both
 * presence and order. The fixture gives two empires one inhabited colony each and turns off the
 * attackers, autosave and all-computer play; each test switches on only what it checks. The
 * end-of-game cases arrange one ending each and check the clips played, the hall-of-fame entry and
 * the return to the main menu.
 */
#include "game/model/turn/next_turn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/services/shell.h"
#include "platform/fs.h"
#include "platform/platform.h"
#include "tests/support/galaxy.h"
#include "tests/support/standin_data.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace fixture;

// The turn's phases in their order (the council meeting and the attackers'
// invasion check only where they apply).
const std::vector<std::string> kPhases = {
    "Allocate_Msg_Slots",
    "Zirodoz_Invasion_Check",
    "Apply_Evolutionary_Upgrades",
    "Compute_AI_Data",
    "Resolve_Delayed_Diplomacy_Orders",
    "Set_Opportunity_Attacks",
    "Clear_Diplomacy_Messages",
    "NPC_Diplomacy",
    "Diplomacy_Growth",
    "Do_AI_Leaders",
    "Compute_Empire_Building_Needs",
    "All_Colony_AI",
    "Move_All_AI",
    "All_AI_Colonize",
    "All_AI_Tech_Select",
    "Make_Scrap_Ships_Dead",
    "Initialize_Reports",
    "Process_Trade_And_Research_Agreements",
    "Move_All_Ships_Toward_Stars",
    "Resolve_Spies",
    "Apply_All_Colony_Changes",
    "Do_Surrenders",
    "Deallocate_AI_Data",
    "Search_For_Battles",
    "Determine_Event",
    "Do_All_Ships_XP_Check",
    "Event_Twiddle",
    "Lose_Out_Of_Range_Ships",
    "Do_Colony_Calculations",
    "Apply_All_Player_Changes",
    "Compute_Blockades",
    "Move_Settlers",
    "Do_Colony_Calculations",
    "Allocate_New_Ship_Slots",
    "Check_For_Officer_Level",
    "Decrement_Officer_ETA",
    "Check_All_Rebellions",
    "Repair_Ships_At_Colonies",
    "Allocate_New_Colony_Slots",
    "Compute_Contacts",
    "Determine_First_Contacts",
    "Reset_Needless_Ignore_Combat_Ships_Flags",
    "Determine_Diplomacy_Messages",
    "End_Of_Turn_Diplomacy_Adjustments",
    "Check_For_Council_Meeting",
    "Random_Officer_Check",
    "Add_Ongoing_Event_Msgs",
    "Assert_Marooned_Leaders",
    "Record_History",
};

std::vector<std::string> Without(std::vector<std::string> phases,
                                 std::initializer_list<const char*> absent) {
  // std::erase drops every match. Removing Do_Colony_Calculations would therefore drop both of its
  // runs.
  for (const char* name : absent) std::erase(phases, std::string(name));
  return phases;
}

// The phases the log recorded, in order (other services the phases called
// are left out).
std::vector<std::string> Recorded_Phases() {
  std::vector<std::string> out;
  for (const s_service_call& c : Service_Log()) {
    // Only membership is checked, so a phase that runs twice is recorded twice, in the place where
    // it ran.
    if (std::find(kPhases.begin(), kPhases.end(), c.name) != kPhases.end()) out.push_back(c.name);
  }
  return out;
}

std::vector<std::string> Calls() {
  std::vector<std::string> out;
  // Keeps every call, so clips and the score, which are not phases, can be checked.
  for (const s_service_call& c : Service_Log()) out.push_back(c.name);
  return out;
}

class NextTurnTest : public GalaxyTest {
 protected:
  testenv::HeadlessOptions Options() const override { return {}; }  // a screen for the clips
  void SetUp() override {
    GalaxyTest::SetUp();
    SetUp_Empires();
  }
  // Two empires, each with an inhabited colony, so that nobody falls.
  void SetUp_Empires() {
    for (int p = 0; p < 2; ++p) {
      // Empire 0's star is at x 60 and empire 1's at x 160. Each home planet is its colony's
      // planet.
      const int s = Add_Star(60 + 100 * p, 60);
      homes_[p] = Add_Colony(p, Add_Planet(s), 3);
      player[p].home_planet = colony[homes_[p]].planet;
    }
    settings.zirodozs = 0;
    settings.autosave = 0;
    all_ai_game = 0;
    council_winner = -1;
    return_screen = SCREEN_REPORTS;
  }
  int homes_[2] = {};
};

TEST_F(NextTurnTest, PhasesRunInTheirOrderAndTheStarDateAdvancesLast) {
  Start_Service_Log();
  Next_Turn_Calc();
  EXPECT_EQ(Recorded_Phases(), Without(kPhases, {"Zirodoz_Invasion_Check"}));
  // The star date starts at 35000 and rises by one only after every phase has run.
  EXPECT_EQ(stardate, 35001);
}

TEST_F(NextTurnTest, TheInvasionCheckRunsOnlyWithTheAttackersActiveAndNotHeldBack) {
  settings.zirodozs = 1;
  Start_Service_Log();
  Next_Turn_Calc();
  EXPECT_EQ(Recorded_Phases(), kPhases);
  // Holding the check back drops it even with the attackers active.
  zirodozs.skip_invasion_check = 1;
  Start_Service_Log();
  Next_Turn_Calc();
  EXPECT_EQ(Recorded_Phases(), Without(kPhases, {"Zirodoz_Invasion_Check"}));
}

TEST_F(NextTurnTest, OnlyASinglePlayerGameWithAHumanMeetsTheCouncil) {
  // Hotseat and network games both skip the council.
  for (const std::uint8_t type : {GAME_HOTSEAT, GAME_NETWORK}) {
    game_type = type;
    Start_Service_Log();
    Next_Turn_Calc();
    EXPECT_EQ(Recorded_Phases(),
              Without(kPhases, {"Zirodoz_Invasion_Check", "Check_For_Council_Meeting"}))
        << +type;
  }
  game_type = GAME_SINGLE;
  all_ai_game = 1;
  Start_Service_Log();
  Next_Turn_Calc();
  EXPECT_EQ(Recorded_Phases(),
            Without(kPhases, {"Zirodoz_Invasion_Check", "Check_For_Council_Meeting"}));
}

TEST_F(NextTurnTest, AutosavesFallOnEveryFourthStarDateFromTheFirst) {
  settings.autosave = 1;
  std::vector<int> saved;
  for (int turn = 0; turn < 9; ++turn) {
    const int date = stardate;
    // The save is removed before each turn, so its existence shows only that turn's autosave. The
    // dates 35000 to 35008 give saves at 35000, 35004 and 35008.
    plat::fs::remove("SAVE10.GAM");
    Next_Turn();
    if (plat::fs::exists("SAVE10.GAM")) saved.push_back(date);
  }
  EXPECT_EQ(saved, (std::vector<int>{35000, 35004, 35008}));
  EXPECT_STREQ(save_game_description[AUTOSAVE_SLOT], "(Auto Save)");
  // Off: never; a network game: every turn (from its report screen, not here).
  settings.autosave = 0;
  plat::fs::remove("SAVE10.GAM");
  stardate = 35012;
  Do_Autosave();
  EXPECT_FALSE(plat::fs::exists("SAVE10.GAM"));
  settings.autosave = 1;
  game_type = GAME_NETWORK;
  stardate = 35013;
  // 35013 is not on the every-fourth step, yet a network game saves anyway.
  Do_Autosave();
  EXPECT_TRUE(plat::fs::exists("SAVE10.GAM"));
}

TEST_F(NextTurnTest, TheGameGoesOnWhileHumansAndRivalsRemain) {
  player[1].turn_done = 1;
  Start_Service_Log();
  Next_Turn();
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  EXPECT_TRUE(Service_Calls("End_Of_Game_Hi_Score").empty());
  // Next_Turn clears the turn-done flags and sets old_system_index to -1 for the next turn.
  EXPECT_EQ(player[1].turn_done, 0);
  EXPECT_EQ(old_system_index, -1);
}

// Each way the game ends: the clip played and the hall-of-fame entry.
struct End_Case {
  // Shown by SCOPED_TRACE when a case fails.
  const char* name;
  // Receives the fixture's colony indexes for the two empires.
  void (*arrange)(int* homes);
  std::vector<std::string> clips_and_scores;
  int scored;  // the empire entered in the hall of fame
};

const End_Case kEndCases[] = {
    {"no human left",
     [](int* homes) {
       // The human's only colony becomes an empty outpost, so no human remains.
       colony[homes[0]].population = 0;
       colony[homes[0]].outpost = 1;
     },
     {"Play_Loose_Flic", "End_Of_Game_Hi_Score"},
     0},
    {"one empire left",
     [](int* homes) {
       colony[homes[1]].outpost = 1;
       colony[homes[1]].population = 0;
     },
     {"Play_Normal_Win_Flic", "End_Of_Game_Hi_Score"},
     0},
    {"the council elected the local human",
     [](int*) { player[0].council_elected = 1; },
     {"End_Of_Game_Hi_Score"},
     0},
    {"the council elected a rival",
     [](int*) { player[1].council_elected = 1; },
     {"Play_Loose_Flic", "End_Of_Game_Hi_Score"},
     0},
    {"the attackers' home beaten",
     [](int*) { player[1].defeated_zirodoz_home = 1; },
     {"Play_Zirodoz_Win_Flic", "End_Of_Game_Hi_Score"},
     1},
};

TEST_F(NextTurnTest, EveryEndOfTheGameHasItsClipAndHallOfFameEntry) {
  // The score reads the race picks' costs from the data set; the hall of fame
  // is written beside it. Nobody answers the screens.
  const test::TempGameDir dir;
  // Copies the data set into the temporary game directory, where the score reads its costs.
  test::Copy_Standin_Data(dir.path());
  plat::set_input_ended(true);
  for (const End_Case& e : kEndCases) {
    SCOPED_TRACE(e.name);
    // Each case rebuilds the galaxy and the empires so that no ending carries into the next case.
    New_Galaxy(2);
    SetUp_Empires();
    e.arrange(homes_);
    // The council's winner is the turn's own state: a load rebuilds it.
    council_winner = -1;
    for (int p = 0; p < 2; ++p) {
      // If several players were elected, the last one found wins.
      if (player[p].council_elected != 0) council_winner = static_cast<std::int16_t>(p);
    }
    Start_Service_Log();
    Next_Turn();
    std::vector<std::string> got;
    for (const std::string& c : Calls()) {
      if (c.rfind("Play_", 0) == 0 || c == "End_Of_Game_Hi_Score") got.push_back(c);
    }
    EXPECT_EQ(got, e.clips_and_scores);
    const auto scores = Service_Calls("End_Of_Game_Hi_Score");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].args[0], e.scored);
    EXPECT_EQ(current_screen, SCREEN_MAIN_MENU);
  }
  plat::set_input_ended(false);
}

TEST_F(NextTurnTest, NetworkAndAllComputerGamesNeverEndHere) {
  // Emptying empire 1's only colony leaves one empire, which ends a single-player game but not
  // these.
  colony[homes_[1]].outpost = 1;
  colony[homes_[1]].population = 0;
  game_type = GAME_NETWORK;
  Start_Service_Log();
  Next_Turn();
  EXPECT_TRUE(Service_Calls("End_Of_Game_Hi_Score").empty());
  EXPECT_EQ(current_screen, SCREEN_REPORTS);
  game_type = GAME_SINGLE;
  all_ai_game = 1;
  Next_Turn();
  EXPECT_TRUE(Service_Calls("End_Of_Game_Hi_Score").empty());
}

TEST_F(NextTurnTest, TheWinnerIsTheCouncilsElseTheHighestEmpireStillIn) {
  // With nobody out, the higher empire, 1, wins; once 1 is eliminated, 0 does. Defeating the
  // attackers' home brings 1 back even though it is eliminated, and the council's winner outranks
  // both. With both out and no council winner or beaten home, there is no winner and the result is
  // -1.
  EXPECT_EQ(Get_Winner(), 1);
  player[1].eliminated = 1;
  EXPECT_EQ(Get_Winner(), 0);
  player[1].defeated_zirodoz_home = 1;
  EXPECT_EQ(Get_Winner(), 1);
  council_winner = 0;
  EXPECT_EQ(Get_Winner(), 0);
  council_winner = -1;
  player[0].eliminated = 1;
  player[1].defeated_zirodoz_home = 0;
  EXPECT_EQ(Get_Winner(), -1);
}

}  // namespace
