// The battle phase's records as the battles of a network or modem game
// carry them between the machines: the attacker's candidate victims, a
// star's presence row, the fought-over planet, one battle with its record,
// and what a battle fought elsewhere shows from its record.
#include <cstring>

#include "engine/special/random.h"
#include "game/combat/battles/battles.h"
#include "game/combat/strategic/strategic.h"
#include "game/model/gamedata.h"
#include "game/model/initship.h"
#include "game/model/leaders/heroes.h"
#include "game/model/music/music.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/services/multiplayer.h"
#include "game/ui/boxes.h"
#include "game/ui/sounds.h"

// Carries the battle phase's records across the byte buffers of a network or modem game. The
// static_asserts fix each struct's size and field offsets to the wire constants, so a plain memcpy
// between a buffer and a struct is exact in both directions. Rows resolves a star's presence row
// and monster mask. Do_1_Combat_Record runs a battle from a peer's record and writes the outcome
// back into it. The two popups only read a finished record and show what it holds.
static_assert(sizeof(s_target) == BATTLE_TARGET_BYTES);
// A presence message is the MAX_PLAYERS presence entries followed by one trailing byte that holds
// the star's monster mask.
static_assert(sizeof(s_star_presence) * MAX_PLAYERS + 1 == NET_PRESENCE_BYTES);
static_assert(sizeof(s_battle_result) == BATTLE_RECORD_BYTES);
static_assert(offsetof(s_battle_result, planet) == BATTLE_RECORD_PLANET);
static_assert(offsetof(s_battle_result, result) == BATTLE_RECORD_OUTCOME);

namespace {

// The rows of the star (-1: the current battle star), null when none.
bool Rows(int star_index, s_star_presence** row, std::uint8_t** monsters) {
  // -1 takes the pointers that Do_1_Combat sets for the star being fought over; outside a battle
  // these are null, so the final check fails.
  if (star_index == -1) {
    *row = current_star_has_player;
    *monsters = current_star_has_nonplayer;
  } else if (star_has_player != nullptr && star_index >= 0 && star_index < PRESENCE_ROWS) {
    *row = star_has_player[star_index];
    *monsters = &star_has_nonplayer[star_index];
  } else {
    return false;
  }
  return *row != nullptr && *monsters != nullptr;
}

// Copying into a local struct avoids reading through a byte pointer that may not be aligned for
// s_battle_result.
s_battle_result Record_Of(const std::uint8_t* bytes) {
  s_battle_result r;
  std::memcpy(&r, bytes, sizeof r);
  return r;
}

// A colony index must fall inside both the table's capacity and the current colony count.
bool Colony_Index(int c) {
  return c >= 0 && c < MAX_COLONIES && c < NUM_COLONIES;
}

}  // namespace

bool Star_Player_Present(int star_index, int player_index) {
  if (star_has_player == nullptr || star_index < 0 || star_index >= PRESENCE_ROWS ||
      player_index < 0 || player_index >= MAX_PLAYERS) {
    return false;
  }
  const s_star_presence& p = star_has_player[star_index][player_index];
  // Ships or colonies of any kind count as presence; closed tables or an index out of range give
  // false.
  return p.has_ships != 0 || p.colonies != 0;
}

void Clear_Star_Monster(int star_index, int owner) {
  if (star_has_nonplayer == nullptr || star_index < 0 || star_index >= PRESENCE_ROWS ||
      owner < OWNER_ZIRODOZ || owner > OWNER_HYDRA) {
    return;
  }
  // The monster's bit sits at its owner number minus OWNER_ZIRODOZ; owners outside the Zirodoz to
  // Hydra range leave the mask unchanged.
  star_has_nonplayer[star_index] =
      static_cast<std::uint8_t>(star_has_nonplayer[star_index] & ~(1u << (owner - OWNER_ZIRODOZ)));
}

std::int8_t Do_1_Combat_Record(int star_index, int attacker, int player_target, int planet_index,
                               std::uint8_t* record) {
  // Closed tables or a star outside the rows give 0 without any battle being fought.
  if (!Battle_Tables_Open() || star_index < 0 || star_index >= PRESENCE_ROWS) return 0;
  if (record == nullptr)
    return Do_1_Combat(star_index, attacker, player_target, planet_index, nullptr, 0);
  // The record's fields are loaded first so Do_1_Combat fills in the peer's record, and the
  // outcome is then stored in it before the bytes are written back.
  s_battle_result r = Record_Of(record);
  const std::int8_t outcome = Do_1_Combat(star_index, attacker, player_target, planet_index, &r, 0);
  r.result = outcome;
  std::memcpy(record, &r, sizeof r);
  // Do_1_Combat leaves the current-star pointers set, so they are cleared here.
  current_star_has_player = nullptr;
  current_star_has_nonplayer = nullptr;
  return outcome;
}

