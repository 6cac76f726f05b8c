#include "tools/sim/netplay.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/link.h"
#include "engine/net/netapi.h"
#include "game/combat/tactical/tactical.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/ships/route.h"
#include "game/model/startup.h"
#include "game/model/surrender/surrender.h"
#include "game/multiplayer/battles.h"
#include "game/multiplayer/election.h"
#include "game/multiplayer/image.h"
#include "game/multiplayer/link.h"
#include "game/multiplayer/message_ids.h"
#include "game/multiplayer/messages.h"
#include "game/multiplayer/peer_cases.h"
#include "game/multiplayer/setup/setup.h"
#include "game/multiplayer/turn.h"
#include "game/services/multiplayer.h"
#include "game/services/newgame.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "platform/net.h"
#include "platform/platform.h"
#include "platform/serial.h"
#include "tools/sim/invariants.h"

namespace sim {
namespace {

// The run's limit on the wall clock (the program's clock runs ahead while
// no port of the link is connected yet).
std::chrono::steady_clock::time_point deadline;

constexpr int kExitQuit = 5;
constexpr int kExitTimeUp = 6;
constexpr int kExitSurrendered = 7;
// Past the run's limit a wait that never asks the game's wait step still
// ends: the process ends this long after it.
constexpr unsigned kHardStopSeconds = 30;
// With --pace, the share of the link's sends and pump steps that sleep.
constexpr int kPacePercent = 2;
// Peer messages kept of each checked kind, with --keep-peer-cases.
constexpr int kPeerCasesPerKind = 3;

// The machines of a game meet within --meet seconds (or the run's limit,
// if sooner): one that cannot come ends the run soon, saying who came.
std::chrono::steady_clock::time_point meet_deadline;

bool Time_Left() {
  return std::chrono::steady_clock::now() < deadline;
}

// Runs the pump until done() holds or the time is up (the run's, or the
// meeting's).
template <class Done>
bool Pump_Until(Done done, bool meeting = false) {
  while (!done()) {
    if (!Time_Left() || (meeting && std::chrono::steady_clock::now() >= meet_deadline)) {
      return false;
    }
    Qov_Update();
    plat::clock::idle();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// The digest of the image this machine sent (the turn host) or received.
std::string Image_Digest() {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(Last_Net_Image_Digest()));
  return text;
}

// The digest of this machine's game as an image, without the machines'
// ids: two runs of the same game agree.
std::string Game_Digest_Without_Ids() {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Net_Game_Digest()));
  return text;
}

// Where this machine listens, as soon as it does: the tests start the
// next machine on this line, with the port a machine given port 0 got.
void Say_Listening(const char* kind, std::uint16_t port) {
  std::printf("listening %s %u\n", kind, static_cast<unsigned>(port));
  std::fflush(stdout);
}

void Set_Link_Options(const Options& o) {
  plat::net::set_listen_observer(Say_Listening);
  static plat::net::Shim_Options shim;
  // Each run loses other traffic unless the loss's draws are given: a
  // break seen once can then be played again.
  shim.seed = o.net_loss_seed >= 0 ? static_cast<std::uint32_t>(o.net_loss_seed)
                                   : o.seed * 31u + static_cast<std::uint32_t>(::getpid());
  shim.drop_percent = o.net_loss;
  if (o.net_link == "udp") {
    shim.duplicate_percent = o.net_loss / 2;
    shim.reorder_percent = o.net_loss;
    plat::net::Udp_Options& udp = plat::net::udp_options();
    udp.first_port = static_cast<std::uint16_t>(o.net_first_port);
    udp.port_count = o.net_port_count;
    net.link_kind = NET_LINK_IPX;
  } else {
    shim.corrupt_percent = o.net_loss / 2;
    plat::net::serial_options().first_port = static_cast<std::uint16_t>(o.net_first_port);
    net.link_kind = NET_LINK_NULL_MODEM;
  }
  shim.pace_percent = o.net_pace > 0 ? kPacePercent : 0;
  shim.pace_seed = static_cast<std::uint32_t>(o.net_pace);
  if (o.net_loss > 0 || o.net_pace > 0) plat::net::set_default_shim(&shim);
  // Told so that a run that broke can be played again with --loss-seed.
  if (o.net_loss > 0) std::fprintf(stderr, "loss seed %u\n", static_cast<unsigned>(shim.seed));
  // A station not heard from, keep-alives included, for the wait is gone.
  Net_Set_Silence_Limit(static_cast<std::uint32_t>(o.net_wait));
  std::memset(&net.modem_comm, 0, sizeof net.modem_comm);
  net.modem_comm.baud_rate = 57600;
  if (!o.net_peer_cases.empty()) Keep_Peer_Cases(o.net_peer_cases, kPeerCasesPerKind);
}

// The game's name on the network: the one given, else "sim" and the seed.
std::string Game_Name(const Options& o) {
  if (!o.net_game.empty()) return o.net_game;
  return ("sim" + std::to_string(o.seed)).substr(0, NET_GAME_NAME_LENGTH - 1);
}

// On the network the set-up host makes the game of the run's name and the
// joiners join it once it is listed: a machine of another game that
// happens to use the same ports is not one of its machines.
bool Enter_Game(const Options& o, std::FILE* err) {
  const std::string name = Game_Name(o);
  if (o.net_setup_host) {
    if (Lumo_Net_Create_Game(NET_GAME_ID, name.c_str(), MAX_PLAYERS, "", "") != 1) {
      std::fprintf(err, "astrarch-sim: a game named %s is already on the network\n", name.c_str());
      return false;
    }
    return true;
  }
  const auto listed = [&name] {
    const int n = Net_Update_Game_List();
    for (int i = 0; i < n; ++i) {
      if (name == Net_Get_Game_Name(i)) return true;
    }
    return false;
  };
  if (!Pump_Until(listed, true) || Net_Join_Game(name.c_str(), "", "") != 1) {
    std::fprintf(err, "astrarch-sim: the game %s was not found on the network (station %d)\n",
                 name.c_str(), static_cast<int>(Net_Host_ID()));
    return false;
  }
  return true;
}

// Opens the link and waits for the other machines; the cable's ends take
// their ids by which one called.
bool Open_Link(const Options& o, std::FILE* err) {
  Net_Init_Host_Election();
  if (Lumo_Net_Init() != 1) {
    std::fprintf(err, "astrarch-sim: the link did not open\n");
    return false;
  }
  if (net.link_kind == NET_LINK_IPX && !Enter_Game(o, err)) return false;
  if (net.link_kind != NET_LINK_IPX) {
    Pump_Until(
        [] { return L().modem.open_game_port != nullptr && L().modem.open_game_port->carrier(); },
        true);
    if (L().modem.open_game_port == nullptr || !L().modem.open_game_port->carrier()) {
      std::fprintf(err, "astrarch-sim: no connection on the cable\n");
      return false;
    }
    if (L().modem.open_game_port->dialled()) {
      Set_Null_Modem_Slave();
    } else {
      Set_Null_Modem_Host();
    }
  }
  net.link_open = 1;
  Take_Link_Id();
  if (!Pump_Until([&o] { return Net_Get_Users(nullptr) >= o.net_peers; }, true)) {
    std::uint8_t ids[NET_MAXIMUM_STATIONS] = {};
    const int n = std::min(Net_Get_Users(ids), NET_MAXIMUM_STATIONS);
    std::string came;
    for (int k = 0; k < n; ++k) came += " " + std::to_string(ids[k]);
    std::fprintf(err, "astrarch-sim: %d of %d machines came (stations%s, this one %d)\n", n,
                 o.net_peers, came.c_str(), static_cast<int>(Net_Host_ID()));
    return false;
  }
  return true;
}

// The set-up host: seats for the machines in the order the link lists
// them, the header to every joiner and, once each has taken its seat, the
// whole game.
bool Set_Up_Host(const Options& o, std::FILE* err) {
  game_type = net.link_kind == NET_LINK_IPX ? GAME_NETWORK : GAME_MODEM;
  if (!Open_Link(o, err)) return false;
  net.setup_host_id = net.my_net_id;
  if (net.link_kind == NET_LINK_IPX) Net_Disable_New_Players();
  std::uint8_t listed[MAX_PLAYERS * 4] = {};
  const int users = std::min(Net_Get_Users(listed), std::min<int>(o.net_peers, NUM_PLAYERS));
  // This machine takes its seat (the first by default: then it is the
  // first turn host), the others fill the rest by their ids.
  std::vector<int> ids;
  for (int k = 0; k < users; ++k) {
    if (listed[k] != net.my_net_id) ids.push_back(listed[k]);
  }
  std::sort(ids.begin(), ids.end());
  const int seat = std::clamp(o.net_host_seat, 0, std::max(users - 1, 0));
  ids.insert(ids.begin() + std::min<std::ptrdiff_t>(seat, static_cast<std::ptrdiff_t>(ids.size())),
             net.my_net_id);
  s_net_header header{};
  header.setup_host = net.my_net_id;
  header.humans = static_cast<std::uint16_t>(users);
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    player[p].net_user_id = p < users ? ids[p] : NET_ID_NONE;
    header.net_ids[p] = player[p].net_user_id == NET_ID_NONE ? 0 : player[p].net_user_id;
    if (p < users) {
      player[p].objective = OBJECTIVE_HUMAN;
      if (player[p].net_user_id == net.my_net_id) PLAYER_NUM = static_cast<std::int16_t>(p);
    }
  }
  net.living_humans = static_cast<std::uint8_t>(users);
  const std::uint8_t game_settings[8] = {
      settings.random_events, settings.difficulty, static_cast<std::uint8_t>(NUM_PLAYERS),
      settings.galaxy_size,   settings.galaxy_age, settings.strategic_combat,
      settings.tech_level,    settings.zirodozs};
  std::memcpy(header.settings, game_settings, sizeof header.settings);
  std::strncpy(header.build_date, NET_VERSION_TEXT, sizeof header.build_date - 1);
  Qov_Send_Message(NET_TO_ALL, MSG_HEADER, &header, sizeof header);
  // Each joiner says it is there once it has its seat.
  const bool all_seated = Pump_Until([users] {
    for (int p = 0; p < users; ++p) {
      if (p != PLAYER_NUM && net.present[p] == 0) return false;
    }
    return true;
  });
  if (!all_seated) {
    std::fprintf(err, "astrarch-sim: not every joiner took its seat\n");
    return false;
  }
  for (auto& slot : net.combat_slot) slot[COMBAT_SLOT_AI_TALK] = NET_NO_PLAYER;
  net.ai_host_id = net.my_net_id;
  if (!Broadcast_Game_Data_Differential(true)) {
    std::fprintf(err, "astrarch-sim: the game image could not be sent\n");
    return false;
  }
  Net_Init_Host_Election();
  net.present[PLAYER_NUM] = 1;
  net.net_phase = NET_PHASE_RUNNING;
  return true;
}

