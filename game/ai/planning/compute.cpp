// The planning pass: the tables every computer-player decision of the turn
// reads, built once at the start of the turn and released before the
// battles.
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "game/ai/planning/pass.h"
#include "game/ai/planning/planning.h"
#include "game/ai/planning/tables.h"
#include "game/ai/ratings/ratings.h"
#include "game/model/colony/limits.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/model/queries/ship_queries.h"
#include "game/model/ships/route.h"
#include "game/model/ships/stacks.h"
#include "game/model/startup.h"
#include "game/services/ai.h"

namespace {

// Map units of one parsec of fuel range, and of the extended range (half as
// much again).
constexpr std::int64_t kRangeUnits = 30;
constexpr std::int64_t kExtendedRangeUnits = 45;
// The last turn index: "arrives within the ten turns".
constexpr int kLastTurn = AI_TURNS - 1;

// An owner counts as a player only inside 0..Ai_Players()-1. Any other owner value gets no
// per-player table entries or totals.
bool Player_Owner(int o) {
  return o >= 0 && o < Ai_Players();
}

// Some player other than p has a ship at the star or arriving within the
// ten turns.
bool Others_Coming(int s, int p) {
  // Reads only the last turn column. After Rate_Ships has made the table cumulative, that column
  // holds every ship at star s or arriving within AI_TURNS-1 turns, so this must run after
  // Rate_Ships.
  for (int q = 0; q < Ai_Players(); ++q) {
    if (q != p && enroute_ships[s][q][kLastTurn] != 0) return true;
  }
  return false;
}

// The star and turns to go of a ship at, leaving or bound for a star; false
// for every other ship.
bool Ship_Place(const s_ship& s, int* at, int* turns) {
  // A ship in transit stores its destination as location minus LOCATION_IN_TRANSIT. An ordered
  // ship is placed by its map position. The final check turns down any star outside
  // 0..MAX_STARS-1, so callers may index the star tables with it.
  switch (s.status) {
    case SHIP_AT_STAR:
      *at = s.location;
      *turns = 0;
      break;
    case SHIP_IN_TRANSIT:
      *at = s.location - LOCATION_IN_TRANSIT;
      *turns = s.turns_to_arrival;
      break;
    case SHIP_ORDERED:
      *at = XY_To_Star_Id(s.x, s.y);
      *turns = 0;
      break;
    default:
      return false;
  }
  return *at >= 0 && *at < MAX_STARS;
}

// Marks the ship in the en-route tables at its own turn only; Rate_Ships spreads each mark to the
// later turns afterwards.
void Rate_Ship(int i) {
  const s_ship& s = ship[i];
  int at = 0;
  int turns = 0;
  if (!Ship_Place(s, &at, &turns)) return;
  const int o = s.owner;
  const bool owner_is_player = Player_Owner(o);
  // A ship too far out drops out of the per-turn tables, but it still adds to strength_vs and can
  // still mark enroute_nonstealthy_ships.
  const bool soon = turns < AI_TURNS;
  const bool nebula = star[at].in_nebula != 0;
  if (owner_is_player && player[o].objective == OBJECTIVE_HUMAN && soon) {
    enroute_human_ships[at][turns] = 1;
  }
  if (s.design.ship_type == SHIP_TYPE_WARSHIP) {
    bool rated = false;
    // Opponents are walked from the highest index down. The third argument is true only for the
    // first opponent rated for this ship.
    for (int k = Ai_Players() - 1; k >= 0; --k) {
      if (k == o || player[k].eliminated != 0) continue;
      const s_ship_strengths strengths = Ship_Strengths_Vs_Opponent(i, k, !rated);
      const std::uint16_t r = strengths.vs_ships;
      const std::uint16_t rn = strengths.in_nebula;
      ship_strengths[i][k] = r;
      ship_strengths_in_nebula[i][k] = rn;
      rated = true;
      // A ship of a non-player owner keeps its stored ratings but adds nothing to any player's
      // totals.
      if (!owner_is_player) continue;
      ai_player_info[o].strength_vs[k] += r;
      // The star is where the ship is or is going, so a nebula star takes the nebula rating.
      if (soon) enroute_ship_strengths[at][o][k][turns] += nebula ? rn : r;
    }
    // Bomb strengths are filled only for a warship rated against at least one opponent.
    if (rated) Ship_Strength_Vs_Planetary_Shield(i, ship_bomb_strengths[i]);
  }
  if (owner_is_player) {
    if (soon) enroute_ships[at][o][turns] = 1;
    // This mark ignores the turn count, so a non-stealthy ship arriving after the last turn still
    // marks the star.
    if (player[o].race_specials[RACE_TRAIT_STEALTHY] == 0 && !Ship_Has_Stealth_Device(i)) {
      enroute_nonstealthy_ships[at][o] = 1;
    }
  }
}

}  // namespace

