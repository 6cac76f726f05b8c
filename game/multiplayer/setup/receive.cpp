// The set-up's messages as each machine takes them. A joiner takes the
// header and the seats from whichever machine sends them while it waits for
// them, and then only the set-up host's word; the set-up host takes records,
// requests and claims only from the machines it seated (a claim only from
// the machine it offered the seats to). Every race, colour and player index
// is checked before it is used.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/net/debuglog.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/text_formats.h"
#include "game/model/text_rows.h"
#include "game/model/texts.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/payload_reader.h"
#include "game/multiplayer/players.h"
#include "game/multiplayer/record_bytes.h"
#include "game/multiplayer/setup/setup.h"
#include "game/services/multiplayer.h"

bool net_setting_up;

namespace {

// The ranges of the game's parameters a header carries, and of a computer
// player's objective.
constexpr std::uint8_t NET_DIFFICULTIES = 5;
constexpr std::uint8_t NET_GALAXY_SIZES = 4;
constexpr std::uint8_t NET_GALAXY_AGES = 3;
constexpr std::uint8_t NET_TECH_LEVELS = 3;
constexpr std::uint8_t NET_OBJECTIVES = 6;

bool Is_Race(int race) {
  return race >= 0 && race < NET_RACE_FLAGS;
}

bool Is_Color(int color) {
  return color >= 0 && color < NET_COLOR_FLAGS;
}

bool Setup_Host_Here() {
  return net.setup_host_id == net.my_net_id && net.my_net_id != NET_ID_NONE;
}

// The set-up host of a new game while the races are chosen, or of a loaded
// game while the seats are taken.
bool Host_Choosing_Races() {
  return net_setting_up && Setup_Host_Here() && net.net_phase == NET_PHASE_HOST_RACES;
}
bool Host_Seating() {
  return net_setting_up && Setup_Host_Here() && net.net_phase == NET_PHASE_LOADING;
}

// A joiner after its header: the set-up host's word only.
bool From_Setup_Host(int p, std::uint16_t sender) {
  return net_setting_up && !Setup_Host_Here() && Mp_Is_Player(p) &&
         sender == static_cast<std::uint16_t>(net.setup_host_id);
}

bool Bad_Header(const s_net_header& h) {
  const int players = h.settings[NET_HEADER_PLAYERS_BYTE];
  return players < 1 || players > MAX_PLAYERS;
}

void Take_Header_Settings(const s_net_header& h) {
  const std::uint8_t* s = h.settings;
  settings.random_events = s[0] != 0 ? 1 : 0;
  settings.difficulty = std::min<std::uint8_t>(s[1], NET_DIFFICULTIES - 1);
  settings.num_players = s[2];
  settings.galaxy_size = std::min<std::uint8_t>(s[3], NET_GALAXY_SIZES - 1);
  settings.galaxy_age = std::min<std::uint8_t>(s[4], NET_GALAXY_AGES - 1);
  settings.strategic_combat = s[5] != 0 ? 1 : 0;
  settings.tech_level = std::min<std::uint8_t>(s[6], NET_TECH_LEVELS - 1);
  settings.zirodozs = s[7] != 0 ? 1 : 0;
}

// The build date must be this program's; a joiner of another version ends
// with the reason.
void Check_Build_Date(const s_net_header& h) {
  char date[NET_BUILD_DATE_BYTES + 1] = {};
  std::memcpy(date, h.build_date, NET_BUILD_DATE_BYTES);
  if (std::strcmp(date, NET_VERSION_TEXT) == 0) return;
  // The other machine's version, then this one's.
  const char* format = Checked_Format(Module_String(LS_incompatible_versions_error), "%s%s",
                                      module_string_rows[LS_incompatible_versions_error].text);
  char text[256];
  std::snprintf(text, sizeof text, format, date, NET_VERSION_TEXT);
  Exit_With_Message(text, 1);
}

// A header entry: 0 stands for no machine.
std::int16_t Entry_Id(std::int32_t entry) {
  const auto id = static_cast<std::int16_t>(entry & 0xFFFF);
  return id == 0 ? NET_ID_NONE : id;
}

void Take_Header(const std::uint8_t* data) {
  const auto h = Record_At<s_net_header>(data);
  if (Bad_Header(h)) return;
  Check_Build_Date(h);
  Take_Header_Settings(h);
  NUM_PLAYERS = h.settings[NET_HEADER_PLAYERS_BYTE];
  net.setup_host_id = static_cast<std::int16_t>(h.setup_host & 0xFFFF);
  net.living_humans = static_cast<std::uint8_t>(std::min<int>(h.humans, MAX_PLAYERS));
  PLAYER_NUM = -1;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    player[p].net_user_id = p < NUM_PLAYERS ? Entry_Id(h.net_ids[p]) : NET_ID_NONE;
    if (p < NUM_PLAYERS && player[p].net_user_id == net.my_net_id) {
      PLAYER_NUM = static_cast<std::int16_t>(p);
    }
  }
  net.net_phase = PLAYER_NUM >= 0 ? NET_PHASE_HEADER_IN : NET_PHASE_NO_SEAT;
}