// A joiner: its seat from the header, then the whole game.
bool Join(const Options& o, std::FILE* err) {
  game_type = net.link_kind == NET_LINK_IPX ? GAME_NETWORK : GAME_MODEM;
  net.net_phase = NET_PHASE_WAIT_HEADER;
  if (!Open_Link(o, err)) return false;
  if (!Pump_Until([] { return net.net_phase != NET_PHASE_WAIT_HEADER; }) ||
      net.net_phase != NET_PHASE_HEADER_IN) {
    std::fprintf(err, "astrarch-sim: no seat in the game\n");
    return false;
  }
  net.net_phase = NET_PHASE_BATTLES_OVER;
  Qov_Send_Message(net.setup_host_id, MSG_PRESENT, nullptr, 0);
  if (!Pump_Until(Net_Chunks_Complete)) {
    std::fprintf(err, "astrarch-sim: the game image did not come\n");
    return false;
  }
  const bool decoded =
      Decode_Broadcast_Game_Data_Differential(Net_Chunk_Data(), Net_Chunk_Bytes(), true);
  Net_Release_Chunks();
  if (!decoded) {
    std::fprintf(err, "astrarch-sim: error decoding broadcast\n");
    return false;
  }
  Init_New_Session();
  Init_Main_Screen();
  net.net_phase = NET_PHASE_RUNNING;
  return true;
}

