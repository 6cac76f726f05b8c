// A saved game's records for the catalogue of pages, each command editing
// the save in place (player 0 the human):
//   catalogue_tool SAVE name TEXT
//     names the human's emperor (the runner's human has no name, and the
//     ambassadors speak to him by it);
//   catalogue_tool SAVE combat
//     in a game at war: copies of the human's first warship, armed with
//     the weapons of the longest names (heavy mounts among them), stand at
//     the nearest free star, where copies of empire 1's first warship
//     arrive in the turn's movement, and others at the nearest star a
//     monster guards; both treasuries are filled so that no ship is sold;
//     prints "battle S NAME", "battle planet P" (a planet proper of that
//     star, where nobody lives) and "monster S NAME";
//   catalogue_tool SAVE lose
//     the human's colonies left as outposts: nobody of his lives anywhere,
//     and the turn's end finds his empire gone (the defeat);
//   catalogue_tool SAVE stars
//     prints one line a star: "star S NAME x X y Y special P nebula N
//     explored E planets K";
//   catalogue_tool SAVE explore
//     copies of the human's first ship fly to stars nobody has settled
//     that the human has not explored, and reach them in the turn's
//     movement: the nearest plain star, one given gold, one inside a
//     nebula, one given a monster, one with ancient artifacts and one
//     with a marooned leader (given them when the galaxy holds none free);
//     another star given a monster counts as explored by the human, who
//     has no ship there; prints "explore KIND S NAME" for each.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "game/model/colony.h"
#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/savegame.h"
#include "game/model/ship.h"
#include "game/model/ships/route.h"
#include "game/model/star.h"
#include "tests/support/save_file_bytes.h"

namespace {

constexpr int kHuman = 0;
constexpr int kEnemy = 1;
constexpr std::uint8_t kAllArcs = 15;
constexpr std::uint8_t kRackRounds = 5;
constexpr int kArrivalOffset = 6;

using Bytes = std::vector<std::uint8_t>;
using save_file::Get;
using save_file::Put;
using save_file::Word;

int Stars(const Bytes& b) {
  return std::clamp<int>(Word(b, SAVE_OFS_NUM_STARS), 0, MAX_STARS);
}

s_star Star(const Bytes& b, int s) {
  return Get<s_star>(b, SAVE_OFS_STARS, s);
}

int Planets_Of(const s_star& s) {
  int n = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) n += s.planet[o] >= 0;
  return n;
}

// The star's first planet proper (not a belt or a gas giant), -1 none.
int Planet_Of_Type(const Bytes& b, const s_star& s) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = s.planet[o];
    if (p >= 0 && p < MAX_PLANETS &&
        Get<s_planet>(b, SAVE_OFS_PLANETS, p).type == PLANET_TYPE_PLANET)
      return p;
  }
  return -1;
}

bool Settled(const Bytes& b, const s_star& s) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = s.planet[o];
    if (p >= 0 && p < MAX_PLANETS && Get<s_planet>(b, SAVE_OFS_PLANETS, p).colony >= 0) return true;
  }
  return false;
}

std::int64_t Distance2(const s_star& a, const s_star& b) {
  const std::int64_t dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy;
}

// The stars the human has not explored, nearest his home first.
std::vector<int> Unexplored_By_Distance(const Bytes& b) {
  const int home = save_file::Home_Star(b, kHuman);
  std::vector<int> stars;
  if (home < 0) return stars;
  const s_star h = Star(b, home);
  for (int s = 0; s < Stars(b); ++s) {
    const s_star r = Star(b, s);
    if ((r.explored & (1u << kHuman)) != 0 || r.spectral_class == SPECTRAL_BLACK_HOLE) continue;
    stars.push_back(s);
  }
  std::stable_sort(stars.begin(), stars.end(), [&](int x, int y) {
    return Distance2(Star(b, x), h) < Distance2(Star(b, y), h);
  });
  return stars;
}

