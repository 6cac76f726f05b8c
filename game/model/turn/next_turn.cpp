// The end-of-turn pipeline and the end of the game.
#include "game/model/turn/next_turn.h"

#include <algorithm>
#include <cstdio>

#include "engine/fields/fields.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/mouse/mouse.h"
#include "game/model/colonize/colonize.h"
#include "game/model/colonize/settlers.h"
#include "game/model/colony/growth.h"
#include "game/model/colony/production.h"
#include "game/model/colony/star_summary.h"
#include "game/model/contacts/agreements.h"
#include "game/model/contacts/contacts.h"
#include "game/model/empire/bankruptcy.h"
#include "game/model/empire/totals.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/history/record.h"
#include "game/model/leader.h"
#include "game/model/leaders/heroes.h"
#include "game/model/leaders/hiring.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/queries/checks.h"
#include "game/model/reports/reports.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/settings.h"
#include "game/model/ships/crew.h"
#include "game/model/ships/design_updates.h"
#include "game/model/ships/movement.h"
#include "game/model/ships/range.h"
#include "game/model/ships/ship_events.h"
#include "game/model/ships/slots.h"
#include "game/model/spies/espionage.h"
#include "game/model/startup.h"
#include "game/model/surrender/surrender.h"
#include "game/services/ai.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"

std::uint8_t all_ai_game = 0;
std::int16_t council_winner = -1;
std::uint8_t in_auto_next_turn_mode = 0;
std::uint8_t auto_turn_exit = 0;
std::int16_t old_system_index = -1;
// When set, the observer is told the name of each phase before it runs.
Turn_Phase_Observer turn_phase_observer = nullptr;

namespace {

// initial_turn is given these globals, each with the value it starts with above.
const Initial_Values initial_turn{all_ai_game,    council_winner,   in_auto_next_turn_mode,
                                  auto_turn_exit, old_system_index, turn_phase_observer};

// Each phase is named in the service log while a test records it, so that
// the order of the whole turn can be checked.
template <class F>
void Phase(const char* name, F&& run) {
  // The call is always logged; the observer is told only when one is set.
  Log_Service_Call(name);
  if (turn_phase_observer != nullptr) turn_phase_observer(name);
  run();
}

bool Local_Game() {
  return game_type == GAME_SINGLE || game_type == GAME_HOTSEAT;
}

}  // namespace

void Do_Autosave() {
  // Network and modem games save every turn. Other games save only when stardate is a multiple of
  // AUTOSAVE_PERIOD. Either way, saving needs settings.autosave to be nonzero.
  const int period = (game_type == GAME_NETWORK || game_type == GAME_MODEM) ? 1 : AUTOSAVE_PERIOD;
  if (settings.autosave == 0 || stardate % period != 0) return;
  std::snprintf(save_game_description[AUTOSAVE_SLOT], SAVE_DESCRIPTION_LEN, "(Auto Save)");
  Save_Game(AUTOSAVE_SLOT);
}

std::int16_t Get_Winner() {
  // A council winner takes precedence over any other player.
  if (council_winner != -1) return council_winner;
  // Scans from the highest player index down and returns the first player who beat the attackers'
  // home or is not eliminated. If players 0 and 3 are both alive, the answer is 3.
  for (int p = std::min<int>(NUM_PLAYERS, MAX_PLAYERS) - 1; p >= 0; --p) {
    if (player[p].defeated_zirodoz_home != 0 || player[p].eliminated == 0) {
      return static_cast<std::int16_t>(p);
    }
  }
  return -1;
}

Game_End Game_End_Now(bool humans_play) {
  // The causes are tested in this order, so when several hold at once, the earlier one is
  // reported. For example, with no living human left and one living player, the answer is
  // HUMANS_OUT.
  if (humans_play && N_Living_Human_Players() < 1) return Game_End::HUMANS_OUT;
  if (N_Living_Players() <= 1) return Game_End::CONQUEST;
  if (council_winner != -1) return Game_End::COUNCIL;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    // Any player at all who beat the attackers' home ends the game, whether or not that player is
    // eliminated.
    if (player[p].defeated_zirodoz_home != 0) return Game_End::ATTACKERS_HOME;
  }
  return Game_End::NONE;
}