// The program's own set-up: the set-up host makes the game of the options
// (or opens the saved game again), each joiner takes the game the lobby
// lists; the waits end with the machines the run expects.
bool Real_Set_Up(const Options& o, std::FILE* err) {
  game_type = net.link_kind == NET_LINK_IPX ? GAME_NETWORK : GAME_MODEM;
  net_setup_start_users = o.net_peers;
  // The set-up host makes its game under the run's name, the joiners take
  // the game of that name from the lobby's list.
  if (!o.net_game.empty()) {
    std::snprintf(settings.game_name, sizeof settings.game_name, "%s", o.net_game.c_str());
    std::snprintf(net.lobby_name, sizeof net.lobby_name, "%s", o.net_game.c_str());
  } else {
    std::snprintf(net.lobby_name, sizeof net.lobby_name, "%s", settings.game_name);
  }
  // As in the turns: a machine gone quiet is gone by the link's rule, a slow
  // one is waited for while the run lasts.
  net_setup_wait_seconds = static_cast<std::uint32_t>(o.net_seconds);
  int started = 0;
  if (!o.net_setup_host) {
    started = Join_Net_Screen();
  } else if (!o.load_file.empty()) {
    started = Load_Net_Screen();
  } else {
    settings.difficulty = static_cast<std::uint8_t>(o.difficulty);
    settings.num_players = static_cast<std::uint8_t>(o.players);
    settings.galaxy_size = static_cast<std::uint8_t>(o.size);
    settings.galaxy_age = static_cast<std::uint8_t>(o.age);
    settings.tech_level = static_cast<std::uint8_t>(o.tech);
    settings.random_events = o.events ? 1 : 0;
    settings.zirodozs = o.attackers ? 1 : 0;
    settings.strategic_combat = o.tactical ? 0 : 1;
    started = Start_Net_Screen();
  }
  if (started == 0) {
    std::fprintf(err, "astrarch-sim: the set-up did not start a game\n");
    return false;
  }
  return true;
}