void Rate_Ships() {
  for (int i = Ai_Ships() - 1; i >= 0; --i) {
    Rate_Ship(i);
    Qov_Update();
  }
  // Each player's fleet strength against every other player.
  for (int p = 0; p < Ai_Players(); ++p) {
    // Fleet strengths are zeroed and rebuilt from ship_strengths, so the rating loop above must
    // run first.
    std::memset(player[p].fleet_strength, 0, sizeof player[p].fleet_strength);
  }
  for (int i = 0; i < Ai_Ships(); ++i) {
    const int o = ship[i].owner;
    if (!Player_Owner(o)) continue;
    for (int j = 0; j < MAX_PLAYERS; ++j) player[o].fleet_strength[j] += ship_strengths[i][j];
  }
  // From here on, turn index t counts everything that arrives within t turns.
  for (int s = 0; s < MAX_STARS; ++s) {
    // Turn to cumulative counts, in place. t stops one short so t+1 stays inside the row.
    // Strengths of 40 at turn 2 and 10 at turn 5 become 0,0,40,40,40,50,50,... and the flags carry
    // forward once set.
    for (int t = 0; t < kLastTurn; ++t) {
      for (int o = 0; o < MAX_PLAYERS; ++o) {
        for (int k = 0; k < MAX_PLAYERS; ++k) {
          enroute_ship_strengths[s][o][k][t + 1] += enroute_ship_strengths[s][o][k][t];
        }
        if (enroute_ships[s][o][t] != 0) enroute_ships[s][o][t + 1] = 1;
      }
      if (enroute_human_ships[s][t] != 0) enroute_human_ships[s][t + 1] = 1;
    }
  }
}

void Compute_Supply_Ranges() {
  // Both bitmaps hold one byte of player bits per star. They are cleared for every table star, and
  // each colony then adds its owner's bit, so a star in reach of two players carries both bits.
  std::memset(star_in_range_of_player, 0, MAX_STARS);
  std::memset(star_in_extended_range_of_player, 0, MAX_STARS);
  for (int c = 0; c < Ai_Colonies(); ++c) {
    const int from = Ai_Colony_Star(c);
    const int p = colony[c].owner;
    if (from < 0 || !Player_Owner(p)) continue;
    // Fuel range is scaled to map units; a fuel range of 4 gives 120 units, or 180 extended.
    const std::int64_t range = kRangeUnits * player[p].fuel_range;
    const std::int64_t extended = kExtendedRangeUnits * player[p].fuel_range;
    for (int j = 0; j < Ai_Stars(); ++j) {
      const std::int64_t dx = star[j].x - star[from].x;
      const std::int64_t dy = star[j].y - star[from].y;
      // Squared distances are compared, so no square root is taken; 64-bit values keep the squares
      // from overflowing.
      const std::int64_t d2 = dx * dx + dy * dy;
      // The normal range lies inside the extended one, so a star skipped here is in neither set.
      // With dx 100 and dy 50, d2 is 12500, within 120 squared (14400).
      if (d2 > extended * extended || Black_Hole_Path_Bit(star[from], j)) continue;
      star_in_extended_range_of_player[j] =
          With_Player_Bit(star_in_extended_range_of_player[j], p, true);
      if (d2 <= range * range) {
        star_in_range_of_player[j] = With_Player_Bit(star_in_range_of_player[j], p, true);
      }
    }
  }
}

