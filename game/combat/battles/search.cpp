// The turn's battle phase: who is present where, the stars to fight over in
// a shuffled order, the attackers one at a time at each star, and what
// follows all the battles.
#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/combat/aftermath/aftermath.h"
#include "game/combat/battles/battles.h"
#include "game/combat/owners.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/rules/choice.h"
#include "game/model/screens.h"
#include "game/model/startup.h"
#include "game/model/surrender/surrender.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/mainscreen/screens.h"
#include "game/services/multiplayer.h"

// Runs the turn's battle phase over tables that exist only for that phase. Search_For_Battles
// zeroes a Battle_Tables on its stack and publishes pointers to it in the shared globals.
// Count_Presence fills the presence rows and each star's attack mask from colonies and ships.
// List_Battle_Stars gathers the stars whose mask is not empty and shuffles them. On one machine
// Fight_Battles repeatedly asks Pick_Star_And_Attacker for a star and a random attacker there,
// finds that attacker a target, fights with Do_1_Combat, and clears the bits of sides that are
// gone. Afterwards retreats and discoveries are processed and the tables are unpublished, so no
// pointer into them outlives the call; other network machines use heap tables through
// Open_Net_Battle_Tables instead.
std::uint8_t* battle_stars = nullptr;
std::int16_t n_battle_stars = 0;
std::uint8_t (*attack_confirmed)[8] = nullptr;

namespace {

const Initial_Values initial_search{battle_stars, n_battle_stars, attack_confirmed};

// The number of bits in the 16-bit attack mask, one for each owner.
constexpr int kOwners = 16;
constexpr int kDragon = OWNER_DRAGON;

// The working tables of one battle phase.
struct Battle_Tables {
  s_star_presence presence[PRESENCE_ROWS][8];
  std::uint8_t nonplayer[PRESENCE_ROWS];
  std::uint16_t needs[PRESENCE_ROWS];
  s_target targets;
  std::uint8_t stars[PRESENCE_ROWS];
  std::uint8_t confirmed[8][8];
};

// A null argument unpublishes every table. The current-star pointers are cleared in both cases.
void Publish(Battle_Tables* t) {
  star_has_player = t != nullptr ? t->presence : nullptr;
  star_has_nonplayer = t != nullptr ? t->nonplayer : nullptr;
  player_needs_to_attack = t != nullptr ? t->needs : nullptr;
  target = t != nullptr ? &t->targets : nullptr;
  battle_stars = t != nullptr ? t->stars : nullptr;
  attack_confirmed = t != nullptr ? t->confirmed : nullptr;
  current_star_has_player = nullptr;
  current_star_has_nonplayer = nullptr;
}

void Count_Presence() {
  for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
    const s_colony& col = colony[c];
    if (col.owner < 0 || col.owner >= MAX_PLAYERS || col.planet < 0 || col.planet >= MAX_PLANETS) {
      continue;
    }
    const int s = planet[col.planet].star;
    // Colonies and ships add their owner's presence at their star. Warships and monsters also set
    // their owner's bit in the star's attack mask.
    if (s < PRESENCE_ROWS) ++star_has_player[s][col.owner].colonies;
  }
  star_has_nonplayer[NUM_STARS] |= 1;  // the attackers are always at home
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    if (s.status == SHIP_AT_STAR && s.location >= 0 && s.location <= NUM_STARS) {
      const int at = s.location;
      if (s.owner >= 0 && s.owner < MAX_PLAYERS) {
        s_star_presence& p = star_has_player[at][s.owner];
        p.has_ships = 1;
        switch (s.design.ship_type) {
          case SHIP_TYPE_WARSHIP:
            p.warship = 1;
            player_needs_to_attack[at] |= static_cast<std::uint16_t>(1u << s.owner);
            break;
          case SHIP_TYPE_COLONY:
            p.colony_ship = 1;
            break;
          case SHIP_TYPE_TRANSPORT:
            p.transport = 1;
            p.transports = 1;
            break;
          case 3:
            p.type_3 = 1;
            break;
          case SHIP_TYPE_OUTPOST:
            p.outpost_ship = 1;
            break;
          default:
            break;
        }
      } else if (s.owner >= OWNER_FIRST_NONPLAYER && s.owner <= OWNER_HYDRA) {
        star_has_nonplayer[at] |=
            static_cast<std::uint8_t>(1u << (s.owner - OWNER_FIRST_NONPLAYER));
        player_needs_to_attack[at] |= static_cast<std::uint16_t>(1u << s.owner);
      }
    } else if (s.status == SHIP_IN_TRANSIT && s.design.ship_type == SHIP_TYPE_TRANSPORT &&
               s.owner >= 0 && s.owner < MAX_PLAYERS) {
      // A transport in transit encodes its destination as LOCATION_IN_TRANSIT plus the star index.
      // One arriving next turn is counted, and later arrivals only set a flag.
      const int to = s.location - LOCATION_IN_TRANSIT;
      if (to < 0 || to > NUM_STARS) continue;
      s_star_presence& p = star_has_player[to][s.owner];
      if (s.turns_to_arrival == 1) {
        ++p.transports_next_turn;
      } else {
        p.transports_later = 1;
      }
    }
  }
}