// The human's fixed orders of a turn: its first ship at rest that can go
// sets out for a star chosen by the turn and the seat.
void Give_Orders(int turn) {
  const int p = PLAYER_NUM;
  if (p < 0 || p >= NUM_PLAYERS || player[p].eliminated != 0 || NUM_STARS <= 1) return;
  for (int i = 0; i < NUM_SHIPS && i < MAX_SHIPS; ++i) {
    if (ship[i].owner != p || ship[i].status != SHIP_AT_STAR || !Player_Can_Order_Ship(p, i)) {
      continue;
    }
    const std::int16_t group[2] = {static_cast<std::int16_t>(i), -1};
    for (int k = 0; k < NUM_STARS; ++k) {
      const int to = (turn * 7 + p * 13 + k) % NUM_STARS;
      if (to == ship[i].location) continue;
      s_ship_route route{};
      Ships_Try_To_Move_To(group, to, &route);
      if (route.allowed == 0) continue;
      Make_Ships_Move_To(group, to, &route);
      return;
    }
  }
}

// The human surrenders his empire to the first computer empire that may
// take it; -1 when none may.
int Surrender_To_A_Computer() {
  const int me = PLAYER_NUM;
  for (int q = 0; q < NUM_PLAYERS && q < MAX_PLAYERS; ++q) {
    if (q == me || player[q].objective == OBJECTIVE_HUMAN || player[q].eliminated != 0 ||
        !May_Surrender_Empire(me, q)) {
      continue;
    }
    Surrender_Empire(me, q);
    return q;
  }
  return -1;
}

