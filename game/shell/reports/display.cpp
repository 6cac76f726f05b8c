// The start-of-turn report sequence: each call finds the first pending item
// in a fixed order and, when asked, shows it.
#include <algorithm>

#include "engine/special/random.h"
#include "game/model/colony/production.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/leader.h"
#include "game/model/leaders/hiring.h"
#include "game/model/messages/msg_views.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/reports/reports.h"
#include "game/model/research/application_ids.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/services/newgame.h"
#include "game/services/shell.h"
#include "game/shell/reports/report_display.h"
#include "game/ui/boxes.h"
#include "platform/clock.h"

namespace {

// In Zirodozs, a Random_Kept(10) draw at or below this value picks the room scene instead of the
// attack animation.
constexpr std::int32_t ZIRODOZ_ROOM_CHANCE = 4;  // in 10
// The longest wait, in BIOS ticks (about a minute), for another machine to
// let a conversation with a computer empire begin.
constexpr std::uint32_t NET_DIPLOMACY_WAIT_TICKS = 1092;

// The count is clamped to the array size, so loops over players never index past player[] even
// when NUM_PLAYERS is out of range.
int Players() {
  return std::clamp<int>(NUM_PLAYERS, 0, MAX_PLAYERS);
}

int Colonies() {
  return std::clamp<int>(NUM_COLONIES, 0, MAX_COLONIES);
}

bool Network_Game() {
  return game_type == GAME_NETWORK || game_type == GAME_MODEM;
}

// Gives the player's bit in the one-byte flag sets (displayed_gnn, displayed_msgs,
// done_player_reports, attack_seen). For example, player 3 gives 0x08, so p must lie in 0..7.
std::uint8_t Bit(int p) {
  return static_cast<std::uint8_t>(1u << p);
}

// Puts the colony screen's star and orbit of the colony into screen_data.
void Aim_Colony_Screen(int colony_index) {
  const int p = colony[colony_index].planet;
  // When the colony's planet is out of range, screen_data is left as it was.
  if (p < 0 || p >= MAX_PLANETS) return;
  screen_data[0] = planet[p].star;
  screen_data[1] = planet[p].orbit;
  screen_data[2] = static_cast<std::int16_t>(colony_index);
}

// Step 2: the attack of the attackers from beyond on the previous turn.
std::uint8_t Zirodozs(bool show) {
  // This step reports only on the turn right after an attack, and only once for this machine's
  // player (PLAYER_NUM, not p) through attack_seen.
  if (zirodozs.last_attack != stardate - 1 || (zirodozs.attack_seen & Bit(PLAYER_NUM)) != 0) {
    return REPORT_ITEM_NONE;
  }
  if (!show) return REPORT_ITEM_ATTACKERS;
  std::uint8_t code = REPORT_ITEM_ATTACKERS;
  int attacker = -1;
  // Finds the owner-8 ship in transit with the largest turns_to_arrival. The scan runs downward
  // and compares with a strict >, so a tie keeps the higher index.
  for (int i = std::clamp<int>(NUM_SHIPS, 0, MAX_SHIPS) - 1; i >= 0; --i) {
    const s_ship& s = ship[i];
    if (s.owner != 8 || s.status != SHIP_IN_TRANSIT) continue;
    if (attacker < 0 || s.turns_to_arrival > ship[attacker].turns_to_arrival) attacker = i;
  }
  const int target = attacker >= 0 ? Ship_Destination_Star(attacker) : -1;
  bool room = false;
  if (target >= 0 && target < MAX_STARS && Player_Bit(star[target].has_colony, PLAYER_NUM)) {
    // Which scene is shown is for this machine's eyes only.
    room = static_cast<std::int32_t>(Random_Kept(10)) <= ZIRODOZ_ROOM_CHANCE;
  }
  if (room) {
    // Passes 1 when the attack came before FIRST_STARDATE.
    Main_Zirodoz_Room_Screen(zirodozs.last_attack < FIRST_STARDATE ? 1 : 0);
  } else {
    Play_Zirodozs_Attack_Flic();
    // The animation path reports a popup rather than ATTACKERS.
    code = REPORT_ITEM_POPUP;
  }
  zirodozs.attack_seen = static_cast<std::uint8_t>(zirodozs.attack_seen | Bit(PLAYER_NUM));
  return code;
}

// Step 3.
std::uint8_t News(int p, bool show) {
  // Without show, nothing is marked, so Has_GNN can ask again and again. With show, the news is
  // run once and the player's bit stops any repeat.
  if ((displayed_gnn & Bit(p)) != 0 || !Check_For_Event_Message(p)) return REPORT_ITEM_NONE;
  if (show) {
    Check_For_Event(p);
    displayed_gnn = static_cast<std::uint8_t>(displayed_gnn | Bit(p));
  }
  return REPORT_ITEM_NEWS;
}

// Step 4: a field to research is to be chosen. A breakthrough waits for
// step 5, which opens the choice once.
std::uint8_t Set_Initial_Tech(int p, bool show) {
  // A field is asked for only when none is set, the first field is already known and no
  // breakthrough is waiting.
  if (player[p].research_field != 0 || player[p].tech_field[0] != TECH_KNOWN ||
      player[p].research_breakthrough != 0) {
    return REPORT_ITEM_NONE;
  }
  if (show) Tech_Select(p);
  return REPORT_ITEM_TECH;
}

// Step 5.
std::uint8_t Has_Research_Breakthrough(int p, bool show) {
  if (player[p].research_breakthrough == 0) return REPORT_ITEM_NONE;
  if (!show) return REPORT_ITEM_POPUP;
  Tech_Select(p);
  // The breakthrough is cleared after the choice, which lets step 4 apply again on a later turn.
  player[p].research_breakthrough = 0;
  return REPORT_ITEM_TECH;
}

// Step 6.
std::uint8_t Has_Evolutionary_Upgrade(int p, bool show) {
  if (player[p].tech_app[APP_EVOLUTIONARY_MUTATION] != TECH_KNOWN ||
      player[p].evolution_done != 0) {
    return REPORT_ITEM_NONE;
  }
  if (show) Setup_Evolutionary_Upgrade(p);
  return REPORT_ITEM_POPUP;
}

// Step 7.
std::uint8_t Has_Officer_For_Hire(int p, bool show) {
  // An offered_leader of -1 means no offer. An index outside 0..NUM_LEADERS-1 is cleared without a
  // popup.
  const int leader = player[p].offered_leader;
  if (leader == -1) return REPORT_ITEM_NONE;
  if (!show) return REPORT_ITEM_POPUP;
  if (leader >= 0 && leader < NUM_LEADERS) {
    const bool accepted = Random_New_Officer_Popup(p) != 0;
    const std::int16_t cost = Calculate_Officer_Cost(p, leader);
    Set_Officer_To_Player(leader, p, accepted);
    if (accepted) {
      // The cost is charged only when the officer is accepted, and the colony figures are then
      // recomputed.
      player[p].treasury -= cost;
      Do_Player_Colony_Calculations(p);
    }
  }
  player[p].offered_leader = -1;
  return REPORT_ITEM_POPUP;
}

// Step 11.
std::uint8_t Has_Report(int p, bool show) {
  // The first pass only checks that a report exists. The second shows every report for this player
  // in one call and sets reader to -1 so it is not shown again.
  const int n = std::clamp<int>(n_reports, 0, MAX_REPORTS);
  bool any = false;
  for (int i = 0; i < n; ++i) any |= reports[i].reader == p;
  if (!any) return REPORT_ITEM_NONE;
  if (!show) return REPORT_ITEM_POPUP;
  for (int i = 0; i < n; ++i) {
    s_report& r = reports[i];
    if (r.reader != p) continue;
    if (r.kind == REPORT_OWN_SPY && r.action == REPORT_TECH_STOLEN) {
      Show_Off_Stolen_Tech(Report_Fields(r).Application(), Report_Fields(r).Victim(), 2);
    } else {
      char text[400];
      sprintf_report(text, sizeof text, r);
      Message_Box(text);
    }
    r.reader = -1;
  }
  return REPORT_ITEM_POPUP;
}

// The conversation of a network game waits for the other machines first;
// the wait is bounded, and a conversation that may not begin is skipped.
void Network_Conversation(int j) {
  Net_Request_AI_Diplomacy(j);
  const std::uint32_t start = plat::clock::bios_ticks();
  bool may_begin = Net_May_Begin_AI_Diplomacy();
  // The unsigned tick difference stays correct even if the tick counter wraps during the wait.
  while (!may_begin && plat::clock::bios_ticks() - start < NET_DIPLOMACY_WAIT_TICKS) {
    Qov_Update();
    plat::clock::idle();
    may_begin = Net_May_Begin_AI_Diplomacy();
  }
  // When the wait runs out, the conversation is skipped. The caller still clears the message and
  // ends the network diplomacy.
  if (may_begin) Npc_Diplomacy_Screen(j, 0);
}

// Step 12.
std::uint8_t Has_Diplomacy_Messages(int p, bool show) {
  bool any = false;
  for (int j = 0; j < Players(); ++j) {
    // Skips the player's own slot and every empire whose bit is set in ignore_flags.
    if (j == p || ((player[p].ignore_flags >> j) & 1) != 0) continue;
    if (player[j].pending_message[p] == 0) continue;
    any = true;
    // Without show, the first pending message is enough. With show, each message is handled and
    // cleared in turn.
    if (!show) break;
    if (Network_Game() && Diplomacy_Message_Is_Interactive(player[j].pending_message[p])) {
      Network_Conversation(j);
      player[j].pending_message[p] = 0;
      Net_End_AI_Diplomacy();
    } else {
      Npc_Diplomacy_Screen(j, 0);
      player[j].pending_message[p] = 0;
    }
  }
  return any ? REPORT_ITEM_DIPLOMACY : REPORT_ITEM_NONE;
}

bool Important_Msg(const s_msg& m) {
  // An option_toggle_12 of zero makes every message count. Otherwise only the cases that return
  // true unconditionally count: starvation, rebellion, financial, lost-ship and lost-colony
  // messages, and beast messages with Readers_Ship() == 1.
  const bool all = settings.option_toggle_12 == 0;
  switch (m.type) {
    case MSG_COLONY: {
      const int kind = Colony_Msg(m).Kind();
      if (kind == COLONY_MSG_STARVATION || kind == COLONY_MSG_REBELLION) return true;
      // Colony message kinds from plague to comet never count, whatever the option.
      if (kind >= COLONY_MSG_PLAGUE && kind <= COLONY_MSG_COMET) return false;
      return all;
    }
    case MSG_FINANCIAL:
    case MSG_LOST_SHIP:
    case MSG_LOST_COLONY:
      return true;
    case MSG_HYPERSPACE_BEAST:
      return Beast_Msg(m).Readers_Ship() == 1 || all;
    case MSG_HYPERSPACE_FLUX:
    case MSG_ANOMALY:
      return false;
    case MSG_DIPLOMACY:
      return Diplomacy_Msg(m).First() != PLAYER_NUM && all;
    default:
      return all;
  }
}

// Step 13: the turn summary, when some message matters.
std::uint8_t Has_Msg(int p, bool show) {
  // The summary is offered once per player per turn, and only when turn reports are switched on.
  if ((displayed_msgs & Bit(p)) != 0 || settings.option_turn_reports == 0) {
    return REPORT_ITEM_NONE;
  }
  const int first = First_Msg_For_Player(p);
  // n is clamped so that first + i stays below MAX_MSGS. The scan runs from the last message
  // backwards and stops at the first important one.
  const int n = std::min<int>(N_Msgs_For_Player(p), MAX_MSGS - first);
  bool due = false;
  for (int i = n - 1; i >= 0 && !due; --i) due = Important_Msg(msgs[first + i]);
  if (!due) return REPORT_ITEM_NONE;
  if (show) {
    current_screen = SCREEN_TURN_SUMMARY;
    return_screen = SCREEN_REPORTS;
    global_esc = 1;
    displayed_msgs = static_cast<std::uint8_t>(displayed_msgs | Bit(p));
  }
  return REPORT_ITEM_SUMMARY;
}

// Step 14.
std::uint8_t Empty_Colony_Queue(int p, bool show) {
  // Finds the highest-index colony of the player that is not an outpost and whose queue starts
  // with -1. Nothing is marked, so the item comes back until the queue is filled.
  for (int c = Colonies() - 1; c >= 0; --c) {
    const s_colony& col = colony[c];
    if (col.owner != p || col.outpost != 0 || col.queue[0] != -1) continue;
    if (show) {
      Aim_Colony_Screen(c);
      current_screen = SCREEN_COLONY;
      return_screen = SCREEN_REPORTS;
      global_esc = 1;
    }
    return REPORT_ITEM_SCREEN;
  }
  return REPORT_ITEM_NONE;
}

// Step 15: a conquered colony whose occupation policy is not chosen.
std::uint8_t Need_To_Set_Occupation_Policy(int p, bool show) {
  for (int c = Colonies() - 1; c >= 0; --c) {
    const s_colony& col = colony[c];
    if (col.owner != p || col.occupation_policy != OCCUPATION_NOT_CHOSEN) continue;
    bool conquered = false;
    // The population is clamped to the pop_unit array. A single conquered unit is enough for the
    // colony to count as conquered.
    const int units = std::min<int>(col.population, MAX_POPULATION_UNITS);
    for (int u = 0; u < units && !conquered; ++u) conquered = Pop_Conquered(col.pop_unit[u]);
    if (!conquered) continue;
    if (show) {
      Aim_Colony_Screen(c);
      return_screen = SCREEN_REPORTS;
      // The colony screen is run here directly, not through current_screen.
      Colony_Screen();
    }
    return REPORT_ITEM_POPUP;
  }
  return REPORT_ITEM_NONE;
}

}  // namespace

