// The invariants of the live game.
#include "game/model/queries/invariants.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/model/colonize/settlers.h"
#include "game/model/colony.h"
#include "game/model/colony/limits.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/history.h"
#include "game/model/indices.h"
#include "game/model/initship.h"
#include "game/model/leader.h"
#include "game/model/map/scale.h"
#include "game/model/messages.h"
#include "game/model/queries/checks.h"
#include "game/model/race_ranges.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"
#include "game/services/newgame.h"

namespace {

// The largest value a signed 16-bit integer holds; stored production above it fails the range
// check.
constexpr int kMaxStoredProduction = 32767;
// Loyalty names an empire, so it runs from 0 to the last player index.
constexpr int kMaxLoyalty = MAX_PLAYERS - 1;
constexpr int kMaxJob = JOB_SCIENTIST;
// The low 11 bits carry a unit's fields; a unit with any higher bit set is reported.
constexpr std::uint32_t kUnitUsedBits = 0x7FFu;
// Monster owners run from OWNER_ZIRODOZ up to this one; an owner that is neither an empire nor in
// that range is reported.
constexpr int kLastMonsterOwner = OWNER_HYDRA;
constexpr int kLastHull = 5;
// Technology state codes: a field's state may be at most kTechKnown, an application's must be 0,
// kAppOffered or kTechKnown, so 2 is refused there.
constexpr int kTechKnown = 3;
constexpr int kAppOffered = 1;
// Planet types run from 1 to 3; size, gravity, climate and minerals are checked only against these
// upper bounds.
constexpr int kLastPlanetType = 3;
constexpr int kLastPlanetSize = 4;
constexpr int kLastGravity = 2;
constexpr int kLastClimate = 9;
constexpr int kLastMinerals = 4;

// Collects broken invariants into a vector owned by the caller, keeping at most per_invariant
// reports for each invariant name; a cap of zero or less keeps every report.
class Checker {
 public:
  Checker(std::vector<s_broken_invariant>* out, int per_invariant)
      : out_(out), per_invariant_(per_invariant) {}

  // Reports a broken invariant (printf-style detail).
  void Fail(const char* name, const char* format, ...) __attribute__((format(printf, 3, 4))) {
    // Counts the reports of this name already kept; with a cap of 3, the fourth report of one name
    // is dropped before its detail is formatted.
    int n = 0;
    for (const s_broken_invariant& b : *out_) n += b.name == name;
    if (per_invariant_ > 0 && n >= per_invariant_) return;
    char detail[256];
    va_list args;
    va_start(args, format);
    // vsnprintf truncates the detail to 255 characters and always terminates it.
    std::vsnprintf(detail, sizeof detail, format, args);
    va_end(args);
    out_->push_back({name, detail});
  }

 private:
  std::vector<s_broken_invariant>* out_;
  int per_invariant_;
};

// Planet loops use this bound so that a planet_count beyond the table, which Counts reports,
// cannot index past it.
int Planets() {
  return planet_count < MAX_PLANETS ? planet_count : MAX_PLANETS;
}
// A negative owner marks a free colony slot.
bool In_Use(const s_colony& c) {
  return c.owner >= 0;
}

// Checks each global count against its table size and that the slots beyond the colony and ship
// counts are free.
void Counts(Checker& ck) {
  const char* name = "counts within their limits";
  // NUM_STARS must stay strictly below MAX_STARS, so a count equal to the table size is reported.
  if (NUM_STARS < 1 || NUM_STARS >= MAX_STARS) ck.Fail(name, "NUM_STARS %d", NUM_STARS);
  if (planet_count < 0 || planet_count > MAX_PLANETS)
    ck.Fail(name, "planet_count %d", planet_count);
  if (NUM_COLONIES < 0 || NUM_COLONIES > MAX_COLONIES)
    ck.Fail(name, "NUM_COLONIES %d", NUM_COLONIES);
  if (NUM_SHIPS < 0 || NUM_SHIPS > MAX_SHIPS) ck.Fail(name, "NUM_SHIPS %d", NUM_SHIPS);
  if (NUM_PLAYERS < 2 || NUM_PLAYERS > MAX_PLAYERS) ck.Fail(name, "NUM_PLAYERS %d", NUM_PLAYERS);
  if (NUM_NEBULAS > MAX_NEBULAS) ck.Fail(name, "NUM_NEBULAS %d", NUM_NEBULAS);
  if (PLAYER_NUM < 0 || PLAYER_NUM >= MAX_PLAYERS) ck.Fail(name, "PLAYER_NUM %d", PLAYER_NUM);
  // Every slot from the capped colony count up to MAX_COLONIES must be free.
  for (int c = Capped_Colony_Count(); c < MAX_COLONIES; ++c) {
    if (In_Use(colony[c])) ck.Fail(name, "colony %d in use beyond NUM_COLONIES", c);
  }
  // A negative NUM_SHIPS starts the scan at 0, so every ship slot must then be free.
  for (int s = NUM_SHIPS < 0 ? 0 : NUM_SHIPS; s < MAX_SHIPS; ++s) {
    if (ship[s].status != SHIP_FREE) ck.Fail(name, "ship %d in use beyond NUM_SHIPS", s);
  }
}

// Colony and planet must name each other: each used colony's planet names it back, and each planet
// naming a colony finds a used colony on that planet.
void Planet_Colony_Links(Checker& ck) {
  const char* name = "planet and colony link each other";
  for (int c = 0; c < Capped_Colony_Count(); ++c) {
    const s_colony& col = colony[c];
    if (!In_Use(col)) continue;
    if (col.owner >= Capped_Player_Count()) ck.Fail(name, "colony %d owner %d", c, col.owner);
    // The planet index is bounded before planet[] is read, so a bad index gives one report and no
    // read outside the table.
    if (col.planet < 0 || col.planet >= Planets()) {
      ck.Fail(name, "colony %d names planet %d", c, col.planet);
    } else if (planet[col.planet].colony != c) {
      ck.Fail(name, "colony %d on planet %d, which names colony %d", c, col.planet,
              planet[col.planet].colony);
    }
  }
  for (int p = 0; p < Planets(); ++p) {
    const int c = planet[p].colony;
    // -1 means the planet has no colony; any other negative value is reported.
    if (c == -1) continue;
    if (c < 0 || c >= Capped_Colony_Count() || !In_Use(colony[c]) || colony[c].planet != p) {
      ck.Fail(name, "planet %d names colony %d", p, c);
    }
  }
}

// Checks the star-to-planet and planet-to-star links in both directions; -1 marks an empty orbit.
void Orbits(Checker& ck) {
  const char* name = "star orbits match planets";
  for (int s = 0; s < Capped_Star_Count(); ++s) {
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int p = star[s].planet[o];
      if (p == -1) continue;
      if (p < 0 || p >= Planets()) {
        ck.Fail(name, "star %d orbit %d names planet %d", s, o, p);
      } else if (planet[p].star != s || planet[p].orbit != o) {
        ck.Fail(name, "star %d orbit %d holds planet %d of star %d orbit %d", s, o, p,
                planet[p].star, planet[p].orbit);
      }
    }
  }
  for (int p = 0; p < Planets(); ++p) {
    const int s = planet[p].star;
    const int o = planet[p].orbit;
    if (s >= Capped_Star_Count() || o >= NUM_ORBITS || star[s].planet[o] != p) {
      ck.Fail(name, "planet %d at star %d orbit %d is not in that orbit", p, s, o);
    }
  }
}

