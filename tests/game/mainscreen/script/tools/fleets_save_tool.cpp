// A saved game's records for the fleets play-through:
//   fleets_save_tool SAVE prepare
//     player 0 gets four warships at its home star (copies of its first
//     one added), the last added captured from empire 1; a
//     ship officer in its pool and another offered to it; the star nearest
//     its home visited; and research that completes at the next turn;
//   fleets_save_tool SAVE show
//     prints "captured S", "ships at home N", "moving N", "relocation S T",
//     "officer L status ST ship S", "research F", "known N" and "treasury T".
// The records are read and written in place at their offsets in the file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/leader.h"
#include "game/model/player.h"
#include "game/model/research/research.h"
#include "game/model/savegame.h"
#include "game/model/ship.h"
#include "game/model/star.h"
#include "game/model/techdata.h"
#include "tests/support/save_file_bytes.h"

namespace {

constexpr int kHuman = 0;
constexpr int kWarships = 4;
// Ship names the play-through knows them by.
constexpr const char* kCapturedName = "Prize";

using save_file::Get;
using save_file::Put;
using save_file::Word;

// The star nearest the home star, as the scripts' "nearest 0" finds it.
int Nearest_Star(const std::vector<std::uint8_t>& bytes, int home) {
  const int stars = Word(bytes, SAVE_OFS_NUM_STARS);
  const s_star h = Get<s_star>(bytes, SAVE_OFS_STARS, home);
  int best = -1;
  std::int64_t best_d = 0;
  for (int s = 0; s < stars && s < MAX_STARS; ++s) {
    if (s == home) continue;
    const s_star r = Get<s_star>(bytes, SAVE_OFS_STARS, s);
    const std::int64_t dx = r.x - h.x, dy = r.y - h.y;
    const std::int64_t d = dx * dx + dy * dy;
    if (best < 0 || d < best_d) {
      best = s;
      best_d = d;
    }
  }
  return best;
}

bool Warship_At(const s_ship& s, int star_index) {
  return s.owner == kHuman && s.status == SHIP_AT_STAR && s.location == star_index &&
         s.design.ship_type == SHIP_TYPE_WARSHIP;
}

int Prepare(std::vector<std::uint8_t>* bytes) {
  const int home = save_file::Home_Star(*bytes, kHuman);
  if (home < 0) {
    std::fprintf(stderr, "player 0 has no home star\n");
    return 1;
  }
  std::vector<int> warships;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship s = Get<s_ship>(*bytes, SAVE_OFS_SHIPS, i);
    if (Warship_At(s, home)) warships.push_back(i);
  }
  if (warships.empty()) {
    std::fprintf(stderr, "player 0 has no warship at home\n");
    return 1;
  }
  // Copies of the first warship appended to the records until there are
  // enough, the captured one last: stacks list their ships from the last
  // record, so it comes first on the fleet screen.
  const s_ship model = Get<s_ship>(*bytes, SAVE_OFS_SHIPS, warships[0]);
  std::int16_t num_ships = Word(*bytes, SAVE_OFS_NUM_SHIPS);
  const int added = std::max(1, kWarships - static_cast<int>(warships.size()));
  if (num_ships + added > MAX_SHIPS) {
    std::fprintf(stderr, "no room for the warships\n");
    return 1;
  }
  for (int k = 0; k < added; ++k) {
    s_ship copy = model;
    copy.officer = -1;
    if (k == added - 1) {
      copy.design.graphics_set = 1;
      std::snprintf(copy.design.name, sizeof copy.design.name, "%s", kCapturedName);
    }
    Put(bytes, SAVE_OFS_SHIPS, num_ships, copy);
    ++num_ships;
  }
  std::memcpy(bytes->data() + SAVE_OFS_NUM_SHIPS, &num_ships, sizeof num_ships);
  const int captured = num_ships - 1;
  // Two ship officers nobody employs: the first in the pool, the second
  // offered.
  int hired = 0;
  for (int l = 0; l < NUM_LEADERS && hired < 2; ++l) {
    s_leader r = Get<s_leader>(*bytes, SAVE_OFS_LEADERS, l);
    if (r.kind != LEADER_SHIP_OFFICER || r.owner >= 0) continue;
    r.owner = kHuman;
    r.status = hired == 0 ? LEADER_STATUS_POOL : LEADER_STATUS_OFFERED;
    r.location = -1;
    r.eta = 0;
    Put(bytes, SAVE_OFS_LEADERS, l, r);
    ++hired;
  }
  if (hired < 2) {
    std::fprintf(stderr, "no two ship officers are free\n");
    return 1;
  }
  // The nearest star visited, for the ships and the relocation.
  const int nearest = Nearest_Star(*bytes, home);
  if (nearest < 0) return 1;
  s_star near = Get<s_star>(*bytes, SAVE_OFS_STARS, nearest);
  near.explored = static_cast<std::uint8_t>(near.explored | 1u << kHuman);
  Put(bytes, SAVE_OFS_STARS, nearest, near);
  // Research: the first open field, its first offered application, and
  // points enough to finish it at the next turn.
  s_player human = Get<s_player>(*bytes, SAVE_OFS_PLAYERS, kHuman);
  int field = 0, app = 0;
  for (int f = 1; f < FIRST_HYPER_FIELD && field == 0; ++f) {
    if (human.tech_field[f] != TECH_FIELD_OPEN) continue;
    for (int a = 1; a < NUM_TECH_APPLICATIONS; ++a) {
      if (technology_applications[a].field == f && human.tech_app[a] == TECH_APP_OFFERED) {
        field = f;
        app = a;
        break;
      }
    }
  }
  if (field == 0) {
    std::fprintf(stderr, "player 0 has no open field\n");
    return 1;
  }
  human.research_field = static_cast<std::uint8_t>(field);
  human.research_app = static_cast<std::uint8_t>(app);
  human.research_points = 1000000000;
  human.research_carry = 0;
  human.research_breakthrough = 0;
  Put(bytes, SAVE_OFS_PLAYERS, kHuman, human);
  std::printf("captured %d\nnearest %d\nresearch %d %d\n", captured, nearest, field, app);
  return 0;
}

