// The headless game runner.
#include "tools/sim/runner.h"

#include <fcntl.h>
#include <stdlib.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/debuglog.h"
#include "engine/net/records.h"
#include "game/model/game_file.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/newgame/new_game.h"
#include "game/model/research/research.h"
#include "game/model/savegame.h"
#include "game/model/screens.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/model/turn/next_turn.h"
#include "game/newgame/script/script_player.h"
#include "game/services/combat.h"
#include "game/services/diplomacy.h"
#include "game/services/mainscreen.h"
#include "game/shell/loop/screen_control.h"
#include "game/shell/startup/start_up.h"
#include "platform/fs.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tools/sim/diplomacy_trace.h"
#include "tools/sim/event_trace.h"
#include "tools/sim/invariants.h"
#include "tools/sim/netplay.h"
#include "tools/sim/peer_check.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

constexpr int kLoadSlot = 0;

// The game directory of the open session, removed at exit too when a fatal
// condition ends the program; held locked while it is in use, so that no
// other run takes it for the leftover of a killed one.
std::string open_dir;
int open_dir_lock = -1;

// The game directories a run makes: "astrarch-sim-" and six letters or
// digits.
constexpr char kDirStem[] = "astrarch-sim-";
constexpr std::size_t kDirTagLength = 6;
// A directory no run holds and nobody changed for this long is the
// leftover of a run that was killed (a run just starting holds its own
// the moment after it made it).
constexpr std::time_t kStaleDirSeconds = 60;

void Remove_Open_Dir() {
  if (open_dir.empty()) return;
  std::error_code ec;
  fs::remove_all(open_dir, ec);
  open_dir.clear();
  if (open_dir_lock >= 0) ::close(open_dir_lock);
  open_dir_lock = -1;
}

// The game directories of this user's runs that were killed, beside where
// this run makes its own, are removed (they hold links to the data and
// what the run wrote).
void Clear_Stale_Dirs(const fs::path& temp) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() != sizeof kDirStem - 1 + kDirTagLength || name.rfind(kDirStem, 0) != 0) {
      continue;
    }
    const int fd = ::open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    if (::fstat(fd, &st) == 0 && st.st_uid == ::getuid() &&
        std::time(nullptr) - st.st_mtime >= kStaleDirSeconds &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fs::remove_all(entry.path(), ec);
    }
    ::close(fd);
  }
}

// Links (or copies) every file of the data directory into dir.
bool Link_Data(const std::string& data_dir, const std::string& dir, std::string* error) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(data_dir, ec)) {
    // A log a program left beside the set is no data: this run writes its own.
    if (!entry.is_regular_file() ||
        strcasecmp(entry.path().filename().c_str(), NET_LOG_FILE) == 0) {
      continue;
    }
    const fs::path link = fs::path(dir) / entry.path().filename();
    fs::create_symlink(fs::absolute(entry.path()), link, ec);
    if (ec) fs::copy_file(entry.path(), link, ec);
    if (ec) {
      *error = "cannot use " + entry.path().string() + ": " + ec.message();
      return false;
    }
  }
  if (ec) {
    *error = "cannot read the data directory " + data_dir + ": " + ec.message();
    return false;
  }
  return true;
}

bool Parse_Int(const char* text, long low, long high, long* out) {
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  *out = v;
  return true;
}

// The start-up road of the program, without the intro, on the headless back
// end; the seed fixed on its command line.
void Start(std::uint32_t seed) {
  std::string program = "astrarch-sim";
  std::string skip = "/skipintro";
  std::string seed_arg = "/seed=" + std::to_string(seed);
  char* argv[] = {program.data(), skip.data(), seed_arg.data(), nullptr};
  Install_Screen_Table();
  Start_Up(3, argv);
}

// The player's own preferences, the same for a new and a loaded game: no
// autosaves, and a fixed name for the multiplayer game (its default comes
// from the clock) so that the image is the same from run to run.
void Set_Preferences() {
  settings.autosave = 0;
  std::snprintf(settings.game_name, sizeof settings.game_name, "QOV-SIM");
}

// Every empire knows every other and is at war with it, so that fleets set
// out and battles are fought from the first turns.
void Declare_War_On_All() {
  for (int a = 0; a < NUM_PLAYERS; ++a) {
    for (int b = a + 1; b < NUM_PLAYERS; ++b) {
      player[a].contact[b] = player[b].contact[a] = 1;
      Declare_War(a, b);
    }
  }
}