// Each star's has_colony byte must hold one bit per empire owning a colony in its orbits: colonies
// of empires 0 and 2 give 0x05.
void Star_Owner_Bits(Checker& ck) {
  const char* name = "star colony bits match the colonies";
  for (int s = 0; s < Capped_Star_Count(); ++s) {
    std::uint8_t owners = 0;
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int p = star[s].planet[o];
      // Empty or out-of-range orbit entries are left to Orbits.
      if (p < 0 || p >= Planets()) continue;
      const int c = planet[p].colony;
      if (c >= 0 && c < Capped_Colony_Count() && In_Use(colony[c])) owners |= 1u << colony[c].owner;
    }
    if (owners != star[s].has_colony) {
      ck.Fail(name, "star %d has bits %02x, colonies of %02x", s, star[s].has_colony, owners);
    }
  }
}

void Population_Units(Checker& ck) {
  const char* name = "population units valid";
  const char* stored = "stored production within range";
  for (int c = 0; c < Capped_Colony_Count(); ++c) {
    const s_colony& col = colony[c];
    if (!In_Use(col)) continue;
    // A count above MAX_POPULATION_UNITS skips the unit loop, which would otherwise read beyond
    // pop_unit.
    if (col.population > MAX_POPULATION_UNITS) {
      ck.Fail(name, "colony %d has %d units", c, col.population);
      continue;
    }
    // Outposts hold no population units.
    if (col.outpost != 0 && col.population != 0) {
      ck.Fail(name, "outpost %d has %d units", c, col.population);
    }
    for (int u = 0; u < col.population; ++u) {
      const std::uint32_t unit = col.pop_unit[u];
      // Each unit's race, loyalty and job must be valid codes, and none of the unused bits may be
      // set.
      if (Pop_Race(unit) >= NUM_RACE_CODES || Pop_Loyalty(unit) > kMaxLoyalty ||
          Pop_Job(unit) > kMaxJob || (unit & ~kUnitUsedBits) != 0) {
        ck.Fail(name, "colony %d unit %d is %08x", c, u, unit);
      }
    }
    // What was bought is added to what is stored when the turn is over.
    if (col.production_stored < 0 || col.production_stored > kMaxStoredProduction ||
        col.production_bought < 0) {
      ck.Fail(stored, "colony %d stores %d, bought %d", c, col.production_stored,
              col.production_bought);
    }
  }
}

// A machine that has not yet taken its first network image has made no map
// (both extents 0); once it has, everything placed on the map lies on it.
bool Map_Made() {
  return MAP_MAX_X != 0 || MAP_MAX_Y != 0;
}

bool On_The_Map(int x, int y) {
  // Both bounds are inclusive: a map of 100 x 80 holds x from 0 to 100 and y from 0 to 80.
  return x >= 0 && x <= MAP_MAX_X && y >= 0 && y <= MAP_MAX_Y;
}

// The map's extent is a galaxy's; the stars and the nebulae's corners lie on
// it; a wormhole joins two stars that name each other.
void Map_Places(Checker& ck) {
  const char* extent = "the map within the largest galaxy's";
  const char* places = "stars and nebulae on the map";
  const char* wormholes = "wormhole ends name each other";
  // The extent is checked only once a map has been made; a made map is at least 1 in each
  // direction and no larger than the largest galaxy.
  if (Map_Made() && (MAP_MAX_X < 1 || MAP_MAX_X > LARGEST_MAP_MAX_X || MAP_MAX_Y < 1 ||
                     MAP_MAX_Y > LARGEST_MAP_MAX_Y)) {
    ck.Fail(extent, "the map is %d x %d", MAP_MAX_X, MAP_MAX_Y);
  }
  for (int s = 0; s < Capped_Star_Count(); ++s) {
    if (Map_Made() && !On_The_Map(star[s].x, star[s].y)) {
      ck.Fail(places, "star %d at (%d, %d) off the map of %d x %d", s, star[s].x, star[s].y,
              MAP_MAX_X, MAP_MAX_Y);
    }
    const int w = star[s].wormhole;
    if (w == -1) continue;
    // A wormhole must lead to another existing star whose wormhole leads back; a star naming
    // itself is reported.
    if (w < 0 || w >= Capped_Star_Count() || w == s || star[w].wormhole != s) {
      ck.Fail(wormholes, "star %d names wormhole end %d", s, w);
    }
  }
  // Nebulae are read up to the smaller of NUM_NEBULAS and MAX_NEBULAS, and not at all while the
  // nebula pointer is null.
  const int nebulae = NUM_NEBULAS < MAX_NEBULAS ? NUM_NEBULAS : MAX_NEBULAS;
  for (int n = 0; n < nebulae && nebula != nullptr; ++n) {
    const s_nebula& nb = nebula[n];
    // A nebula is reported for a corner off the map or a picture number of NUM_NEBULA_PICTURES or
    // more.
    if ((Map_Made() && !On_The_Map(nb.x, nb.y)) || nb.picture >= NUM_NEBULA_PICTURES) {
      ck.Fail(places, "nebula %d (picture %d) at (%d, %d) off the map of %d x %d", n, nb.picture,
              nb.x, nb.y, MAP_MAX_X, MAP_MAX_Y);
    }
  }
}