void Compute_Turn_Tables() {
  // The byte fill makes every turn count, and every memo byte, 255: not computed or unreachable.
  std::memset(n_turns_from_to, AI_UNREACHABLE, sizeof(n_turns_from_to[0]) * MAX_STARS);
  std::memset(n_turns_from_to_intermediate, AI_UNREACHABLE,
              sizeof(n_turns_from_to_intermediate[0]) * MAX_STARS);
  for (int j = 0; j < Ai_Stars(); ++j) {
    for (int p = 0; p < Ai_Players(); ++p) {
      // Only pairs with both stars in the player's extended range are computed; the rest stay 255.
      if (!In_Extended_Range(j, p)) continue;
      for (int k = 0; k < Ai_Stars(); ++k) {
        if (!In_Extended_Range(k, p)) continue;
        const int turns = Player_N_Turns_From_Star_To_Star(p, j, k);
        n_turns_from_to[j][k][p] =
            turns < 0 || turns > AI_UNREACHABLE ? AI_UNREACHABLE : static_cast<std::uint8_t>(turns);
      }
    }
    Qov_Update();
  }
  // Opened only once n_turns_from_to is complete. The kept routes serve from here until
  // Compute_AI_Data calls Close_Kept_Routes near its end.
  Open_Kept_Routes();

  std::memset(ship_n_turns_to, AI_UNREACHABLE, sizeof(ship_n_turns_to[0]) * MAX_SHIPS);
  std::memset(ship_n_turns_to_intermediate, AI_UNREACHABLE,
              sizeof(ship_n_turns_to_intermediate[0]) * MAX_SHIPS);
  for (int i = 0; i < Ai_Ships(); ++i) {
    const s_ship& s = ship[i];
    if (s.status != SHIP_IN_TRANSIT) continue;
    const int destination = s.location - LOCATION_IN_TRANSIT;
    if (destination < 0 || destination >= MAX_STARS) continue;
    // The ship's own destination takes its remaining turns with no trial route. A ship that cannot
    // be ordered keeps only this entry.
    ship_n_turns_to[i][destination] = s.turns_to_arrival;
    if (!Can_Order_Ship(i)) continue;
    // The group is this ship alone, its list ended by -1.
    const std::int16_t alone[2] = {static_cast<std::int16_t>(i), -1};
    s_group_route_facts facts;
    Take_Group_Route_Facts(alone, &facts);
    for (int k = 0; k < Ai_Stars(); ++k) {
      // The destination is already set. Stars outside the owner's extended range stay 255.
      if (k == destination || !In_Extended_Range(k, s.owner)) continue;
      s_ship_route route;
      Group_Try_To_Move_To(facts, k, &route);
      // A trial that is refused (out of range, a black hole, the flux) is
      // no way there, whatever its turn count says.
      ship_n_turns_to[i][k] = route.allowed ? route.turns : AI_UNREACHABLE;
      Qov_Update();
    }
  }
}

void Compute_Colony_Facts() {
  for (int c = 0; c < Ai_Colonies(); ++c) {
    if (Ai_Colony_Star(c) < 0) continue;
    const s_colony& col = colony[c];
    s_ai_colony_info& info = ai_colony_info[c];
    // Population is capped at the unit array's length before the units are read.
    const int units = col.population < MAX_POPULATION_UNITS ? col.population : MAX_POPULATION_UNITS;
    for (int u = 0; u < units; ++u) {
      if (Pop_Conquered(col.pop_unit[u])) ++info.n_marked_pops;
    }
    const int d = Colony_Dominant_Player(c);
    info.dominant_player = static_cast<std::uint8_t>(d);
    const int limit = Colony_Race_Pop_Limit(c, d);
    // The limit is clamped into a byte: -3 becomes 0 and 300 becomes 255.
    info.pop_limit = static_cast<std::uint8_t>(limit < 0 ? 0 : limit > 255 ? 255 : limit);
    // Food is skipped only when both the dominant race and the owner have the no-food trait;
    // either one alone still eats.
    const bool no_food = player[d].race_specials[RACE_TRAIT_NO_FOOD] != 0 &&
                         player[col.owner].race_specials[RACE_TRAIT_NO_FOOD] != 0;
    info.eats_food = no_food ? 0 : 1;
    info.lacks_trait = player[d].race_specials[RACE_TRAIT_POLLUTION_TOLERANT] == 0 ? 1 : 0;
  }
  for (int c = 0; c < Ai_Colonies(); ++c) {
    const int s = Ai_Colony_Star(c);
    // The owner's own ships are never counted as coming, since Others_Coming skips player p.
    if (s >= 0 && Others_Coming(s, colony[c].owner)) ai_colony_info[c].ships_coming = 1;
  }
}

