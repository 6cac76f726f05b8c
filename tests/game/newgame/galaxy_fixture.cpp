#include "tests/game/newgame/galaxy_fixture.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "engine/fonts/fonts.h"
#include "game/model/leader.h"
#include "game/model/map/geometry.h"
#include "game/model/map/scale.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/homeworlds/home_worlds.h"
#include "game/newgame/planets/planets.h"
#include "game/newgame/planets/specials.h"
#include "game/newgame/races/race_picks.h"
#include "game/services/newgame.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/galaxy_art.h"

namespace newgame_test {

void GalaxyTest::SetUp() {
  NewGameTest::SetUp();
  standin::Write_Lbx(dir.File("fonts.lbx"), {standin::Build_Font_Entry()});
  standin::Write_Star_Name_Archive(dir.File("starname.lbx"));
  standin::Write_Star_Background_Archive(dir.File("starbg.lbx"));
  Load_Font_File("fonts.lbx");
  // The assertion stops the test in SetUp, before any galaxy is generated, if nebula_screen_seg is
  // still null after the base setup and the font load.
  ASSERT_NE(nebula_screen_seg, nullptr);
}

void GalaxyTest::Generate(int size, int age, std::uint32_t seed, int difficulty) {
  settings.galaxy_size = static_cast<std::uint8_t>(size);
  settings.galaxy_age = static_cast<std::uint8_t>(age);
  settings.difficulty = static_cast<std::uint8_t>(difficulty);
  settings.galaxy_seed = seed;
  // The game generator is seeded with the same value that is stored in the settings, so one seed
  // always gives one galaxy.
  Set_Random_Seed(seed);
  // As for every galaxy but the first after the program starts.
  galaxy_seeded_from_settings = true;
  Universe_Generation(size, age, difficulty);
}

void GalaxyTest::Make_Empires(int players, std::uint32_t seed) {
  NUM_PLAYERS = static_cast<std::int16_t>(players);
  settings.num_players = static_cast<std::uint8_t>(players);
  // A private generator, separate from the game's Random, so making empires does not move the
  // game's random stream. It multiplies r by 1103515245 and adds 12345 on each draw, then takes r
  // shifted right by 8, modulo n: with seed 0, r starts at 1 and the first next(4) gives 2.
  std::uint32_t r = seed * 2654435761u + 1u;
  auto next = [&r](std::uint32_t n) {
    r = r * 1103515245u + 12345u;
    return (r >> 8) % n;
  };
  // All MAX_PLAYERS slots are filled, not just the players in the game. Each slot always makes
  // seven draws, next(4) for the race included even for slot 0, so the traits of a slot do not
  // depend on the values drawn for the slots before it.
  for (int p = 0; p < MAX_PLAYERS; ++p) {
    s_player& e = player[p];
    std::memset(e.race_specials, 0, sizeof e.race_specials);
    e.home_planet = -1;
    // Now and then two empires of one race.
    e.race =
        static_cast<std::uint8_t>(next(4) == 0 && p > 0 ? player[p - 1].race : (p + seed) % 13);
    e.objective = static_cast<std::uint8_t>(p == 0 ? OBJECTIVE_HUMAN : 1);
    e.race_specials[RS_GOVERNMENT] = 2;
    const int gravity = static_cast<int>(next(4));
    // Draws 0 and 3 leave both gravity flags clear, so an empire is never both low and heavy
    // gravity.
    if (gravity == 1) e.race_specials[RS_LOW_GRAVITY] = 1;
    if (gravity == 2) e.race_specials[RS_HEAVY_GRAVITY] = 1;
    e.race_specials[RS_HOME_CLIMATE] = static_cast<std::int8_t>(next(4) == 0);
    e.race_specials[RS_LARGE_HOME] = static_cast<std::int8_t>(next(4) == 0);
    const int minerals = static_cast<int>(next(5));
    // Minerals draw 0 gives -1 (poor), 4 gives 1 (rich), and 1 to 3 give 0, so each extreme comes
    // up about one time in five.
    e.race_specials[RS_HOME_MINERALS] =
        static_cast<std::int8_t>(minerals == 0 ? -1 : (minerals == 4 ? 1 : 0));
    e.race_specials[RS_ARTIFACTS_HOME] = static_cast<std::int8_t>(next(5) == 0);
    e.race_specials[RS_NO_FOOD] = static_cast<std::int8_t>(next(6) == 0);
  }
  for (int l = 0; l < NUM_LEADERS; ++l) {
    leaders[l].status = LEADER_STATUS_NOT_IN_PLAY;
    leaders[l].location = -1;
  }
  // Colonies are emptied and every slot is marked unowned, since Check_Star_Map reports any colony
  // made before the home worlds.
  NUM_COLONIES = 0;
  for (int c = 0; c < MAX_COLONIES; ++c) colony[c].owner = -1;
}

void GalaxyTest::New_Game_Galaxy(int size, int age, int tech_level, std::uint32_t seed,
                                 std::string* home_check, std::string* map_check) {
  // The map report is cleared once and then appended on each attempt, so it keeps the report of
  // every failed try as well as the last.
  if (map_check != nullptr) map_check->clear();
  settings.tech_level = static_cast<std::uint8_t>(tech_level);
  // Up to 50 attempts, each with the seed shifted by 104729 times the attempt: seed 3 on attempt 2
  // uses 209461. ASSERT_LT returns from this void function on failure, leaving the galaxy
  // unfinished.
  for (std::uint32_t attempt = 0;; ++attempt) {
    ASSERT_LT(attempt, 50u) << "no home worlds";
    // A failed attempt may have placed colonies and home planets; they are reset so the next try
    // starts clean.
    NUM_COLONIES = 0;
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].home_planet = -1;
    Generate(size, age, seed + 104729u * attempt, settings.difficulty);
    if (map_check != nullptr) *map_check += Check_Star_Map();
    if (Generate_Home_Worlds() != 0) break;
  }
  if (home_check != nullptr) *home_check = Check_Home_Worlds();
  // The planet limit is enforced after the home worlds are placed and before any extra colony;
  // Check_New_Galaxy tests the same limit of 250.
  Enforce_Planet_Max(250);
  Set_Black_Hole_Visited_Flags();
  // Only tech level 2 gets the advanced start's extra colonies and starting ships; other levels go
  // straight to monsters, wormholes and heroes.
  if (tech_level == 2) {
    Advanced_Civilization_Colonies();
    Assign_Advanced_Civilization_Starting_Ships();
  }
  Make_System_Monsters();
  Generate_Wormhole_Links();
  Assign_Marooned_Heroes();
}

