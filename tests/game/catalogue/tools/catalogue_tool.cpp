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
//   catalogue_tool SAVE messages
//     in a game of two empires, the human's share of the turn's messages
//     holds every message the turn can bring him, each type and colony
//     notice kind in each of its forms (every other share left empty);
//   catalogue_tool SAVE levelup
//     two leaders join the human, each with a level gained still to be
//     told: a colony leader posted at his home star, with the experience
//     of the second level, and a ship officer waiting unposted, of the
//     fourth;
//   catalogue_tool SAVE races
//     in a game of five empires, the human meets three: an ally with
//     trade and research treaties and three of his spies, an enemy at war
//     he pays tribute to with one spy, a neighbour under a non-aggression
//     pact who pays him tribute and gains research from him; the fourth
//     empire is unmet; four agents guard his home;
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
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "game/model/colony.h"
#include "game/model/leader.h"
#include "game/model/messages.h"
#include "game/model/messages/turn_messages.h"
#include "game/model/player.h"
#include "game/model/savegame.h"
#include "game/model/ship.h"
#include "game/model/ships/route.h"
#include "game/model/star.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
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

// The experience of leaders' second and fourth levels.
constexpr std::int16_t kSecondLevel = 150;
constexpr std::int16_t kFourthLevel = 500;

int Level_Up(Bytes* b) {
  const int home = save_file::Home_Star(*b, kHuman);
  if (home < 0) {
    std::fprintf(stderr, "levelup: the human has no home\n");
    return 1;
  }
  bool colony_leader = false, officer = false;
  for (int l = 0; l < NUM_LEADERS && !(colony_leader && officer); ++l) {
    s_leader r = Get<s_leader>(*b, SAVE_OFS_LEADERS, l);
    if (r.status != LEADER_STATUS_NOT_IN_PLAY) continue;
    if (r.kind == LEADER_COLONY_LEADER && !colony_leader) {
      s_star st = Star(*b, home);
      st.colony_leader[kHuman] = static_cast<std::int8_t>(l);
      Put(b, SAVE_OFS_STARS, home, st);
      r.status = LEADER_STATUS_ASSIGNED;
      r.location = static_cast<std::int16_t>(home);
      r.experience = kSecondLevel;
      colony_leader = true;
    } else if (r.kind == LEADER_SHIP_OFFICER && !officer) {
      r.status = LEADER_STATUS_POOL;
      r.location = -1;
      r.experience = kFourthLevel;
      officer = true;
    } else {
      continue;
    }
    r.owner = kHuman;
    r.eta = 0;
    r.level_up = 1;
    Put(b, SAVE_OFS_LEADERS, l, r);
  }
  if (!colony_leader || !officer) {
    std::fprintf(stderr, "levelup: no leader of each kind is free\n");
    return 1;
  }
  return 0;
}

// A spy record: the count in bits 0-5, the mission in bits 6-7.
constexpr std::uint8_t Spies(int count, int mission) {
  return static_cast<std::uint8_t>(count | mission << 6);
}

int Races(Bytes* b) {
  if (Word(*b, SAVE_OFS_NUM_PLAYERS) != 5) {
    std::fprintf(stderr, "races: a game of five empires\n");
    return 1;
  }
  std::vector<s_player> p(5);
  for (int i = 0; i < 5; ++i) p[i] = Get<s_player>(*b, SAVE_OFS_PLAYERS, i);
  struct Met {
    int other;
    std::uint8_t treaty;
    int relation;
    bool trade, research;
    std::int16_t trade_value, research_value;
    int pays, paid;  // tribute rates: the human's to him, his to the human
    std::uint8_t spies;
  };
  constexpr int kAlly = 1, kFoe = 2, kNeighbour = 3;
  const Met met[] = {
      {kAlly, TREATY_ALLIANCE, 70, true, true, 35, 14, 0, 0, Spies(3, 1)},
      {kFoe, TREATY_WAR_FIRST, -85, false, false, 0, 0, 1, 0, Spies(1, 2)},
      {kNeighbour, TREATY_NON_AGGRESSION, 15, false, true, 0, -6, 0, 2, Spies(0, 0)},
  };
  s_player& me = p[kHuman];
  for (const Met& m : met) {
    s_player& o = p[m.other];
    me.contact[m.other] = o.contact[kHuman] = 1;
    me.treaty[m.other] = o.treaty[kHuman] = m.treaty;
    me.relation[m.other] = o.relation[kHuman] = static_cast<std::int8_t>(m.relation);
    me.trade_treaty[m.other] = o.trade_treaty[kHuman] = m.trade ? 1 : 0;
    me.research_treaty[m.other] = o.research_treaty[kHuman] = m.research ? 1 : 0;
    me.trade_value[m.other] = o.trade_value[kHuman] = m.trade_value;
    me.research_value[m.other] = m.research_value;
    o.research_value[kHuman] = static_cast<std::int16_t>(-m.research_value);
    me.tribute[m.other] = static_cast<std::int16_t>(m.pays);
    o.tribute[kHuman] = static_cast<std::int16_t>(m.paid);
    me.spies[m.other] = m.spies;
  }
  me.spies[kHuman] = Spies(4, 0);
  for (int i = 0; i < 5; ++i) Put(b, SAVE_OFS_PLAYERS, i, p[i]);
  return 0;
}

