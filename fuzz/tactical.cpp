// Tactical battles fought with another machine: the input is that machine's
// messages (its commands for the defending side and the other tactical
// message ids), queued before a fixture battle of a warship against a
// warship at a defended colony; the computer commands what the peer does
// not, and the defenders once the peer's messages are used up. The log of
// what was performed then fights the battle again, alone, to the same
// records (once for each log: see Replayed_Logs).
//
// The game data space is allocated once per process and laid out afresh for
// each input (every block with its header, cleared): allocating, faulting
// in and freeing its few megabytes under the sanitizers cost more than the
// battle. Everything else is reset for every input as by the harness. The
// first inputs are fought again on a freshly allocated space, and a battle
// that ends otherwise there aborts.
#include "game/combat/tactical/tactical.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/cache/cache.h"
#include "engine/special/random.h"
#include "fuzz/harness.h"
#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/gamedata.h"
#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/star.h"
#include "game/model/techinit.h"

namespace {

constexpr std::uint32_t kSeed = 31337;
// The defender, whose side is commanded on the other machine.
constexpr int kPeer = 1;
constexpr int kMessage = 1 + TACTICAL_ACTION_SIZE;  // id selector and payload

// A block of the kept data space: its header before the data, as the
// allocator writes it.
class Kept_Block {
 public:
  // Exactly the bytes the block holds, so that the sanitizers catch a read
  // past its end.
  explicit Kept_Block(std::size_t size) : size_(static_cast<std::int32_t>(size)) {
    void* p = nullptr;
    if (posix_memalign(&p, 16, kLead + size) != 0) std::abort();
    bytes_.reset(static_cast<std::uint8_t*>(p));
  }
  // The block cleared, its header written anew.
  std::uint8_t* Fresh() {
    std::memset(bytes_.get(), 0, static_cast<std::size_t>(kLead + size_));
    auto* header = reinterpret_cast<std::int32_t*>(bytes_.get() + kLead - BLOCK_HEADER_SIZE);
    header[1] = size_;
    return bytes_.get() + kLead;
  }