// A 64-bit FNV-1a hash over the raw bytes: the three counts first, then only the used part of each
// array.
std::uint64_t Galaxy_Digest() {
  std::uint64_t h = 1469598103934665603ull;
  auto mix = [&h](const void* data, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h ^= b[i];
      h *= 1099511628211ull;
    }
  };
  mix(&NUM_STARS, sizeof NUM_STARS);
  mix(&planet_count, sizeof planet_count);
  mix(&NUM_NEBULAS, sizeof NUM_NEBULAS);
  mix(star, sizeof(s_star) * NUM_STARS);
  mix(planet, sizeof(s_planet) * planet_count);
  mix(nebula, sizeof(s_nebula) * NUM_NEBULAS);
  return h;
}

// Each filled orbit slot must name a planet below the count whose star and orbit point back to it;
// each planet must be named by exactly one slot, or by none when dropped_allowed; and each
// attribute must be in range.
std::string Check_Planet_Links(bool dropped_allowed) {
  std::ostringstream out;
  if (planet_count < 0 || planet_count > MAX_PLANETS)
    out << "planet count " << planet_count << "\n";
  std::vector<int> named(MAX_PLANETS, 0);
  for (int s = 0; s < NUM_STARS; ++s)
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int k = star[s].planet[o];
      if (k < 0) continue;
      // An index beyond the count is reported and skipped, so it is neither counted in named nor
      // used to read a planet.
      if (k >= planet_count) {
        out << "star " << s << " orbit " << o << " names planet " << k << " beyond the count\n";
        continue;
      }
      ++named[k];
      if (planet[k].star != s || planet[k].orbit != o)
        out << "planet " << k << " does not name star " << s << " orbit " << o << "\n";
    }
  for (int k = 0; k < planet_count; ++k) {
    if (named[k] > 1 || (named[k] == 0 && !dropped_allowed))
      out << "planet " << k << " named by " << named[k] << " orbit slots\n";
    const s_planet& p = planet[k];
    if (p.type < 1 || p.type > 3 || p.size > 4 || p.climate > 9 || p.minerals > 4 ||
        p.gravity > 2 || p.climate_group > 3 || p.picture < 0 || p.picture > 2)
      out << "planet " << k << " has an attribute out of range\n";
  }
  return out.str();
}

