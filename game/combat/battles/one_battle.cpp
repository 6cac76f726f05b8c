// One battle at a star: the two sides' ships, the fight (computed or on the
// battle grid), and what the outcome means for the fleets, the special star,
// the attackers' home and the fought-over colony.
#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "game/combat/aftermath/aftermath.h"
#include "game/combat/battles/battles.h"
#include "game/combat/owners.h"
#include "game/combat/strategic/strategic.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/leaders/heroes.h"
#include "game/model/leaders/posts.h"
#include "game/model/messages.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"
#include "game/services/shell/main_screen_state.h"
#include "game/ui/boxes.h"

namespace {

// Fights one battle at a star and applies what follows from it. Do_1_Combat finds the defender,
// either the chosen player or the owner of the colony being attacked. It points
// current_star_has_player and current_star_has_nonplayer at the star's rows and lists both sides'
// ships with Get_Combat_Ships. Lumo_Combat then resolves the fight: a computed battle, or a battle
// on the grid fought on one machine or on two linked machines. The sign of the result decides what
// follows: ships retreat or are killed, monster bits are cleared, the special star changes hands,
// or the winner moves on to the colony. Determine_Retreat_Ships, Kill_Noncombat_Ships and the
// presence reset all work through the current-star pointers, so Do_1_Combat must set those
// pointers before any of them is called.
bool Single_Machine() {
  return game_type == GAME_SINGLE || game_type == GAME_HOTSEAT;
}

// In a network game a battle of this machine's human ends on the waiting
// screen.
void Back_To_Waiting_Screen(int attacker, int defender) {
  // Nothing happens on one machine, or when neither side belongs to this machine's player.
  if (Single_Machine() || (attacker != PLAYER_NUM && defender != PLAYER_NUM)) return;
  Load_Net_Next_Turn_Screen(1);
  FULL_DRAW_SCREEN_FLAG = 1;
  Chat_Box_Input_Loop();
}

bool In_Orbit(const s_ship& s, int star_index, int owner) {
  return s.owner == owner && s.status == SHIP_AT_STAR && s.location == star_index;
}

void Clear_Monster_Bit(int owner) {
  // Does nothing outside a battle, or for owners that are not monsters.
  if (current_star_has_nonplayer == nullptr || owner < OWNER_ZIRODOZ || owner > OWNER_HYDRA) return;
  *current_star_has_nonplayer =
      static_cast<std::uint8_t>(*current_star_has_nonplayer & ~(1u << (owner - OWNER_ZIRODOZ)));
}

int Ships_Left(int star_index, int owner) {
  int n = 0;
  // Only ships at the star with status SHIP_AT_STAR are counted; ships in transit are not.
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    if (In_Orbit(ship[i], star_index, owner)) ++n;
  }
  return n;
}

// A side left without ships at the star is no longer present there.
void Side_Gone_If_Empty(int star_index, int owner) {
  if (Ships_Left(star_index, owner) > 0) return;
  // A player's warship flag is cleared and has_ships is worked out again from its other ship
  // types. A monster loses its bit.
  if (Is_Player(owner)) {
    Reset_Combat_Ships_At_Current_Star_Has_Player(owner);
  } else {
    Clear_Monster_Bit(owner);
  }
}

// The empire that beat the guardian takes the special star with its hero.
void Take_Special_Star(int winner, s_battle_result* result) {
  if (!Is_Player(winner)) return;
  player[winner].holds_special_star = 1;
  std::int16_t techs[MAX_CAPTURED_TECHS] = {};
  std::int16_t n = 0;
  Give_Player_Divevi_Special(winner, techs, &n);
  // A reported count outside 0..MAX_CAPTURED_TECHS is pinned into that range, which is the range
  // Strategic_Results_Popup accepts.
  n = static_cast<std::int16_t>(std::clamp<int>(n, 0, MAX_CAPTURED_TECHS));
  // The whole zero-filled array is copied, so the record carries the techs for
  // Strategic_Results_Popup.
  std::memcpy(result->hero_tech, techs, sizeof techs);
  result->n_hero_techs = n;
  // The winner sees the clip at its own machine: at the one machine of the
  // game, or at its own in a network game whose battles are fought on the
  // grid, where the battle was fought there too (a display only: the clip
  // leaves the game's records and draws as they were).
  const bool own_machine =
      Single_Machine() || (winner == PLAYER_NUM && settings.strategic_combat == 0);
  if (Is_Human_Owner(winner) && own_machine) {
    Play_Take_Vorun_Flic();
    Rescued_Divevi_Popup(winner, techs, n);
  }
}