 private:
  static constexpr std::int32_t kLead = 16;
  struct Free {
    void operator()(std::uint8_t* p) const { std::free(p); }
  };
  std::int32_t size_;
  std::unique_ptr<std::uint8_t, Free> bytes_;
};

// What Allocate_Data_Space allocates, kept for the process.
struct Kept_Space {
  Kept_Block screen{GLOBAL_SCREEN_SEG_SIZE}, technames{TECHNAME_SEG_SIZE},
      special_names{SPECIAL_NAMES_SEG_SIZE}, nebula_screen{NEBULA_SCREEN_SEG_SIZE},
      data{GLOBAL_DATA_SEG_SIZE}, planets{sizeof(s_planet) * MAX_PLANETS},
      players{sizeof(s_player) * MAX_PLAYERS}, colonies{sizeof(s_colony) * MAX_COLONIES},
      nebulas{sizeof(s_nebula) * MAX_NEBULAS}, stars{sizeof(s_star) * MAX_STARS},
      ships{sizeof(s_ship) * MAX_SHIPS}, leader_records{sizeof(s_leader) * NUM_LEADERS};
};

// The battle reads no archive: a small cache stands for the game's.
constexpr std::int32_t kKeptCacheSize = CACHE_BOOKKEEPING_SIZE + 65536;

// Whether Build allocates the data space as the game does (the check of the
// kept space) rather than laying out the kept one.
bool fresh_space = false;

void Place_Data_Space() {
  if (fresh_space) {
    Allocate_Data_Space();
    return;
  }
  static Kept_Space kept;
  global_screen_seg = kept.screen.Fresh();
  techname_seg = kept.technames.Fresh();
  special_names_seg = kept.special_names.Fresh();
  nebula_screen_seg = kept.nebula_screen.Fresh();
  global_data_seg = kept.data.Fresh();
  planet = reinterpret_cast<s_planet*>(kept.planets.Fresh());
  player = reinterpret_cast<s_player*>(kept.players.Fresh());
  colony = reinterpret_cast<s_colony*>(kept.colonies.Fresh());
  nebula = reinterpret_cast<s_nebula*>(kept.nebulas.Fresh());
  star = reinterpret_cast<s_star*>(kept.stars.Fresh());
  ship = reinterpret_cast<s_ship*>(kept.ships.Fresh());
  leaders = reinterpret_cast<s_leader*>(kept.leader_records.Fresh());
  global_cache_size = kKeptCacheSize;
  global_cache_seg = Allocate_Buffer_Space(kKeptCacheSize);
}

struct Fleet {
  std::vector<std::int16_t> attackers, defenders;
};

struct Mount {
  int weapon, count;
};

// A warship of the owner in ship slot index: the hull and up to three
// mounts of every arc.
std::int16_t Add_Warship(int index, int owner, int hull, std::initializer_list<Mount> mounts) {
  s_ship& s = ship[index];
  std::memset(&s, 0, sizeof s);
  s.design.hull = static_cast<std::uint8_t>(hull);
  s.design.ship_type = SHIP_TYPE_WARSHIP;
  s.design.drive = 1;
  s.design.computer = 1;
  s.design.armor = 1;
  s.design.shield = static_cast<std::uint8_t>(owner == 0 ? 2 : 1);
  // Slow: every move works out the legal squares within the ship's reach,
  // as many as the square of it; at 4 the battle reaches as much of the
  // game as at 7, a tenth faster.
  s.design.combat_speed = 4;
  s.design.graphics_set = static_cast<std::uint8_t>(owner);
  int k = 0;
  for (const Mount& m : mounts) {
    s_weapon_slot& w = s.design.weapon[k++];
    w.weapon = static_cast<std::int16_t>(m.weapon);
    w.count = static_cast<std::uint8_t>(m.count);
    w.working = static_cast<std::uint8_t>(m.count);
    w.arcs = 15;
    w.ammunition = 4;
  }
  s.owner = static_cast<std::int8_t>(owner);
  s.status = SHIP_AT_STAR;
  s.officer = -1;
  return static_cast<std::int16_t>(index);
}

Fleet Build(bool initiative) {
  Place_Data_Space();
  Set_Default_Game_Settings();
  settings.strategic_combat = 0;
  settings.option_toggle_13 = initiative ? 1 : 0;
  NUM_PLAYERS = 2;
  NUM_STARS = 1;
  planet_count = 1;
  NUM_COLONIES = 1;
  for (int c = 0; c < MAX_COLONIES; ++c) colony[c].owner = -1;
  for (int s = 0; s < MAX_SHIPS; ++s) {
    ship[s].status = SHIP_FREE;
    ship[s].owner = -1;
    ship[s].officer = -1;
  }
  star[0].x = 100;
  star[0].y = 100;
  planet[0].star = 0;
  planet[0].size = 2;
  planet[0].colony = 0;
  s_colony& col = colony[0];
  col.owner = 1;
  col.planet = 0;
  col.population = 4;
  col.building[BUILDING_BEAM_BASE] = 1;
  col.building[BUILDING_MISSILE_BASE] = 1;
  col.building[BUILDING_STAR_BASE] = 1;
  col.building[BUILDING_FIGHTER_GARRISON] = 1;
  // One warship a side, every weapon kind aboard: beams, missiles and
  // bombs against the defender's two kinds, the colony's bases and its
  // fighters. More warships reach no more of the battle, at twice the cost.
  Fleet f;
  f.attackers = {Add_Warship(2, 0, 3, {{1, 10}, {14, 4}, {21, 4}})};
  f.defenders = {Add_Warship(5, 1, 2, {{36, 2}, {31, 2}})};
  NUM_SHIPS = 7;
  Set_Random_Seed(kSeed);
  return f;
}

std::uint32_t Fight(Fleet& f) {
  Tactical_Combat(f.attackers.data(), static_cast<int>(f.attackers.size()), f.defenders.data(),
                  static_cast<int>(f.defenders.size()), 0, 0, 1);
  return Tactical_Battle_Digest();
}

bool Same_Log(const std::vector<s_tactical_action>& a, const std::vector<s_tactical_action>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof a[0]) == 0);
}

// The battle fought from a log alone must end as the battle that wrote it.
void Replay(bool initiative, const std::vector<s_tactical_action>& log, std::uint32_t digest) {
  Fleet fleet = Build(initiative);
  Clear_Tactical_Log();
  tactical_script = log;
  tactical_script_next = 0;
  if (Fight(fleet) != digest || !Same_Log(tactical_log, log)) {
    std::fprintf(stderr, "tactical: a battle ended unlike the replay of its log\n");
    std::abort();
  }
}