void Compute_Star_Facts() {
  for (int s = 0; s < Ai_Stars(); ++s) {
    s_ai_star_info& info = ai_star_info[s];
    for (int o = 0; o < NUM_ORBITS; ++o) {
      if (star[s].planet[o] >= 0) ++info.n_planets;
    }
    for (int p = 0; p < Ai_Players(); ++p) {
      // Human, eliminated and out-of-range players get no ships_coming flag for this star.
      if (player[p].objective == OBJECTIVE_HUMAN || player[p].eliminated != 0 ||
          !In_Extended_Range(s, p)) {
        continue;
      }
      if (Others_Coming(s, p)) info.per_player[p].ships_coming = 1;
    }
  }
  Compute_Star_Player_Range_Info();
}

void Compute_Player_Facts() {
  for (int g = 0; g < Ai_Players(); ++g) {
    s_ai_player_info& info = ai_player_info[g];
    for (int s = 0; s < Ai_Stars(); ++s) {
      // A star with several of g's colonies counts once here; n_colonies below counts each of
      // them.
      if (!Player_Bit(star[s].has_colony, g)) continue;
      ++info.n_colony_stars;
      if (Player_Bit(star[s].blockaded, g)) ++info.n_blockaded_stars;
    }
    for (int f = 0; f < Ai_Players(); ++f) {
      if (f == g) continue;
      bool neighbour = false;
      // Contact alone makes a neighbour. Without it, the first star with planets inside both
      // players' extended ranges does, and the search stops there. n_neighbours therefore includes
      // every contact.
      if (player[g].contact[f] != 0) {
        ++info.n_contacts;
        neighbour = true;
      } else {
        for (int s = 0; s < Ai_Stars() && !neighbour; ++s) {
          neighbour =
              ai_star_info[s].n_planets > 0 && In_Extended_Range(s, g) && In_Extended_Range(s, f);
        }
      }
      if (neighbour) {
        ++info.n_neighbours;
        info.neighbour[f] = 1;
      }
    }
  }
  // Deficits are measured against the largest colony count: counts 5, 3 and 0 give deficits 0, 2
  // and 5.
  std::int16_t most = 0;
  for (int c = 0; c < Ai_Colonies(); ++c) {
    const int s = Ai_Colony_Star(c);
    const int o = colony[c].owner;
    if (s < 0 || !Player_Owner(o)) continue;
    ++ai_player_info[o].n_colonies;
    if (Player_Bit(star[s].blockaded, o)) ++ai_player_info[o].n_blockaded_colonies;
  }
  for (int p = 0; p < Ai_Players(); ++p) {
    if (ai_player_info[p].n_colonies > most) most = ai_player_info[p].n_colonies;
  }
  for (int p = 0; p < Ai_Players(); ++p) {
    ai_player_info[p].colony_deficit =
        static_cast<std::int16_t>(most - ai_player_info[p].n_colonies);
  }
}