void Show(const std::vector<std::uint8_t>& bytes) {
  const int home = save_file::Home_Star(bytes, kHuman);
  int captured = -1, at_home = 0, moving = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship s = Get<s_ship>(bytes, SAVE_OFS_SHIPS, i);
    if (s.status == SHIP_FREE || s.owner != kHuman) continue;
    if (std::strcmp(s.design.name, kCapturedName) == 0) captured = i;
    at_home += Warship_At(s, home);
    moving += s.design.ship_type == SHIP_TYPE_WARSHIP && s.location != home;
  }
  std::printf("captured %d\nships at home %d\nmoving %d\n", captured, at_home, moving);
  const s_star h = Get<s_star>(bytes, SAVE_OFS_STARS, home);
  std::printf("relocation %d %d\n", home, h.relocation[kHuman]);
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader r = Get<s_leader>(bytes, SAVE_OFS_LEADERS, l);
    if (r.owner != kHuman || r.kind != LEADER_SHIP_OFFICER) continue;
    std::printf("officer %d status %d ship %d\n", l, r.status, r.location);
  }
  const s_player human = Get<s_player>(bytes, SAVE_OFS_PLAYERS, kHuman);
  int known = 0;
  for (int a = 1; a < NUM_TECH_APPLICATIONS; ++a) known += human.tech_app[a] == TECH_KNOWN;
  std::printf("research %d\nknown %d\ntreasury %d\n", human.research_field, known,
              static_cast<int>(human.treasury));
}

}  // namespace

int main(int argc, char** argv) {
  return save_file::Tool_Main(
      argc, argv, "fleets_save_tool", Prepare,
      [](const std::vector<std::uint8_t>& bytes, int, char**) { Show(bytes); });
}