// Checks a freshly generated map, before home worlds: the extent and scale of the chosen galaxy
// shape, stars inside the map with unique names, black holes bodiless and at least 5 parsecs from
// every star, other stars kept apart, specials placed, the map connected and the planet links
// sound.
std::string Check_Star_Map() {
  std::ostringstream out;
  const int size = g_galaxy_size;
  const s_galaxy_shape& shape = galaxy_shapes[size];
  if (NUM_STARS != shape.stars) out << "NUM_STARS " << NUM_STARS << "\n";
  if (MAP_MAX_X != shape.map_max_x || MAP_MAX_Y != shape.map_max_y ||
      cur_map_scale != shape.map_scale || max_map_scale != shape.map_scale ||
      zoom_count != shape.zoom_count || max_zoom_count != shape.zoom_count)
    out << "map extent or scale\n";
  if (NUM_COLONIES != 0) out << "colonies\n";
  for (int i = 0; i < NUM_STARS; ++i) {
    const s_star& s = star[i];
    if (s.x < 0 || s.x >= MAP_MAX_X || s.y < 0 || s.y >= MAP_MAX_Y)
      out << "star " << i << " outside the map\n";
    if (s.spectral_class > SPECTRAL_BLACK_HOLE) out << "star " << i << " class\n";
    // A name must be non-empty and hold its terminator within STAR_NAME_LEN bytes, so strncmp
    // below stays within the field.
    if (s.name[0] == 0 || std::memchr(s.name, 0, STAR_NAME_LEN) == nullptr)
      out << "star " << i << " name\n";
    if (s.owner != -1 || s.wormhole != -1 || s.size > 2 || s.picture < 0 || s.picture > 2)
      out << "star " << i << " fields\n";
    if (s.spectral_class == SPECTRAL_BLACK_HOLE) {
      for (int o = 0; o < NUM_ORBITS; ++o)
        if (s.planet[o] >= 0) out << "black hole " << i << " has a body\n";
      if (s.special != 0) out << "black hole " << i << " has a special\n";
    }
    // Specials 1, 9 and 11 are reported here: none of them belongs on a fresh map.
    if (s.special == 1 || s.special == 9 || s.special == 11)
      out << "star " << i << " special " << int(s.special) << "\n";
    // Each pair is compared once, by looking only at stars below i.
    for (int j = 0; j < i; ++j) {
      const s_star& t = star[j];
      if (std::strncmp(s.name, t.name, STAR_NAME_LEN) == 0)
        out << "stars " << j << ", " << i << " share a name\n";
      if (s.spectral_class == SPECTRAL_BLACK_HOLE || t.spectral_class == SPECTRAL_BLACK_HOLE) {
        if (Parsecs_Between_Stars(i, j) < 5)
          out << "black hole within 5 parsecs: " << j << ", " << i << "\n";
        continue;
      }
      const int dx = Get_Scaled_Value(s.x) - Get_Scaled_Value(t.x);
      const int dy = Get_Scaled_Value(s.y) - Get_Scaled_Value(t.y);
      // Distance is squared on scaled coordinates: dx 20 and dy 20 give 800 and are reported, dx
      // 20 and dy 21 give 841 and pass.
      if (dx * dx + dy * dy <= 800) out << "stars " << j << ", " << i << " too close\n";
    }
  }
  if (star[0].special != 0) out << "star 0 has a special\n";
  // A planet special lies on exactly one planet of its star, where it fits.
  for (int i = 0; i < NUM_STARS; ++i) {
    // Holders are the planets of the star with any nonzero special; each must carry the star's own
    // special on a type 3 planet.
    const int v = star[i].special;
    int holders = 0;
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int k = star[i].planet[o];
      if (k < 0 || k >= planet_count || planet[k].special == 0) continue;
      const s_planet& p = planet[k];
      ++holders;
      if (p.special != v || p.type != 3)
        out << "planet " << k << " special " << int(p.special) << "\n";
      // Specials 6, 7 and 10 need a food climate, and 6 and 7 also need a size of at least 2.
      if ((v == 6 || v == 7 || v == 10) && !Food_Climate(p.climate))
        out << "special " << v << " without food\n";
      if ((v == 6 || v == 7) && p.size < 2) out << "special " << v << " on a small planet\n";
    }
    // Specials 4, 5, 6, 7 and 10 belong to exactly one planet of their star; any other star
    // special, or none, must leave all planets without one.
    const bool planet_special = v == 4 || v == 5 || v == 6 || v == 7 || v == 10;
    if (holders != (planet_special ? 1 : 0))
      out << "star " << i << " special " << v << " on " << holders << " planets\n";
  }
  if (!Map_Is_Connected()) out << "not connected\n";
  out << Check_Planet_Links();
  return out.str();
}

}  // namespace newgame_test