// A ship's star: 0..NUM_STARS - 1, or NUM_STARS, the attackers' home, which
// only empires' ships are sent to (and which has no star record).
bool Star_Of_A_Ship(const s_ship& s, int at) {
  if (at >= 0 && at < Capped_Star_Count()) return true;
  // Location NUM_STARS is accepted only for an empire's ship, so a monster there is reported.
  return at == Capped_Star_Count() && s.owner >= 0 && s.owner < Capped_Player_Count();
}

// Checks each used slot across all of MAX_SHIPS, not only NUM_SHIPS: its owner, position, design,
// and the place its status code says it is.
void Ships(Checker& ck) {
  const char* at_star = "a ship at a star stands at its position";
  const char* moving = "ships in transit have consistent codes";
  const char* owners = "ships have an owner, a place on the map and a design";
  const char* guards = "a monster without a drive stays at its star";
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    if (s.status == SHIP_FREE) continue;
    const bool empire = s.owner >= 0 && s.owner < Capped_Player_Count();
    // An owner that is not an empire must be one of the monster owners.
    if (!empire && (s.owner < OWNER_ZIRODOZ || s.owner > kLastMonsterOwner)) {
      ck.Fail(owners, "ship %d of owner %d", i, s.owner);
    }
    if (Map_Made() && !On_The_Map(s.x, s.y)) {
      ck.Fail(owners, "ship %d at (%d, %d) off the map of %d x %d", i, s.x, s.y, MAP_MAX_X,
              MAP_MAX_Y);
    }
    // The design name must hold a terminating zero within its array, which memchr looks for.
    if (s.design.hull > kLastHull || s.design.ship_type > SHIP_TYPE_OUTPOST ||
        s.design.graphics_set > kLastMonsterOwner ||
        std::memchr(s.design.name, '\0', sizeof s.design.name) == nullptr) {
      ck.Fail(owners, "ship %d has hull %d, type %d, picture set %d", i, s.design.hull,
              s.design.ship_type, s.design.graphics_set);
    }
    // Owners from OWNER_GUARDIAN to the last monster owner with a drive speed of 0 must have
    // status SHIP_AT_STAR.
    if (s.owner >= OWNER_GUARDIAN && s.owner <= kLastMonsterOwner && s.design.ftl_speed == 0 &&
        s.status != SHIP_AT_STAR) {
      ck.Fail(guards, "ship %d of owner %d has status %d", i, s.owner, s.status);
    }
    switch (s.status) {
      // A ship being built or refitted comes out at its colony's star as it
      // stands: it waits there.
      case SHIP_IN_QUEUE:
      case SHIP_REFIT:
        // Queued and refitting ships must be at a real star, not at location NUM_STARS; on failure
        // the break skips the position check, which would read star[] out of range.
        if (s.location < 0 || s.location >= Capped_Star_Count()) {
          ck.Fail(at_star, "ship %d of owner %d waits at location %d", i, s.owner, s.location);
          break;
        }
        [[fallthrough]];
      // Star_Of_A_Ship accepts NUM_STARS for an empire's ship, so the position is compared only
      // below the star count, as that location has no star record.
      case SHIP_AT_STAR: {
        const int at = s.location;
        if (!Star_Of_A_Ship(s, at)) {
          ck.Fail(at_star, "ship %d of owner %d at location %d", i, s.owner, at);
        } else if (at < Capped_Star_Count() && (s.x != star[at].x || s.y != star[at].y)) {
          ck.Fail(at_star, "ship %d at star %d stands at (%d, %d), the star at (%d, %d)", i, at,
                  s.x, s.y, star[at].x, star[at].y);
        }
        break;
      }
      case SHIP_IN_TRANSIT:
        // In transit, location is LOCATION_IN_TRANSIT plus the destination star; subtracting the
        // offset gives the star checked, so LOCATION_IN_TRANSIT + 4 stands for star 4.
        if (!Star_Of_A_Ship(s, s.location - LOCATION_IN_TRANSIT)) {
          ck.Fail(moving, "ship %d of owner %d in transit with location %d", i, s.owner,
                  s.location);
        }
        break;
      case SHIP_ORDERED:
        // Ordered ships encode their star the same way, offset by LOCATION_ORDERED.
        if (!Star_Of_A_Ship(s, s.location - LOCATION_ORDERED)) {
          ck.Fail(moving, "ship %d of owner %d ordered with location %d", i, s.owner, s.location);
        }
        break;
      // Other status codes carry no location rule here.
      default:
        break;
    }
  }
}

// Reports every used ship owned by an eliminated empire, whatever its status.
void Eliminated_Empires(Checker& ck) {
  const char* name = "no ship of an eliminated empire";
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const s_ship& s = ship[i];
    if (s.status == SHIP_FREE || s.owner < 0 || s.owner >= Capped_Player_Count()) continue;
    if (player[s.owner].eliminated != 0) {
      ck.Fail(name, "ship %d of eliminated empire %d has status %d", i, s.owner, s.status);
    }
  }
}

