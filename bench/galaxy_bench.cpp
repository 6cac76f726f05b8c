// Galaxy generation of a new game: 100 huge galaxies with 8 empires, one a
// repetition; Google Benchmark reports the median time per galaxy (goal:
// well under 50 ms on one core).
//
//   bench_galaxy [--galaxies N] [benchmark options]
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/fonts/fonts.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/newgame/races/race_picks.h"
#include "game/services/newgame.h"
#include "platform/fs.h"
#include "platform/headless/headless.h"
#include "platform/mem.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/galaxy_art.h"
#include "tools/standin/lbx_writer.h"

namespace {

constexpr int kHugeGalaxy = 3;
constexpr int kEmpires = 8;

// A game directory with the archives generation reads, the game arrays and
// eight empires of stock races 0..7.
class Game_Directory {
 public:
  // The order matters. The game directory is set before the archives are written into it and
  // before Load_Font_File reads fonts.lbx by that relative name, and module and memory resets come
  // before the first allocation. Every empire record is zeroed and then given race p; player 0 is
  // human, the rest take objective 1.
  Game_Directory() {
    std::string name = std::filesystem::temp_directory_path().string() + "/astrarch-bench-XXXXXX";
    // mkdtemp replaces the X characters in place, which is why the string's writable buffer is
    // passed; if it fails, the process aborts.
    if (::mkdtemp(name.data()) == nullptr) std::abort();
    dir_ = name;
    plat::fs::set_game_dir(dir_);
    plat::headless::install(true);
    Reset_All_Modules();
    plat::mem::reset();
    standin::Write_Lbx(dir_ + "/fonts.lbx", {standin::Build_Font_Entry()});
    standin::Write_Star_Name_Archive(dir_ + "/starname.lbx");
    standin::Write_Star_Background_Archive(dir_ + "/starbg.lbx");
    Allocate_Data_Space();
    screen_seg = Allocate_Space(400000);
    Load_Font_File("fonts.lbx");
    NUM_PLAYERS = kEmpires;
    for (int p = 0; p < kEmpires; ++p) {
      std::memset(&player[p], 0, sizeof(s_player));
      player[p].race = static_cast<std::uint8_t>(p);
      player[p].objective = static_cast<std::uint8_t>(p == 0 ? OBJECTIVE_HUMAN : 1);
      player[p].race_specials[RS_GOVERNMENT] = 2;
      player[p].home_planet = -1;
    }
  }
  // Closes the archives before removing the directory. The error_code overload keeps a failed
  // removal from throwing out of the destructor.
  ~Game_Directory() {
    Farload_Close();
    plat::headless::uninstall();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

// The generator's part of a new game, in the order the game model calls it.
void New_Galaxy(std::uint32_t seed, int tech_level) {
  settings.galaxy_size = kHugeGalaxy;
  // The age follows the seed: seeds 1, 2 and 3 give ages 1, 2 and 0.
  settings.galaxy_age = static_cast<std::uint8_t>(seed % 3);
  settings.difficulty = 2;
  settings.num_players = kEmpires;
  settings.tech_level = static_cast<std::uint8_t>(tech_level);
  NUM_COLONIES = 0;
  // Retries with a shifted seed until Generate_Home_Worlds returns nonzero. With seed 1 the
  // attempts use 1, 7920, 15839 and so on. The seed that worked stays in settings.galaxy_seed.
  for (int attempt = 0;; ++attempt) {
    settings.galaxy_seed = seed + 7919u * static_cast<std::uint32_t>(attempt);
    Set_Random_Seed(settings.galaxy_seed);
    Universe_Generation(kHugeGalaxy, settings.galaxy_age, settings.difficulty);
    if (Generate_Home_Worlds() != 0) break;
  }
  Enforce_Planet_Max(250);
  Set_Black_Hole_Visited_Flags();
  // Only level 2 adds the advanced start's colonies and ships.
  if (tech_level == 2) {
    Advanced_Civilization_Colonies();
    Assign_Advanced_Civilization_Starting_Ships();
  }
  Make_System_Monsters();
  Generate_Wormhole_Links();
  Assign_Marooned_Heroes();
}

// The function-local static builds the directory on the first benchmark call and tears it down at
// program exit.
Game_Directory& Directory() {
  static Game_Directory directory;
  return directory;
}

// Argument: the technology level (2: with the advanced start's extra
// colonies).
void BM_HugeGalaxyWithEightEmpires(benchmark::State& state) {
  Directory();
  // Static, so the seed keeps advancing across both arguments and all repetitions: 1, then 104730,
  // and so on. No two galaxies share a seed.
  static std::uint32_t seed = 1;
  for (auto _ : state) {
    New_Galaxy(seed, static_cast<int>(state.range(0)));
    seed += 104729u;
    benchmark::DoNotOptimize(planet_count);
  }
}

}  // namespace

// benchmark::Initialize first strips the library's own flags, so only --galaxies may remain.
// Anything else, a missing or non-numeric value, or a count outside 1 to 10000 prints the usage
// and returns 2.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  long galaxies = 100;
  for (int i = 1; i < argc; ++i) {
    char* end = nullptr;
    galaxies = std::strcmp(argv[i], "--galaxies") == 0 && i + 1 < argc
                   ? std::strtol(argv[++i], &end, 10)
                   : 0;
    if (end == nullptr || *end != '\0' || galaxies < 1 || galaxies > 10000) {
      std::fprintf(stderr, "usage: bench_galaxy [--galaxies 1..10000] [benchmark options]\n");
      return 2;
    }
  }
  // One iteration per repetition makes each repetition exactly one galaxy. With more than one
  // galaxy, only the aggregates such as the median are printed.
  benchmark::RegisterBenchmark("BM_HugeGalaxyWithEightEmpires", BM_HugeGalaxyWithEightEmpires)
      ->Arg(0)
      ->Arg(2)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->Repetitions(static_cast<int>(galaxies))
      ->ReportAggregatesOnly(galaxies > 1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
