// A saved game's diplomacy records for the conversation play-throughs:
//   diplomacy_save_tool SAVE message E N [money M] [exchange V] [trade T]
//     the computer empire E says statement N to player 0 at the human's next
//     turn (with a demand of M BC, or an exchange offer worth V for the
//     first technology that the human knows and E does not; with T 1
//     the two have a trade treaty);
//   diplomacy_save_tool SAVE name P TEXT
//     names player P's emperor (a human of a game made by the runner has
//     none, and the ambassadors speak to him by name);
//   diplomacy_save_tool SAVE human P
//     makes player P a human player (the local one) who has met the empires
//     it is in contact with, as in a game of computers saved by the runner
//     just before a council;
//   diplomacy_save_tool SAVE council T
//     the next council meets from turn T (star date - 35000) on;
//   diplomacy_save_tool SAVE raid [room]
//     the attackers from beyond attacked on the turn before, unseen by
//     every player (their report is due at the next start of a turn); with
//     room an attackers' ship is on its way to player 0's first colony star
//     and the game's random seed makes the report show the attackers' room
//     (its scene is the first number drawn after loading) instead of the
//     raid's clip;
//   diplomacy_save_tool SAVE colony P E
//     player P gets a colony of two units (its home colony's people, no
//     buildings) on a free planet of the star nearest player E's home, as
//     the scripts' "nearest E" finds it: a star P may give to E;
//   diplomacy_save_tool SAVE show
//     prints "treaty E S", "trade E T", "research E R" of player 0 toward
//     every other empire and "treasury T".
//   diplomacy_save_tool QOV.SET event-reports N
//     the settings file's option: events reported on the news screen (1)
//     or in the main screen's small box (0).
// The records are read and written in place at their offsets in the file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/special/random.h"
#include "game/model/colony.h"
#include "game/model/events.h"
#include "game/model/player.h"
#include "game/model/research/research.h"
#include "game/model/savegame.h"
#include "game/model/settings.h"
#include "game/model/ship.h"
#include "game/model/star.h"
#include "tests/support/save_file_bytes.h"

namespace {

using save_file::Read;
using save_file::Write;

s_player Get(const std::vector<std::uint8_t>& bytes, int p) {
  s_player r;
  std::memcpy(&r, bytes.data() + SAVE_OFS_PLAYERS + p * sizeof(s_player), sizeof r);
  return r;
}

void Put(std::vector<std::uint8_t>* bytes, int p, const s_player& r) {
  std::memcpy(bytes->data() + SAVE_OFS_PLAYERS + p * sizeof(s_player), &r, sizeof r);
}

// An attackers' ship (the first one, else a free slot) in transit to the
// first star where player 0 has a colony; the seed is moved on until the
// first draw of ten gives the room (4 or less).
bool Aim_Attackers_At_Player_0(std::vector<std::uint8_t>* bytes) {
  constexpr std::uint8_t kAttackers = 8;
  constexpr std::uint32_t kRoomChance = 4;  // in 10
  std::int16_t stars = 0, ships = 0;
  std::memcpy(&stars, bytes->data() + SAVE_OFS_NUM_STARS, sizeof stars);
  std::memcpy(&ships, bytes->data() + SAVE_OFS_NUM_SHIPS, sizeof ships);
  int target = -1;
  for (int i = 0; i < std::min<int>(stars, MAX_STARS) && target < 0; ++i) {
    s_star st;
    std::memcpy(&st, bytes->data() + SAVE_OFS_STARS + i * sizeof(s_star), sizeof st);
    if ((st.has_colony & 1u) != 0) target = i;
  }
  int slot = -1;
  for (int pass = 0; pass < 2 && slot < 0; ++pass) {
    for (int i = 0; i < std::min<int>(ships, MAX_SHIPS) && slot < 0; ++i) {
      s_ship sh;
      std::memcpy(&sh, bytes->data() + SAVE_OFS_SHIPS + i * sizeof(s_ship), sizeof sh);
      if (pass == 0 ? sh.owner == kAttackers : sh.status == SHIP_FREE) slot = i;
    }
  }
  if (target < 0 || slot < 0) return false;
  s_ship sh;
  std::uint8_t* at = bytes->data() + SAVE_OFS_SHIPS + slot * sizeof(s_ship);
  std::memcpy(&sh, at, sizeof sh);
  sh.owner = kAttackers;
  sh.status = SHIP_IN_TRANSIT;
  sh.location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + target);
  sh.turns_to_arrival = 5;
  std::memcpy(at, &sh, sizeof sh);
  // The attackers count the raider as one of theirs out on the map.
  s_zirodozs attackers;
  std::memcpy(&attackers, bytes->data() + SAVE_OFS_ZIRODOZS, sizeof attackers);
  const int size = std::clamp<int>(sh.design.hull, 0, 4);
  ++attackers.deployed_ships[size];
  attackers.offensive_ships[size] =
      std::max(attackers.offensive_ships[size], attackers.deployed_ships[size]);
  std::memcpy(bytes->data() + SAVE_OFS_ZIRODOZS, &attackers, sizeof attackers);
  std::uint32_t seed = 0;
  std::memcpy(&seed, bytes->data() + SAVE_OFS_SEED, sizeof seed);
  for (;; ++seed) {
    Set_Random_Seed(seed);
    if (Random(10) <= kRoomChance) break;
  }
  std::memcpy(bytes->data() + SAVE_OFS_SEED, &seed, sizeof seed);
  return true;
}

