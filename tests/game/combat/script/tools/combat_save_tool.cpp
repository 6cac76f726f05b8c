// A saved game's records for the combat play-through:
//   combat_save_tool SAVE prepare
//     the human (player 0) sends WARSHIPS warships and TRANSPORTS troop
//     transports (copies of his first warship) to the home star of the
//     computer empire 1, whose own warships and transports are in flight to
//     the human's home (where they cannot be given new orders), the human's
//     star base taken away; a colony ship of the human's waits at the nearest
//     star with a free planet of type 3, a colony record kept for it; both
//     treasuries are filled so that no ship is sold. Prints "home H", "home
//     planet P", "enemy E", "enemy planet P", "colony star S", "colony
//     planet P" and the colonies of both home planets;
//   combat_save_tool SAVE show STAR HOME_PLANET ENEMY_PLANET
//     prints "owner of home P", "owner of enemy P" with each colony's
//     infantry, tanks and pops, "colony ships N" and "colonies at S N" of the
//     colony ship's star, "star name S NAME".
// The records are read and written in place at their offsets in the file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/colony.h"
#include "game/model/player.h"
#include "game/model/savegame.h"
#include "game/model/ship.h"
#include "game/model/ships/route.h"
#include "game/model/star.h"
#include "tests/support/save_file_bytes.h"

namespace {

constexpr int kHuman = 0;
constexpr int kEnemy = 1;
// Warships a side: the human's enough to beat the computer's home
// defences, the computer's few enough to leave the human's home standing.
constexpr int kWarships[2] = {14, 3};
constexpr int kTransports = 5;
constexpr std::uint8_t kPlanetType = 3;
constexpr int kArrivalOffset = 6;
// The orbital station that would beat the computer's fleet at the human's home.
constexpr int kStarBase = 40;

using save_file::Get;
using save_file::Home_Planet;
using save_file::Home_Star;
using save_file::Put;
using save_file::Word;

// A star's first free planet of type 3, -1 none.
int Free_Planet(const std::vector<std::uint8_t>& bytes, int star_index) {
  const s_star s = Get<s_star>(bytes, SAVE_OFS_STARS, star_index);
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = s.planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const s_planet r = Get<s_planet>(bytes, SAVE_OFS_PLANETS, p);
    if (r.colony < 0 && r.type == kPlanetType) return p;
  }
  return -1;
}

// The star nearest the human's home with a free planet and no colony.
int Colony_Star(const std::vector<std::uint8_t>& bytes, int home, int enemy) {
  const int stars = Word(bytes, SAVE_OFS_NUM_STARS);
  const s_star h = Get<s_star>(bytes, SAVE_OFS_STARS, home);
  int best = -1;
  std::int64_t best_d = 0;
  for (int s = 0; s < stars && s < MAX_STARS; ++s) {
    if (s == home || s == enemy || Free_Planet(bytes, s) < 0) continue;
    const s_star r = Get<s_star>(bytes, SAVE_OFS_STARS, s);
    bool settled = false;
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int p = r.planet[o];
      if (p >= 0 && p < MAX_PLANETS && Get<s_planet>(bytes, SAVE_OFS_PLANETS, p).colony >= 0)
        settled = true;
    }
    if (settled) continue;
    const std::int64_t dx = r.x - h.x, dy = r.y - h.y;
    const std::int64_t d = dx * dx + dy * dy;
    if (best < 0 || d < best_d) {
      best = s;
      best_d = d;
    }
  }
  return best;
}

// The ship at the star, or (arriving) on its way there, a little off it,
// reaching it in the turn's movement: a ship in flight takes no new orders.
void Place(s_ship* s, const s_star& at, int star_index, bool arriving) {
  s->status = arriving ? SHIP_IN_TRANSIT : SHIP_AT_STAR;
  s->location = static_cast<std::int16_t>(star_index + (arriving ? LOCATION_IN_TRANSIT : 0));
  s->x = static_cast<std::int16_t>(at.x - (arriving ? kArrivalOffset : 0));
  s->y = at.y;
  s->turns_to_arrival = arriving ? 1 : 0;
  s->speed = arriving ? SPEED_AT_ONCE : 0;
  s->mission = 0;
  s->just_built = 0;
}