bool host_council = true;
int turn_now = 0;
int quit_in_turn = 0;

void Run_Turn() {
  // A turn host that ends here leaves its clients without the image.
  if (turn_now == quit_in_turn) {
    std::fflush(stdout);
    _exit(kExitQuit);
  }
  Play_Turn(host_council);
}

// The game as this machine holds it, as a saved game (a network game that
// can be opened again).
bool Save_To(const std::string& file, std::FILE* err) {
  std::string error;
  const bool ok = Write_Save_File(file, &error);
  if (!ok) std::fprintf(err, "astrarch-sim: %s could not be written\n", error.c_str());
  return ok;
}

// The link's log, for a run that did not go as it should.
void Print_Link_Log(std::FILE* err) {
  std::FILE* f = std::fopen(plat::fs::resolve("lownet.log").c_str(), "rb");
  if (f == nullptr) return;
  std::fprintf(err, "lownet.log:\n");
  char line[256];
  while (std::fgets(line, sizeof line, f) != nullptr) std::fputs(line, err);
  std::fclose(f);
}

// The game's own wait step, which the run's wraps.
void (*game_wait_step)() = nullptr;

// Every wait of the game steps through here: past the run's limit the
// process ends with the link's log, whatever it waited for.
void Wait_Step_Within_Run() {
  if (!Time_Left()) {
    std::printf("time up\n");
    std::fflush(stdout);
    std::fprintf(stderr, "astrarch-sim: the run's %s seconds are up\n", "--seconds");
    Print_Link_Log(stderr);
    std::fflush(stderr);
    _exit(kExitTimeUp);
  }
  if (game_wait_step != nullptr) game_wait_step();
}

void Hard_Stop(int) {
  static const char kText[] = "astrarch-sim: the run's time is up, stopped\n";
  const ssize_t written = ::write(STDERR_FILENO, kText, sizeof kText - 1);
  (void)written;
  _exit(kExitTimeUp);
}

}  // namespace

