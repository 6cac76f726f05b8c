// The special star: star 0 takes the place of a star near the centre of the
// map and holds the best planet of the galaxy; its other bodies become
// asteroid belts.
#include <cstring>
#include <vector>

#include "engine/init/init.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/map/geometry.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/homeworlds/home_worlds.h"
#include "game/newgame/planets/planets.h"

namespace {

// Centre in unscaled units: Centre_Star multiplies each by cur_map_scale / 10 and adds
// kCentreEdge, so a scale of 10 gives (274, 221).
constexpr int kCentreX = 253;
constexpr int kCentreY = 200;
constexpr int kCentreEdge = 21;
// Search radii in parsecs, widened by one until kEnoughCandidates stars are found or kLastRadius
// is passed.
constexpr int kFirstRadius = 4;
constexpr int kLastRadius = 7;
constexpr int kEnoughCandidates = 4;
// The special planet.
constexpr std::uint8_t kSize = 4;
constexpr std::uint8_t kGravity = 1;
constexpr std::uint8_t kClimateGroup = 2;
constexpr std::uint8_t kClimate = 9;
constexpr std::uint8_t kMinerals = 4;

// An owned star or an added food world is never moved from its place.
bool Taken_Elsewhere(int s) {
  return star[s].owner >= 0 || Is_Added_Food_World(s);
}

// The star whose place the special star takes.
int Centre_Star() {
  const int cx = cur_map_scale * kCentreX / 10 + kCentreEdge;
  const int cy = cur_map_scale * kCentreY / 10 + kCentreEdge;
  std::vector<int> candidates;
  // Marks stars already counted, so a wider radius does not add them again.
  std::vector<bool> taken(MAX_STARS, false);
  for (int radius = kFirstRadius;
       radius <= kLastRadius && static_cast<int>(candidates.size()) < kEnoughCandidates; ++radius) {
    for (int s = 0; s < NUM_STARS; ++s) {
      if (taken[s] || Taken_Elsewhere(s)) continue;
      const std::int32_t parsecs = Parsecs_Between_Points(cx, cy, star[s].x, star[s].y);
      if (parsecs >= radius) continue;
      taken[s] = true;
      // A star exactly at the centre (0 parsecs) is marked but never becomes a candidate.
      if (parsecs > 0) candidates.push_back(s);
    }
  }
  // With at least two candidates one is chosen at random; otherwise any star not taken elsewhere
  // is tried up to GENERATION_ATTEMPT_CAP times, with star 0 as the last resort.
  if (candidates.size() >= 2)
    return candidates[Random(static_cast<std::uint32_t>(candidates.size())) - 1];
  for (int draw = 0; draw < GENERATION_ATTEMPT_CAP; ++draw) {
    const int s = static_cast<int>(Random(NUM_STARS)) - 1;
    if (!Taken_Elsewhere(s)) return s;
  }
  return 0;
}

}  // namespace

void Make_Special_Star() {
  // Star 0 becomes the special star; the centre star only gives the place to swap with, and if it
  // is star 0 itself the swap leaves it where it is.
  const int centre = Centre_Star();
  s_star& v = star[0];
  int orbit = -1;
  // Orbit 3 is picked with a chance of 1/2 if it has a body, then orbit 4 with a chance of 1/3 if
  // it has one, and a pick of orbit 4 overrides orbit 3.
  for (int o = 3; o <= 4; ++o)
    if (v.planet[o] >= 0 && static_cast<int>(Random(o - 1)) == 1) orbit = o;
  // With neither picked, Random(3) + 1 gives an orbit from 2 to 4, which may have no body.
  if (orbit < 0) orbit = static_cast<int>(Random(3)) + 1;
  int k = v.planet[orbit];
  // An empty orbit gets a new planet record appended to the table; a full table ends the program.
  if (k < 0) {
    if (planet_count >= MAX_PLANETS)
      Exit_With_Message("No planet record is left for the special star");
    k = planet_count++;
    v.planet[orbit] = static_cast<std::int16_t>(k);
  }
  for (int o = 0; o < NUM_ORBITS; ++o)
    if (o != orbit && v.planet[o] >= 0) planet[v.planet[o]].type = PLANET_TYPE_ASTEROIDS;
  v.special = STAR_SPECIAL_VORUN;
  // Clearing the name first and copying one byte less keeps it terminated even when
  // SPECIAL_STAR_NAME fills the field.
  std::memset(v.name, 0, sizeof v.name);
  std::strncpy(v.name, SPECIAL_STAR_NAME, sizeof v.name - 1);
  if (v.spectral_class == SPECTRAL_BLACK_HOLE)
    v.spectral_class = static_cast<std::uint8_t>(Random(6) - 1);
  // Swapping the positions puts star 0 at the centre star's place and moves the centre star to
  // star 0's old place.
  const std::int16_t x = v.x, y = v.y;
  v.x = star[centre].x;
  v.y = star[centre].y;
  star[centre].x = x;
  star[centre].y = y;
  s_planet& p = planet[k];
  // The record is wiped so nothing of a former body survives; colony -1 marks it uncolonised, as
  // Has_Colony reads it.
  std::memset(&p, 0, sizeof p);
  p.colony = -1;
  p.type = PLANET_TYPE_PLANET;
  p.size = kSize;
  p.gravity = kGravity;
  p.climate_group = kClimateGroup;
  p.climate = kClimate;
  p.minerals = kMinerals;
  p.special = STAR_SPECIAL_VORUN;
  p.orbit = static_cast<std::uint8_t>(orbit);
  // Secondary data is derived only after every primary field above has been set.
  Set_Secondary_Planet_Data(0, k);
}