// Whether a header seats the machine.
bool Names(const s_net_header& h, std::int16_t id) {
  const int players = h.settings[NET_HEADER_PLAYERS_BYTE];
  for (int p = 0; p < players; ++p) {
    if (Entry_Id(h.net_ids[p]) == id) return true;
  }
  return false;
}

// A saved game's header: it seats this machine, or the game began without
// it. It comes from the set-up host once the seats were offered here, or
// to a machine never offered one from a set-up host that seats itself.
void Take_Load_Header(std::uint16_t sender, const std::uint8_t* data) {
  const auto h = Record_At<s_net_header>(data);
  if (Bad_Header(h)) return;
  const auto from = static_cast<std::int16_t>(sender);
  const bool offered =
      (net.net_phase == NET_PHASE_POSITIONS_IN || net.net_phase == NET_PHASE_BATTLES_OVER) &&
      from == net.setup_host_id;
  const bool waiting = net.net_phase == NET_PHASE_WAIT_HEADER && Names(h, from);
  if (!offered && !waiting) return;
  Check_Build_Date(h);
  if (!Names(h, net.my_net_id)) {
    net.net_phase = NET_PHASE_NO_SEAT;
    return;
  }
  if (!offered) return;
  const int players = h.settings[NET_HEADER_PLAYERS_BYTE];
  for (int p = 0; p < players && p < NUM_PLAYERS; ++p) {
    player[p].net_user_id = Entry_Id(h.net_ids[p]);
  }
}

// A player record from a peer: its race, banner and control must be ones
// the game knows.
bool Sound_Player_Record(const s_player& r) {
  return r.race <= NET_NO_RACE && r.banner <= NET_NO_BANNER &&
         (r.objective < NET_OBJECTIVES || r.objective == OBJECTIVE_HUMAN) && r.eliminated <= 1;
}

// A joiner's own record: it holds the race the host granted it (its banner
// only when no other player has that colour, else none, to be drawn).
void Take_Player_Record(int p, const std::uint8_t* data) {
  const auto r = Record_At<s_player>(data);
  if (!Sound_Player_Record(r) || !Is_Race(r.race) || r.race != player[p].race ||
      race_flag[r.race] == 0) {
    OutputDebugString("The record of player %d refused.\n", p);
    return;
  }
  // The seat's machine is the host's to say.
  const std::int16_t machine = player[p].net_user_id;
  std::memcpy(&player[p], data, sizeof(s_player));
  player[p].objective = OBJECTIVE_HUMAN;
  player[p].net_user_id = machine;
  net.record_received[p] = 1;
  for (int q = 0; q < NUM_PLAYERS; ++q) {
    if (q != p && player[q].banner == player[p].banner) player[p].banner = NET_NO_BANNER;
  }
}

void Take_Player_Records(std::uint16_t sender, const std::uint8_t* data, std::uint16_t length) {
  const std::int16_t count = Record_At<std::int16_t>(data);
  if (count < 1 || count > MAX_PLAYERS ||
      length != 2 + static_cast<std::size_t>(count) * sizeof(s_player)) {
    return;
  }
  for (int p = 0; p < count; ++p) {
    if (!Sound_Player_Record(Record_At<s_player>(data + 2 + p * sizeof(s_player)))) return;
  }
  net.net_phase = NET_PHASE_POSITIONS_IN;
  net.setup_host_id = static_cast<std::int16_t>(sender);
  NUM_PLAYERS = count;
  std::memcpy(player, data + 2, static_cast<std::size_t>(count) * sizeof(s_player));
}

// A joiner's claim of a seat of the loaded game: a human seat no machine
// holds; -1 gives the claim up.
void Take_Seat_Claim(std::uint16_t sender, const std::uint8_t* data) {
  const std::int32_t seat = Record_At<std::int32_t>(data);
  if (seat == -1) {
    net.position_claim = -1;
    return;
  }
  if (!Mp_Is_Player(seat) || player[seat].objective != OBJECTIVE_HUMAN ||
      player[seat].net_user_id != NET_ID_NONE) {
    return;
  }
  player[seat].net_user_id = static_cast<std::int16_t>(sender);
  net.position_claim = -1;
}