// Posts must name each other from three sides: assigned leaders their ship or star, used ships
// their officer, and stars each empire's colony leader.
void Leader_Posts(Checker& ck) {
  const char* name = "leaders and their posts name each other";
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& le = leaders[l];
    if (le.status != LEADER_STATUS_ASSIGNED) continue;
    // The owner is bounded first because it indexes colony_leader below.
    if (le.owner < 0 || le.owner >= Capped_Player_Count()) {
      ck.Fail(name, "leader %d posted without an employer of the game", l);
    } else if (le.kind == LEADER_SHIP_OFFICER) {
      // An officer's ship must be in use, name this leader and belong to the leader's owner.
      if (le.location < 0 || le.location >= MAX_SHIPS || ship[le.location].officer != l ||
          ship[le.location].status == SHIP_FREE || ship[le.location].owner != le.owner) {
        ck.Fail(name, "officer %d on ship %d, not named there", l, le.location);
      }
    } else if (le.location < 0 || le.location >= Capped_Star_Count() ||
               star[le.location].colony_leader[le.owner] != l) {
      ck.Fail(name, "colony leader %d at star %d, not named there", l, le.location);
    }
  }
  // Each used ship naming an officer (-1 for none) must be named back by an officer leader posted
  // on it.
  for (int i = 0; i < MAX_SHIPS; ++i) {
    const int l = ship[i].officer;
    if (ship[i].status == SHIP_FREE || l == -1) continue;
    if (l < 0 || l >= NUM_LEADERS || leaders[l].location != i ||
        leaders[l].kind != LEADER_SHIP_OFFICER) {
      ck.Fail(name, "ship %d names officer %d", i, l);
    }
  }
  for (int s = 0; s < Capped_Star_Count(); ++s) {
    // All MAX_PLAYERS slots of every star are read, so the slots of empires beyond the player
    // count must hold -1.
    for (int p = 0; p < MAX_PLAYERS; ++p) {
      const int l = star[s].colony_leader[p];
      if (l == -1) continue;
      if (l < 0 || l >= NUM_LEADERS || leaders[l].location != s || leaders[l].owner != p ||
          leaders[l].kind != LEADER_COLONY_LEADER) {
        ck.Fail(name, "star %d names colony leader %d of empire %d", s, l, p);
      }
    }
  }
}

// A leader in play is nobody's or an empire's of the game: the one it
// serves, is offered to, or waits for.
void Leader_Owners(Checker& ck) {
  const char* name = "leaders of nobody or of an empire in the game";
  for (int l = 0; l < NUM_LEADERS; ++l) {
    const s_leader& le = leaders[l];
    if (le.status == LEADER_STATUS_NOT_IN_PLAY || le.owner == -1) continue;
    if (le.owner < 0 || le.owner >= Capped_Player_Count()) {
      ck.Fail(name, "leader %d with status %d of empire %d", l, le.status, le.owner);
    }
  }
}

// Per empire, counts officers (kind index 0) and colony leaders (index 1) in any status but dead
// and not in play, so offered and waiting leaders count toward the four.
void Leader_Limits(Checker& ck) {
  const char* name = "at most four leaders of each kind";
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    int held[2] = {};
    for (int l = 0; l < NUM_LEADERS; ++l) {
      const s_leader& le = leaders[l];
      // Kinds beyond LEADER_COLONY_LEADER are skipped so they cannot index past held.
      if (le.owner != p || le.kind > LEADER_COLONY_LEADER) continue;
      if (le.status != LEADER_STATUS_DEAD && le.status != LEADER_STATUS_NOT_IN_PLAY)
        ++held[le.kind];
    }
    if (held[0] > 4 || held[1] > 4) {
      ck.Fail(name, "empire %d holds %d officers and %d colony leaders", p, held[0], held[1]);
    }
  }
}

// Checks all MAX_PLAYERS records, not only the empires in play, for spy counts and settler groups.
void Empires(Checker& ck) {
  const char* spies = "spy counts within 63";
  const char* settlers = "settler groups within their limits";
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const s_player& pl = player[p];
    for (int j = 0; j < MAX_PLAYERS; ++j) {
      // Each spy count must fit in 6 bits, at most 63.
      if (Spy_Count(pl.spies[j]) > 63)
        ck.Fail(spies, "empire %d has %d spies at %d", p, Spy_Count(pl.spies[j]), j);
    }
    if (pl.n_settler_groups < 0 || pl.n_settler_groups > MAX_SETTLER_GROUPS) {
      ck.Fail(settlers, "empire %d has %d settler groups", p, pl.n_settler_groups);
      // A bad group count skips the group loop, which would read past settler_group.
      continue;
    }
    for (int g = 0; g < pl.n_settler_groups; ++g) {
      const std::uint32_t group = pl.settler_group[g];
      // After its first turn on the way a group names no source colony.
      const int source = Settler_Source(group);
      // A group needs at least one turn on the way, a source colony index within the table or
      // SETTLER_ARRIVED_SOURCE, and valid race and job codes.
      if (Settler_Turns(group) < 1 ||
          (source >= MAX_COLONIES && source != SETTLER_ARRIVED_SOURCE) ||
          Settler_Race(group) >= NUM_RACE_CODES || Settler_Job(group) > kMaxJob) {
        ck.Fail(settlers, "empire %d group %d is %08x", p, g, group);
      }
    }
  }
}

// Relations within -100..100 and the same from both sides, treaty states
// the same from both sides, between the empires still in the game.
void Relations(Checker& ck) {
  const char* bounds = "relations within bounds";
  const char* symmetric = "relations and treaties symmetric";
  for (int a = 0; a < Capped_Player_Count(); ++a) {
    // Eliminated empires are left out on both sides, so their relations and treaties are not
    // checked here.
    if (player[a].eliminated != 0) continue;
    for (int b = 0; b < Capped_Player_Count(); ++b) {
      if (b == a || player[b].eliminated != 0) continue;
      const int r = player[a].relation[b];
      if (r < -100 || r > 100) ck.Fail(bounds, "empire %d's relation toward %d is %d", a, b, r);
      // Bounds are checked from both sides, but symmetry only once per pair, from the lower index:
      // pair (0, 1) is compared when a is 0.
      if (b < a) continue;
      if (player[b].relation[a] != r) {
        ck.Fail(symmetric, "relation %d toward %d is %d, back %d", a, b, r, player[b].relation[a]);
      }
      if (player[a].treaty[b] != player[b].treaty[a]) {
        ck.Fail(symmetric, "treaty %d toward %d is %d, back %d", a, b, player[a].treaty[b],
                player[b].treaty[a]);
      }
    }
  }
}