template <typename T>
T Record(const std::vector<std::uint8_t>& bytes, std::int32_t base, int i) {
  T r;
  std::memcpy(&r, bytes.data() + base + i * static_cast<std::int32_t>(sizeof(T)), sizeof r);
  return r;
}
template <typename T>
void Store(std::vector<std::uint8_t>* bytes, std::int32_t base, int i, const T& r) {
  std::memcpy(bytes->data() + base + i * static_cast<std::int32_t>(sizeof(T)), &r, sizeof r);
}
std::int16_t Count(const std::vector<std::uint8_t>& bytes, std::int32_t at) {
  std::int16_t v;
  std::memcpy(&v, bytes.data() + at, sizeof v);
  return v;
}

int Home_Star_Of(const std::vector<std::uint8_t>& bytes, int p) {
  const s_player r = Get(bytes, p);
  const int planets = std::min<int>(Count(bytes, SAVE_OFS_PLANET_COUNT), MAX_PLANETS);
  if (r.home_planet < 0 || r.home_planet >= planets) return -1;
  return Record<s_planet>(bytes, SAVE_OFS_PLANETS, r.home_planet).star;
}

// A copy of player p's home colony, two units strong and without buildings,
// on a free planet of the star nearest player e's home.
bool Add_Colony_Near(std::vector<std::uint8_t>* bytes, int p, int e) {
  const int stars = std::min<int>(Count(*bytes, SAVE_OFS_NUM_STARS), MAX_STARS);
  const int planets = std::min<int>(Count(*bytes, SAVE_OFS_PLANET_COUNT), MAX_PLANETS);
  const int colonies = std::min<int>(Count(*bytes, SAVE_OFS_NUM_COLONIES), MAX_COLONIES);
  const int home = Home_Star_Of(*bytes, e);
  const s_player owner = Get(*bytes, p);
  if (home < 0 || owner.home_planet < 0 || owner.home_planet >= planets) return false;
  const int home_colony = Record<s_planet>(*bytes, SAVE_OFS_PLANETS, owner.home_planet).colony;
  if (home_colony < 0 || home_colony >= colonies) return false;
  const s_star h = Record<s_star>(*bytes, SAVE_OFS_STARS, home);
  int near = -1;
  std::int64_t best = 0;
  for (int s = 0; s < stars; ++s) {
    if (s == home) continue;
    const s_star r = Record<s_star>(*bytes, SAVE_OFS_STARS, s);
    const std::int64_t dx = r.x - h.x, dy = r.y - h.y;
    if (near < 0 || dx * dx + dy * dy < best) {
      near = s;
      best = dx * dx + dy * dy;
    }
  }
  if (near < 0) return false;
  s_star target = Record<s_star>(*bytes, SAVE_OFS_STARS, near);
  if (target.has_colony != 0) {
    std::fprintf(stderr, "the star nearest player %d's home is held\n", e);
    return false;
  }
  int k = -1;
  for (int o = 0; o < NUM_ORBITS && k < 0; ++o) {
    const int q = target.planet[o];
    if (q >= 0 && q < planets && Record<s_planet>(*bytes, SAVE_OFS_PLANETS, q).colony < 0) k = q;
  }
  int slot = -1;
  for (int c = 0; c < colonies && slot < 0; ++c) {
    if (Record<s_colony>(*bytes, SAVE_OFS_COLONIES, c).owner < 0) slot = c;
  }
  if (slot < 0 && colonies < MAX_COLONIES) slot = colonies;
  if (k < 0 || slot < 0) {
    std::fprintf(stderr, "no free planet or colony record at the star nearest player %d\n", e);
    return false;
  }
  s_colony c = Record<s_colony>(*bytes, SAVE_OFS_COLONIES, home_colony);
  c.planet = static_cast<std::int16_t>(k);
  c.population = std::min<std::uint8_t>(c.population, 2);
  for (int u = c.population; u < MAX_POPULATION_UNITS; ++u) c.pop_unit[u] = 0;
  for (auto& b : c.building) b = 0;
  // The record is packed: its words are written by index.
  for (int q = 0; q < COLONY_QUEUE_LEN; ++q) c.queue[q] = -1;
  c.production_stored = 0;
  c.turns_owned = 0;
  Store(bytes, SAVE_OFS_COLONIES, slot, c);
  if (slot >= colonies) {
    const std::int16_t n = static_cast<std::int16_t>(slot + 1);
    std::memcpy(bytes->data() + SAVE_OFS_NUM_COLONIES, &n, sizeof n);
  }
  s_planet pl = Record<s_planet>(*bytes, SAVE_OFS_PLANETS, k);
  pl.colony = static_cast<std::int16_t>(slot);
  Store(bytes, SAVE_OFS_PLANETS, k, pl);
  target.has_colony = static_cast<std::uint8_t>(target.has_colony | (1u << p));
  target.explored = static_cast<std::uint8_t>(target.explored | (1u << p));
  target.owner = static_cast<std::int8_t>(p);
  Store(bytes, SAVE_OFS_STARS, near, target);
  return true;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: diplomacy_save_tool SAVE message E N [money M] [exchange V] [trade T] | name P "
      "TEXT | human P | colony P E | council T | raid [room] | show; diplomacy_save_tool QOV.SET "
      "event-reports N\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  if (argc == 4 && std::string(argv[2]) == "event-reports") {
    s_settings options;
    std::FILE* f = std::fopen(argv[1], "r+b");
    if (f == nullptr || std::fread(&options, 1, sizeof options, f) != sizeof options) {
      std::fprintf(stderr, "cannot read the settings %s\n", argv[1]);
      if (f != nullptr) std::fclose(f);
      return 1;
    }
    options.show_event_reports = static_cast<std::uint8_t>(std::atoi(argv[3]) != 0 ? 1 : 0);
    std::rewind(f);
    const bool written = std::fwrite(&options, 1, sizeof options, f) == sizeof options;
    if (std::fclose(f) != 0 || !written) {
      std::fprintf(stderr, "cannot write the settings %s\n", argv[1]);
      return 1;
    }
    return 0;
  }
  std::vector<std::uint8_t> bytes;
  if (!Read(argv[1], &bytes)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string op = argv[2];
  if (op == "show") {
    const s_player human = Get(bytes, 0);
    for (int e = 1; e < MAX_PLAYERS; ++e) {
      std::printf("treaty %d %d\ntrade %d %d\nresearch %d %d\n", e, human.treaty[e], e,
                  human.trade_treaty[e], e, human.research_treaty[e]);
    }
    std::printf("treasury %d\n", static_cast<int>(human.treasury));
    return 0;
  }
  if (op == "colony" && argc == 5) {
    const int p = std::atoi(argv[3]);
    const int e = std::atoi(argv[4]);
    if (p < 0 || p >= MAX_PLAYERS || e < 0 || e >= MAX_PLAYERS || p == e) return Usage();
    if (!Add_Colony_Near(&bytes, p, e)) return 1;
    if (!Write(argv[1], bytes)) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
    return 0;
  }
  if (op == "name" && argc == 5) {
    const int p = std::atoi(argv[3]);
    if (p < 0 || p >= MAX_PLAYERS || argv[4][0] == 0) return Usage();
    s_player named = Get(bytes, p);
    std::memset(named.emperor_name, 0, sizeof named.emperor_name);
    std::snprintf(named.emperor_name, sizeof named.emperor_name, "%s", argv[4]);
    Put(&bytes, p, named);
    if (!Write(argv[1], bytes)) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
    return 0;
  }
  if (op == "human" && argc == 4) {
    const int p = std::atoi(argv[3]);
    if (p < 0 || p >= MAX_PLAYERS) return Usage();
    s_player human = Get(bytes, p);
    human.objective = OBJECTIVE_HUMAN;
    // The empires it knows have met it: no first greetings.
    for (int e = 0; e < MAX_PLAYERS; ++e) {
      if (human.contact[e] != 0) human.met[e] = 1;
    }
    Put(&bytes, p, human);
    const std::int16_t local = static_cast<std::int16_t>(p);
    std::memcpy(bytes.data() + SAVE_OFS_PLAYER_NUM, &local, sizeof local);
    if (!Write(argv[1], bytes)) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
    return 0;
  }
  if (op == "council" && argc == 4) {
    const std::int16_t turn = static_cast<std::int16_t>(std::atoi(argv[3]));
    std::memcpy(bytes.data() + SAVE_OFS_NEXT_COUNCIL, &turn, sizeof turn);
    if (!Write(argv[1], bytes)) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
    return 0;
  }
  if (op == "raid" && (argc == 3 || (argc == 4 && std::string(argv[3]) == "room"))) {
    std::int32_t stardate = 0;
    std::memcpy(&stardate, bytes.data() + SAVE_OFS_STARDATE, sizeof stardate);
    s_zirodozs attackers;
    std::memcpy(&attackers, bytes.data() + SAVE_OFS_ZIRODOZS, sizeof attackers);
    attackers.last_attack = stardate - 1;
    attackers.attack_seen = 0;
    std::memcpy(bytes.data() + SAVE_OFS_ZIRODOZS, &attackers, sizeof attackers);
    if (argc == 4 && !Aim_Attackers_At_Player_0(&bytes)) {
      std::fprintf(stderr, "no colony star of player 0, or no ship slot for the attackers\n");
      return 1;
    }
    if (!Write(argv[1], bytes)) {
      std::fprintf(stderr, "cannot write %s\n", argv[1]);
      return 1;
    }
    return 0;
  }
  if (op != "message" || argc < 5) return Usage();
  const int e = std::atoi(argv[3]);
  const int n = std::atoi(argv[4]);
  if (e < 1 || e >= MAX_PLAYERS || n < 1 || n > 255) return Usage();
  s_player speaker = Get(bytes, e);
  speaker.pending_message[0] = static_cast<std::uint8_t>(n);
  speaker.demanded_star[0] = -1;
  for (int i = 5; i + 1 < argc; i += 2) {
    const std::string what = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (what == "money") {
      speaker.demanded_money[0] = static_cast<std::int16_t>(value);
      s_player human = Get(bytes, 0);
      human.demanded_money[e] = static_cast<std::int16_t>(value);
      Put(&bytes, 0, human);
    } else if (what == "exchange") {
      // What the speaker wishes in return: the first application the human
      // knows and it does not.
      speaker.exchange_value[0] = value;
      const s_player human = Get(bytes, 0);
      for (int a = 1; a < NUM_TECH_APPS; ++a) {
        if (human.tech_app[a] == TECH_KNOWN && speaker.tech_app[a] != TECH_KNOWN) {
          speaker.exchange_technology[0] = static_cast<std::uint8_t>(a);
          break;
        }
      }
    } else if (what == "trade") {
      speaker.trade_treaty[0] = static_cast<std::uint8_t>(value);
      s_player human = Get(bytes, 0);
      human.trade_treaty[e] = static_cast<std::uint8_t>(value);
      Put(&bytes, 0, human);
    } else {
      return Usage();
    }
  }
  Put(&bytes, e, speaker);
  if (!Write(argv[1], bytes)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
