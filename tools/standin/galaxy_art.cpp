#include "tools/standin/galaxy_art.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>

#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/record_writer.h"

namespace standin {
namespace {

// Read in three places: Home_Star_Names, the taken set in the name generator, and entry 0 of the
// star-name archive.
const char* const kHomeStarNames[13] = {
    "Athenor", "Krovak",  "Meridia",   "Hivex",    "Agrona",  "Thalass", "Ponderis",
    "Delvorn", "Lithara", "Driftmoor", "Gearhold", "Stalwyn", "Mechara",
};

}  // namespace

std::vector<std::string> Home_Star_Names() {
  return std::vector<std::string>(std::begin(kHomeStarNames), std::end(kHomeStarNames));
}

// Two syllables and an optional ending, drawn in a fixed order.
std::vector<std::string> Stand_In_Star_Names() {
  const char* const first[] = {"Al",  "Bel", "Cor", "Dra", "El",  "Fen", "Gal", "Hel",
                               "Ir",  "Jor", "Kel", "Lor", "Mir", "Nor", "Or",  "Pol",
                               "Qua", "Ras", "Sol", "Tal", "Ul",  "Vel", "Wen", "Xan",
                               "Yor", "Zan", "Ae",  "Bra", "Cy",  "Dor", "Eri", "Fal"};
  const char* const middle[] = {"a", "e", "i", "o", "u", "ar", "en", "ir", "on", "ul"};
  const char* const last[] = {"b", "c",  "d",   "m",   "n",   "r",   "s",   "th",
                              "x", "ra", "nia", "tis", "mos", "lon", "dar", "vin"};
  // Seeding this set keeps generated names off the home names and "Vorun"; insert().second is
  // false for a name already present, and such a name is dropped.
  std::set<std::string> taken(std::begin(kHomeStarNames), std::end(kHomeStarNames));
  taken.insert("Vorun");
  std::vector<std::string> names;
  std::uint32_t seed = 20250601u;
  // A linear congruential step; dropping the low 8 bits avoids the short cycles of an LCG's low
  // bits. Every call advances the seed, so adding, removing or reordering calls changes every
  // later name.
  auto next = [&seed](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  while (static_cast<int>(names.size()) < STAND_IN_STAR_NAMES) {
    std::string name = first[next(std::size(first))];
    name += middle[next(std::size(middle))];
    name += last[next(std::size(last))];
    // About one name in three gets a second middle syllable; next is only called for it when the
    // test passes, which also shifts the sequence.
    if (next(3) == 0) name += middle[next(std::size(middle))];
    // At most 14 characters are kept, so each name leaves at least one byte of its 15-byte record
    // free.
    if (name.size() >= STAR_NAME_RECORD_SIZE || !taken.insert(name).second) continue;
    names.push_back(name);
  }
  return names;
}

void Write_Star_Name_Archive(const std::string& path) {
  const std::vector<std::string> home(std::begin(kHomeStarNames), std::end(kHomeStarNames));
  Write_Lbx(path, {Text_Record_Entry(home, STAR_NAME_RECORD_SIZE),
                   Text_Record_Entry(Stand_In_Star_Names(), STAR_NAME_RECORD_SIZE)});
}

// Example: p = 1 gives w0 = 157 and h0 = 113; at zoom 2 (scale 20) the grid is 157 * 10 / 20 = 78
// by 113 * 10 / 20 = 56.
Grid Nebula_Picture(int p, int zoom) {
  const int scale[4] = {10, 15, 20, 30};
  const int w0 = 120 + (p * 37) % 51;
  const int h0 = 90 + (p * 23) % 41;
  const int w = w0 * 10 / scale[zoom];
  const int h = h0 * 10 / scale[zoom];
  // Shades that stand below the colours from 192 on, which the star system
  // shown on the map takes for its planets.
  const int ramps[4] = {color::RAMP_MAGENTA, color::RAMP_BLUE, color::RAMP_CYAN, color::RAMP_RED};
  const int first_shades[4] = {5, 2, 2, 2};
  const int ramp = ramps[p % 4];
  const int first_shade = first_shades[p % 4];
  Grid g(w, h, 0);
  // Three to five lobes placed by the picture number; integer arithmetic
  // only, so the pictures are the same on every machine.
  const int lobes = 3 + p % 3;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int best = 0;  // closeness to the nearest lobe centre, 0..1000
      for (int k = 0; k < lobes; ++k) {
        // Centres fall between 225/900 and 675/900 of the width and 270/900 to 630/900 of the
        // height. Radii are 28..40% of the shorter side.
        const int cx = w * (225 + 50 * ((p * 7 + k * 5) % 10)) / 900;
        const int cy = h * (270 + 40 * ((p * 3 + k * 7) % 10)) / 900;
        const int r = std::min(w, h) * (28 + 4 * ((p + k) % 4)) / 100;
        // Scaling dy by 6/5 makes vertical distance count more, so lobes come out wider than tall.
        const long dx = x - cx, dy = (y - cy) * 6 / 5;
        const long d2 = dx * dx + dy * dy, r2 = static_cast<long>(r) * r;
        if (r <= 0 || d2 >= r2) continue;
        // 1000 at a lobe's centre, falling toward 0 at its rim; the largest value over all lobes
        // wins.
        best = std::max(best, static_cast<int>(1000 - 1000 * d2 / r2));
      }
      if (best <= 0) continue;
      // Example: best = 500 gives first_shade + 4; magenta spans shades 5..13, the others 2..10.
      // Pixels outside every lobe stay 0.
      g.at(x, y) = color::Ramp(ramp, std::min(15, first_shade + best * 8 / 1000));
    }
  }
  return g;
}

