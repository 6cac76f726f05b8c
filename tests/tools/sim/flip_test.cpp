// Damaged saves: seeded flips of one, two or eight bits anywhere in the saves
// of several whole games. The loader either refuses a flipped save with the
// warning every damaged save gets, or the game it holds plays five turns
// keeping every invariant of the rules. Saves the game wrote itself load.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "game/model/gamedata.h"
#include "game/model/savegame.h"
#include "game/model/service_log.h"
#include "game/model/star.h"
#include "platform/fs.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/invariants.h"
#include "tools/sim/runner.h"

namespace {

struct Saved_Game {
  std::uint32_t seed;
  int size;
  int players;
  int tech;
  bool war;
  int turns;
};

constexpr Saved_Game kGames[] = {
    {3, 0, 4, 2, true, 30},
    {11, 1, 6, 1, false, 60},
    {6, 0, 3, 2, true, 12},
};
constexpr int kFlipsPerSave = 40;
constexpr int kBitsFlipped[] = {1, 2, 8};
constexpr int kTurnsAfterLoad = 5;
constexpr int kSlot = 0;

using FlipTest = simtest::Session_Test<>;

std::string Broken(const std::vector<sim::Broken_Invariant>& broken) {
  std::string text;
  for (const sim::Broken_Invariant& b : broken) text += b.name + ": " + b.detail + "\n";
  return text;
}

bool Load_Bytes(const std::vector<std::uint8_t>& bytes) {
  char name[24];
  Save_Game_File_Name(kSlot, name, sizeof name);
  std::FILE* f = plat::fs::open(name, "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  std::fclose(f);
  return written && Load_Game(kSlot) != 0;
}

TEST_F(FlipTest, AFlippedSaveIsRefusedOrPlaysOnKeepingTheInvariants) {
  int refused = 0, played = 0;
  for (const Saved_Game& g : kGames) {
    SCOPED_TRACE(g.seed);
    sim::Options o;
    o.seed = g.seed;
    o.size = g.size;
    o.players = g.players;
    o.tech = g.tech;
    o.war = g.war;
    Open_Game(o);
    for (int t = 0; t < g.turns; ++t) sim::Play_Turn();
    std::vector<std::uint8_t> good(SAVE_GAME_SIZE);
    Build_Save_Image(good.data(), "flips");
    ASSERT_TRUE(Load_Bytes(good));
    std::mt19937 rng(g.seed);
    for (int f = 0; f < kFlipsPerSave; ++f) {
      std::vector<std::uint8_t> bytes = good;
      std::string where;
      for (int k = 0; k < kBitsFlipped[f % std::size(kBitsFlipped)]; ++k) {
        const std::size_t at = rng() % bytes.size();
        const int bit = static_cast<int>(rng() % 8);
        bytes[at] = static_cast<std::uint8_t>(bytes[at] ^ (1u << bit));
        where += " " + std::to_string(at) + "." + std::to_string(bit);
      }
      SCOPED_TRACE("flipped at" + where);
      Start_Service_Log();
      if (!Load_Bytes(bytes)) {
        ++refused;
        const auto warnings = Service_Calls("Warning_Box");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0].text,
                  "SAVE1.GAM is invalid! Try another save slot or start a NEW game");
        continue;
      }
      ++played;
      for (int t = 0; t < kTurnsAfterLoad; ++t) {
        sim::Play_Turn();
        const std::vector<sim::Broken_Invariant> broken = sim::Check_Invariants();
        ASSERT_TRUE(broken.empty()) << "turn " << t + 1 << " after the load:\n" << Broken(broken);
      }
    }
    session_.Close();
    plat::headless::uninstall();
    plat::reset_all();
    Reset_All_Modules();
  }
  // Both ends of the table are reached.
  EXPECT_GT(refused, 0);
  EXPECT_GT(played, 0);
}

// Stars off the map: a seeded handful of stars of a whole game's save, each
// x or y set to a value no map holds, is refused with the damaged-save
// warning; each bit of a star's x or y high byte flipped is refused or
// plays on keeping every invariant.
TEST_F(FlipTest, AStarOffTheMapIsRefused) {
  sim::Options o;
  o.seed = 5;
  o.size = 1;
  o.players = 4;
  o.war = true;
  Open_Game(o);
  for (int t = 0; t < 20; ++t) sim::Play_Turn();
  std::vector<std::uint8_t> good(SAVE_GAME_SIZE);
  Build_Save_Image(good.data(), "stars");
  ASSERT_TRUE(Load_Bytes(good));
  const int map_x = MAP_MAX_X, map_y = MAP_MAX_Y, stars = NUM_STARS;
  std::mt19937 rng(o.seed);
  constexpr int kStars = 4;
  const std::size_t x_at = SAVE_OFS_STARS + offsetof(s_star, x);
  const std::size_t y_at = SAVE_OFS_STARS + offsetof(s_star, y);
  int played = 0;
  for (int k = 0; k < kStars; ++k) {
    const int s = static_cast<int>(rng() % static_cast<unsigned>(stars));
    for (const bool is_x : {true, false}) {
      const std::size_t at = (is_x ? x_at : y_at) + sizeof(s_star) * static_cast<std::size_t>(s);
      const int beyond = (is_x ? map_x : map_y) + 1;
      for (const int value : {-1, -32768, 32767, beyond, 4000}) {
        SCOPED_TRACE("star " + std::to_string(s) + (is_x ? " x " : " y ") + std::to_string(value));
        std::vector<std::uint8_t> bytes = good;
        const auto v = static_cast<std::int16_t>(value);
        std::memcpy(bytes.data() + at, &v, sizeof v);
        Start_Service_Log();
        EXPECT_FALSE(Load_Bytes(bytes));
        EXPECT_EQ(Service_Calls("Warning_Box").size(), 1u);
      }
      for (int bit = 0; bit < 8; ++bit) {
        SCOPED_TRACE("star " + std::to_string(s) + (is_x ? " x" : " y") + " bit " +
                     std::to_string(8 + bit));
        std::vector<std::uint8_t> bytes = good;
        bytes[at + 1] = static_cast<std::uint8_t>(bytes[at + 1] ^ (1u << bit));
        if (!Load_Bytes(bytes)) continue;
        ++played;
        for (int t = 0; t < 2; ++t) {
          sim::Play_Turn();
          const std::vector<sim::Broken_Invariant> broken = sim::Check_Invariants();
          ASSERT_TRUE(broken.empty()) << Broken(broken);
        }
        ASSERT_TRUE(Load_Bytes(good));
      }
    }
  }
  // A flip that keeps the star on the map (a low high bit of a small
  // coordinate) plays on.
  EXPECT_GT(played, 0);
}

}  // namespace
