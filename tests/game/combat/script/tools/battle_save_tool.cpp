// A saved game's records for the battle play-throughs:
//   battle_save_tool SAVE prepare
//     every warship of player 0 (the human) moves to the home star of
//     player 1, whose home colony gets a star base, a beam base and a
//     missile base (the game is made with every empire at war). The
//     battle comes at the next turn.
//   battle_save_tool SAVE show
//     prints "warships at S N" for player 0's warships at player 1's home
//     star, "colony C owner O" and "star base B".
// The records are read and written in place at their offsets in the file.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/colony.h"
#include "game/model/colony/building_ids.h"
#include "game/model/player.h"
#include "game/model/savegame.h"
#include "game/model/ship.h"
#include "game/model/star.h"
#include "tests/support/save_file_bytes.h"

namespace {

constexpr int kHuman = 0;
constexpr int kComputer = 1;

using save_file::Get;
using save_file::Put;

// The player's home planet, its star and its colony (-1 when it has none).
struct Home {
  int planet = -1, star = -1, colony = -1;
};

Home Home_Of(const std::vector<std::uint8_t>& bytes, int p) {
  Home h;
  const s_player r = Get<s_player>(bytes, SAVE_OFS_PLAYERS, p);
  if (r.home_planet < 0 || r.home_planet >= MAX_PLANETS) return h;
  h.planet = r.home_planet;
  h.star = Get<s_planet>(bytes, SAVE_OFS_PLANETS, h.planet).star;
  for (int c = 0; c < MAX_COLONIES; ++c) {
    const s_colony col = Get<s_colony>(bytes, SAVE_OFS_COLONIES, c);
    if (col.owner == p && col.planet == h.planet) h.colony = c;
  }
  return h;
}

bool Warship_Of(const s_ship& s, int owner) {
  return s.owner == owner && s.status != SHIP_FREE && s.design.ship_type == SHIP_TYPE_WARSHIP;
}

int Prepare(std::vector<std::uint8_t>* bytes) {
  const Home home = Home_Of(*bytes, kHuman);
  const Home target = Home_Of(*bytes, kComputer);
  if (home.star < 0 || target.star < 0 || target.colony < 0) {
    std::fprintf(stderr, "players 0 and 1 need a home colony each\n");
    return 1;
  }
  const s_star there = Get<s_star>(*bytes, SAVE_OFS_STARS, target.star);
  int moved = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    s_ship s = Get<s_ship>(*bytes, SAVE_OFS_SHIPS, i);
    if (!Warship_Of(s, kHuman)) continue;
    s.status = SHIP_AT_STAR;
    s.location = static_cast<std::int16_t>(target.star);
    s.x = there.x;
    s.y = there.y;
    Put(bytes, SAVE_OFS_SHIPS, i, s);
    ++moved;
  }
  if (moved == 0) {
    std::fprintf(stderr, "player 0 has no warship\n");
    return 1;
  }
  s_colony col = Get<s_colony>(*bytes, SAVE_OFS_COLONIES, target.colony);
  col.building[BUILDING_STAR_BASE] = 1;
  col.building[BUILDING_BEAM_BASE] = 1;
  col.building[BUILDING_MISSILE_BASE] = 1;
  Put(bytes, SAVE_OFS_COLONIES, target.colony, col);
  s_star st = there;
  st.explored = static_cast<std::uint8_t>(st.explored | 1u << kHuman);
  Put(bytes, SAVE_OFS_STARS, target.star, st);
  std::printf("target star %d\ncolony %d\nwarships %d\n", target.star, target.colony, moved);
  return 0;
}

void Show(const std::vector<std::uint8_t>& bytes) {
  const Home target = Home_Of(bytes, kComputer);
  int there = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship s = Get<s_ship>(bytes, SAVE_OFS_SHIPS, i);
    there += Warship_Of(s, kHuman) && s.status == SHIP_AT_STAR && s.location == target.star;
  }
  std::printf("warships at %d %d\n", target.star, there);
  if (target.colony >= 0) {
    const s_colony col = Get<s_colony>(bytes, SAVE_OFS_COLONIES, target.colony);
    std::printf("colony %d owner %d\nstar base %d\n", target.colony, col.owner,
                col.building[BUILDING_STAR_BASE]);
  }
}

}  // namespace

int main(int argc, char** argv) {
  return save_file::Tool_Main(
      argc, argv, "battle_save_tool", Prepare,
      [](const std::vector<std::uint8_t>& bytes, int, char**) { Show(bytes); });
}