// Sends every warship of the owner to the star and brings them up to
// kWarships warships and kTransports transports there.
bool Send_Fleet(std::vector<std::uint8_t>* bytes, int owner, int to, bool arriving) {
  const s_star at = Get<s_star>(*bytes, SAVE_OFS_STARS, to);
  std::int16_t num_ships = Word(*bytes, SAVE_OFS_NUM_SHIPS);
  int warships = 0, model = -1;
  for (int i = 0; i < num_ships && i < MAX_SHIPS; ++i) {
    s_ship s = Get<s_ship>(*bytes, SAVE_OFS_SHIPS, i);
    if (s.status == SHIP_FREE || s.owner != owner || s.design.ship_type != SHIP_TYPE_WARSHIP)
      continue;
    if (warships >= kWarships[owner == kHuman ? 0 : 1]) continue;  // the rest stay
    Place(&s, at, to, arriving);
    Put(bytes, SAVE_OFS_SHIPS, i, s);
    if (model < 0) model = i;
    ++warships;
  }
  if (model < 0) return false;
  const s_ship first = Get<s_ship>(*bytes, SAVE_OFS_SHIPS, model);
  const int wanted = kWarships[owner == kHuman ? 0 : 1];
  const int added = (warships < wanted ? wanted - warships : 0) + kTransports;
  if (num_ships + added > MAX_SHIPS) return false;
  for (int k = 0; k < added; ++k) {
    s_ship copy = first;
    copy.officer = -1;
    if (k >= added - kTransports) {
      copy.design.ship_type = SHIP_TYPE_TRANSPORT;
      std::snprintf(copy.design.name, sizeof copy.design.name, "Transport");
    }
    Put(bytes, SAVE_OFS_SHIPS, num_ships, copy);
    ++num_ships;
  }
  std::memcpy(bytes->data() + SAVE_OFS_NUM_SHIPS, &num_ships, sizeof num_ships);
  return true;
}

bool Add_Colony_Ship(std::vector<std::uint8_t>* bytes, int to) {
  const s_star at = Get<s_star>(*bytes, SAVE_OFS_STARS, to);
  std::int16_t num_ships = Word(*bytes, SAVE_OFS_NUM_SHIPS);
  for (int i = 0; i < num_ships && i < MAX_SHIPS; ++i) {
    const s_ship s = Get<s_ship>(*bytes, SAVE_OFS_SHIPS, i);
    if (s.status == SHIP_FREE || s.owner != kHuman) continue;
    if (num_ships >= MAX_SHIPS) return false;
    s_ship copy = s;
    copy.officer = -1;
    copy.design.ship_type = SHIP_TYPE_COLONY;
    std::snprintf(copy.design.name, sizeof copy.design.name, "Settler");
    Place(&copy, at, to, false);
    Put(bytes, SAVE_OFS_SHIPS, num_ships, copy);
    ++num_ships;
    std::memcpy(bytes->data() + SAVE_OFS_NUM_SHIPS, &num_ships, sizeof num_ships);
    return true;
  }
  return false;
}

// A free colony record kept for the human's new colony, as the turn keeps
// one for each planet a colony ship of his may settle.
bool Reserve_Colony_Slot(std::vector<std::uint8_t>* bytes) {
  for (int c = 0; c < MAX_COLONIES; ++c) {
    s_colony r = Get<s_colony>(*bytes, SAVE_OFS_COLONIES, c);
    if (r.planet != -1) continue;
    r.reserved_for = kHuman;
    Put(bytes, SAVE_OFS_COLONIES, c, r);
    return true;
  }
  return false;
}

void Print_Colony(const std::vector<std::uint8_t>& bytes, const char* what, int planet_index) {
  if (planet_index < 0 || planet_index >= MAX_PLANETS) return;
  const s_planet p = Get<s_planet>(bytes, SAVE_OFS_PLANETS, planet_index);
  if (p.colony < 0 || p.colony >= MAX_COLONIES) {
    std::printf("owner of %s none\n", what);
    return;
  }
  const s_colony c = Get<s_colony>(bytes, SAVE_OFS_COLONIES, p.colony);
  std::printf("owner of %s %d\ninfantry of %s %d\ntanks of %s %d\npops of %s %d\n", what, c.owner,
              what, c.infantry, what, c.tanks, what, c.population);
}