namespace newgame_test {

namespace {

int Home_Star(int p) {
  const int k = player[p].home_planet;
  // Gives -1 when the empire has no home planet or its index is outside the planet count.
  return k >= 0 && k < planet_count ? planet[k].star : -1;
}

bool Type3_Planet_With(int s, bool need_food) {
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = star[s].planet[o];
    if (k >= 0 && k < planet_count && planet[k].type == 3 &&
        (!need_food || planet[k].food_per_farmer > 0))
      return true;
  }
  return false;
}

}  // namespace

// Checks the galaxy right after Generate_Home_Worlds: each empire's home planet matches its race
// traits, its home system has the planets and neighbours the rules ask, home stars stand apart and
// are named by race, and star 0 is the special star with its one special planet.
std::string Check_Home_Worlds() {
  std::ostringstream out;
  // Bodies of stars emptied for a second planet stay until the maximum.
  out << Check_Planet_Links(true);
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    const int h = Home_Star(p);
    if (h < 0) {
      out << "player " << p << " has no home planet\n";
      continue;
    }
    const s_planet& home = planet[player[p].home_planet];
    const std::int8_t* t = player[p].race_specials;
    if (h == 0) out << "star 0 is a home star\n";
    if (star[h].owner != p) out << "home star " << h << " owner\n";
    // A large home gives size 3 and 7 farms; otherwise size 2 and 5 farms.
    if (home.type != 3 || home.size != (t[RS_LARGE_HOME] ? 3 : 2) ||
        home.max_farms != (t[RS_LARGE_HOME] ? 7 : 5))
      out << "home planet of " << p << " type or size\n";
    // Minerals trait +1 gives 3, -1 gives 1, and 0 gives 2.
    const int minerals = t[RS_HOME_MINERALS] > 0 ? 3 : (t[RS_HOME_MINERALS] < 0 ? 1 : 2);
    if (home.minerals != minerals) out << "home planet of " << p << " minerals\n";
    if (home.climate != (t[RS_HOME_CLIMATE] ? 5 : 8)) out << "home planet of " << p << " climate\n";
    if (home.food_per_farmer != food_per_farmer_table[home.climate]) out << "home planet food\n";
    // Low gravity is checked first, so if both flags were set the expected gravity would be 0.
    const int gravity = t[RS_LOW_GRAVITY] ? 0 : (t[RS_HEAVY_GRAVITY] ? 2 : 1);
    if (home.gravity != gravity) out << "home planet of " << p << " gravity\n";
    // An artifacts home carries special 10, and the home star must carry the same special as its
    // home planet.
    if (home.special != (t[RS_ARTIFACTS_HOME] ? 10 : 0) || star[h].special != home.special)
      out << "home system of " << p << " special\n";
    if (star[h].wormhole != -1) out << "home star wormhole\n";
    if (star[h].spectral_class == SPECTRAL_BLACK_HOLE) out << "home star is a black hole\n";
    int planets = 0;
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int k = star[h].planet[o];
      planets += k >= 0 && planet[k].type == 3;
      if (k >= 0 && k != player[p].home_planet && planet[k].special != 0)
        out << "home body special\n";
    }
    // The home system needs at least three type 3 planets, the home planet included.
    if (planets < 3) out << "home star " << h << " has " << planets << " planets\n";
    if (planet[player[p].home_planet].colony < 0) out << "no home colony of " << p << "\n";
    // A second planet within 4 parsecs (the special star counts, it may stand
    // where that star stood).
    bool second = false;
    for (int s = 0; s < NUM_STARS && !second; ++s)
      second = s != h && star[s].spectral_class != SPECTRAL_BLACK_HOLE &&
               Parsecs_Between_Stars(h, s) <= 4 && Type3_Planet_With(s, false);
    if (!second) out << "no second planet near home " << h << "\n";
    // An entry of -1 means no food world; a race without food must have none, and any other must
    // be within 6 parsecs and hold a type 3 planet with food per farmer above zero.
    const int food = nearest_food_worlds[p];
    if (t[RS_NO_FOOD] && food != -1) out << "a food world for a race without food\n";
    if (food >= 0 && (Parsecs_Between_Stars(h, food) > 6 || !Type3_Planet_With(food, true)))
      out << "food world " << food << " of " << p << "\n";
    for (int q = 0; q < p; ++q) {
      const int g = Home_Star(q);
      if (g >= 0 && Dist_Between_Stars(h, g) < HOME_MIN_DISTANCE2)
        out << "home stars " << g << ", " << h << " close\n";
      if (g == h) out << "two empires share a home star\n";
    }
    // Home-star names: the race's name for the first empire of the race.
    bool first_of_race = true;
    for (int q = 0; q < p; ++q) first_of_race = first_of_race && player[q].race != player[p].race;
    const std::vector<std::string> names = standin::Home_Star_Names();
    if (first_of_race && names[player[p].race] != star[h].name)
      out << "home star " << h << " name\n";
    if (!first_of_race && names[player[p].race] == star[h].name)
      out << "home star name taken twice\n";
  }
  // The special star.
  const s_star& v = star[0];
  if (std::strcmp(v.name, "Vorun") != 0 || v.special != 11) out << "special star\n";
  int special_planets = 0;
  for (int o = 0; o < NUM_ORBITS; ++o) {
    const int k = v.planet[o];
    if (k < 0) continue;
    const s_planet& p = planet[k];
    if (p.special == 11) {
      ++special_planets;
      // The one special planet lies in orbit 2 or beyond with fixed attributes; every other body
      // of star 0 must be an asteroid belt, type 1.
      if (o < 2 || p.type != 3 || p.size != 4 || p.climate != 9 || p.minerals != 4 ||
          p.gravity != 1 || p.food_per_farmer != 3 || p.max_farms != 10)
        out << "special planet\n";
    } else if (p.type != 1) {
      out << "special star body " << o << " not an asteroid belt\n";
    }
  }
  if (special_planets != 1) out << "special planets: " << special_planets << "\n";
  if (v.spectral_class == SPECTRAL_BLACK_HOLE) out << "special star is a black hole\n";
  return out.str();
}