// The logs already replayed, with the digest the replay ended with. A replay
// depends on nothing but the initiative setting and the log, so a log seen
// again needs no replay: its battle must end with the digest found then.
// Most inputs' commands are refused or repeat another input's, and a few
// hundred logs stand for thousands of inputs.
class Replayed_Logs {
 public:
  // Replays the log unless it was replayed before; aborts when the battle
  // that wrote it ended otherwise than its replay.
  void Check(bool initiative, const std::vector<s_tactical_action>& log, std::uint32_t digest) {
    std::string key(1, initiative ? '\1' : '\0');
    key.append(reinterpret_cast<const char*>(log.data()), log.size() * sizeof log[0]);
    const auto found = digests_.find(key);
    if (found != digests_.end()) {
      if (found->second != digest) {
        std::fprintf(stderr, "tactical: a battle ended unlike the replay of its log\n");
        std::abort();
      }
      return;
    }
    Replay(initiative, log, digest);
    if (digests_.size() >= kMostKept) digests_.clear();
    digests_.emplace(std::move(key), digest);
  }

 private:
  static constexpr std::size_t kMostKept = 1 << 16;
  std::unordered_map<std::string, std::uint32_t> digests_;
};
Replayed_Logs replayed;

// The battle with no peer (the computer on both sides) for each initiative
// setting, fought and replayed once before the inputs.
void Fight_Computer_Battles() {
  for (int initiative = 0; initiative < 2; ++initiative) {
    fuzz::Begin_Input({false, false});
    Fleet fleet = Build(initiative != 0);
    const std::uint32_t digest = Fight(fleet);
    const std::vector<s_tactical_action> log = tactical_log;
    replayed.Check(initiative != 0, log, digest);
  }
}

// What an input's battle ended with: its digest, its log and the records.
struct Outcome {
  bool finished = false;
  std::uint32_t digest = 0;
  std::vector<s_tactical_action> log;
  std::vector<std::uint8_t> records;
};

void Append(std::vector<std::uint8_t>& to, const void* from, std::size_t bytes) {
  const auto* b = static_cast<const std::uint8_t*>(from);
  to.insert(to.end(), b, b + bytes);
}

std::vector<std::uint8_t> Records() {
  std::vector<std::uint8_t> r;
  Append(r, planet, sizeof(s_planet) * MAX_PLANETS);
  Append(r, player, sizeof(s_player) * MAX_PLAYERS);
  Append(r, colony, sizeof(s_colony) * MAX_COLONIES);
  Append(r, nebula, sizeof(s_nebula) * MAX_NEBULAS);
  Append(r, star, sizeof(s_star) * MAX_STARS);
  Append(r, ship, sizeof(s_ship) * MAX_SHIPS);
  Append(r, leaders, sizeof(s_leader) * NUM_LEADERS);
  const std::int16_t counts[] = {NUM_COLONIES, planet_count, NUM_STARS, NUM_PLAYERS, NUM_SHIPS};
  Append(r, counts, sizeof counts);
  return r;
}

// The records are kept only when the outcome is to be compared.
Outcome Run(const std::uint8_t* data, std::size_t size, bool keep_records) {
  fuzz::Begin_Input({false, false});
  fuzz::Reader in{data, size};
  const bool initiative = (in.Byte() & 1) != 0;
  Outcome out;
  out.finished = fuzz::Guarded([&] {
    Fleet fleet = Build(initiative);
    Open_Tactical_Link(kPeer);
    while (in.size >= kMessage) {
      const int id = MSG_TACTICAL_ACTION + in.Byte() % 6;
      const int length = id == MSG_TACTICAL_ACTION ? TACTICAL_ACTION_SIZE : 2;
      Tactical_Combat_Receive_Message(kPeer, id, in.data, length);
      in.data += TACTICAL_ACTION_SIZE;
      in.size -= TACTICAL_ACTION_SIZE;
    }
    const std::uint32_t first = Fight(fleet);
    Close_Tactical_Link();
    out.digest = first;
    out.log = tactical_log;
    if (keep_records) out.records = Records();
    // Initiative mode holds when either machine has it on: the log says
    // which the battle was fought with.
    replayed.Check(tactical_log_initiative != 0, out.log, first);
  });
  return out;
}

constexpr int kCheckedInputs = 16;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fight_Computer_Battles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static int checked = 0;
  const bool check = checked < kCheckedInputs;
  const Outcome kept = Run(data, size, check);
  if (check) {
    ++checked;
    fresh_space = true;
    const Outcome fresh = Run(data, size, true);
    fresh_space = false;
    if (kept.finished != fresh.finished || kept.digest != fresh.digest ||
        !Same_Log(kept.log, fresh.log) || kept.records != fresh.records) {
      std::fprintf(stderr, "tactical: the kept data space fought unlike a fresh one\n");
      std::abort();
    }
  }
  return 0;
}