// The officer of a ship lost in a hyperspace flux: back to the pool while
// still on the way, else dead with the ship.
void Lose_With_Officer(int s) {
  const int o = ship[s].officer;
  // An officer index outside the leader table skips the officer and still destroys the ship.
  if (o >= 0 && o < NUM_LEADERS) {
    if (leaders[o].eta > 0) {
      Move_Officer_To_Pool(o);
    } else {
      Kill_Officer(o);
    }
  }
  Kill_Ship(s);
}

// Two humans at war on two machines of a network or modem game: the battle
// on the grid is fought on both, each side commanded on its human's
// machine; the other side's machine is the peer.
int Linked_Peer(int attacker, int defender) {
  // -1 means the battle is fought only on this machine.
  if (game_type != GAME_NETWORK && game_type != GAME_MODEM) return -1;
  if (!Is_Human_Owner(attacker) || !Is_Human_Owner(defender)) return -1;
  if (attacker == PLAYER_NUM) return defender;
  if (defender == PLAYER_NUM) return attacker;
  return -1;
}

int Fight_On_Two_Machines(int peer, int attacker, std::int16_t* attacker_ships, int attacker_count,
                          std::int16_t* defender_ships, int defender_count, int star_index,
                          int colony_index, int retreat) {
  Open_Tactical_Link(peer);
  // If the opening handshake fails the link is marked lost, but the battle is still fought here,
  // and the closing handshake is skipped.
  if (!Net_Tactical_Battle_Begin(peer, attacker == PLAYER_NUM)) Lose_Tactical_Link();
  const int outcome = Tactical_Combat(attacker_ships, attacker_count, defender_ships,
                                      defender_count, star_index, colony_index, retreat);
  // Every linked battle's digest is added in the order the battles were fought.
  tactical_link_digests.push_back(tactical_last_digest);
  if (!Tactical_Link_Lost()) Net_Tactical_Battle_End(peer);
  Close_Tactical_Link();
  return outcome;
}

}  // namespace

bool AI_Can_Retreat(int player_index, int colony_index) {
  // A colony_index of -1 lets any colony the player owns count.
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    if (c != colony_index && colony[c].owner == player_index) return true;
  }
  return false;
}

void Get_Combat_Ships(std::int16_t* list, int star_index, int attacker, int* attacker_start,
                      int* attacker_count, int defender, int* defender_start, int* defender_count) {
  // The first pass counts both sides. The defender's count is cut so that both fit in MAX_SHIPS,
  // and the defender's ships with the highest indices are the ones left out.
  int na = 0, nd = 0;
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    if (In_Orbit(ship[i], star_index, attacker)) ++na;
    // A defender of -1 gives nd 0, so only the attacker's side is filled in.
    if (defender >= 0 && In_Orbit(ship[i], star_index, defender)) ++nd;
  }
  if (na + nd > MAX_SHIPS) nd = MAX_SHIPS - na;
  // Example: with na 3 and nd 2, the attacker's ships go to list[0..2] and the defender's to
  // MAX_SHIPS-2 and MAX_SHIPS-1. The entries in between are not written.
  int a = 0, d = MAX_SHIPS - nd;
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    if (In_Orbit(ship[i], star_index, attacker)) {
      list[a++] = static_cast<std::int16_t>(i);
    } else if (defender >= 0 && In_Orbit(ship[i], star_index, defender) && d < MAX_SHIPS) {
      list[d++] = static_cast<std::int16_t>(i);
    }
  }
  *attacker_start = 0;
  *attacker_count = na;
  *defender_start = MAX_SHIPS - nd;
  *defender_count = nd;
}