// The message table is dealt in shares: each empire still in the game, or eliminated this turn,
// holds a share that starts where the previous one ended.
void Messages_And_Reports(Checker& ck) {
  const char* shares = "message shares tile the table";
  int next = 0;
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    const bool living = p < Capped_Player_Count() && player[p].eliminated == 0;
    // Shares are dealt at the start of a turn: an empire eliminated during
    // the turn keeps its share until the next.
    const bool eliminated_this_turn = p < Capped_Player_Count() && !living && max_msgs[p] != 0;
    if (!living && !eliminated_this_turn) {
      // An empire out of the game must hold no share and no messages.
      if (max_msgs[p] != 0 || n_msgs[p] != 0) {
        ck.Fail(shares, "empire %d out of the game holds %d of %d", p, n_msgs[p], max_msgs[p]);
      }
      continue;
    }
    if (first_msg[p] != next)
      ck.Fail(shares, "empire %d's share starts at %d, not %d", p, first_msg[p], next);
    if (n_msgs[p] > max_msgs[p])
      ck.Fail(shares, "empire %d holds %d of %d", p, n_msgs[p], max_msgs[p]);
    // With shares of 20 and 30 the second must start at 20, and next ends at 50.
    next = first_msg[p] + max_msgs[p];
  }
  // The shares must cover the whole table, or all be empty when none was dealt.
  if (next != MAX_MSGS && next != 0) ck.Fail(shares, "the shares end at %d", next);
  // The report count must stay within 0..MAX_REPORTS.
  if (n_reports < 0 || n_reports > MAX_REPORTS)
    ck.Fail("reports at most 50", "%d reports", n_reports);
}

void History(Checker& ck) {
  const char* name = "history ring index and divisors valid";
  const s_daro_savegame& d = daro_savegame;
  // ring_index must address one of the HISTORY_SAMPLES slots, and all four divisors must be at
  // least 1.
  if (d.ring_index >= HISTORY_SAMPLES) ck.Fail(name, "ring index %d", d.ring_index);
  if (d.population_divisor < 1 || d.buildings_divisor < 1 || d.fleet_divisor < 1 ||
      d.tech_divisor < 1) {
    ck.Fail(name, "divisors %d %d %d %d", d.population_divisor, d.buildings_divisor,
            d.fleet_divisor, d.tech_divisor);
  }
}

void Events(Checker& ck) {
  const char* states = "event slots in their cycle";
  const char* bound = "running events bound to what exists";
  const char* strength = "event strengths within their start";
  // Each event kind has one slot; its state, the empire it names, its place and its strength are
  // checked in turn.
  for (int k = 0; k < NUM_EVENT_KINDS; ++k) {
    const s_event& e = event_data[k];
    const int state = e.state;
    // News raised late in the turn waits in state 1 for the next.
    if (state > EVENT_ANNOUNCED || (state == EVENT_CHOSEN && k < NUM_RANDOM_EVENT_KINDS)) {
      ck.Fail(states, "event %d in state %d after the turn", k, state);
      // A slot in an invalid state is not checked further.
      continue;
    }
    // EVENT_NO_PLAYER or an empire index below the player count is accepted.
    if (e.player != EVENT_NO_PLAYER && e.player >= Capped_Player_Count()) {
      ck.Fail(states, "event %d names empire %d", k, e.player);
    }
    const bool active = Event_Active(k);
    // EVENT_NEVER_CHOSEN must stay free, EVENT_SILENT may only be free or over, and kinds that end
    // as they are chosen must never be active.
    if ((k == EVENT_NEVER_CHOSEN && state != EVENT_FREE) ||
        (k == EVENT_SILENT && state != EVENT_FREE && state != EVENT_OVER) ||
        (Event_Ends_When_Chosen(k) && active)) {
      ck.Fail(states, "event %d in state %d", k, state);
    }
    // Only active events are bound to a place and checked for strength.
    if (!active) continue;
    const int place = e.place;
    switch (k) {
      case EVENT_COMET:
      case EVENT_PLAGUE:
      case EVENT_POPULATION_BOOM:
        // Comet, plague and population boom must name a used colony; pirates, exploding star and
        // space anomaly a star index.
        if (place < 0 || place >= Capped_Colony_Count() || !In_Use(colony[place])) {
          ck.Fail(bound, "event %d at colony %d", k, place);
        }
        break;
      case EVENT_PIRATES:
      case EVENT_EXPLODING_STAR:
      case EVENT_SPACE_ANOMALY:
        if (place < 0 || place >= Capped_Star_Count())
          ck.Fail(bound, "event %d at star %d", k, place);
        break;
      default:
        break;
    }
    const bool worn =
        k == EVENT_COMET || k == EVENT_PIRATES || k == EVENT_PLAGUE || k == EVENT_EXPLODING_STAR;
    // A worn event's value can only fall from its start value, which is not negative.
    if (worn && (e.value > e.start_value || e.start_value < 0)) {
      ck.Fail(strength, "event %d at %d of %d", k, e.value, e.start_value);
    }
    const bool aging = k == EVENT_HYPERSPACE_FLUX || k == EVENT_POPULATION_BOOM ||
                       k == EVENT_SPACE_ANOMALY || k == EVENT_HYPERSPACE_BEAST;
    // Aging events keep a counter of 0..21; comet and exploding star one of 1..14.
    if ((aging && (e.counter < 0 || e.counter > 21)) ||
        ((k == EVENT_COMET || k == EVENT_EXPLODING_STAR) && (e.counter < 1 || e.counter > 14))) {
      ck.Fail(strength, "event %d with counter %d", k, e.counter);
    }
  }
  // The dominance warning's level rises from none (-1) to its last, and the
  // next warning is read from it whatever the slot's state.
  const s_event& warning = event_data[EVENT_NEWS_DOMINANCE];
  // A free slot allows the level -1; any other state needs 0..3.
  if (warning.value < (warning.state == EVENT_FREE ? -1 : 0) || warning.value > 3) {
    ck.Fail(strength, "dominance warning level %d in state %d", warning.value, warning.state);
  }
}