std::uint8_t Display_Report_Aux(int p, bool show) {
  if (!Is_Player(p)) return REPORT_ITEM_NONE;
  // Nothing is reported for a non-player, for a player whose reports are already done, or on the
  // first stardate.
  if ((done_player_reports & Bit(p)) != 0 || stardate == FIRST_STARDATE) return REPORT_ITEM_NONE;
  using Step = std::uint8_t (*)(int, bool);
  // The order of this table is the order in which items are shown. The first entry ignores p and
  // runs the attack step only when this machine's player is in the game.
  static constexpr Step steps[] = {
      [](int, bool s) { return Is_Player(PLAYER_NUM) ? Zirodozs(s) : REPORT_ITEM_NONE; },
      News,
      Set_Initial_Tech,
      Has_Research_Breakthrough,
      Has_Evolutionary_Upgrade,
      Has_Officer_For_Hire,
      Colonization,
      Explored_New_Star,
      [](int q, bool s) {
        return Officer_Made_Level_Report(q, s) ? REPORT_ITEM_POPUP : REPORT_ITEM_NONE;
      },
      Has_Report,
      Has_Diplomacy_Messages,
      Has_Msg,
      Empty_Colony_Queue,
      Need_To_Set_Occupation_Policy,
  };
  for (Step step : steps) {
    const std::uint8_t code = step(p, show);
    // The first step with something pending decides the code. Later steps wait for a later call.
    if (code != REPORT_ITEM_NONE) return code;
  }
  // The player is marked done only after every step has reported NONE, so later calls this turn
  // return at once.
  done_player_reports = static_cast<std::uint8_t>(done_player_reports | Bit(p));
  return REPORT_ITEM_NONE;
}

std::uint8_t Display_Report(int player_index) {
  return Display_Report_Aux(player_index, true);
}

std::uint8_t Must_Display_Reports(int player_index) {
  if (!Is_Player(player_index)) return 0;
  // Only a human empire is asked about pending reports. Any other empire counts as having none.
  const std::uint8_t answer = player[player_index].objective == OBJECTIVE_HUMAN
                                  ? Display_Report_Aux(player_index, false)
                                  : 0;
  if (answer == 0) {
    // Once nothing is pending, the newly built ships are redirected, and a network game autosaves.
    Redirect_Newly_Built_Ships(player_index);
    if (Network_Game()) Do_Autosave();
  }
  return answer;
}

bool Has_GNN(int player_index) {
  // News is called without show, so this check marks nothing.
  return Is_Player(player_index) && News(player_index, false) != REPORT_ITEM_NONE;
}
