// Routes with at most one stop, for a player between two stars and for one
// ship from where it is, worked out on first use from the turn tables and
// remembered for the rest of the turn.
#include <algorithm>

#include "game/ai/planning/planning.h"
#include "game/model/access/names.h"
#include "game/model/map/geometry.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/research/application_ids.h"

namespace {

// Applications that make a straight flight not the fastest way.

bool Valid_Star(int s) {
  return s >= 0 && s < MAX_STARS;
}

bool In_Range(int s, int p) {
  return Player_Bit(star_in_range_of_player[s], p);
}

bool In_Extended_Range(int s, int p) {
  return Player_Bit(star_in_extended_range_of_player[s], p);
}

// A star the player may stop at on the way: no black hole, no monster and
// no other player's colony.
bool Possible_Stop(int s, int p) {
  const s_star& st = star[s];
  if (st.spectral_class == SPECTRAL_BLACK_HOLE || st.special == STAR_SPECIAL_MONSTER) return false;
  return (st.has_colony & ~(1u << p)) == 0;
}

int Table_Turns(int from, int to, int p) {
  return n_turns_from_to[from][to][p];
}

std::uint8_t As_Byte(int turns) {
  return static_cast<std::uint8_t>(std::clamp(turns, 0, 255));
}

void Compute_Player_Route(int p, int from, int to, s_ai_route_memo& memo) {
  int in_turns = AI_UNREACHABLE;
  int in_stop = AI_NO_STOP;
  int any_turns = AI_UNREACHABLE;
  int any_stop = AI_NO_STOP;
  const s_player& pl = player[p];
  const int table = Table_Turns(from, to, p);
  bool direct_chosen = false;
  if (pl.best_drive_speed != 0 && !Player_Has_Tech(APP_JUMPGATE, p) &&
      !Player_Has_Tech(APP_STARGATE, p) && star[from].wormhole < 0 && star[to].wormhole < 0 &&
      table != AI_UNREACHABLE) {
    const int speed = pl.best_drive_speed;
    const int direct = (Parsecs_Between_Stars(from, to) + speed - 1) / speed;
    if (table <= direct) {
      direct_chosen = true;
      any_turns = std::min(direct, 255);
      any_stop = to;
      if (In_Range(to, p)) {
        in_turns = any_turns;
        in_stop = to;
      }
    }
  }
  if (!direct_chosen) {
    for (int i = Ai_Stars() - 1; i >= 0 && in_turns > 1; --i) {
      if (!In_Extended_Range(i, p)) continue;
      if (i != to && !Possible_Stop(i, p)) continue;
      const int t = Table_Turns(from, i, p) + Table_Turns(i, to, p);
      const int stop = i == from ? to : i;
      if (t < any_turns) {
        any_turns = t;
        any_stop = stop;
      }
      if (In_Range(i, p) && t < in_turns) {
        in_turns = t;
        in_stop = stop;
      }
    }
  }
  memo.in_range_turns = As_Byte(in_turns);
  memo.in_range_stop = static_cast<std::uint8_t>(in_stop);
  memo.any_turns = As_Byte(any_turns);
  memo.any_stop = static_cast<std::uint8_t>(any_stop);
}

void Compute_Ship_Route(int i, int target, s_ai_ship_route_memo& memo) {
  memo.turns = AI_UNREACHABLE;
  memo.stop = AI_NO_STOP;
  const s_ship& s = ship[i];
  const int o = s.owner;
  if (o < 0 || o >= MAX_PLAYERS) return;
  const bool long_range = Special_Bit(s.design.specials, AI_LONG_RANGE_SPECIAL);
  if (s.location < MAX_STARS || s.location >= LOCATION_ORDERED) {
    const int from =
        s.location >= 0 && s.location < MAX_STARS ? s.location : XY_To_Star_Id(s.x, s.y);
    if (!Valid_Star(from)) return;
    std::int16_t stop = -1;
    memo.turns = As_Byte(
        Player_N_Turns_From_Star_To_Star_With_Intermediate(o, from, target, &stop, long_range));
    memo.stop = stop < 0 ? AI_NO_STOP : static_cast<std::uint8_t>(stop);
    return;
  }
  const int destination = s.location - LOCATION_IN_TRANSIT;
  int best = AI_UNREACHABLE;
  int best_stop = AI_NO_STOP;
  for (int k = Ai_Stars() - 1; k >= 0 && best > 1; --k) {
    if (!(In_Range(k, o) || (long_range && In_Extended_Range(k, o)))) continue;
    if (k != target && k != destination && !Possible_Stop(k, o)) continue;
    if (Black_Hole_Blocks_Points(s.x, s.y, star[k].x, star[k].y)) continue;
    const int t = Table_Turns(k, target, o) + ship_n_turns_to[i][k];
    if (t < best) {
      best = t;
      best_stop = k;
    }
  }
  memo.turns = As_Byte(best);
  memo.stop = static_cast<std::uint8_t>(best_stop);
}

}  // namespace

int Player_N_Turns_From_Star_To_Star_With_Intermediate(int player_index, int from_star, int to_star,
                                                       std::int16_t* stop, bool any_stop) {
  if (stop != nullptr) *stop = -1;
  if (!AI_Data_Ready() || player_index < 0 || player_index >= MAX_PLAYERS ||
      !Valid_Star(from_star) || !Valid_Star(to_star)) {
    return AI_UNREACHABLE;
  }
  s_ai_route_memo& memo = n_turns_from_to_intermediate[from_star][to_star][player_index];
  if (memo.any_stop == AI_UNREACHABLE) Compute_Player_Route(player_index, from_star, to_star, memo);
  const int found = any_stop ? memo.any_stop : memo.in_range_stop;
  if (stop != nullptr && found != AI_NO_STOP) *stop = static_cast<std::int16_t>(found);
  return any_stop ? memo.any_turns : memo.in_range_turns;
}

int Ship_N_Turns_To_Star_With_Intermediate(int ship_index, int star_index, std::int16_t* stop) {
  *stop = -1;
  if (!AI_Data_Ready() || ship_index < 0 || ship_index >= MAX_SHIPS || !Valid_Star(star_index)) {
    return AI_UNREACHABLE;
  }
  s_ai_ship_route_memo& memo = ship_n_turns_to_intermediate[ship_index][star_index];
  if (memo.stop == AI_UNREACHABLE) Compute_Ship_Route(ship_index, star_index, memo);
  if (memo.stop != AI_NO_STOP) *stop = memo.stop;
  return memo.turns;
}