// A copy of the human's first ship on its way to the star, reaching it in
// the turn's movement.
bool Send_Copy(Bytes* b, int to) {
  std::int16_t num_ships = Word(*b, SAVE_OFS_NUM_SHIPS);
  if (num_ships >= MAX_SHIPS) return false;
  for (int i = 0; i < num_ships; ++i) {
    s_ship s = Get<s_ship>(*b, SAVE_OFS_SHIPS, i);
    if (s.status == SHIP_FREE || s.owner != kHuman) continue;
    const s_star at = Star(*b, to);
    s.officer = -1;
    s.status = SHIP_IN_TRANSIT;
    s.location = static_cast<std::int16_t>(LOCATION_IN_TRANSIT + to);
    s.x = static_cast<std::int16_t>(at.x - kArrivalOffset);
    s.y = at.y;
    s.turns_to_arrival = 1;
    s.speed = SPEED_AT_ONCE;
    s.mission = 0;
    s.just_built = 0;
    Put(b, SAVE_OFS_SHIPS, num_ships, s);
    ++num_ships;
    std::memcpy(b->data() + SAVE_OFS_NUM_SHIPS, &num_ships, sizeof num_ships);
    return true;
  }
  return false;
}

int List_Stars(const Bytes& b) {
  for (int s = 0; s < Stars(b); ++s) {
    const s_star r = Star(b, s);
    std::printf("star %d %.*s x %d y %d special %d nebula %d explored %d planets %d\n", s,
                STAR_NAME_LEN, r.name, r.x, r.y, r.special, r.in_nebula, r.explored, Planets_Of(r));
  }
  return 0;
}

// The kinds of star an explorer finds: the special given to a plain star
// (0 none), or the special the star must already hold (kInNebula: a star
// inside a nebula).
struct Explore_Kind {
  const char* name;
  int given;
  int held;
  // Only seen: explored before, without a ship of the human's there now.
  bool seen;
};
constexpr int kInNebula = -1;
constexpr Explore_Kind kExploreKinds[] = {
    {"plain", 0, 0, false},
    {"gold", STAR_SPECIAL_GOLD, 0, false},
    {"nebula", 0, kInNebula, false},
    {"monster", STAR_SPECIAL_MONSTER, 0, false},
    {"artifacts", 0, STAR_SPECIAL_ARTIFACTS, false},
    {"marooned-leader", 0, STAR_SPECIAL_MAROONED_LEADER, false},
    {"monster-seen", STAR_SPECIAL_MONSTER, 0, true},
};

// A leader not in play waits, marooned, at the star.
bool Maroon_Leader(Bytes* b, int star_index) {
  for (int l = 0; l < NUM_LEADERS; ++l) {
    s_leader r = Get<s_leader>(*b, SAVE_OFS_LEADERS, l);
    if (r.status != LEADER_STATUS_NOT_IN_PLAY) continue;
    r.status = LEADER_STATUS_MAROONED;
    r.location = static_cast<std::int16_t>(star_index);
    r.owner = -1;
    Put(b, SAVE_OFS_LEADERS, l, r);
    return true;
  }
  return false;
}

