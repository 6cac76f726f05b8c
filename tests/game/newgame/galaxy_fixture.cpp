#include "tests/game/newgame/galaxy_fixture.h"

#include <cstring>
#include <sstream>

#include "engine/fonts/fonts.h"
#include "game/model/map/geometry.h"
#include "game/model/map/scale.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/planets/planets.h"
#include "game/newgame/services.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/galaxy_art.h"

namespace newgame_test {

void GalaxyTest::SetUp() {
  NewGameTest::SetUp();
  standin::Write_Lbx(dir.File("fonts.lbx"), {standin::Build_Font_Entry()});
  standin::Write_Star_Name_Archive(dir.File("starname.lbx"));
  standin::Write_Star_Background_Archive(dir.File("starbg.lbx"));
  Load_Font_File("fonts.lbx");
  ASSERT_NE(nebula_screen_seg, nullptr);
}

void GalaxyTest::Generate(int size, int age, std::uint32_t seed, int difficulty) {
  settings.galaxy_size = static_cast<std::uint8_t>(size);
  settings.galaxy_age = static_cast<std::uint8_t>(age);
  settings.difficulty = static_cast<std::uint8_t>(difficulty);
  settings.galaxy_seed = seed;
  Set_Random_Seed(seed);
  // As for every galaxy but the first after the program starts.
  galaxy_seeded_from_settings = true;
  Universe_Generation(size, age, difficulty);
}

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

std::string Check_Planet_Links() {
  std::ostringstream out;
  if (planet_count < 0 || planet_count > MAX_PLANETS)
    out << "planet count " << planet_count << "\n";
  std::vector<int> named(MAX_PLANETS, 0);
  for (int s = 0; s < NUM_STARS; ++s)
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int k = star[s].planet[o];
      if (k < 0) continue;
      if (k >= planet_count) {
        out << "star " << s << " orbit " << o << " names planet " << k << " beyond the count\n";
        continue;
      }
      ++named[k];
      if (planet[k].star != s || planet[k].orbit != o)
        out << "planet " << k << " does not name star " << s << " orbit " << o << "\n";
    }
  for (int k = 0; k < planet_count; ++k) {
    if (named[k] != 1) out << "planet " << k << " named by " << named[k] << " orbit slots\n";
    const s_planet& p = planet[k];
    if (p.type < 1 || p.type > 3 || p.size > 4 || p.climate > 9 || p.minerals > 4 ||
        p.gravity > 2 || p.climate_group > 3 || p.picture < 0 || p.picture > 2)
      out << "planet " << k << " has an attribute out of range\n";
  }
  return out.str();
}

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
    if (s.name[0] == 0 || std::memchr(s.name, 0, STAR_NAME_LEN) == nullptr)
      out << "star " << i << " name\n";
    if (s.owner != -1 || s.wormhole != -1 || s.size > 2 || s.picture < 0 || s.picture > 2)
      out << "star " << i << " fields\n";
    if (s.spectral_class == SPECTRAL_BLACK_HOLE) {
      for (int o = 0; o < NUM_ORBITS; ++o)
        if (s.planet[o] >= 0) out << "black hole " << i << " has a body\n";
      if (s.special != 0) out << "black hole " << i << " has a special\n";
    }
    if (s.special == 1 || s.special == 9 || s.special == 11)
      out << "star " << i << " special " << int(s.special) << "\n";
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
      if (dx * dx + dy * dy <= 800) out << "stars " << j << ", " << i << " too close\n";
    }
  }
  if (star[0].special != 0) out << "star 0 has a special\n";
  // A planet special lies on exactly one planet of its star, where it fits.
  for (int i = 0; i < NUM_STARS; ++i) {
    const int v = star[i].special;
    int holders = 0;
    for (int o = 0; o < NUM_ORBITS; ++o) {
      const int k = star[i].planet[o];
      if (k < 0 || k >= planet_count || planet[k].special == 0) continue;
      const s_planet& p = planet[k];
      ++holders;
      if (p.special != v || p.type != 3)
        out << "planet " << k << " special " << int(p.special) << "\n";
      if ((v == 6 || v == 7 || v == 10) && !Food_Climate(p.climate))
        out << "special " << v << " without food\n";
      if ((v == 6 || v == 7) && p.size < 2) out << "special " << v << " on a small planet\n";
    }
    const bool planet_special = v == 4 || v == 5 || v == 6 || v == 7 || v == 10;
    if (holders != (planet_special ? 1 : 0))
      out << "star " << i << " special " << v << " on " << holders << " planets\n";
  }
  if (!Map_Is_Connected()) out << "not connected\n";
  out << Check_Planet_Links();
  return out.str();
}

}  // namespace newgame_test