// Checks the attackers' fleet counts by ship size, their resources and counter, and that their
// ships on the map do not outnumber those counted out.
void Attackers(Checker& ck) {
  const char* name = "the attackers' counts";
  const s_zirodozs& z = zirodozs;
  int deployed = 0;
  // Nine sizes are kept; sizes 5 to 8 must hold no home fleet and no raiders, and no size may have
  // more ships out than it has raiders.
  for (int s = 0; s < 9; ++s) {
    if (z.defensive_ships[s] < 0 || z.offensive_ships[s] < 0 || z.deployed_ships[s] < 0 ||
        z.deployed_ships[s] > z.offensive_ships[s] ||
        (s > 4 && (z.offensive_ships[s] != 0 || z.defensive_ships[s] != 0))) {
      ck.Fail(name, "size %d: home fleet %d, raiders %d, %d of them out", s, z.defensive_ships[s],
              z.offensive_ships[s], z.deployed_ships[s]);
    }
    deployed += z.deployed_ships[s];
  }
  if (z.offensive_resources < 0 || z.defensive_resources < 0 || z.attack_counter < 0) {
    ck.Fail(name, "resources %d and %d, counter %d", z.offensive_resources, z.defensive_resources,
            z.attack_counter);
  }
  int on_map = 0;
  for (int i = 0; i < MAX_SHIPS; ++i) {
    // Counts used slots of OWNER_ZIRODOZ across the whole table: with 2 and 1 counted out, three
    // on the map pass and a fourth is reported.
    on_map += ship[i].owner == OWNER_ZIRODOZ && ship[i].status != SHIP_FREE;
  }
  if (on_map > deployed) {
    ck.Fail(name, "%d raiders on the map, %d counted out", on_map, deployed);
  }
}

// Every colony's units fit the planet's limit for its owner.
void Population_Limits(Checker& ck) {
  const char* name = "population within the planet's limit";
  for (int c = 0; c < Capped_Colony_Count(); ++c) {
    const s_colony& col = colony[c];
    // Colonies with a broken owner or planet link are left to the other checks, so the limit is
    // asked only for valid indices.
    if (!In_Use(col) || col.owner >= Capped_Player_Count() || col.planet < 0 ||
        col.planet >= Planets()) {
      continue;
    }
    const int limit = Planet_Max_Population_For_Player(col.planet, col.owner);
    if (col.population > limit) {
      ck.Fail(name, "colony %d of empire %d holds %d units, the planet %d", c, col.owner,
              col.population, limit);
      // A colony over the planet's limit is reported once, without the climate check.
      continue;
    }
    // The colony takes its planet's climate at its next pass: a rule that
    // makes a planet's climate worse enforces the limits at once.
    const int next = Colony_Max_Population_In_Planet_Climate(c);
    // Outposts are exempt from the climate limit.
    if (col.outpost == 0 && col.population > next) {
      ck.Fail(name, "colony %d of empire %d holds %d units, its planet's climate %d", c, col.owner,
              col.population, next);
    }
  }
}

// An empire out of the game has no colony; one in it has at least one.
void Colonies_Of_Empires(Checker& ck) {
  const char* name = INVARIANT_COLONIES_OF_EMPIRES;
  // Counted over all MAX_PLAYERS; the owner bound keeps an owner beyond the table from indexing
  // past held.
  int held[MAX_PLAYERS] = {};
  for (int c = 0; c < Capped_Colony_Count(); ++c) {
    if (In_Use(colony[c]) && colony[c].owner < MAX_PLAYERS) ++held[colony[c].owner];
  }
  for (int p = 0; p < Capped_Player_Count(); ++p) {
    if (player[p].eliminated != 0 && held[p] != 0) {
      ck.Fail(name, "empire %d is out of the game with %d colonies", p, held[p]);
    }
    if (player[p].eliminated == 0 && held[p] == 0) {
      ck.Fail(name, "empire %d is in the game without a colony", p);
    }
  }
}

// Treasuries and research never negative; the technology states are codes
// the rules give.
void Treasuries_And_Technology(Checker& ck) {
  const char* money = "treasury and research not negative";
  const char* codes = "technology states are known codes";
  for (int p = 0; p < Capped_Player_Count(); ++p) {
    const s_player& pl = player[p];
    if (pl.treasury < 0 || pl.research_points < 0) {
      ck.Fail(money, "empire %d has %d BC and %d research points", p, pl.treasury,
              pl.research_points);
    }
    for (int f = 0; f < NUM_TECH_FIELDS; ++f) {
      if (pl.tech_field[f] > kTechKnown)
        ck.Fail(codes, "empire %d field %d in state %d", p, f, pl.tech_field[f]);
    }
    for (int a = 0; a < NUM_TECH_APPS; ++a) {
      const int state = pl.tech_app[a];
      if (state != 0 && state != kAppOffered && state != kTechKnown) {
        ck.Fail(codes, "empire %d application %d in state %d", p, a, state);
      }
    }
    if (pl.research_field >= NUM_TECH_FIELDS) {
      ck.Fail(codes, "empire %d researches field %d", p, pl.research_field);
    }
  }
}

// Treaties are treaty codes, contact is mutual.
void Treaties_And_Contacts(Checker& ck) {
  const char* name = "treaty codes and mutual contact";
  for (int a = 0; a < Capped_Player_Count(); ++a) {
    for (int b = 0; b < Capped_Player_Count(); ++b) {
      if (a == b) continue;
      // Treaty codes run up to TREATY_WAR_LAST; every ordered pair is checked, eliminated empires
      // included.
      if (player[a].treaty[b] > TREATY_WAR_LAST) {
        ck.Fail(name, "empire %d's treaty with %d is %d", a, b, player[a].treaty[b]);
      }
      // Contact is compared only as zero or not, once per pair of living empires: 1 toward and 2
      // back passes.
      if (b > a && player[a].eliminated == 0 && player[b].eliminated == 0 &&
          (player[a].contact[b] != 0) != (player[b].contact[a] != 0)) {
        ck.Fail(name, "contact %d toward %d is %d, back %d", a, b, player[a].contact[b],
                player[b].contact[a]);
      }
    }
  }
}