void Next_Turn_Calc() {
  if (Local_Game()) Assign_Auto_Function(Null_Autofunction, 1);
  Phase("Allocate_Msg_Slots", Allocate_Msg_Slots);
  // The invasion check runs only when the setting is on and zirodozs.skip_invasion_check is zero.
  if (settings.zirodozs != 0 && zirodozs.skip_invasion_check == 0) {
    Phase("Zirodoz_Invasion_Check", Zirodoz_Invasion_Check);
  }
  Phase("Apply_Evolutionary_Upgrades", Apply_Evolutionary_Upgrades);
  Phase("Compute_AI_Data", Compute_AI_Data);
  Phase("Resolve_Delayed_Diplomacy_Orders", Resolve_Delayed_Diplomacy_Orders);
  Phase("Set_Opportunity_Attacks", Set_Opportunity_Attacks);
  Phase("Clear_Diplomacy_Messages", Clear_Diplomacy_Messages);
  Phase("NPC_Diplomacy", NPC_Diplomacy);
  Phase("Diplomacy_Growth", Diplomacy_Growth);
  Phase("Do_AI_Leaders", Do_AI_Leaders);
  Phase("Compute_Empire_Building_Needs", Compute_Empire_Building_Needs);
  Phase("All_Colony_AI", All_Colony_AI);
  Phase("Move_All_AI", Move_All_AI);
  Phase("All_AI_Colonize", All_AI_Colonize);
  Phase("All_AI_Tech_Select", All_AI_Tech_Select);
  Phase("Make_Scrap_Ships_Dead", Make_Scrap_Ships_Dead);
  Phase("Initialize_Reports", Initialize_Reports);
  Phase("Process_Trade_And_Research_Agreements", Process_Trade_And_Research_Agreements);
  Phase("Move_All_Ships_Toward_Stars", Move_All_Ships_Toward_Stars);
  Phase("Resolve_Spies", Resolve_Spies);
  Phase("Apply_All_Colony_Changes", Apply_All_Colony_Changes);
  Phase("Do_Surrenders", Do_Surrenders);
  Phase("Deallocate_AI_Data", Deallocate_AI_Data);
  Phase("Search_For_Battles", Search_For_Battles);
  Phase("Determine_Event", Determine_Event);
  Phase("Do_All_Ships_XP_Check", Do_All_Ships_XP_Check);
  Phase("Event_Twiddle", Event_Twiddle);
  Phase("Lose_Out_Of_Range_Ships", Lose_Out_Of_Range_Ships);
  // Do_Colony_Calculations runs again below, after Move_Settlers. Each run is logged as its own
  // phase, so a recorded turn shows the name twice.
  Phase("Do_Colony_Calculations", Do_Colony_Calculations);
  Phase("Apply_All_Player_Changes", Apply_All_Player_Changes);
  Phase("Compute_Blockades", Compute_Blockades);
  Phase("Move_Settlers", Move_Settlers);
  Phase("Do_Colony_Calculations", Do_Colony_Calculations);
  Phase("Allocate_New_Ship_Slots", Allocate_New_Ship_Slots);
  Phase("Check_For_Officer_Level", Check_For_Officer_Level);
  Phase("Decrement_Officer_ETA", Decrement_Officer_ETA);
  Phase("Check_All_Rebellions", Check_All_Rebellions);
  Phase("Repair_Ships_At_Colonies", Repair_Ships_At_Colonies);
  Phase("Allocate_New_Colony_Slots", Allocate_New_Colony_Slots);
  Phase("Compute_Contacts", Compute_Contacts);
  Phase("Determine_First_Contacts", Determine_First_Contacts);
  Phase("Reset_Needless_Ignore_Combat_Ships_Flags", Reset_Needless_Ignore_Combat_Ships_Flags);
  Phase("Determine_Diplomacy_Messages", Determine_Diplomacy_Messages);
  Phase("End_Of_Turn_Diplomacy_Adjustments", End_Of_Turn_Diplomacy_Adjustments);
  // The council check runs only in single-player games that are not all-AI.
  if (game_type == GAME_SINGLE && all_ai_game == 0) {
    Phase("Check_For_Council_Meeting", Check_For_Council_Meeting);
  }
  Phase("Random_Officer_Check", [] {
    for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) Random_Officer_Check(p);
  });
  Phase("Add_Ongoing_Event_Msgs", Add_Ongoing_Event_Msgs);
  // Assert_Marooned_Leaders runs only when Check_Release_Version returns 0.
  if (Check_Release_Version() == 0) Phase("Assert_Marooned_Leaders", Assert_Marooned_Leaders);
  Phase("Record_History", Record_History);
  // stardate advances only after Record_History, so the history is recorded under the turn just
  // ended.
  ++stardate;
  // The arrow pointer list is set back only outside automatic next-turn mode.
  if (in_auto_next_turn_mode == 0) Set_Mouse_List(mouse_list_arrow, 1);
}