std::int8_t Do_1_Combat(int star_index, int attacker, int player_target, int planet_index,
                        s_battle_result* result, int sneak) {
  s_battle_result local = {};
  // With no record from the caller a local one is used, so Lumo_Combat always has fields to write
  // the battle text into.
  if (result == nullptr) result = &local;
  const int colony_index =
      planet_index >= 0 && planet_index < MAX_PLANETS ? planet[planet_index].colony : -1;
  int defender = player_target;
  if (defender < 0 && colony_index >= 0 && colony_index < MAX_COLONIES) {
    defender = colony[colony_index].owner;
  }
  if (Is_Player(attacker) && Is_Player(defender)) {
    player[attacker].war_turns[defender] = 0;
  }
  // The battle tables must already be published, because star_index indexes them with no check.
  // These pointers remain set when the function returns, and callers clear them.
  current_star_has_player = star_has_player[star_index];
  current_star_has_nonplayer = &star_has_nonplayer[star_index];

  std::int16_t list[MAX_SHIPS];
  int a_start = 0, a_count = 0, d_start = 0, d_count = 0;
  Get_Combat_Ships(list, star_index, attacker, &a_start, &a_count, defender, &d_start, &d_count);
  result->result = static_cast<std::int8_t>(Lumo_Combat(attacker, list + a_start, a_count, defender,
                                                        list + d_start, d_count, star_index,
                                                        colony_index, sneak, result));
  // A positive result means the attacker won, a negative one means the defender won, and 0 is a
  // draw. A draw runs both the defender block and the attacker block below.
  const int outcome = result->result;
  Back_To_Waiting_Screen(attacker, defender);

  if (outcome >= 0) {
    if (defender >= OWNER_ZIRODOZ) {
      Clear_Monster_Bit(defender);
    } else if (Is_Player(defender)) {
      // A defender with no warships here and no colony being attacked has only noncombat ships
      // left. The list is built again after the fight and those ships are killed; in every other
      // case the defender retreats.
      if (current_star_has_player[defender].warship == 0 && colony_index < 0) {
        Get_Combat_Ships(list, star_index, attacker, &a_start, &a_count, defender, &d_start,
                         &d_count);
        Kill_Noncombat_Ships(list + d_start, d_count);
      } else {
        Determine_Retreat_Ships(star_index, defender, colony_index);
      }
    }
  }
  if (outcome <= 0) {
    if (Is_Player(attacker)) {
      Determine_Retreat_Ships(star_index, attacker, -1);
    } else {
      Clear_Monster_Bit(attacker);
    }
    // A guardian that attacked and did not win gives the special star to the defender.
    if (attacker == OWNER_GUARDIAN) Take_Special_Star(defender, result);
    // When the defender wins but has no ships left, it is dropped from the star's presence.
    if (outcome < 0 && defender >= 0) Side_Gone_If_Empty(star_index, defender);
  }
  if (outcome > 0) {
    if (defender == OWNER_GUARDIAN) Take_Special_Star(attacker, result);
    // NUM_STARS is the attackers' home row. Clearing every star's attack mask makes
    // Pick_Attacker_At_Star return -1 everywhere, so Pick_Star_And_Attacker drops each remaining
    // star and the battle phase ends.
    if (star_index == NUM_STARS) {
      if (Is_Player(attacker)) player[attacker].defeated_zirodoz_home = 1;
      for (int s = 0; s < MAX_STARS; ++s) player_needs_to_attack[s] = 0;
      return result->result;
    }
    Side_Gone_If_Empty(star_index, attacker);
    // The colony must still have an owner. The list is built again so that only the attacker's
    // surviving ships move on against it.
    if (colony_index >= 0 && colony_index < MAX_COLONIES && colony[colony_index].owner >= 0) {
      Get_Combat_Ships(list, star_index, attacker, &a_start, &a_count, defender, &d_start,
                       &d_count);
      Do_Attacker_Beat_Colony_Stuff(list + a_start, a_count, colony_index, result);
    }
  }
  return result->result;
}

int Lumo_Combat(int attacker, std::int16_t* attacker_ships, int attacker_count, int defender,
                std::int16_t* defender_ships, int defender_count, int star_index, int colony_index,
                int sneak, s_battle_result* result) {
  const bool at_home = star_index == NUM_STARS;
  // With no attacker ships, or with no defender ships and no colony anywhere except the attackers'
  // home, the result is 0 and no fight takes place.
  if (attacker_count <= 0) return 0;
  if (!at_home && defender_count <= 0 && colony_index < 0) return 0;
  if (Is_Player(attacker)) something_interesting_happened[attacker] = 1;
  if (Is_Player(defender)) something_interesting_happened[defender] = 1;
  if (Single_Machine() && Is_Human_Owner(defender)) {
    if (sneak != 0) Show_Sneak_Attack_Message(attacker);
    Player_Attacked_Popup(attacker, defender, star_index, colony_index);
    messed_up_fleet_palette = 1;
  }
  const bool human_side = Is_Human_Owner(attacker) || Is_Human_Owner(defender);
  int outcome = 0;
  // A human side fights on the grid unless the game fights computed battles;
  // computer sides only where asked (the simulator's tactical games).
  const bool on_grid =
      settings.strategic_combat == 0 && (human_side || computer_battles_on_grid != 0);
  if (!on_grid) {
    outcome = Strategic_Combat(attacker_ships, attacker_count, defender_ships, defender_count,
                               star_index, colony_index, result->title, result->text);
    // The result box is shown on the human's machine: the only machine, or the attacker's machine
    // in a network game. Ship icons are refreshed before and after it.
    if (human_side && (Single_Machine() || attacker == PLAYER_NUM)) {
      Update_Ship_Icons_In_Between_Turns();
      Message_Box_Titled(result->title, result->text);
      Update_Ship_Icons_In_Between_Turns();
      messed_up_fleet_palette = 1;
    }
  } else {
    int retreat = 0;
    // Retreat is never allowed against monsters and always allowed between two humans. Otherwise
    // the computer side may retreat only if it owns some other colony; the defender's count leaves
    // out the colony being attacked.
    if (attacker >= OWNER_ZIRODOZ || defender >= OWNER_ZIRODOZ) {
      retreat = 0;
    } else if (Is_Human_Owner(attacker) && Is_Human_Owner(defender)) {
      retreat = 1;
    } else if (Is_Human_Owner(attacker)) {
      retreat = AI_Can_Retreat(defender, colony_index) ? 1 : 0;
    } else {
      retreat = AI_Can_Retreat(attacker, -1) ? 1 : 0;
    }
    ++tactical_battles_fought;
    const int peer = Linked_Peer(attacker, defender);
    // Humans linked across machines fight on both machines. Otherwise the checked replay runs when
    // it is enabled and counts mismatches; if not, the local grid battle runs.
    outcome = peer >= 0 ? Fight_On_Two_Machines(peer, attacker, attacker_ships, attacker_count,
                                                defender_ships, defender_count, star_index,
                                                colony_index, retreat)
              : tactical_replay_check != 0
                  ? Tactical_Combat_Replay_Checked(attacker_ships, attacker_count, defender_ships,
                                                   defender_count, star_index, colony_index,
                                                   retreat, &tactical_replay_mismatches)
                  : Tactical_Combat(attacker_ships, attacker_count, defender_ships, defender_count,
                                    star_index, colony_index, retreat);
  }
  Update_Ship_Icons_In_Between_Turns();
  // Any result is reduced to -1, 0 or 1.
  return outcome < 0 ? -1 : outcome > 0 ? 1 : 0;
}