// A request of the machine of player p for a banner colour or a race (the
// set-up host): granted when nobody holds it; the grant goes to every
// machine from the pump.
void Grant_Banner(int p, std::uint8_t color) {
  if (!Is_Color(color) || color_flag[color] != 0) return;
  color_flag[color] = 1;
  player[p].banner = color;
  net.banner_pending[p] = 1;
}

void Grant_Race(int p, std::uint8_t race) {
  // A machine still waiting for its release to be confirmed asks nothing.
  if (!Is_Race(race) || race_flag[race] != 0 || net.release_pending[p] != 0 ||
      net.release_ack_pending[p] != 0) {
    return;
  }
  race_flag[race] = 1;
  player[p].race = race;
  net.race_pending[p] = 1;
}

// Only the race the machine holds can be given back.
void Release_Race(int p, std::uint8_t race) {
  if (!Is_Race(race) || player[p].race != race || net.release_pending[p] != 0) return;
  race_flag[race] = 0;
  net.release_pending[p] = 1;
}

}  // namespace

bool Setup_Receive_Message(int p, std::uint16_t sender, std::uint16_t id, std::uint16_t length,
                           const std::uint8_t* data) {
  switch (id) {
    case MSG_HEADER:
      if (net.net_phase == NET_PHASE_WAIT_HEADER) Take_Header(data);
      return true;
    case MSG_PLAYER_RECORDS:
      if (net.net_phase == NET_PHASE_WAIT_HEADER) Take_Player_Records(sender, data, length);
      return true;
    case MSG_LOAD_HEADER:
      if (net_setting_up && !Setup_Host_Here()) Take_Load_Header(sender, data);
      return true;
    case MSG_SEAT_CLAIM:
      if (Host_Seating() && net.position_claim != -1 &&
          static_cast<std::int32_t>(sender) == net.position_claim) {
        Take_Seat_Claim(sender, data);
      }
      return true;
    case MSG_PLAYER_RECORD:
      if (Host_Choosing_Races() && Mp_Is_Player(p) && p != PLAYER_NUM) Take_Player_Record(p, data);
      return true;
    case MSG_BANNER_ASK:
      if (Host_Choosing_Races() && Mp_Is_Player(p)) Grant_Banner(p, data[0]);
      return true;
    case MSG_RACE_ASK:
      if (Host_Choosing_Races() && Mp_Is_Player(p)) Grant_Race(p, data[0]);
      return true;
    case MSG_RACE_RELEASE:
      if (Host_Choosing_Races() && Mp_Is_Player(p)) Release_Race(p, data[0]);
      return true;
    case MSG_NEBULAE:
      if ((Host_Choosing_Races() || Host_Seating()) && Mp_Is_Player(p) &&
          Record_At<std::int32_t>(data) == 0) {
        net.nebulae_allowed = 0;
      }
      return true;
    case MSG_BANNER: {
      const std::uint8_t color = data[0];
      const std::uint8_t who = data[1];
      if (From_Setup_Host(p, sender) && Is_Color(color) && Mp_Is_Player(who)) {
        color_flag[color] = 1;
        player[who].banner = color;
      }
      return true;
    }
    case MSG_RACE: {
      if (!net_setting_up) return true;
      // Two machines both think they made the game.
      if (Setup_Host_Here() && Mp_Is_Player(p) && p != PLAYER_NUM) {
        Exit_With_Message(Module_String(LS_only_1_host_allowed_error), 1);
      }
      const std::uint8_t race = data[0];
      const std::uint8_t who = data[1];
      if (From_Setup_Host(p, sender) && Is_Race(race) && Mp_Is_Player(who)) {
        race_flag[race] = 1;
        player[who].race = race;
      }
      return true;
    }
    case MSG_RACE_RELEASED:
      if (From_Setup_Host(p, sender) && Is_Race(data[0])) race_flag[data[0]] = 0;
      return true;
    case MSG_RELEASE_DONE:
      // The set-up host's pump confirms its own human's release too.
      if (From_Setup_Host(p, sender) || (net_setting_up && Setup_Host_Here() &&
                                         sender == static_cast<std::uint16_t>(net.my_net_id))) {
        net.release_wait = 0;
      }
      return true;
    default:
      return false;
  }
}

namespace {
void Reset_Setup_Messages() {
  net_setting_up = false;
  std::memset(race_flag, 0, sizeof race_flag);
  std::memset(color_flag, 0, sizeof color_flag);
}
Module_Reset_Registration reset_setup_messages("network set-up messages", Reset_Setup_Messages);
}  // namespace

std::uint8_t race_flag[NET_RACE_FLAGS];
std::uint8_t color_flag[NET_COLOR_FLAGS];