void List_Battle_Stars() {
  n_battle_stars = 0;
  for (int s = 0; s <= NUM_STARS && s < PRESENCE_ROWS; ++s) {
    // Stars with a space anomaly take no battles this turn, even when their attack mask is set.
    if (player_needs_to_attack[s] != 0 && !Event_Check_Space_Anomaly_At_Star(s)) {
      battle_stars[n_battle_stars++] = static_cast<std::uint8_t>(s);
    }
  }
  // The order is random, and Pick_Star_And_Attacker scans it from the end.
  Shuffle_Char(battle_stars, n_battle_stars);
}

// A machine other than the turn host keeps its own tables while its battle
// loop runs.
Battle_Tables* net_tables = nullptr;

// The single-machine battles, one attacker at a time.
void Fight_Battles() {
  // Attack confirmations from the previous phase are cleared before any battle.
  std::memset(attack_confirmed, 0, sizeof(std::uint8_t[8][8]));
  while (n_battle_stars > 0) {
    std::int16_t s = -1, attacker = -1;
    Pick_Star_And_Attacker(&s, &attacker);
    // On one machine, -1 comes back only after every star has been dropped, which ends the loop.
    if (s < 0) continue;
    std::int16_t player_target = -1, colony_target = -1, sneak = 0;
    if (attacker >= OWNER_FIRST_NONPLAYER) {
      Get_NPC_Target(s, attacker, &player_target, &colony_target);
    } else if (Is_Human_Owner(attacker)) {
      s_star& st = star[s];
      // A human whose ignore bit is set at this star gets no target here. Choosing nothing sets
      // that bit, so the human is not asked again at this star until a battle is fought there.
      if (!Player_Bit(st.ignore_combat, attacker)) {
        Get_Local_Human_Target(s, attacker, &player_target, &colony_target);
        if (player_target < 0 && colony_target < 0) {
          st.ignore_combat = With_Player_Bit(st.ignore_combat, attacker, true);
        }
      }
    } else {
      Get_AI_Target(s, attacker, &player_target, &colony_target, &sneak);
    }
    int defender = player_target;
    int planet_index = -1;
    if (colony_target >= 0 && colony_target < MAX_COLONIES && colony[colony_target].owner >= 0) {
      defender = colony[colony_target].owner;
      planet_index = colony[colony_target].planet;
      player[defender].last_attacker = static_cast<std::uint8_t>(attacker);
      // A human can bribe the dragon to go to another star, which takes the place of the battle.
      if (attacker == kDragon && Is_Human_Owner(defender)) {
        const int destination = Dragon_New_Star_Popup(defender, s);
        if (destination != -1) {
          Do_Dragon_Bribe(defender, s, destination);
          continue;
        }
      }
    }
    // Without a defender the attacker loses its turn here; Pick_Star_And_Attacker has already
    // cleared its bit.
    if (defender < 0) continue;
    star[s].ignore_combat = 0;
    Do_1_Combat(s, attacker, player_target, planet_index, nullptr, sneak);
    current_star_has_player = nullptr;
    current_star_has_nonplayer = nullptr;
    // Sides no longer present lose their bit, so neither is picked again at this star.
    Update_Player_Needs_To_Attack(s, attacker, defender);
  }
}

}  // namespace

void Search_For_Battles() {
  Auto_Function_Ptr saved_auto = nullptr;
  Get_Auto_Function(&saved_auto);
  const bool single_machine = game_type == GAME_SINGLE || game_type == GAME_HOTSEAT;
  // On one machine the mini main screen is drawn as the auto function while battles run, and the
  // caller's function is put back at the end.
  if (single_machine) Assign_Auto_Function(Draw_Mini_Main_Screen, 1);
  Update_Ship_Icons_In_Between_Turns();

  Battle_Tables tables;
  // Every count, mask and flag starts at zero, because Count_Presence only ever adds to them.
  std::memset(&tables, 0, sizeof tables);
  Publish(&tables);
  Count_Presence();
  List_Battle_Stars();
  if (single_machine) {
    Fight_Battles();
  } else {
    // The humans' machines fight their battles; the turn host's battle pump
    // hands them out one at a time.
    std::memset(attack_confirmed, 0, sizeof(std::uint8_t[8][8]));
    Client_Combat_Loop();
    Send_Battles_Over();
  }

  Process_Retreating_Ships();
  if (messed_up_fleet_palette != 0) {
    Set_Reload_Fleet_Box_Palette_Flag();
    messed_up_fleet_palette = 0;
  }
  for (int s = NUM_STARS - 1; s >= 0; --s) Do_System_Discoveries_At_Star(s);
  Put_Auto_Function(saved_auto);
  // Unpublished before the stack tables go out of scope.
  Publish(nullptr);
  n_battle_stars = 0;
  Check_For_Eliminated_Players();
}