void New_Game(const Options& o) {
  settings.difficulty = static_cast<std::uint8_t>(o.difficulty);
  settings.num_players = static_cast<std::uint8_t>(o.players);
  settings.galaxy_size = static_cast<std::uint8_t>(o.size);
  settings.galaxy_age = static_cast<std::uint8_t>(o.age);
  settings.tech_level = static_cast<std::uint8_t>(o.tech);
  settings.random_events = o.events ? 1 : 0;
  settings.zirodozs = o.attackers ? 1 : 0;
  settings.strategic_combat = o.tactical ? 0 : 1;
  // The program's new game, with the human's choices when there is a human
  // (a blank record unless the options give the race screens' record).
  // A blank human takes its race's stock name, as the race screens show it,
  // so that the boxes and reports of its turns name it.
  s_player blank{};
  if (race_names[blank.race] != nullptr) {
    std::snprintf(blank.race_name, sizeof blank.race_name, "%s", race_names[blank.race]);
  }
  const s_player* human = o.human_choices != nullptr ? o.human_choices : &blank;
  Make_New_Game(o.human ? human : nullptr);
}

bool Load(const std::string& file, std::string* error) {
  char slot_name[24];
  Save_Game_File_Name(kLoadSlot, slot_name, sizeof slot_name);
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status) || (fs::exists(status) && !fs::is_regular_file(status))) {
    *error = "cannot read " + file + ": " +
             Game_File_Error_Text(fs::is_directory(status) ? EISDIR : ENXIO);
    return false;
  }
  fs::copy_file(file, plat::fs::resolve(slot_name), fs::copy_options::overwrite_existing, ec);
  if (ec) {
    *error = "cannot read " + file + ": " + ec.message();
    return false;
  }
  if (Load_Game(kLoadSlot) == 0) {
    *error = file + " is not a saved game that can be loaded";
    return false;
  }
  return true;
}

void Print_Turn(std::FILE* out) {
  std::fprintf(out, "%d", stardate);
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    const s_player& pl = player[p];
    if (pl.eliminated != 0) {
      std::fprintf(out, " | %d: out", p);
      continue;
    }
    int colonies = 0, population = 0, techs = 0, ships = 0;
    for (int c = 0; c < NUM_COLONIES && c < MAX_COLONIES; ++c) {
      if (colony[c].owner != p) continue;
      ++colonies;
      population += colony[c].population;
    }
    for (int a = 0; a < NUM_TECH_APPS; ++a) techs += pl.tech_app[a] == TECH_KNOWN;
    for (int i = 0; i < MAX_SHIPS; ++i) ships += ship[i].owner == p && ship[i].status != SHIP_FREE;
    std::fprintf(out, " | %d: col %d pop %d tech %d ships %d bc %d", p, colonies, population, techs,
                 ships, pl.treasury);
  }
  std::fputc('\n', out);
}

// The rules' end of the game, as the program's end of turn finds it; the
// runner also ends games without a human, which the program plays on, and a
// loaded game whose human is out (which the program would go on with as a
// game of computers).
Game_End Game_Over() {
  bool humans_play = false;
  for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
    humans_play = humans_play || player[p].objective == OBJECTIVE_HUMAN;
  }
  return Game_End_Now(humans_play);
}

void Print_Game_Over(Game_End end, std::FILE* out) {
  int winner = -1;
  const char* how = "";
  switch (end) {
    case Game_End::HUMANS_OUT:
      how = "the human empire is out";
      break;
    case Game_End::CONQUEST:
      winner = Get_Winner();
      how = winner < 0 ? "every empire is gone" : "conquest";
      break;
    case Game_End::COUNCIL:
      winner = council_winner;
      how = "elected by the council";
      break;
    case Game_End::ATTACKERS_HOME:
      for (int p = 0; p < NUM_PLAYERS && p < MAX_PLAYERS; ++p) {
        if (player[p].defeated_zirodoz_home != 0) winner = p;
      }
      how = "took the attackers' home";
      break;
    case Game_End::NONE:
      return;
  }
  if (winner >= 0) {
    std::fprintf(out, "game over: empire %d wins (%s) at star date %d\n", winner, how, stardate);
  } else {
    std::fprintf(out, "game over: no winner (%s) at star date %d\n", how, stardate);
  }
}