int Explore(Bytes* b) {
  std::vector<int> stars = Unexplored_By_Distance(*b);
  for (const Explore_Kind& k : kExploreKinds) {
    // The first star of the kind nobody has settled; a special the galaxy
    // holds nowhere free is given to the first plain star.
    int chosen = -1, plain = -1;
    for (int s : stars) {
      const s_star r = Star(*b, s);
      if (Settled(*b, r)) continue;
      const bool is_plain = r.special == 0 && r.in_nebula == 0 && Planets_Of(r) > 0;
      if (is_plain && plain < 0) plain = s;
      const bool fits = k.held == kInNebula ? r.in_nebula != 0
                        : k.held != 0       ? r.special == k.held
                                            : is_plain;
      if (fits) {
        chosen = s;
        break;
      }
    }
    int given = k.given;
    if (chosen < 0 && k.held > 0 && plain >= 0) {
      chosen = plain;
      given = k.held;
      if (given == STAR_SPECIAL_MAROONED_LEADER && !Maroon_Leader(b, chosen)) chosen = -1;
    }
    if (chosen < 0) {
      std::fprintf(stderr, "no unexplored star for %s\n", k.name);
      return 1;
    }
    stars.erase(std::find(stars.begin(), stars.end(), chosen));
    s_star r = Star(*b, chosen);
    if (given != 0) r.special = static_cast<std::uint8_t>(given);
    if (k.seen) r.explored = static_cast<std::uint8_t>(r.explored | 1u << kHuman);
    Put(b, SAVE_OFS_STARS, chosen, r);
    if (!k.seen && !Send_Copy(b, chosen)) {
      std::fprintf(stderr, "no ship to send\n");
      return 1;
    }
    std::printf("explore %s %d %.*s\n", k.name, chosen, STAR_NAME_LEN, r.name);
  }
  return 0;
}

int Name(Bytes* b, const char* name) {
  s_player p = Get<s_player>(*b, SAVE_OFS_PLAYERS, kHuman);
  std::memset(p.emperor_name, 0, sizeof p.emperor_name);
  std::snprintf(p.emperor_name, sizeof p.emperor_name, "%s", name);
  Put(b, SAVE_OFS_PLAYERS, kHuman, p);
  return 0;
}

// The weapons of the longest names: a heavy mount, a torpedo, a missile
// rack and a heavy beam.
constexpr std::uint16_t kHeavyMount = 1u << 1;
struct Armament {
  std::int16_t weapon;
  std::uint8_t count;
  std::uint16_t modifications;
};
constexpr Armament kLongNamedArms[] = {{11, 2, kHeavyMount}, {20, 1, 0}, {16, 3, 0}, {10, 1, 0}};
constexpr int kCombatShips = 3;
constexpr std::int32_t kFullTreasury = 20000;

// The first warship of the owner, -1 none.
int First_Warship(const Bytes& b, int owner) {
  const int n = std::clamp<int>(Word(b, SAVE_OFS_NUM_SHIPS), 0, MAX_SHIPS);
  for (int i = 0; i < n; ++i) {
    const s_ship s = Get<s_ship>(b, SAVE_OFS_SHIPS, i);
    if (s.status != SHIP_FREE && s.owner == owner && s.design.ship_type == SHIP_TYPE_WARSHIP)
      return i;
  }
  return -1;
}

// Copies of a ship at the star, or (arriving) reaching it in the turn's
// movement; false when the ship table is full.
bool Add_Copies(Bytes* b, const s_ship& model, int to, int count, bool arriving) {
  std::int16_t n = Word(*b, SAVE_OFS_NUM_SHIPS);
  if (n + count > MAX_SHIPS) return false;
  const s_star at = Star(*b, to);
  for (int k = 0; k < count; ++k) {
    s_ship s = model;
    s.officer = -1;
    s.status = arriving ? SHIP_IN_TRANSIT : SHIP_AT_STAR;
    s.location = static_cast<std::int16_t>(to + (arriving ? LOCATION_IN_TRANSIT : 0));
    s.x = static_cast<std::int16_t>(at.x - (arriving ? kArrivalOffset : 0));
    s.y = at.y;
    s.turns_to_arrival = arriving ? 1 : 0;
    s.speed = arriving ? SPEED_AT_ONCE : 0;
    s.mission = 0;
    s.just_built = 0;
    Put(b, SAVE_OFS_SHIPS, n, s);
    ++n;
  }
  std::memcpy(b->data() + SAVE_OFS_NUM_SHIPS, &n, sizeof n);
  return true;
}

