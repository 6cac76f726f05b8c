// "RACESTUF.LBX": entries 0..5 the pick screen's option texts by language,
// 6 the pick costs, 7 the thirteen stock races, 8..13 the special-ability
// names by language; "RACENAME.LBX": eight emperor names for each race.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/player.h"
#include "game/model/texts.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

constexpr int kBlockSize = 31;

// The pick screen's texts: for each graded trait its heading and three
// levels, the governments, the specials.
const char* const kOptionTexts[64] = {
    "Growth",
    "Slow",
    "Fast",
    "Rapid",
    "Farming",
    "Poor",
    "Good",
    "Abundant",
    "Industry",
    "Poor",
    "Good",
    "Superb",
    "Science",
    "Poor",
    "Good",
    "Brilliant",
    "Commerce",
    "Poor",
    "Good",
    "Shrewd",
    "Ship Defence",
    "Poor",
    "Good",
    "Superb",
    "Ship Attack",
    "Poor",
    "Good",
    "Superb",
    "Ground Combat",
    "Poor",
    "Good",
    "Superb",
    "Spying",
    "Poor",
    "Good",
    "Masterful",
    "Government",
    "Autocracy",
    "Democracy",
    "Collective",
    "Unification",
    "Special Abilities",
    "Light World",
    "Dense World",
    "Water Dwellers",
    "Burrowers",
    "Large Home World",
    "Rich Home World",
    "Poor Home World",
    "Ancient Ruins",
    "Machine Bodies",
    "Stone Eaters",
    "Off-Putting",
    "Magnetic",
    "Rigid Thinkers",
    "Inventive",
    "Hardy",
    "Born Merchants",
    "Mind Readers",
    "Fortunate",
    "All-Seeing",
    "Shadow Fleets",
    "Phase Walkers",
    "Hero Lords",
};

// Costs: 3t + level - 1 for graded trait t, 27 + g for government g,
// 31 + s for special s.
const std::int8_t kCosts[53] = {
    -4, 3, 6, -3, 4, 7, -3, 3, 6, -3, 3,  6, -4, 3, 6,                        // growth .. commerce
    -2, 3, 7, -2, 2, 4, -2, 2, 4, -3, 3,  6,                                  // defence .. spying
    -1, 0, 4, 6,                                                              // governments
    -5, 6, 5, 6,  1, 2, -1, 3, 4, 10, -6, 3, -4, 8, 10, 4, 6, 3, 3, 4, 5, 4,  // specials
};

// A stock race in level form: government choice, graded levels, specials on.
struct Race_Row {
  int government;
  std::array<int, 9> levels;
  std::vector<int> specials;  // special numbers 0..21
};

// Every race spends exactly its ten picks.
const Race_Row kRaces[NUM_STOCK_RACES] = {
    {1, {0, 0, 2, 3, 0, 0, 1, 0, 0}, {11}},          // scholars
    {0, {0, 0, 2, 0, 0, 0, 3, 3, 0}, {}},            // warriors
    {1, {0, 0, 0, 1, 3, 0, 0, 0, 0}, {15, 11}},      // merchants
    {2, {0, 0, 3, 0, 0, 0, 0, 0, 3}, {10}},          // workers and spies
    {1, {2, 3, 0, 0, 0, 0, 0, 0, 0}, {}},            // farmers
    {1, {0, 0, 0, 1, 0, 2, 0, 1, 0}, {2, 16, 4}},    // water dwellers
    {0, {0, 0, 2, 0, 0, 0, 0, 2, 0}, {1, 6, 4}},     // dense world
    {3, {0, 0, 0, 1, 1, 0, 2, 0, 0}, {3, 17}},       // burrowers
    {1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {9}},           // stone eaters
    {1, {1, 0, 0, 0, 0, 0, 0, 2, 0}, {18, 19, 20}},  // wanderers
    {1, {1, 0, 1, 2, 2, 0, 0, 0, 0}, {13, 7}},       // inventors
    {1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {14}},          // hardy
    {2, {0, 0, 0, 0, 0, 0, 2, 0, 0}, {8, 21, 12}},   // machine lords
};