// A game in which nothing moves: no colony, ship, technology or treasury
// changes anywhere for this many turns is reported (a frozen game shows).
constexpr int kStillTurns = 50;
// The game's own save is loaded whole (its image put in place of the live
// game and held to the invariants) at the start, every this many turns and
// at the end; the turns between check its records.
constexpr int kWholeLoadTurns = 100;

// What changes in a living game, hashed a word at a time (a hash that
// misses a change only delays the report of a still game).
std::uint64_t Activity() {
  std::uint64_t h = 1469598103934665603ull;
  const auto mix = [&h](std::uint64_t word) { h = (h ^ word) * 1099511628211ull; };
  const auto mix_bytes = [&mix](const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= size; i += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof word);
      mix(word);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, bytes + i, size - i);
    mix(tail);
  };
  mix_bytes(colony, sizeof(s_colony) * MAX_COLONIES);
  for (int i = 0; i < MAX_SHIPS; ++i) {
    mix(std::uint64_t{ship[i].status} |
        std::uint64_t{static_cast<std::uint8_t>(ship[i].owner)} << 8 |
        std::uint64_t{static_cast<std::uint16_t>(ship[i].location)} << 16);
  }
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    mix_bytes(player[p].tech_app, sizeof player[p].tech_app);
    mix(static_cast<std::uint32_t>(player[p].treasury));
  }
  return h;
}

}  // namespace

const char* Usage() {
  return "usage: astrarch-sim [--seed N] [--turns T] [--size 0..3] [--players 2..8]\n"
         "                    [--difficulty 0..4] [--tech 0..2] [--age 0..2]\n"
         "                    [--events 0..1] [--attackers 0..1] [--council 0..1]\n"
         "                    [--trace-events] [--trace-diplomacy]\n"
         "                    [--data DIR] [--load FILE] [--save FILE] [--digest] [--war]\n"
         "                    [--human] [--tactical] [--replay-check]\n"
         "       network mode:  --net udp|cable --ports FIRST[:COUNT] [--peers N]\n"
         "                    [--setup-host] [--host-seat S] [--loss PERCENT] [--loss-seed N]\n"
         "                    [--seconds T] [--wait T] [--meet T] [--quit-after T] [--quit-seat "
         "S]\n"
         "                    [--quit-in-turn T] [--net-setup real|simple] [--pace SEED] "
         "[--link-log]\n"
         "                    [--game NAME] [--surrender-after T] [--keep-peer-cases DIR]\n"
         "       astrarch-sim --check-peer-cases DIR [--data DIR]\n";
}

// Through the game's own safe write: the image goes to a temporary file
// beside the save, reaches the disk and only then takes its name, so that a
// write cut short leaves the old save whole.
bool Write_Save_File(const std::string& file, std::string* error) {
  std::vector<std::uint8_t> image(SAVE_GAME_SIZE);
  Build_Save_Image(image.data(), "astrarch-sim");
  // Relative to where the runner was started, not to the game directory.
  // A link is written through: the file it leads to takes the save and the
  // link stays (one that leads to no file is refused).
  std::error_code ec;
  fs::path path = fs::absolute(file, ec);
  std::error_code link_ec;
  if (!ec && fs::is_symlink(fs::symlink_status(path, link_ec))) {
    path = fs::canonical(path, link_ec);
    if (link_ec) {
      *error = file + ": a link that leads to no file stands under that name";
      return false;
    }
  }
  const int failed =
      ec ? ec.value() : Write_Game_File(path.string().c_str(), image.data(), image.size());
  if (failed != 0) *error = file + ": " + Game_File_Error_Text(failed);
  return failed == 0;
}

bool Save_Target_Is_Sound(const std::string& file, std::string* error) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (fs::is_directory(status)) {
    *error = file + ": " + Game_File_Error_Text(EISDIR);
    return false;
  }
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    *error = file + ": " + Game_File_Error_Text(plat::fs::kNotARegularFile);
    return false;
  }
  return true;
}