// Checks the finished new-game galaxy: planet links, the planet limit, home colonies still in
// place, black holes visited, and monsters, wormholes and marooned-leader stars set as the rules
// ask.
std::string Check_New_Galaxy() {
  std::ostringstream out;
  out << Check_Planet_Links();
  int gas = 0;
  for (int k = 0; k < planet_count; ++k) gas += planet[k].type == 2;
  // Bodies of type 2 are not counted toward the limit of 250.
  if (planet_count - gas >= 250) out << "more than 250 colonisable bodies\n";
  for (int p = 0; p < NUM_PLAYERS; ++p) {
    const int k = player[p].home_planet;
    // The home colony must be linked both ways with the home planet and still be owned by its
    // empire.
    if (k < 0 || k >= planet_count || planet[k].type != 3 || planet[k].colony < 0 ||
        colony[planet[k].colony].planet != k || colony[planet[k].colony].owner != p)
      out << "home planet of " << p << " lost\n";
  }
  int monsters = 0;
  for (int s = 0; s < NUM_STARS; ++s) {
    const s_star& t = star[s];
    if (t.spectral_class == SPECTRAL_BLACK_HOLE && t.explored != 0xFF)
      out << "black hole not visited\n";
    // A monster star must not be star 0, owned, an added food world or a black hole, and must have
    // at least one body, none of them colonised; more than 20 monsters are reported.
    if (t.special == 9) {
      ++monsters;
      bool body = false, colonised = false;
      for (int o = 0; o < NUM_ORBITS; ++o) {
        const int k = t.planet[o];
        body = body || k >= 0;
        colonised = colonised || (k >= 0 && planet[k].colony >= 0);
      }
      if (s == 0 || t.owner >= 0 || Is_Added_Food_World(s) ||
          t.spectral_class == SPECTRAL_BLACK_HOLE || !body || colonised)
        out << "monster at star " << s << "\n";
    }
    if (t.wormhole >= 0) {
      const int w = t.wormhole;
      // Wormholes pair both ways on unowned stars without a special, none a black hole, at least
      // galaxy size plus 4 parsecs apart: 6 parsecs for size 2.
      if (star[w].wormhole != s || t.owner >= 0 || t.special != 0 ||
          t.spectral_class == SPECTRAL_BLACK_HOLE ||
          Parsecs_Between_Stars(s, w) < g_galaxy_size + 4)
        out << "wormhole " << s << " - " << w << "\n";
    }
    if (t.special == 8) {
      bool found = false;
      for (int l = 0; l < NUM_LEADERS; ++l)
        found = found || (leaders[l].status == 5 && leaders[l].location == s);
      if (!found) out << "marooned-leader star " << s << " without a leader\n";
    }
  }
  if (monsters > 20) out << monsters << " monsters\n";
  return out.str();
}

}  // namespace newgame_test