const std::uint8_t* Battle_Target_Bytes() {
  return target != nullptr ? reinterpret_cast<const std::uint8_t*>(target) : nullptr;
}

void Copy_Target_Info(const std::uint8_t* data) {
  if (target == nullptr || data == nullptr) return;
  s_target t;
  // The peer's list goes into a local copy so its counts are checked before the shared target list
  // changes.
  std::memcpy(&t, data, sizeof t);
  // A peer's list: counts within their tables.
  if (t.n_colonies < 0 || t.n_colonies > MAX_TARGET_COLONIES || t.n_owners < 0 ||
      t.n_owners > MAX_TARGET_OWNERS) {
    // Out-of-range counts turn the whole list empty, so Pick_Star_And_Attacker finds no targets in
    // it.
    t.n_colonies = 0;
    t.n_owners = 0;
  }
  *target = t;
}

void Send_Star_Player_Presence(std::uint8_t* out, int star_index) {
  // The buffer is zeroed first, so a closed table or an unknown star sends an all-zero presence
  // row.
  std::memset(out, 0, NET_PRESENCE_BYTES);
  s_star_presence* row = nullptr;
  std::uint8_t* monsters = nullptr;
  if (!Rows(star_index, &row, &monsters)) return;
  std::memcpy(out, row, sizeof(s_star_presence) * MAX_PLAYERS);
  out[NET_PRESENCE_BYTES - 1] = *monsters;
}

void Decode_Star_Player_Presence(const std::uint8_t* in, int star_index) {
  s_star_presence* row = nullptr;
  std::uint8_t* monsters = nullptr;
  // The rows are left untouched when the star cannot be resolved.
  if (in == nullptr || !Rows(star_index, &row, &monsters)) return;
  std::memcpy(row, in, sizeof(s_star_presence) * MAX_PLAYERS);
  *monsters = in[NET_PRESENCE_BYTES - 1];
}

int Target_Colony_To_Planet(int colony_index) {
  if (!Colony_Index(colony_index)) return -1;
  const int p = colony[colony_index].planet;
  return p >= 0 && p < planet_count ? p : -1;
}

int Target_Planet_To_Colony(int planet_index) {
  if (planet_index < 0 || planet_index >= planet_count) return -1;
  const int c = planet[planet_index].colony;
  return Colony_Index(c) ? c : -1;
}

void Strategic_Results_Popup(const std::uint8_t* record) {
  if (record == nullptr) return;
  const s_battle_result r = Record_Of(record);
  Qov_Play_Sound(SOUND_ATTENTION);
  // Each buffer is one byte longer than its field and zero-filled, so the text is terminated even
  // when a field uses its full size.
  char title[BATTLE_TITLE_SIZE + 1] = {};
  char text[BATTLE_TEXT_SIZE + 1] = {};
  std::memcpy(title, r.title, BATTLE_TITLE_SIZE);
  std::memcpy(text, r.text, BATTLE_TEXT_SIZE);
  if (text[0] != '\0') Message_Box_Titled(title, text);
  // The hero popup appears only for a count from 1 to MAX_CAPTURED_TECHS.
  if (r.n_hero_techs > 0 && r.n_hero_techs <= MAX_CAPTURED_TECHS) {
    Play_Take_Vorun_Flic();
    Rescued_Divevi_Popup(PLAYER_NUM, r.hero_tech, r.n_hero_techs);
  }
}

void Bomb_Results_Popups(const std::uint8_t* record) {
  if (record == nullptr) return;
  const s_battle_result r = Record_Of(record);
  const int colony_index = Target_Planet_To_Colony(r.planet);
  // At most one of these three results is shown, in this order. Ground combat and mind control are
  // checked on their own below.
  if (r.outpost_destroyed != 0) {
    Message_Box(Module_String(LS_outpost_destroyed_msg));
  } else if (r.planet_destroyed != 0) {
    Play_Planetary_Destruction_Flic();
  } else if (r.bombing.changed != 0 && colony_index >= 0) {
    if (r.bombing.attacker == OWNER_AMOEBA) Play_Amoeba_Flic();
    Colony_Bombing_Screen(&r.bombing, colony_index);
  }
  if (r.attacker_ground.units[GROUND_INFANTRY] != 0 && colony_index >= 0) {
    // The replay draws from the battle's seed; the game's draws go on after.
    {
      // The kept state lasts only for this inner block, so it has ended before the waiting screen
      // is loaded.
      const Kept_Random_State kept_random;
      Colony_Combat_Screen(&r.attacker_ground, &r.defender_ground, r.ground_seed, colony_index);
    }
    Load_Net_Next_Turn_Screen(1);
  }
  if (r.mind_controlled != 0) Message_Box(Module_String(LS_colony_seized_by_mind_control_msg));
}