bool Battle_Stars_Left() {
  return n_battle_stars > 0;
}

bool Battle_Tables_Open() {
  // The tables count as open while the presence rows and the target list are published.
  return star_has_player != nullptr && target != nullptr;
}

void Open_Net_Battle_Tables() {
  // Nothing happens while any tables are open, such as the tables of an active Search_For_Battles.
  if (Battle_Tables_Open()) return;
  net_tables = new Battle_Tables;
  std::memset(net_tables, 0, sizeof *net_tables);
  Publish(net_tables);
}

void Close_Net_Battle_Tables() {
  // Frees only tables this machine opened for the network.
  if (net_tables == nullptr) return;
  Publish(nullptr);
  delete net_tables;
  net_tables = nullptr;
}

void Pick_Star_And_Attacker(std::int16_t* star_index, std::int16_t* attacker) {
  *star_index = -1;
  *attacker = -1;
  if (!Battle_Tables_Open()) return;
  const bool network = game_type == GAME_NETWORK || game_type == GAME_MODEM;
  // A star where a human is still busy waits; the ones before it may go.
  for (int i = n_battle_stars - 1; i >= 0;) {
    const int s = battle_stars[i];
    if (network) {
      Qov_Update();
      // Stars where a human is busy are skipped and left in place, so in a network game -1 can
      // come back while stars remain.
      if (Some_Star_Player_Is_Busy(s)) {
        --i;
        continue;
      }
    }
    const int a = Pick_Attacker_At_Star(s);
    if (a < 0) {
      // The last star moves into the removed slot. Example: with n 5, removing i 2 moves star 4
      // into slot 2, n becomes 4 and i becomes 1; star 4 was already looked at in this pass.
      battle_stars[i] = battle_stars[n_battle_stars - 1];
      --n_battle_stars;
      i = std::min<int>(i, n_battle_stars) - 1;
      continue;
    }
    // The bit is cleared before the targets are collected. An attacker with no targets is then not
    // picked again, and the same star is tried once more with the bits that remain.
    player_needs_to_attack[s] = static_cast<std::uint16_t>(player_needs_to_attack[s] & ~(1u << a));
    Collect_Targets_For_Combat(s, a);
    if (target->n_colonies > 0 || target->n_owners > 0) {
      *star_index = static_cast<std::int16_t>(s);
      *attacker = static_cast<std::int16_t>(a);
      return;
    }
  }
}

int Pick_Attacker_At_Star(int star_index) {
  const std::uint16_t mask = player_needs_to_attack[star_index];
  int first = 0, last = NUM_PLAYERS - 1;
  // Any bit at or above the first non-player owner makes the monsters act before any player.
  if (mask >= (1u << OWNER_FIRST_NONPLAYER)) {
    first = OWNER_FIRST_NONPLAYER;
    last = OWNER_HYDRA;
  }
  int chosen = -1;
  std::uint32_t k = 0;
  for (int o = first; o <= last && o < kOwners; ++o) {
    if ((mask & (1u << o)) == 0) continue;
    // A one-pass draw among the set bits: each candidate takes the choice when Random of the
    // running count returns 1.
    if (Random(++k) == 1) chosen = o;
  }
  return chosen;
}

void Update_Player_Needs_To_Attack(int star_index, int attacker, int defender) {
  for (const int side : {attacker, defender}) {
    if (side < 0 || side >= kOwners) continue;
    bool present = false;
    if (side < MAX_PLAYERS) {
      // Players are checked by their has_ships flag and monsters by their bit in the star's mask;
      // missing sides lose their attack bit.
      present = star_has_player[star_index][side].has_ships != 0;
    } else if (side <= OWNER_HYDRA) {
      present = (star_has_nonplayer[star_index] & (1u << (side - OWNER_FIRST_NONPLAYER))) != 0;
    }
    if (!present) {
      player_needs_to_attack[star_index] =
          static_cast<std::uint16_t>(player_needs_to_attack[star_index] & ~(1u << side));
    }
  }
}