std::array<std::int8_t, kBlockSize> Level_Form(const Race_Row& r) {
  std::array<std::int8_t, kBlockSize> b{};
  b[0] = static_cast<std::int8_t>(2 * r.government);
  for (int t = 0; t < 9; ++t) b[1 + t] = static_cast<std::int8_t>(r.levels[t]);
  for (int s : r.specials) {
    if (s <= 4) b[10 + s] = 1;
    if (s == 5) b[15] = 1;
    if (s == 6) b[15] = -1;
    if (s >= 7) b[16 + s - 7] = 1;
  }
  return b;
}

// Names by race-specials byte (0 the government); 31 the poor home world.
const char* const kAbilityNames[32] = {
    "Government",      "Growth",          "Farming",        "Industry",      "Science",
    "Commerce",        "Ship Defence",    "Ship Attack",    "Ground Combat", "Spying",
    "Light World",     "Dense World",     "Water Dwellers", "Burrowers",     "Large Home World",
    "Rich Home World", "Ancient Ruins",   "Machine Bodies", "Stone Eaters",  "Off-Putting",
    "Magnetic",        "Rigid Thinkers",  "Inventive",      "Hardy",         "Born Merchants",
    "Mind Readers",    "Fortunate",       "All-Seeing",     "Shadow Fleets", "Phase Walkers",
    "Hero Lords",      "Poor Home World",
};

Bytes Text_List(const char* const* texts, int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) {
    for (const char* c = texts[i]; *c != 0; ++c) out.push_back(static_cast<std::uint8_t>(*c));
    out.push_back(0);
  }
  return out;
}

// Emperor names made of two syllables, eight for each race (and the custom
// race), each under 20 characters.
std::vector<std::string> Emperor_Names() {
  static const char* const kFirst[] = {"Ar",  "Bel", "Cor", "Dra", "El", "Fa",  "Gor",
                                       "Hal", "Is",  "Jun", "Kar", "Lo", "Mer", "Nor"};
  static const char* const kSecond[] = {"aric", "ithon", "usa",  "emar",
                                        "ovar", "indra", "akis", "olen"};
  std::vector<std::string> names;
  for (int race = 0; race < NUM_STOCK_RACES + 1; ++race) {
    for (int k = 0; k < 8; ++k)
      names.push_back(std::string(kFirst[race]) + kSecond[(k + race) % 8]);
  }
  return names;
}

void Write_Races(const std::string& outdir) {
  std::vector<Bytes> entries;
  for (int language = 0; language < NUM_LANGUAGES; ++language) {
    entries.push_back(Text_List(kOptionTexts, 64));
  }
  entries.emplace_back(reinterpret_cast<const std::uint8_t*>(kCosts),
                       reinterpret_cast<const std::uint8_t*>(kCosts) + sizeof kCosts);
  std::vector<std::uint8_t> blocks;
  for (const Race_Row& r : kRaces) {
    const auto b = Level_Form(r);
    blocks.insert(blocks.end(), b.begin(), b.end());
  }
  entries.push_back(Record_Entry(NUM_STOCK_RACES, kBlockSize, blocks.data()));
  for (int language = 0; language < NUM_LANGUAGES; ++language) {
    entries.push_back(Text_List(kAbilityNames, 32));
  }
  Write_Lbx(outdir + "/RACESTUF.LBX", entries);
  Write_Lbx(outdir + "/RACENAME.LBX", {Text_Record_Entry(Emperor_Names(), 20)});
}

GeneratorRegistration races_generator("races", 20, Write_Races);

ManifestRegistration races_manifest({
    {"RACESTUF.LBX", 0, 5, Kind::Text, "the pick screen's option texts by language"},
    {"RACESTUF.LBX", 6, 6, Kind::Any, "the pick costs"},
    {"RACESTUF.LBX", 7, 7, Kind::Records, "the thirteen stock races (race_specials)"},
    {"RACESTUF.LBX", 8, 8 + NUM_LANGUAGES - 1, Kind::Text,
     "special-ability names by language (Load_Player_Special_Names)"},
    {"RACENAME.LBX", 0, 0, Kind::Records, "eight emperor names for each race"},
});

}  // namespace
}  // namespace standin