namespace {

Grid Star_Layer(int layer) {
  // Far stars many and dim, near ones few and bright, from a fixed sequence.
  const int counts[3] = {900, 320, 110};
  const int shades[3][2] = {{2, 4}, {5, 8}, {10, 15}};
  Grid g(640, 480, 0);
  // Each layer starts from its own seed, so the three layers do not repeat each other's stars.
  std::uint32_t seed = 0x5eed0u + static_cast<std::uint32_t>(layer) * 7919u;
  // Three steps per star: x, y, then shade. The tint is read from higher bits of the shade's seed.
  // A later star overwrites an earlier one on the same pixel.
  for (int i = 0; i < counts[layer]; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % 640);
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % 480);
    seed = seed * 1103515245u + 12345u;
    const int span = shades[layer][1] - shades[layer][0] + 1;
    const int shade =
        shades[layer][0] + static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(span));
    // A few stars carry a faint tint.
    const int ramp = (seed >> 20) % 7 == 0    ? color::RAMP_SKY
                     : (seed >> 20) % 11 == 0 ? color::RAMP_YELLOW
                                              : color::RAMP_GRAY;
    g.at(x, y) = color::Ramp(ramp, shade);
  }
  return g;
}

}  // namespace

void Write_Star_Background_Archive(const std::string& path) {
  std::vector<Bytes> entries(FIRST_NEBULA_ENTRY + 4 * NEBULA_PICTURES);
  // Entries 0..2: the main screen's far, middle and near star layers; 3..5
  // dark plates.
  for (int i = 0; i < FIRST_NEBULA_ENTRY; ++i) entries[i] = Write_Sprite(Grid(1, 1, color::BLACK));
  for (int layer = 0; layer < 3; ++layer) entries[layer] = Write_Sprite(Star_Layer(layer));
  // Entry index is 6 + 4p + z; for example p = 2 at zoom 3 lands at 17, and the last, p = 11 at
  // zoom 3, at 53.
  for (int p = 0; p < NEBULA_PICTURES; ++p)
    for (int z = 0; z < 4; ++z)
      entries[FIRST_NEBULA_ENTRY + 4 * p + z] = Write_Sprite(Nebula_Picture(p, z));
  Write_Lbx(path, entries);
}

}  // namespace standin
