// A saved game's records for the whole game's play-through:
//   whole_game_tool SAVE prepare
//     the late game of the human (player 0) against the computer empire 1:
//     the two have met and are at peace, and the human's fleet of
//     kWarships warships (copies of his first warship) and kTransports troop
//     transports stands at the computer's home star, which the human has
//     explored; both treasuries are filled so that no ship is sold. The
//     computer's home must be its only inhabited colony, so that taking it
//     ends the empire. Prints "enemy home S" and "enemy planet P";
//   whole_game_tool SAVE show
//     prints of the human "colonies N", "research A" (the application being
//     researched), "queue Q" (the head of the home colony's build queue)
//     and "design NAME" for each design slot in use; of every empire
//     "empire P eliminated E colonies N".
// The records are read and written in place at their offsets in the file.
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "game/model/colony.h"
#include "game/model/player.h"
#include "game/model/savegame.h"
#include "game/model/ship.h"
#include "game/model/star.h"
#include "tests/support/save_file_bytes.h"

namespace {

constexpr int kHuman = 0;
constexpr int kEnemy = 1;
// Enough to beat the computer's home and its fleet at the middle
// technology level, and to land on its planet.
constexpr int kWarships = 10;
constexpr int kTransports = 4;
constexpr std::int32_t kTreasury = 20000;
// The peace the two keep until the human declares war: no grudge, no
// treaty yet.
constexpr std::int8_t kRelation = 20;

using save_file::Get;
using save_file::Home_Planet;
using save_file::Home_Star;
using save_file::Put;
using save_file::Word;

int Colonies(const std::vector<std::uint8_t>& bytes) {
  const int n = Word(bytes, SAVE_OFS_NUM_COLONIES);
  return n < 0 ? 0 : (n > MAX_COLONIES ? MAX_COLONIES : n);
}

// The inhabited colonies (outposts left out) of player p.
int Inhabited_Colonies(const std::vector<std::uint8_t>& bytes, int p) {
  int n = 0;
  for (int c = 0; c < Colonies(bytes); ++c) {
    const s_colony r = Get<s_colony>(bytes, SAVE_OFS_COLONIES, c);
    n += r.owner == p && r.planet >= 0 && r.outpost == 0;
  }
  return n;
}

// The human's warship design of the largest hull, -1 none.
int Best_Design(const s_player& human) {
  int best = -1;
  for (int d = 0; d < NUM_DESIGN_SLOTS; ++d) {
    const s_ship_design& r = human.design[d];
    if (r.name[0] == '\0' || r.ship_type != SHIP_TYPE_WARSHIP) continue;
    if (best < 0 || r.hull > human.design[best].hull) best = d;
  }
  return best;
}

// kWarships ships of the human's largest warship design and kTransports
// transports, made from a copy of his first ship, at the star.
bool Send_Fleet(std::vector<std::uint8_t>* bytes, int to) {
  const s_star at = Get<s_star>(*bytes, SAVE_OFS_STARS, to);
  const s_player human = Get<s_player>(*bytes, SAVE_OFS_PLAYERS, kHuman);
  const int design = Best_Design(human);
  std::int16_t num_ships = Word(*bytes, SAVE_OFS_NUM_SHIPS);
  int model = -1;
  for (int i = 0; i < num_ships && i < MAX_SHIPS && model < 0; ++i) {
    if (Get<s_ship>(*bytes, SAVE_OFS_SHIPS, i).owner == kHuman) model = i;
  }
  if (design < 0 || model < 0 || num_ships + kWarships + kTransports > MAX_SHIPS) return false;
  s_ship ship = Get<s_ship>(*bytes, SAVE_OFS_SHIPS, model);
  ship.design = human.design[design];
  ship.officer = -1;
  ship.status = SHIP_AT_STAR;
  ship.location = static_cast<std::int16_t>(to);
  ship.x = at.x;
  ship.y = at.y;
  ship.turns_to_arrival = 0;
  ship.speed = 0;
  ship.mission = 0;
  ship.just_built = 0;
  for (int k = 0; k < kWarships + kTransports; ++k) {
    s_ship copy = ship;
    if (k >= kWarships) {
      copy.design.ship_type = SHIP_TYPE_TRANSPORT;
      std::snprintf(copy.design.name, sizeof copy.design.name, "Transport");
    }
    Put(bytes, SAVE_OFS_SHIPS, num_ships, copy);
    ++num_ships;
  }
  std::memcpy(bytes->data() + SAVE_OFS_NUM_SHIPS, &num_ships, sizeof num_ships);
  return true;
}

int Prepare(std::vector<std::uint8_t>* bytes) {
  const int enemy = Home_Star(*bytes, kEnemy);
  if (Home_Star(*bytes, kHuman) < 0 || enemy < 0) {
    std::fprintf(stderr, "players 0 and 1 need home stars\n");
    return 1;
  }
  if (Inhabited_Colonies(*bytes, kEnemy) != 1) {
    std::fprintf(stderr, "player 1 holds %d inhabited colonies, not its home alone\n",
                 Inhabited_Colonies(*bytes, kEnemy));
    return 1;
  }
  if (!Send_Fleet(bytes, enemy)) {
    std::fprintf(stderr, "player 0 has no warship to copy, or no room for the fleet\n");
    return 1;
  }
  for (const auto& [p, q] : {std::pair{kHuman, kEnemy}, std::pair{kEnemy, kHuman}}) {
    s_player r = Get<s_player>(*bytes, SAVE_OFS_PLAYERS, p);
    r.treasury = kTreasury;
    r.contact[q] = 1;
    r.met[q] = 1;
    r.treaty[q] = 0;
    r.relation[q] = kRelation;
    Put(bytes, SAVE_OFS_PLAYERS, p, r);
  }
  s_star e = Get<s_star>(*bytes, SAVE_OFS_STARS, enemy);
  e.explored = static_cast<std::uint8_t>(e.explored | 1u << kHuman);
  Put(bytes, SAVE_OFS_STARS, enemy, e);
  std::printf("enemy home %d\nenemy planet %d\n", enemy, Home_Planet(*bytes, kEnemy));
  return 0;
}

void Show(const std::vector<std::uint8_t>& bytes, int, char**) {
  const s_player human = Get<s_player>(bytes, SAVE_OFS_PLAYERS, kHuman);
  std::printf("colonies %d\nresearch %d\n", Inhabited_Colonies(bytes, kHuman), human.research_app);
  const int home = Home_Planet(bytes, kHuman);
  if (home >= 0) {
    const int c = Get<s_planet>(bytes, SAVE_OFS_PLANETS, home).colony;
    if (c >= 0 && c < MAX_COLONIES) {
      const s_colony r = Get<s_colony>(bytes, SAVE_OFS_COLONIES, c);
      std::printf("queue %d\n", r.queue[0]);
    }
  }
  for (const s_ship_design& d : human.design) {
    if (d.name[0] != '\0') std::printf("design %.*s\n", SHIP_DESIGN_NAME_LEN, d.name);
  }
  const int players = Word(bytes, SAVE_OFS_NUM_PLAYERS);
  for (int p = 0; p < players && p < MAX_PLAYERS; ++p) {
    const s_player r = Get<s_player>(bytes, SAVE_OFS_PLAYERS, p);
    std::printf("empire %d eliminated %d colonies %d\n", p, r.eliminated,
                Inhabited_Colonies(bytes, p));
  }
}

}  // namespace

int main(int argc, char** argv) {
  return save_file::Tool_Main(argc, argv, "whole_game_tool", Prepare, Show);
}
