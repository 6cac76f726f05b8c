// Routes with at most one stop, for a player between two stars and for one
// ship from where it is, worked out on first use from the turn tables and
// remembered for the rest of the turn. A player's routes between stars are
// also kept from turn to turn while everything they are worked out from
// stays the same.
#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "game/ai/planning/pass.h"
#include "game/ai/planning/planning.h"
#include "game/model/access/names.h"
#include "game/model/map/geometry.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/research/application_ids.h"

namespace {

// Applications that make a straight flight not the fastest way.

bool In_Range(int s, int p) {
  return Player_Bit(star_in_range_of_player[s], p);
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

// Everything a player's routes between stars are worked out from.
struct s_route_inputs {
  int stars = 0;
  int speed = 0;
  bool jumpgate = false;
  bool stargate = false;
  std::int16_t x[MAX_STARS] = {};
  std::int16_t y[MAX_STARS] = {};
  bool in_range[MAX_STARS] = {};
  bool in_extended_range[MAX_STARS] = {};
  bool possible_stop[MAX_STARS] = {};
  bool wormhole[MAX_STARS] = {};
  std::uint8_t turns[MAX_STARS][MAX_STARS] = {};
  bool operator==(const s_route_inputs&) const = default;
};

void Take_Route_Inputs(int p, s_route_inputs& in) {
  in = {};
  in.stars = Ai_Stars();
  in.speed = player[p].best_drive_speed;
  in.jumpgate = Player_Has_Tech(APP_JUMPGATE, p);
  in.stargate = Player_Has_Tech(APP_STARGATE, p);
  for (int s = 0; s < in.stars; ++s) {
    in.x[s] = star[s].x;
    in.y[s] = star[s].y;
    in.in_range[s] = In_Range(s, p);
    in.in_extended_range[s] = In_Extended_Range(s, p);
    in.possible_stop[s] = Possible_Stop(s, p);
    in.wormhole[s] = star[s].wormhole >= 0;
    for (int t = 0; t < in.stars; ++t) in.turns[s][t] = n_turns_from_to[s][t][p];
  }
}

// A player's routes worked out while the planning tables were being built
// (nothing they read changes then), and what they were worked out from.
// Between that step and the next turn's, the turn's own memo alone serves,
// as a change in the middle of a turn leaves the routes already found.
struct s_kept_routes {
  bool known = false;
  s_route_inputs inputs;
  s_ai_route_memo memo[MAX_STARS][MAX_STARS];
};
s_kept_routes kept_routes[MAX_PLAYERS];
bool kept_routes_open;

void Reset_Kept_Routes() {
  kept_routes_open = false;
  for (s_kept_routes& k : kept_routes) k.known = false;
}

Module_Reset_Registration reset_kept_routes("kept player routes", Reset_Kept_Routes);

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
    if (!Star_In_Tables(from)) return;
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
      !Star_In_Tables(from_star) || !Star_In_Tables(to_star)) {
    return AI_UNREACHABLE;
  }
  s_ai_route_memo& memo = n_turns_from_to_intermediate[from_star][to_star][player_index];
  if (memo.any_stop == AI_UNREACHABLE) {
    if (kept_routes_open) {
      s_ai_route_memo& kept = kept_routes[player_index].memo[from_star][to_star];
      if (kept.any_stop == AI_UNREACHABLE)
        Compute_Player_Route(player_index, from_star, to_star, kept);
      memo = kept;
    } else {
      Compute_Player_Route(player_index, from_star, to_star, memo);
    }
  }
  const int found = any_stop ? memo.any_stop : memo.in_range_stop;
  if (stop != nullptr && found != AI_NO_STOP) *stop = static_cast<std::int16_t>(found);
  return any_stop ? memo.any_turns : memo.in_range_turns;
}

int Ship_N_Turns_To_Star_With_Intermediate(int ship_index, int star_index, std::int16_t* stop) {
  *stop = -1;
  if (!AI_Data_Ready() || ship_index < 0 || ship_index >= MAX_SHIPS ||
      !Star_In_Tables(star_index)) {
    return AI_UNREACHABLE;
  }
  s_ai_ship_route_memo& memo = ship_n_turns_to_intermediate[ship_index][star_index];
  if (memo.stop == AI_UNREACHABLE) Compute_Ship_Route(ship_index, star_index, memo);
  if (memo.stop != AI_NO_STOP) *stop = memo.stop;
  return memo.turns;
}

void Open_Kept_Routes() {
  static s_route_inputs now;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    s_kept_routes& k = kept_routes[p];
    Take_Route_Inputs(p, now);
    if (k.known && k.inputs == now) continue;
    k.inputs = now;
    std::memset(k.memo, AI_UNREACHABLE, sizeof k.memo);
    k.known = true;
  }
  kept_routes_open = true;
}

void Close_Kept_Routes() {
  if (!kept_routes_open) return;
  kept_routes_open = false;
  // Kept only if they still hold.
  static s_route_inputs now;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    Take_Route_Inputs(p, now);
    if (!(kept_routes[p].inputs == now)) kept_routes[p].known = false;
  }
}