// Base relations within -100..100, side treaties the same from both sides,
// tribute paid one way, grace counters never negative, the council's
// globals consistent, and pending messages of computers only toward living
// humans, their sneak-attack plans only toward humans.
void Diplomacy(Checker& ck) {
  const char* base = "base relations within bounds";
  const char* side = "side treaties symmetric";
  const char* tribute = "tribute paid one way";
  const char* grace = "grace counters not negative";
  const char* council = "council globals consistent";
  const char* aimed = "messages and sneak plans toward living humans";
  for (int a = 0; a < Capped_Player_Count(); ++a) {
    const s_player& pa = player[a];
    if (pa.eliminated != 0) continue;
    for (int b = 0; b < Capped_Player_Count(); ++b) {
      if (b == a || player[b].eliminated != 0) continue;
      const s_player& pb = player[b];
      if (pa.base_relation[b] < -100 || pa.base_relation[b] > 100) {
        ck.Fail(base, "empire %d's base relation toward %d is %d", a, b, pa.base_relation[b]);
      }
      if (pa.trade_treaty[b] != pb.trade_treaty[a] ||
          pa.research_treaty[b] != pb.research_treaty[a]) {
        ck.Fail(side, "%d toward %d: trade %d/%d, research %d/%d", a, b, pa.trade_treaty[b],
                pb.trade_treaty[a], pa.research_treaty[b], pb.research_treaty[a]);
      }
      // The both-ways tribute check runs once per pair, from the lower index.
      if (b > a && pa.tribute[b] > 0 && pb.tribute[a] > 0) {
        ck.Fail(tribute, "empires %d and %d pay each other tribute", a, b);
      }
      if (pa.tribute[b] < 0 || pa.tribute[b] > 2) {
        ck.Fail(tribute, "empire %d pays %d tribute at rate %d", a, b, pa.tribute[b]);
      }
      if (pa.grace[b] < 0) ck.Fail(grace, "empire %d's grace toward %d is %d", a, b, pa.grace[b]);
      // Only a message from a computer to a computer fails; any message from or to a human passes.
      if (pa.objective != OBJECTIVE_HUMAN && pa.pending_message[b] != 0 &&
          pb.objective != OBJECTIVE_HUMAN) {
        ck.Fail(aimed, "computer %d has message %d for computer %d", a, pa.pending_message[b], b);
      }
    }
    // A plan is made only against a living human, but outlives a victim
    // that another empire eliminates: it lapses with its countdown.
    if (pa.sneak_attack_target != -1) {
      const int v = pa.sneak_victim;
      // The victim must be a valid index and a human, even one already eliminated.
      if (v < 0 || v >= Capped_Player_Count() || player[v].objective != OBJECTIVE_HUMAN) {
        ck.Fail(aimed, "empire %d plans a sneak attack on planet %d of %d", a,
                pa.sneak_attack_target, v);
      }
    }
  }
  // COUNCIL_FLAG must be 0..3; the checks below read 2 or more as a council that sat.
  if (COUNCIL_FLAG < 0 || COUNCIL_FLAG > 3) ck.Fail(council, "COUNCIL_FLAG %d", COUNCIL_FLAG);
  if (council_winner != -1) {
    // A winner must be a valid empire marked elected, with COUNCIL_FLAG at least 2.
    if (council_winner < 0 || council_winner >= Capped_Player_Count() ||
        player[council_winner].council_elected == 0 || COUNCIL_FLAG < 2) {
      ck.Fail(council, "council winner %d, flag %d", council_winner, COUNCIL_FLAG);
    }
  }
  // The elected empire is the council's winner once loaded: elected only by
  // a council that sat.
  for (int p = 0; p < Capped_Player_Count(); ++p) {
    if (player[p].council_elected != 0 && COUNCIL_FLAG < 2) {
      ck.Fail(council, "empire %d elected, flag %d", p, COUNCIL_FLAG);
    }
  }
  // Once COUNCIL_FLAG is nonzero, the next meeting must be at turn 25 or later.
  if (COUNCIL_FLAG != 0 && next_council_meeting_turn < 25) {
    ck.Fail(council, "a council sat but the next meets at turn %d", next_council_meeting_turn);
  }
}

// An empire in the game (not eliminated, within the player count).
bool In_The_Game(int p) {
  return p >= 0 && p < Capped_Player_Count() && player[p].eliminated == 0;
}

// An empire's maintenance is the sum of its items, none negative (what the
// computers spend is weighed against it), its freighters no fewer than the
// spare ones; tribute is paid at a rate of 0..2
// only between two empires in the game, and spies are sent only from an
// empire in the game to one in the game (its own at home among them): the
// maintenance of what an empire cannot recall would be paid for ever.
void Ledgers(Checker& ck) {
  const char* upkeep = "maintenance the sum of its items";
  const char* tribute = "tribute paid one way";
  const char* spies = "spies only among the empires in the game";
  for (int a = 0; a < MAX_PLAYERS; ++a) {
    const s_player& pa = player[a];
    if (In_The_Game(a)) {
      // Summed in 64 bits so the total of 16-bit items cannot overflow.
      std::int64_t total = 0;
      // The item count is the size of the maintenance array in 16-bit entries.
      for (std::size_t k = 0; k < sizeof pa.maintenance / sizeof(std::int16_t); ++k) {
        const std::int16_t item = pa.maintenance[k];
        if (item < 0) ck.Fail(upkeep, "empire %d has an item of %d", a, item);
        total += item;
      }
      if (total != pa.total_maintenance) {
        ck.Fail(upkeep, "empire %d pays %d for items of %lld", a, pa.total_maintenance,
                static_cast<long long>(total));
      }
      // The freighters' item is counted from the fleet and its spare part.
      if (pa.freighters < 0 || pa.spare_freighters > pa.freighters) {
        ck.Fail(upkeep, "empire %d has %d freighters, %d of them spare", a, pa.freighters,
                pa.spare_freighters);
      }
    }
    for (int b = 0; b < MAX_PLAYERS; ++b) {
      const bool both = a != b && In_The_Game(a) && In_The_Game(b);
      // Across all MAX_PLAYERS pairs, a rate must be 0..2 and nonzero only between two different
      // empires both in the game.
      if (pa.tribute[b] < 0 || pa.tribute[b] > 2 || (!both && pa.tribute[b] != 0)) {
        ck.Fail(tribute, "empire %d pays %d tribute at rate %d", a, b, pa.tribute[b]);
      }
      // An empire in the game may have spies at any empire in it, itself included; one out of the
      // game only at its own index: eliminated empire 3 may keep spies[3] but not spies[1].
      const bool sent = In_The_Game(a) ? In_The_Game(b) : a == b;
      if (!sent && Spy_Count(pa.spies[b]) != 0) {
        ck.Fail(spies, "empire %d has %d spies at %d", a, Spy_Count(pa.spies[b]), b);
      }
    }
  }
}