int Combat(Bytes* b) {
  const int human = First_Warship(*b, kHuman), enemy = First_Warship(*b, kEnemy);
  if (human < 0 || enemy < 0) {
    std::fprintf(stderr, "players 0 and 1 need warships\n");
    return 1;
  }
  int battle = -1, monster = -1;
  for (int s : Unexplored_By_Distance(*b)) {
    const s_star r = Star(*b, s);
    if (battle < 0 && !Settled(*b, r) && r.special == 0 && Planet_Of_Type(*b, r) >= 0) battle = s;
    if (monster < 0 && r.special == STAR_SPECIAL_MONSTER) monster = s;
  }
  if (battle < 0 || monster < 0) {
    std::fprintf(stderr, "no free star or no monster's star\n");
    return 1;
  }
  s_ship armed = Get<s_ship>(*b, SAVE_OFS_SHIPS, human);
  for (int w = 0; w < NUM_WEAPON_SLOTS; ++w) armed.design.weapon[w] = s_weapon_slot{};
  int slot = 0;
  for (const Armament& a : kLongNamedArms) {
    s_weapon_slot& w = armed.design.weapon[slot++];
    w.weapon = a.weapon;
    w.count = a.count;
    w.working = a.count;
    w.arcs = kAllArcs;
    w.modifications = a.modifications;
    w.ammunition = kRackRounds;
  }
  const s_star m = Star(*b, monster);
  for (int s : {battle, monster}) {
    s_star r = Star(*b, s);
    r.explored = static_cast<std::uint8_t>(r.explored | 1u << kHuman);
    Put(b, SAVE_OFS_STARS, s, r);
  }
  if (!Add_Copies(b, armed, battle, kCombatShips, false) ||
      !Add_Copies(b, Get<s_ship>(*b, SAVE_OFS_SHIPS, enemy), battle, kCombatShips, true) ||
      !Add_Copies(b, armed, monster, kCombatShips, false)) {
    std::fprintf(stderr, "the ship table is full\n");
    return 1;
  }
  for (int p : {kHuman, kEnemy}) {
    s_player r = Get<s_player>(*b, SAVE_OFS_PLAYERS, p);
    r.treasury = kFullTreasury;
    Put(b, SAVE_OFS_PLAYERS, p, r);
  }
  std::printf("battle %d %.*s\nbattle planet %d\nmonster %d %.*s\n", battle, STAR_NAME_LEN,
              Star(*b, battle).name, Planet_Of_Type(*b, Star(*b, battle)), monster, STAR_NAME_LEN,
              m.name);
  return 0;
}

int Lose(Bytes* b) {
  const int n = std::clamp<int>(Word(*b, SAVE_OFS_NUM_COLONIES), 0, MAX_COLONIES);
  int left = 0;
  for (int c = 0; c < n; ++c) {
    s_colony r = Get<s_colony>(*b, SAVE_OFS_COLONIES, c);
    if (r.owner != kHuman || r.outpost != 0) continue;
    // An outpost houses nobody.
    r.outpost = 1;
    r.population = 0;
    std::fill(std::begin(r.pop_unit), std::end(r.pop_unit), 0u);
    Put(b, SAVE_OFS_COLONIES, c, r);
    ++left;
  }
  if (left == 0) {
    std::fprintf(stderr, "the human has no colony\n");
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: catalogue_tool SAVE COMMAND [ARGS]\n");
    return 2;
  }
  Bytes bytes;
  if (!save_file::Read(argv[1], &bytes)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string op = argv[2];
  if (op == "stars") return List_Stars(bytes);
  int result = 2;
  if (op == "explore") {
    result = Explore(&bytes);
  } else if (op == "lose") {
    result = Lose(&bytes);
  } else if (op == "combat") {
    result = Combat(&bytes);
  } else if (op == "name" && argc == 4) {
    result = Name(&bytes, argv[3]);
  } else {
    std::fprintf(stderr, "catalogue_tool: no command %s\n", op.c_str());
    return 2;
  }
  if (result != 0) return result;
  if (!save_file::Write(argv[1], bytes)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