bool Invariants_Hold(std::FILE* err, bool whole_load) {
  const std::vector<Broken_Invariant> broken = Check_Invariants();
  for (const Broken_Invariant& b : broken) {
    std::fprintf(err, "star date %d: invariant failed: %s: %s\n", stardate, b.name.c_str(),
                 b.detail.c_str());
  }
  if (!broken.empty()) return false;
  // The game as it would be saved now loads again: a save the game wrote
  // is never refused. Its image is built in a buffer kept from turn to
  // turn. Its records are checked every time; the whole load (the image put
  // in place of the live game and held to the invariants once more, which
  // finds what a save and a load fail to carry) when asked.
  static std::vector<std::uint8_t> image(SAVE_GAME_SIZE);
  Build_Save_Image(image.data(), "astrarch-sim");
  const bool loads = whole_load ? Save_Image_Is_Valid(image.data(), SAVE_GAME_SIZE)
                                : Save_Image_Records_Are_Sound(image.data(), SAVE_GAME_SIZE);
  if (!loads) {
    std::fprintf(err, "star date %d: invariant failed: the game's own save loads: refused%s%s\n",
                 stardate, whole_load ? ": " : "", whole_load ? Save_Image_Fault() : "");
    return false;
  }
  return true;
}

bool Parse_Options(int argc, char** argv, Options* o, std::string* error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    long v = 0;
    const auto number = [&](long low, long high, auto* field) {
      if (!Parse_Int(value, low, high, &v)) {
        *error =
            arg + " needs a number from " + std::to_string(low) + " to " + std::to_string(high);
        return false;
      }
      *field = static_cast<std::remove_pointer_t<decltype(field)>>(v);
      ++i;
      return true;
    };
    const auto text = [&](std::string* field) {
      if (value == nullptr) {
        *error = arg + " needs a value";
        return false;
      }
      *field = value;
      ++i;
      return true;
    };
    bool ok = true;
    if (arg == "--seed") {
      ok = number(1, 0x7FFFFFFF, &o->seed);
    } else if (arg == "--turns") {
      ok = number(0, 100000, &o->turns);
    } else if (arg == "--size") {
      ok = number(0, 3, &o->size);
    } else if (arg == "--players") {
      ok = number(2, MAX_PLAYERS, &o->players);
    } else if (arg == "--difficulty") {
      ok = number(0, 4, &o->difficulty);
    } else if (arg == "--tech") {
      ok = number(0, 2, &o->tech);
    } else if (arg == "--age") {
      ok = number(0, 2, &o->age);
    } else if (arg == "--events") {
      ok = number(0, 1, &o->events);
    } else if (arg == "--attackers") {
      ok = number(0, 1, &o->attackers);
    } else if (arg == "--council") {
      ok = number(0, 1, &o->council);
    } else if (arg == "--trace-events") {
      o->trace_events = true;
    } else if (arg == "--trace-diplomacy") {
      o->trace_diplomacy = true;
    } else if (arg == "--data" || arg == "--save" || arg == "--load") {
      std::string* field = arg == "--data"   ? &o->data_dir
                           : arg == "--save" ? &o->save_file
                                             : &o->load_file;
      ok = text(field);
      if (ok && field->empty()) {
        *error = arg + " needs a file name, not an empty one";
        ok = false;
      }
    } else if (arg == "--digest") {
      o->digest_only = true;
    } else if (arg == "--war") {
      o->war = true;
    } else if (arg == "--tactical") {
      o->tactical = true;
    } else if (arg == "--replay-check") {
      o->replay_check = true;
    } else if (arg == "--human") {
      o->human = true;
    } else if (arg == "--net") {
      ok = text(&o->net_link) && (o->net_link == "udp" || o->net_link == "cable");
      if (!ok) *error = "--net needs udp or cable";
    } else if (arg == "--ports") {
      std::string range;
      ok = text(&range);
      const std::size_t colon = range.find(':');
      long first = 0, count = o->net_port_count;
      // FIRST 0: the system chooses a free port, printed as "listening udp
      // PORT" (or tcp), for the machines that come later.
      ok =
          ok &&
          (range.substr(0, colon) == "0" ||
           Parse_Int(range.substr(0, colon).c_str(), 1024, 65000, &first)) &&
          (colon == std::string::npos || Parse_Int(range.substr(colon + 1).c_str(), 1, 64, &count));
      if (!ok) *error = "--ports needs FIRST[:COUNT], FIRST 0 or from 1024 to 65000";
      o->net_ports_given = ok;
      o->net_first_port = static_cast<int>(first);
      o->net_port_count = static_cast<int>(count);
    } else if (arg == "--peers") {
      ok = number(2, MAX_PLAYERS, &o->net_peers);
    } else if (arg == "--net-setup") {
      std::string how;
      ok = text(&how) && (how == "real" || how == "simple");
      if (!ok) *error = "--net-setup needs real or simple";
      o->net_setup_real = how == "real";
    } else if (arg == "--setup-host") {
      o->net_setup_host = true;
    } else if (arg == "--host-seat") {
      ok = number(0, MAX_PLAYERS - 1, &o->net_host_seat);
    } else if (arg == "--loss") {
      ok = number(0, 50, &o->net_loss);
    } else if (arg == "--loss-seed") {
      ok = number(0, 2000000000, &o->net_loss_seed);
    } else if (arg == "--pace") {
      ok = number(1, 1000000, &o->net_pace);
    } else if (arg == "--seconds") {
      ok = number(1, 3600, &o->net_seconds);
    } else if (arg == "--wait") {
      ok = number(1, 3600, &o->net_wait);
    } else if (arg == "--meet") {
      ok = number(1, 3600, &o->net_meet);
    } else if (arg == "--quit-in-turn") {
      ok = number(1, 100000, &o->net_quit_in_turn);
    } else if (arg == "--quit-after") {
      ok = number(1, 100000, &o->net_quit_after);
    } else if (arg == "--quit-seat") {
      ok = number(0, MAX_PLAYERS - 1, &o->net_quit_seat);
    } else if (arg == "--link-log") {
      o->net_link_log = true;
    } else if (arg == "--check-peer-cases") {
      std::error_code ec;
      ok = text(&o->check_peer_cases) && fs::is_directory(o->check_peer_cases, ec);
      if (!ok) *error = "--check-peer-cases needs an existing folder";
    } else if (arg == "--keep-peer-cases") {
      // Relative to where the runner was started; the folder must be there.
      std::error_code ec;
      ok = text(&o->net_peer_cases) && !o->net_peer_cases.empty() &&
           fs::is_directory(o->net_peer_cases, ec);
      if (ok) o->net_peer_cases = fs::absolute(o->net_peer_cases, ec).string();
      if (!ok || ec) {
        ok = false;
        *error = "--keep-peer-cases needs an existing folder";
      }
    } else if (arg == "--surrender-after") {
      ok = number(1, 100000, &o->net_surrender_after);
    } else if (arg == "--game") {
      // A name the lobby carries: 1..9 printable characters.
      ok = text(&o->net_game) && !o->net_game.empty() &&
           o->net_game.size() < NET_GAME_NAME_LENGTH &&
           std::all_of(o->net_game.begin(), o->net_game.end(),
                       [](char c) { return c > ' ' && c < 0x7F; });
      if (!ok) *error = "--game needs a name of 1 to 9 letters, digits or signs";
    } else {
      *error = "unknown option " + arg;
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

void Play_Turn(bool council) {
  Next_Turn_Calc();
  if (council && all_ai_game != 0) Check_For_Council_Of_Computers();
  Update_Star_Owners();
}

std::string Game_Digest() {
  return Live_Game_Digest();
}

Session::Session() = default;

Session::~Session() {
  Close();
}

bool Session::Open_Program(const Options& o, std::string* error) {
  Close();
  std::error_code ec;
  const fs::path temp = fs::temp_directory_path(ec);
  Clear_Stale_Dirs(temp);
  std::string name = (temp / (kDirStem + std::string(kDirTagLength, 'X'))).string();
  if (::mkdtemp(name.data()) == nullptr) {
    *error = std::string("cannot make a game directory: ") + std::strerror(errno);
    return false;
  }
  dir_ = name;
  open_dir = name;
  open_dir_lock = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (open_dir_lock >= 0) ::flock(open_dir_lock, LOCK_EX | LOCK_NB);
  static const bool at_exit = std::atexit(Remove_Open_Dir) == 0;
  (void)at_exit;
  if (!Link_Data(o.data_dir, dir_, error)) return false;
  plat::fs::set_game_dir(dir_);
  // The start-up would say the data is missing from this run's own folder.
  if (!plat::fs::exists(Get_Font_File())) {
    *error = std::string("the game's data was not found: no ") + Get_Font_File() + " in " +
             o.data_dir + " (--data)";
    return false;
  }
  plat::headless::install(true);
  open_ = true;
  Start(o.seed);
  Set_Preferences();
  return true;
}

bool Session::Open(const Options& o, std::string* error) {
  if (!Open_Program(o, error)) return false;
  // Nobody answers the boxes and popups of a human's turn: each takes its
  // neutral answer at once.
  plat::set_input_ended(true);
  if (o.load_file.empty()) {
    New_Game(o);
    if (o.war) Declare_War_On_All();
  } else if (!Load(o.load_file, error)) {
    return false;
  }
  // Battles between computer sides of a tactical-combat game are fought on
  // the grid, the computer commanding both.
  computer_battles_on_grid = o.tactical ? 1 : 0;
  tactical_replay_check = o.replay_check ? 1 : 0;
  // The main screen that follows shows the star owners as the human sees
  // them now (a load has just done the same).
  Update_Star_Owners();
  return true;
}

void Session::Close() {
  if (open_) {
    plat::headless::uninstall();
    plat::set_input_ended(false);
  }
  open_ = false;
  if (dir_.empty()) return;
  Remove_Open_Dir();
  dir_.clear();
}

int Run(const Options& o, std::FILE* out, std::FILE* err) {
  if (!o.check_peer_cases.empty()) return Run_Peer_Case_Check(o, out, err);
  if (!o.net_link.empty()) {
    if (!o.net_ports_given) {
      std::fprintf(err, "astrarch-sim: --net needs --ports\n");
      return 2;
    }
    return Run_Net(o, out, err);
  }
  std::string error;
  // A save that could only fail is told before the game is played.
  if (!o.save_file.empty() && !Save_Target_Is_Sound(o.save_file, &error)) {
    std::fprintf(err, "astrarch-sim: cannot save: %s\n", error.c_str());
    return 2;
  }
  Session session;
  if (!session.Open(o, &error)) {
    std::fprintf(err, "astrarch-sim: %s\n", error.c_str());
    return 2;
  }
  bool held = Invariants_Hold(err, true);
  if (held && !o.digest_only) Print_Turn(out);
  Event_Trace trace;
  std::unique_ptr<Diplomacy_Trace> diplomacy;
  if (o.trace_diplomacy) diplomacy = std::make_unique<Diplomacy_Trace>();
  Game_End end = Game_Over();
  std::uint64_t activity = Activity();
  int still = 0;
  bool whole_load = true;
  for (int t = 0; t < o.turns && held && end == Game_End::NONE; ++t) {
    Play_Turn(o.council);
    whole_load = (t + 1) % kWholeLoadTurns == 0;
    held = Invariants_Hold(err, whole_load);
    if (!o.digest_only) Print_Turn(out);
    if (o.trace_events) {
      for (const std::string& line : trace.Changes()) std::fprintf(out, "%s\n", line.c_str());
    }
    if (diplomacy != nullptr) {
      for (const std::string& line : diplomacy->Changes()) std::fprintf(out, "%s\n", line.c_str());
    }
    end = Game_Over();
    const std::uint64_t now = Activity();
    still = now == activity ? still + 1 : 0;
    activity = now;
    if (still == kStillTurns) {
      std::fprintf(err,
                   "astrarch-sim: star date %d: no colony, ship, technology or treasury has "
                   "changed for %d turns\n",
                   stardate, kStillTurns);
    }
  }
  if (held && !whole_load) held = Invariants_Hold(err, true);
  int code = held ? 0 : 1;
  if (!o.save_file.empty() && !Write_Save_File(o.save_file, &error)) {
    std::fprintf(err, "astrarch-sim: cannot save: %s\n", error.c_str());
    code = code == 0 ? 2 : code;
  }
  if (!o.digest_only && settings.strategic_combat == 0) {
    std::fprintf(out, "tactical bombing runs %ld\n", static_cast<long>(tactical_bombing_runs));
    std::fprintf(out, "tactical battles %ld\n", static_cast<long>(tactical_battles_fought));
  }
  if (o.replay_check) {
    std::fprintf(out, "replayed battles %ld, differing %ld\n",
                 static_cast<long>(tactical_battles_fought),
                 static_cast<long>(tactical_replay_mismatches));
    if (tactical_replay_mismatches != 0 && code == 0) code = 1;
  }
  std::fprintf(out, "digest %s\n", Game_Digest().c_str());
  Print_Game_Over(end, out);
  std::fflush(out);
  return code;
}

}  // namespace sim