int Run_Net(const Options& o, std::FILE* out, std::FILE* err) {
  deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o.net_seconds);
  meet_deadline = std::chrono::steady_clock::now() + std::chrono::seconds(o.net_meet);
  Session session;
  std::string error;
  Options game = o;
  game.human = true;
  // The program's set-up makes or loads the game itself, except a saved
  // game's, which the session loads first.
  const bool make_game = o.net_setup_host && (!o.net_setup_real || !o.load_file.empty());
  const bool opened = make_game ? session.Open(game, &error) : session.Open_Program(o, &error);
  if (!opened) {
    std::fprintf(err, "astrarch-sim: %s\n", error.c_str());
    return 2;
  }
  plat::set_input_ended(true);
  // A machine gone quiet is gone by the link's rule (Set_Link_Options);
  // while a slow one still speaks it is waited for, as long as the run lasts.
  net_answer_wait_seconds = static_cast<std::uint32_t>(o.net_seconds);
  net_turn_wait_seconds = static_cast<std::uint32_t>(o.net_seconds);
  game_wait_step = net_wait_step;
  net_wait_step = Wait_Step_Within_Run;
  std::signal(SIGALRM, Hard_Stop);
  ::alarm(static_cast<unsigned>(o.net_seconds) + kHardStopSeconds);
  host_council = o.council;
  quit_in_turn = o.net_quit_in_turn;
  Set_Link_Options(o);
  const bool set_up = o.net_setup_real   ? Real_Set_Up(o, err)
                      : o.net_setup_host ? Set_Up_Host(o, err)
                                         : Join(o, err);
  if (!set_up) {
    Qov_Net_Uninit();
    Print_Link_Log(err);
    return 3;
  }
  std::fprintf(out, "seat %d of %d humans, machine %d\n", PLAYER_NUM, net.living_humans,
               net.my_net_id);
  std::fprintf(out, "turn 0 star date %d digest %s game %s\n", stardate, Image_Digest().c_str(),
               Game_Digest_Without_Ids().c_str());
  std::fflush(out);
  int code = 0;
  std::size_t linked_shown = 0;
  bool out_of_game[MAX_PLAYERS] = {};
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p)
    out_of_game[p] = player[p].eliminated != 0;
  for (int t = 1; t <= o.turns && code == 0; ++t) {
    turn_now = t;
    Give_Orders(t);
    if (o.net_surrender_after > 0 && o.net_surrender_after == t - 1) {
      const int to = Surrender_To_A_Computer();
      if (Net_Surrendered_Leaves()) {
        std::fprintf(out, "surrendered to empire %d: left the game\n", to);
        code = kExitSurrendered;
        break;
      }
      std::fprintf(err, "astrarch-sim: no empire takes the surrender\n");
      code = 1;
      break;
    }
    const int date_before = stardate;
    const Net_Turn_Result result = Net_Turn_Exchange(Run_Turn);
    if (result == NET_TURN_LEFT) {
      std::fprintf(out, "left the game: %s\n", temp_string);
      code = 4;
      break;
    }
    // Told it is out before the turn's image came (the last human's turn
    // host closes the link once its sends are out, and a machine held up
    // past the link's silence limit no longer counts): the game here stands
    // in the middle of the turn, with no turn to print or check.
    if (result == NET_TURN_ELIMINATED && stardate == date_before) {
      std::fprintf(out, "eliminated\n");
      std::fprintf(err, "astrarch-sim: out of the game before turn %d's image came\n", t);
      break;
    }
    std::fprintf(out, "turn %d star date %d digest %s game %s battle steps %d\n", t, stardate,
                 Image_Digest().c_str(), Game_Digest_Without_Ids().c_str(), net_battle_steps);
    // Each empire the turn put out of the game (a surrender carried out, a
    // conquest).
    for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
      if (player[p].eliminated != 0 && !out_of_game[p]) {
        std::fprintf(out, "empire %d out at star date %d\n", p, stardate);
      }
      out_of_game[p] = player[p].eliminated != 0;
    }
    // Each battle on the grid fought with another machine, as this one saw
    // it end: both machines print the same digest.
    for (; linked_shown < tactical_link_digests.size(); ++linked_shown) {
      std::fprintf(out, "linked battle %zu digest %08x refused %u\n", linked_shown + 1,
                   static_cast<unsigned>(tactical_link_digests[linked_shown]),
                   static_cast<unsigned>(tactical_peer_refused));
    }
    std::fflush(out);
    if (!Invariants_Hold(err)) code = 1;
    if (result == NET_TURN_ELIMINATED) {
      std::fprintf(out, "eliminated\n");
      break;
    }
    if (game_type != GAME_NETWORK && game_type != GAME_MODEM) {
      std::fprintf(out, "the last human plays on alone\n");
      break;
    }
    if (o.net_quit_after == t && (o.net_quit_seat < 0 || o.net_quit_seat == PLAYER_NUM)) {
      std::fflush(out);
      _exit(kExitQuit);
    }
  }
  if (code == 0 && !o.save_file.empty() && !Save_To(o.save_file, err)) code = 1;
  // Linger: the others' last messages are answered.
  const std::uint64_t linger = plat::clock::now_us() + 2000000u;
  while (net.link_open != 0 && plat::clock::now_us() < linger) {
    Qov_Update();
    plat::clock::idle();
  }
  if (net.link_open != 0) Qov_Net_Uninit();
  if ((code != 0 && code != kExitSurrendered) || o.net_link_log) Print_Link_Log(err);
  std::fflush(out);
  return code;
}

}  // namespace sim
