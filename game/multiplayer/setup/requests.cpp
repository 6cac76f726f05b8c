// The races and banner colours of a network or modem game's humans: each
// machine asks the set-up host (the host asks itself) and waits, bounded,
// for the host's word to every machine.
#include <cstdio>
#include <cstring>

#include "engine/fields/fields.h"
#include "engine/init/reset.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/archives.h"
#include "game/model/service_log.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/setup/common.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/turn.h"
#include "game/services/multiplayer.h"
#include "game/services/newgame.h"

namespace {

constexpr std::uint32_t kSetupWaitSeconds = 900;

bool Own_Seat() {
  return PLAYER_NUM >= 0 && PLAYER_NUM < MAX_PLAYERS;
}

// Without a set-up on an open link there is no host to refuse: every
// race and colour is granted here.
bool No_Host() {
  return !net_setting_up || net.link_open == 0;
}

// Whether the human left the set-up with Escape while the request waited
// for the host: the link closes at once, the request is not granted, the
// race and banner pages then finish without a host, and the set-up goes
// back to the menu as they hand back.
bool Left_While_Waiting() {
  if (!Setup_Escaped()) return false;
  if (net.link_open != 0) Qov_Net_Uninit();
  return true;
}

void Ask_Host(std::uint16_t id, std::uint8_t value) {
  Qov_Send_Message(net.setup_host_id, id, &value, 1);
}

}  // namespace

std::uint32_t net_setup_wait_seconds = kSetupWaitSeconds;
int net_setup_start_users;

int Request_Banner_Color(int color) {
  if (color < 0 || color >= NET_COLOR_FLAGS || color_flag[color] != 0) return 0;
  if (No_Host()) return 1;
  if (!Own_Seat()) return 0;
  Ask_Host(MSG_BANNER_ASK, static_cast<std::uint8_t>(color));
  Setup_Wait([color] { return color_flag[color] != 0 || Setup_Host_Lost(); },
             net_answer_wait_seconds);
  if (Left_While_Waiting()) return 0;
  return player[PLAYER_NUM].banner == color ? 1 : 0;
}

int Request_Race(int race) {
  if (No_Host()) return race >= 0 && race < NET_RACE_FLAGS && race_flag[race] == 0 ? 1 : 0;
  if (!Own_Seat()) return 0;
  Setup_Wait([] { return net.release_wait == 0 || Setup_Host_Lost(); }, net_answer_wait_seconds);
  if (Left_While_Waiting()) return 0;
  player[PLAYER_NUM].race = NET_NO_RACE;
  if (race < 0 || race >= NET_RACE_FLAGS || race_flag[race] != 0) return 0;
  Ask_Host(MSG_RACE_ASK, static_cast<std::uint8_t>(race));
  Setup_Wait([race] { return race_flag[race] != 0 || Setup_Host_Lost(); }, net_answer_wait_seconds);
  if (Left_While_Waiting()) return 0;
  return player[PLAYER_NUM].race == race ? 1 : 0;
}

void Unrequest_Race(int race) {
  if (race < 0 || race >= NET_RACE_FLAGS) return;
  race_flag[race] = 0;
  if (No_Host()) return;
  net.release_wait = 1;
  Ask_Host(MSG_RACE_RELEASE, static_cast<std::uint8_t>(race));
}

bool Net_Choose_Race(s_player* record) {
  if (record == nullptr) return true;
  if (Input_Can_Come()) {
    if (!Race_Choice_Archives_Usable()) return false;
    Race_Selection_Screen(record);
    return true;
  }
  // Nobody to ask: the first race and the first colour the host grants.
  for (int race = 0; race < NET_RACE_FLAGS; ++race) {
    if (race_flag[race] != 0 || Request_Race(race) == 0) continue;
    record->race = static_cast<std::uint8_t>(race);
    if (race_names[race] != nullptr) {
      std::snprintf(record->race_name, sizeof record->race_name, "%s", race_names[race]);
      std::snprintf(record->emperor_name, sizeof record->emperor_name, "%s", race_names[race]);
    }
    break;
  }
  for (int color = 0; color < NET_COLOR_FLAGS; ++color) {
    if (color_flag[color] == 0 && Request_Banner_Color(color) != 0) {
      record->banner = static_cast<std::uint8_t>(color);
      break;
    }
  }
  return true;
}

int Load_Netstart_Strings(int position) {
  Log_Service_Call("Load_Netstart_Strings", {position});
  return Point_Module_Texts(LSTRING_MODULE_NETSTART, position);
}

int Load_Netturn_Strings(int position) {
  Log_Service_Call("Load_Netturn_Strings", {position});
  return Point_Module_Texts(LSTRING_MODULE_NETTURN, position);
}

namespace {
void Reset_Requests() {
  net_setup_start_users = 0;
}
Module_Reset_Registration reset_requests("network set-up requests", Reset_Requests);
const Initial_Values initial_requests{net_setup_wait_seconds};
}  // namespace
