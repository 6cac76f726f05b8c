// The headless game runner: a new game with every empire under computer
// control, played turn by turn without a window, with the invariants checked
// after every turn; and the digest of the game's records.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

struct s_player;

namespace sim {

struct Options {
  std::uint32_t seed = 1;
  int turns = 100;
  int size = 1;                  // galaxy size 0..3
  int players = 4;               // 2..8
  int difficulty = 2;            // 0..4
  int tech = 0;                  // technology level 0..2
  int age = 1;                   // galaxy age 0..2
  bool events = true;            // random events on
  bool attackers = true;         // the attackers from beyond on
  bool trace_events = false;     // a line for every event and raid as it happens
  bool trace_diplomacy = false;  // a line for every treaty change, surrender, swap and council
  bool council = true;           // the council sits in games without a human too
  std::string data_dir;          // the archives (the stand-in set by default)
  std::string save_file;         // a saved game written at the end, when given
  std::string load_file;         // a saved game to go on from instead of a new game
  bool digest_only = false;      // print the digest alone
  bool war = false;              // every empire at war with every other from the start
  bool tactical = false;         // a tactical-combat game: computer battles fought on the grid
  bool replay_check = false;     // every battle on the grid fought again from its log
  bool human = false;            // empire 0 a human player (a game for the program to go on with)
  // Network mode (--net): this process is one human of a game of several
  // processes on 127.0.0.1, over UDP stations ("udp") or a null-modem cable
  // over TCP ("cable").
  std::string net_link;
  int net_first_port = 0;  // 0: the system chooses
  bool net_ports_given = false;
  int net_port_count = 8;
  int net_peers = 2;             // machines in the game
  bool net_setup_host = false;   // this process makes the game
  int net_host_seat = 0;         // the seat the set-up host takes, the others in order
  int net_loss = 0;              // percent of datagrams (or reads) lost
  long long net_loss_seed = -1;  // the loss's draws; -1: the seed and the process id
  // The machine's pace (0: as fast as it goes): a seed of random sleeps of
  // 0..50 ms before sends and pump steps of the link.
  int net_pace = 0;
  int net_seconds = 300;      // the whole run's limit
  int net_wait = 120;         // the silence after which another machine is gone
  int net_meet = 90;          // the machines of the game meet within this
  int net_quit_after = 0;     // ends abruptly after this turn (0: never)
  int net_quit_seat = -1;     // only when its human has this seat (-1: any)
  int net_quit_in_turn = 0;   // as turn host, ends abruptly in this turn (0: never)
  bool net_link_log = false;  // the link's log on the error output at the end, always
  // A folder for the first few peer messages of each checked kind that this
  // machine receives, each with what its check reads (empty: none kept).
  std::string net_peer_cases;
  // A folder of kept peer cases to check again instead of playing.
  std::string check_peer_cases;
  // After this turn the human surrenders his empire to a computer empire
  // and leaves the game, as a human who surrendered does (0: never).
  int net_surrender_after = 0;
  // The game's name on the network (UDP): the set-up host makes the game of
  // this name and the joiners join it, so that machines of other games on
  // the same ports are not taken for its own. Empty: "sim" and the seed.
  std::string net_game;
  // The program's own set-up screens (new game, join, or with --load the
  // saved game opened again) instead of the runner's shortcut.
  bool net_setup_real = false;
  // The human's record as the race screens leave it (race, traits, names,
  // banner); none: a blank record.
  const s_player* human_choices = nullptr;
};

// A game played headless: the program started on the headless back end
// over a private game directory that links the archives, with a new game of
// computer empires made (or a saved game loaded). Closing removes the
// directory and the back end.
class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  // False with a message when the game could not be set up.
  bool Open(const Options& options, std::string* error);
  // The program started as Open starts it (the options' seed and data), on
  // the headless back end with input possible, without a game yet.
  bool Open_Program(const Options& options, std::string* error);
  void Close();

 private:
  std::string dir_;
  bool open_ = false;
};

// One turn as a game is played between two screens: the turn, then the
// map's star owners as the main screen shows them. A game without a human
// (which the program's turn gives no council) holds the council after the
// turn when council is set: seat 0 votes as a computer member and every
// ruling is accepted.
void Play_Turn(bool council = true);

// Parses the command line into options; false with a message in error.
bool Parse_Options(int argc, char** argv, Options* options, std::string* error);
// Writes the live game as a saved game into file (a path as the runner was
// given it) through the game's safe write; false with the reason in error.
bool Write_Save_File(const std::string& file, std::string* error);
// Whether file may take a save: nothing there yet, or a regular file (a
// folder, a device, a pipe or a socket never is); false with the reason.
bool Save_Target_Is_Sound(const std::string& file, std::string* error);
const char* Usage();
// Checks every invariant of the live game, and that the game as it would be
// saved now loads again: its records always, the whole load (the image held
// to the invariants in place of the live game) with whole_load; each broken
// one is printed on err.
bool Invariants_Hold(std::FILE* err, bool whole_load = true);

// The whole run: exit code 0 when every invariant held, 1 when one broke (it
// is printed), 2 when the game could not be set up. The turn lines and the
// digest go to out, failures to err.
int Run(const Options& options, std::FILE* out, std::FILE* err);

// FNV-1a (64 bits) of the live game's image as the rules read it
// (Build_Game_Image), in 16 hexadecimal digits.
std::string Game_Digest();

}  // namespace sim