// A message of the type: bytes and little-endian words at their record
// offsets (2..17).
struct Msg_Field {
  int offset;
  int value;
  bool word;
};
constexpr Msg_Field B(int offset, int value) {
  return {offset, value, false};
}
constexpr Msg_Field W(int offset, int value) {
  return {offset, value, true};
}
s_msg Msg(int type, std::initializer_list<Msg_Field> fields) {
  s_msg m{};
  m.type = static_cast<std::uint8_t>(type);
  m.priority = 1;
  for (const Msg_Field& f : fields) {
    if (f.word) {
      Set_Msg_Word(m, f.offset, static_cast<std::int16_t>(f.value));
    } else {
      Set_Msg_Byte(m, f.offset, static_cast<std::uint8_t>(f.value));
    }
  }
  return m;
}

int Messages(Bytes* b) {
  const int planet = save_file::Home_Planet(*b, kHuman);
  const int star = save_file::Home_Star(*b, kHuman);
  int own_ship = -1;
  const int n_ships = std::clamp<int>(Word(*b, SAVE_OFS_NUM_SHIPS), 0, MAX_SHIPS);
  for (int i = 0; i < n_ships && own_ship < 0; ++i) {
    const s_ship s = Get<s_ship>(*b, SAVE_OFS_SHIPS, i);
    if (s.status != SHIP_FREE && s.owner == kHuman) own_ship = i;
  }
  if (Word(*b, SAVE_OFS_NUM_PLAYERS) != 2 || planet < 0 || star < 0 || own_ship < 0) {
    std::fprintf(stderr, "messages: a game of two empires whose human has a home and a ship\n");
    return 1;
  }
  const int lo = planet & 0xFF, hi = planet >> 8;
  constexpr int kLeader = 0, kNatives = 9, kApplication = 1, kSecondApplication = 2;
  constexpr int kBuilding = 1, kNextBuilding = 2;
  auto colony = [&](int kind, std::initializer_list<Msg_Field> more) {
    s_msg m = Msg(MSG_COLONY, more);
    Set_Msg_Byte(m, 2, static_cast<std::uint8_t>(lo));
    Set_Msg_Byte(m, 3, static_cast<std::uint8_t>(kind));
    Set_Msg_Byte(m, 17, static_cast<std::uint8_t>(hi));
    return m;
  };
  const int ship_product = Ship_Product(own_ship);
  std::vector<s_msg> all = {
      colony(COLONY_MSG_BUILDING_SCRAPPED, {W(4, kBuilding), W(6, 120)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, kBuilding), W(6, -1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, kBuilding), W(6, kNextBuilding)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, kBuilding), W(6, kNextBuilding), B(9, 1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, ship_product), W(6, -1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, ship_product), W(6, -1), B(8, 1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, PRODUCT_ANDROID_FARMER), W(6, -1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, PRODUCT_ANDROID_WORKER), W(6, -1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, PRODUCT_ANDROID_SCIENTIST), W(6, -1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, PRODUCT_SPY), W(6, -1)}),
      colony(COLONY_MSG_PRODUCT_FINISHED, {W(4, PRODUCT_FREIGHTERS), W(6, -1)}),
      colony(COLONY_MSG_GENOCIDE, {B(4, kEnemy)}),
      colony(COLONY_MSG_GENOCIDE, {B(4, kNatives)}),
      colony(COLONY_MSG_ASSIMILATION, {B(4, kEnemy)}),
      colony(COLONY_MSG_STARVATION, {B(4, 3), B(5, 2)}),
      colony(COLONY_MSG_STARVATION, {B(4, 3)}),
      colony(COLONY_MSG_STARVATION, {B(5, 2)}),
      colony(COLONY_MSG_SETTLERS_ARRIVED, {B(4, 1)}),
      colony(COLONY_MSG_SETTLERS_ARRIVED, {B(4, 4), B(5, 1)}),
      colony(COLONY_MSG_SETTLERS_ARRIVED, {B(4, 4), B(5, 3)}),
      colony(COLONY_MSG_SETTLERS_ARRIVED, {B(4, 4), B(6, 1)}),
      colony(COLONY_MSG_PLAGUE, {}),
      colony(COLONY_MSG_BOOM, {}),
      colony(COLONY_MSG_COMET, {}),
      colony(COLONY_MSG_REBELLION, {B(4, kHuman), B(5, 5), B(6, 2)}),
      colony(COLONY_MSG_REBELLION, {B(4, kHuman), B(5, 1), B(6, 4)}),
      colony(COLONY_MSG_REBELLION, {B(4, kEnemy), B(5, 1), B(6, 0)}),
      colony(COLONY_MSG_REBELLION, {B(4, kEnemy), B(5, 6), B(6, 2)}),
      colony(COLONY_MSG_REBELLION, {B(4, kEnemy), B(5, 1), B(6, 3)}),
      colony(COLONY_MSG_REBELLION, {B(4, kEnemy), B(5, 2), B(6, 7)}),
      colony(COLONY_MSG_NO_ROOM_FOR_ANDROIDS, {}),
      colony(COLONY_MSG_ANDROIDS_KILLED_ORGANIC, {B(4, kNatives)}),
      Msg(MSG_ALLIANCE, {W(2, kHuman), W(4, kEnemy)}),
      Msg(MSG_WAR, {W(2, kEnemy), W(4, kHuman)}),
      Msg(MSG_FINANCIAL, {W(2, -250), W(4, -40)}),
      Msg(MSG_LOST_SHIP, {W(2, star), W(4, own_ship), B(6, 255)}),
      Msg(MSG_SCRAP_SHIP, {W(2, star), W(4, 75), W(6, own_ship)}),
      Msg(MSG_SCRAP_SHIP, {W(2, MAX_STARS), W(4, 0), W(6, own_ship)}),
      Msg(MSG_HYPERSPACE_FLUX, {}),
      Msg(MSG_HYPERSPACE_BEAST, {W(2, -1)}),
      Msg(MSG_HYPERSPACE_BEAST, {W(2, own_ship), B(4, star), B(5, 255), B(7, 0)}),
      Msg(MSG_LOST_ATTACKING_SPY, {W(2, kEnemy)}),
      Msg(MSG_LOST_DEFENDING_SPIES, {W(2, 1)}),
      Msg(MSG_LOST_DEFENDING_SPIES, {W(2, 3)}),
      Msg(MSG_ARTEMIS, {B(2, star)}),
      Msg(MSG_FAILED_RETREAT, {B(2, star), B(3, 0), W(4, 1)}),
      // Byte 2 the spy's empire, 3 the empire it works against (2 when it
      // guards its home), 5 the leader's.
      Msg(MSG_ASSASSINATION, {B(2, kEnemy), B(3, kHuman), B(4, kLeader), B(5, kHuman)}),
      Msg(MSG_ASSASSINATION, {B(2, kEnemy), B(3, kEnemy), B(4, kLeader), B(5, kHuman)}),
      Msg(MSG_ASSASSINATION, {B(2, kHuman), B(3, kEnemy), B(4, kLeader), B(5, kEnemy)}),
      Msg(MSG_ANOMALY, {B(2, star)}),
      Msg(MSG_EEL_SPAWNED, {}),
      Msg(MSG_EEL_VANISHED, {}),
      Msg(MSG_ARTIFACTS, {B(2, star), B(3, kApplication)}),
      Msg(MSG_ARTIFACTS, {B(2, star), B(3, kApplication), B(4, kSecondApplication)}),
      Msg(MSG_APRIL1, {}),
      Msg(MSG_SCRAP_LEADER, {B(2, kLeader)}),
  };
  // A leader's three fates after a loss.
  for (int fate = 0; fate < 3; ++fate) {
    all.push_back(Msg(MSG_LOST_SHIP, {W(2, star), W(4, own_ship), B(6, kLeader), B(7, fate)}));
  }
  all.push_back(
      Msg(MSG_HYPERSPACE_BEAST, {W(2, own_ship), B(4, star), B(5, kLeader), B(6, 1), B(7, 1)}));
  all.push_back(Msg(MSG_ARTEMIS_LEADER, {B(2, star), B(3, kLeader), B(4, 2)}));
  for (int reason = 0; reason < 4; ++reason) {
    all.push_back(Msg(MSG_LOST_COLONY, {W(2, planet), W(4, reason),
                                        W(6, reason == 0 ? kLeader : -1), B(8, reason % 2)}));
  }
  for (int reason = 0; reason < 3; ++reason) {
    all.push_back(Msg(MSG_FAILED_RETREAT, {B(2, star), B(3, reason), W(4, 3), B(6, 2)}));
  }
  for (int kind = DIPLOMACY_MSG_WAR; kind <= DIPLOMACY_MSG_PEACE_ENDED; ++kind) {
    all.push_back(Msg(MSG_DIPLOMACY, {B(2, kind), B(3, kEnemy), B(4, kHuman)}));
  }
  if (all.size() > static_cast<std::size_t>(MAX_MSGS)) {
    std::fprintf(stderr, "messages: %zu do not fit\n", all.size());
    return 1;
  }
  for (std::size_t i = 0; i < all.size(); ++i) Put(b, SAVE_OFS_MSGS, static_cast<int>(i), all[i]);
  // The human's share is the whole table; the other's begins at its end.
  const std::uint8_t first[2] = {0, MAX_MSGS}, max[2] = {MAX_MSGS, 0};
  const std::uint8_t held[2] = {static_cast<std::uint8_t>(all.size()), 0};
  for (int p = 0; p < 2; ++p) {
    (*b)[SAVE_OFS_FIRST_MSG + p] = first[p];
    (*b)[SAVE_OFS_MAX_MSGS + p] = max[p];
    (*b)[SAVE_OFS_N_MSGS + p] = held[p];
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
  } else if (op == "races") {
    result = Races(&bytes);
  } else if (op == "levelup") {
    result = Level_Up(&bytes);
  } else if (op == "messages") {
    result = Messages(&bytes);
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