int Prepare(std::vector<std::uint8_t>* bytes) {
  const int home = Home_Star(*bytes, kHuman), enemy = Home_Star(*bytes, kEnemy);
  if (home < 0 || enemy < 0) {
    std::fprintf(stderr, "players 0 and 1 need home stars\n");
    return 1;
  }
  const int target = Colony_Star(*bytes, home, enemy);
  if (target < 0) {
    std::fprintf(stderr, "no star with a free planet\n");
    return 1;
  }
  if (!Send_Fleet(bytes, kHuman, enemy, false) || !Send_Fleet(bytes, kEnemy, home, true) ||
      !Add_Colony_Ship(bytes, target)) {
    std::fprintf(stderr, "the fleets could not be made\n");
    return 1;
  }
  {
    const s_planet home_planet =
        Get<s_planet>(*bytes, SAVE_OFS_PLANETS, Home_Planet(*bytes, kHuman));
    s_colony c = Get<s_colony>(*bytes, SAVE_OFS_COLONIES, home_planet.colony);
    c.building[kStarBase] = 0;
    Put(bytes, SAVE_OFS_COLONIES, home_planet.colony, c);
  }
  // Money for the fleets' upkeep, so that none of their ships is sold.
  for (int p : {kHuman, kEnemy}) {
    s_player r = Get<s_player>(*bytes, SAVE_OFS_PLAYERS, p);
    r.treasury = 20000;
    Put(bytes, SAVE_OFS_PLAYERS, p, r);
  }
  s_star t = Get<s_star>(*bytes, SAVE_OFS_STARS, target);
  t.explored = static_cast<std::uint8_t>(t.explored | 1u << kHuman);
  t.colonize_player = kHuman;  // the colony ship may settle here
  if (!Reserve_Colony_Slot(bytes)) {
    std::fprintf(stderr, "no free colony record\n");
    return 1;
  }
  Put(bytes, SAVE_OFS_STARS, target, t);
  s_star e = Get<s_star>(*bytes, SAVE_OFS_STARS, enemy);
  e.explored = static_cast<std::uint8_t>(e.explored | 1u << kHuman);
  Put(bytes, SAVE_OFS_STARS, enemy, e);
  std::printf(
      "home %d\nhome planet %d\nenemy %d\nenemy planet %d\ncolony star %d\ncolony planet %d\n",
      home, Home_Planet(*bytes, kHuman), enemy, Home_Planet(*bytes, kEnemy), target,
      Free_Planet(*bytes, target));
  Print_Colony(*bytes, "home", Home_Planet(*bytes, kHuman));
  Print_Colony(*bytes, "enemy", Home_Planet(*bytes, kEnemy));
  return 0;
}

void Show(const std::vector<std::uint8_t>& bytes, int target, int home_planet, int enemy_planet) {
  Print_Colony(bytes, "home", home_planet);
  Print_Colony(bytes, "enemy", enemy_planet);
  int colony_ships = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship s = Get<s_ship>(bytes, SAVE_OFS_SHIPS, i);
    colony_ships +=
        s.status != SHIP_FREE && s.owner == kHuman && s.design.ship_type == SHIP_TYPE_COLONY;
  }
  std::printf("colony ships %d\n", colony_ships);
  if (target < 0 || target >= MAX_STARS) return;
  const s_star t = Get<s_star>(bytes, SAVE_OFS_STARS, target);
  int colonies = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int p = t.planet[o];
    if (p < 0 || p >= MAX_PLANETS) continue;
    const s_planet r = Get<s_planet>(bytes, SAVE_OFS_PLANETS, p);
    if (r.colony >= 0 && r.colony < MAX_COLONIES &&
        Get<s_colony>(bytes, SAVE_OFS_COLONIES, r.colony).owner == kHuman)
      ++colonies;
  }
  std::printf("colonies at %d %d\nstar name %d %s\n", target, colonies, target, t.name);
}

}  // namespace

int main(int argc, char** argv) {
  return save_file::Tool_Main(argc, argv, "combat_save_tool", Prepare,
                              [](const std::vector<std::uint8_t>& bytes, int n, char** args) {
                                Show(bytes, n > 0 ? std::atoi(args[0]) : -1,
                                     n > 1 ? std::atoi(args[1]) : -1,
                                     n > 2 ? std::atoi(args[2]) : -1);
                              });
}