void Determine_Retreat_Ships(int star_index, int side, int colony_index) {
  if (!Is_Player(side) || current_star_has_player == nullptr) return;
  s_star_presence& here = current_star_has_player[side];
  const int colonies = here.colonies;
  // When no colony is being attacked, any colony of the side at the star lets it stay. When one
  // is, it needs a second colony. Example: colonies 1 with colony_index 5 gives false, so the side
  // retreats.
  const bool holds_another = colony_index < 0 ? colonies >= 1 : colonies >= 2;
  if (holds_another) {
    if (Ships_Left(star_index, side) == 0) here.has_ships = 0;
    return;
  }
  // The flux check runs only for sides without faster drives. When it fires, every ship of the
  // side in orbit is lost.
  if (player[side].race_specials[RACE_TRAIT_FASTER_DRIVES] == 0 && Event_Check_Hyperspace_Flux()) {
    for (int i = NUM_SHIPS - 1; i >= 0; --i) {
      if (i < MAX_SHIPS && In_Orbit(ship[i], star_index, side)) Lose_With_Officer(i);
    }
  } else {
    for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
      // Ships marked to retreat are moved later, when Search_For_Battles calls
      // Process_Retreating_Ships.
      if (In_Orbit(ship[i], star_index, side)) ship[i].status = SHIP_MUST_RETREAT;
    }
    Update_Ship_Icons_In_Between_Turns();
  }
  here.has_ships = 0;
}

void Kill_Noncombat_Ships(const std::int16_t* ships, int count) {
  if (count <= 0) return;
  // The owner is read from the first ship, so the list must hold a single owner's ships, as the
  // defender's part of Get_Combat_Ships does.
  const int owner = ships[0] >= 0 && ships[0] < MAX_SHIPS ? ship[ships[0]].owner : -1;
  if (Is_Human_Owner(owner) && Single_Machine()) {
    Message_Box(Module_String(LS_noncombat_ships_destroyed_msg));
  }
  // Ships are destroyed from the last entry to the first; entries outside the ship table are
  // skipped.
  for (int i = count - 1; i >= 0; --i) {
    if (ships[i] >= 0 && ships[i] < MAX_SHIPS) Kill_Ship(ships[i]);
  }
  if (Is_Player(owner) && current_star_has_player != nullptr) {
    current_star_has_player[owner].has_ships = 0;
  }
  Update_Ship_Icons_In_Between_Turns();
}

void Reset_Combat_Ships_At_Current_Star_Has_Player(int p) {
  if (!Is_Player(p) || current_star_has_player == nullptr) return;
  s_star_presence& here = current_star_has_player[p];
  here.warship = 0;
  // Only the warship flag is cleared. has_ships stays set as long as any other ship type is still
  // marked.
  here.has_ships =
      (here.warship | here.colony_ship | here.transport | here.type_3 | here.outpost_ship) != 0 ? 1
                                                                                                : 0;
}

int Load_Combfind_Strings(int position) {
  return Point_Module_Texts(LSTRING_MODULE_COMBFIND, position);
}