// The race traits the rules read, in the block and in the block the race
// started from, and the race, which names its pictures and tables.
bool Race_Block_In_Range(const std::int8_t* block) {
  // The government code must lie in 0..RACE_GOVERNMENT_CODES - 1.
  if (block[RACE_SPECIAL_GOVERNMENT] < 0 ||
      block[RACE_SPECIAL_GOVERNMENT] >= RACE_GOVERNMENT_CODES) {
    return false;
  }
  for (int k = RACE_FIRST_GRADED_TRAIT; k < RACE_FIRST_ABILITY; ++k) {
    const std::int8_t* values = special_bonus[k];
    const int value = block[k];
    // A graded trait is 0 or one of the three values in its special_bonus row.
    if (value != 0 && value != values[0] && value != values[1] && value != values[2]) return false;
  }
  for (int k = RACE_FIRST_ABILITY; k < RACE_SPECIALS_BYTES; ++k) {
    // Abilities range from off to on; the home minerals trait may also go down to
    // RACE_HOME_MINERALS_POOR.
    const int low = k == RACE_TRAIT_HOME_MINERALS ? RACE_HOME_MINERALS_POOR : RACE_ABILITY_OFF;
    if (block[k] < low || block[k] > RACE_ABILITY_ON) return false;
  }
  return true;
}

void Race_Traits(Checker& ck) {
  const char* name = "race traits within their ranges";
  for (int p = 0; p < Capped_Player_Count(); ++p) {
    const s_player& pl = player[p];
    std::int8_t block[RACE_SPECIALS_BYTES];
    std::int8_t base[RACE_SPECIALS_BYTES];
    // Both blocks are copied into signed byte arrays of RACE_SPECIALS_BYTES, the form
    // Race_Block_In_Range reads.
    std::memcpy(block, pl.race_specials, sizeof block);
    std::memcpy(base, pl.base_race_specials, sizeof base);
    if (!Race_Block_In_Range(block)) {
      ck.Fail(name, "empire %d has a race trait out of its range", p);
    }
    if (!Race_Block_In_Range(base)) {
      ck.Fail(name, "empire %d started from a race trait out of its range", p);
    }
    // The race must be below NUM_RACES.
    if (pl.race >= NUM_RACES) ck.Fail(name, "empire %d is of race %d", p, pl.race);
  }
}

void Planet_Fields(Checker& ck) {
  const char* name = "planet fields within their ranges";
  for (int p = 0; p < Planets(); ++p) {
    const s_planet& pl = planet[p];
    // Type must be 1..3; the other fields are checked only against their upper bounds.
    if (pl.type < 1 || pl.type > kLastPlanetType || pl.size > kLastPlanetSize ||
        pl.gravity > kLastGravity || pl.climate > kLastClimate || pl.minerals > kLastMinerals) {
      ck.Fail(name, "planet %d: type %d, size %d, gravity %d, climate %d, minerals %d", p, pl.type,
              pl.size, pl.gravity, pl.climate, pl.minerals);
    }
  }
}

}  // namespace

// The one invariant name defined outside the unnamed namespace, so other files can name it.
const char* const INVARIANT_COLONIES_OF_EMPIRES = "colonies exactly of the empires in the game";

// Runs the checks in a fixed order into one vector and returns it; because Fail caps reports per
// name, the order decides which reports are kept when a cap is set.
std::vector<s_broken_invariant> Check_Game_Invariants(Invariant_Scope scope,
                                                      int reports_per_invariant) {
  std::vector<s_broken_invariant> broken;
  Checker ck(&broken, reports_per_invariant);
  // RECORDS_ALONE runs nine of the checks and returns before the link, map, leader post, relation,
  // message, event, council and ledger checks.
  if (scope == Invariant_Scope::RECORDS_ALONE) {
    Counts(ck);
    Population_Units(ck);
    Ships(ck);
    Empires(ck);
    Population_Limits(ck);
    Treasuries_And_Technology(ck);
    Planet_Fields(ck);
    Race_Traits(ck);
    Leader_Owners(ck);
    return broken;
  }
  Counts(ck);
  Planet_Colony_Links(ck);
  Orbits(ck);
  Star_Owner_Bits(ck);
  Population_Units(ck);
  Map_Places(ck);
  Ships(ck);
  Eliminated_Empires(ck);
  Leader_Posts(ck);
  Leader_Owners(ck);
  Leader_Limits(ck);
  Empires(ck);
  Relations(ck);
  Messages_And_Reports(ck);
  History(ck);
  Events(ck);
  Attackers(ck);
  Population_Limits(ck);
  Colonies_Of_Empires(ck);
  Treasuries_And_Technology(ck);
  Treaties_And_Contacts(ck);
  Planet_Fields(ck);
  Race_Traits(ck);
  Diplomacy(ck);
  Ledgers(ck);
  // The index link check prints its own faults to stderr and returns their count; a nonzero count
  // is added as one more broken invariant.
  if (Confirm_Planet_And_Star_Index_Link("invariants") != 0) {
    ck.Fail("the link check silent", "the planet and star index check reported faults");
  }
  return broken;
}