void Compute_Fleet_Reach() {
  // The routes of an owner's ships from one star (long range or not),
  // looked up once for all of them as they are first needed; -1 not yet.
  constexpr int kNotLooked = -1;
  // For each owner, start star and long-range flag, row_of holds an index into rows, or -1. Rows
  // are made only when first needed, so only the combinations actually met cost a MAX_STARS row.
  // Owner 1 at star 3 with long range uses slot (MAX_STARS+3)*2+1.
  std::vector<int> row_of(MAX_PLAYERS * MAX_STARS * 2, -1);
  std::vector<std::array<std::int16_t, MAX_STARS>> rows;
  for (int k = n_all_ships - 1; k >= 0; --k) {
    const int i = all_ships[k];
    const s_ship& s = ship[i];
    const int o = s.owner;
    const bool long_range = Special_Bit(s.design.specials, AI_LONG_RANGE_SPECIAL);
    int start;
    int delay = 0;
    // A ship at a star starts there. A location below LOCATION_ORDERED is a ship in transit, which
    // starts at its destination after delay turns. Any other ship starts at the star its map
    // position gives.
    if (s.status == SHIP_ATTACKING_ZIRODOZ_HOME || (s.location >= 0 && s.location < MAX_STARS)) {
      start = s.location;
    } else if (s.location < LOCATION_ORDERED) {
      start = s.location - LOCATION_IN_TRANSIT;
      delay = s.turns_to_arrival;
    } else {
      start = XY_To_Star_Id(s.x, s.y);
    }
    if (start < 0 || start >= MAX_STARS) continue;
    const bool nebula = star[start].in_nebula != 0;
    // An owner outside the table's player range gets no kept row. Its routes are looked up every
    // time, through the local dummy index.
    const bool kept_row = o >= 0 && o < MAX_PLAYERS;
    int no_row = -1;
    int& row_index =
        kept_row
            ? row_of[static_cast<std::size_t>((o * MAX_STARS + start) * 2 + (long_range ? 1 : 0))]
            : no_row;
    const std::uint16_t* strengths = nebula ? ship_strengths_in_nebula[i] : ship_strengths[i];
    // The other players the ship has a strength against, one bit each.
    unsigned rated = 0;
    for (int p = 0; p < Ai_Players(); ++p) {
      if (p != o && strengths[p] != 0) rated |= 1u << p;
    }
    for (int m = 0; m < Ai_Stars() && rated != 0; ++m) {
      // Those who see the star (any at the ship's own star).
      const unsigned seen = m == start ? rated : rated & star_in_extended_range_of_player[m];
      if (seen == 0) continue;
      int t;
      if (!kept_row) {
        t = Player_N_Turns_From_Star_To_Star_With_Intermediate(o, start, m, nullptr, long_range);
      } else {
        // The row is made the first time it is needed and filled with -1. Each entry is then
        // looked up at most once, for every ship sharing the row.
        if (row_index < 0) {
          row_index = static_cast<int>(rows.size());
          rows.emplace_back();
          rows.back().fill(kNotLooked);
        }
        std::int16_t& kept = rows[static_cast<std::size_t>(row_index)][static_cast<std::size_t>(m)];
        if (kept == kNotLooked) {
          kept = static_cast<std::int16_t>(
              Player_N_Turns_From_Star_To_Star_With_Intermediate(o, start, m, nullptr, long_range));
        }
        t = kept;
      }
      // Unreachable stays 255 and is skipped. With a delay of 3 and t of 4, the strength lands at
      // turn 7; a delay of 6 with t of 5 gives 11 and is dropped.
      const int first_turn = t == AI_UNREACHABLE ? AI_UNREACHABLE : delay + t;
      if (first_turn >= AI_TURNS) continue;
      // Added at its first turn here; the turns after it take it below.
      for (unsigned b = seen; b != 0; b &= b - 1) {
        // Walks the set bits from the lowest, and b &= b-1 clears each one in turn.
        const int p = std::countr_zero(b);
        possible_ship_strengths[m][o][p][first_turn] += strengths[p];
      }
    }
    Qov_Update();
  }
  // Each turn counts the strengths that arrive by then.
  for (int m = 0; m < MAX_STARS; ++m) {
    for (int o = 0; o < MAX_PLAYERS; ++o) {
      for (int p = 0; p < MAX_PLAYERS; ++p) {
        std::uint32_t* by_turn = possible_ship_strengths[m][o][p];
        // A running sum: strengths of 40 at turn 2 and 10 at turn 5 read 40 from turn 2 and 50
        // from turn 5.
        for (int t = 1; t < AI_TURNS; ++t) by_turn[t] += by_turn[t - 1];
      }
    }
  }
}

void Compute_AI_Data() {
  // The order matters. The turn tables read the supply ranges, the colony and star facts read the
  // cumulative en-route tables, the player facts read n_planets, and fleet reach reads the warship
  // list and the ratings.
  Allocate_AI_Tables();
  Rate_Ships();
  Qov_Update();
  Compute_Supply_Ranges();
  Compute_Turn_Tables();
  Compute_Colony_Facts();
  Compute_Star_Facts();
  Compute_Player_Facts();
  Qov_Update();
  Compute_Base_Planet_Values();
  Compute_Contextual_Planet_Values();
  Compute_AI_Tech_Info(aitech);
  Qov_Update();
  Build_Warship_List();
  Compute_Fleet_Reach();
  Compute_Stage_Weights();
  for (int p = Ai_Players() - 1; p >= 0; --p) Compute_Defensive_Stage_Points(p);
  Qov_Update();
  // Closed only after every route lookup of the pass, fleet reach included.
  Close_Kept_Routes();
  Do_Pending_Star_Surrenders();
  // Clears the flag on every star slot up to MAX_STARS, not just the stars in use.
  for (s_star* s = star; s < star + MAX_STARS; ++s) s->explored_this_turn = 0;
}

void Deallocate_AI_Data() {
  Release_AI_Tables();
}

int AI_Player_N_Contacts(int player_index) {
  // Outside the planning window, or for a bad index, this returns 0 instead of reading a null
  // table.
  if (!AI_Data_Ready() || player_index < 0 || player_index >= MAX_PLAYERS) return 0;
  return ai_player_info[player_index].n_contacts;
}
