// Whole games that the kept planning figures (turn counts between stars,
// empire totals of the colony passes) must leave as they were: a long war
// on a huge galaxy reaches its recorded digest, and what was kept for one
// game serves no other game of the same run of the program.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/newgame/new_game.h"
#include "game/model/savegame.h"
#include "game/model/settings.h"
#include "platform/fs.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/runner.h"

namespace {

// A huge galaxy, eight computer empires at war with each other from the
// start, played to turn 600 (past the middle game, as far as a test run
// affords) must reach exactly the recorded game.
constexpr char kLongGameDigest[] = "4ea01611d6ec5087";

constexpr char kLongGameRefresh[] =
    "The huge war game at turn 600 differs from the recorded one. If a rule, a random draw or "
    "the stand-in data changed on purpose, put the digest printed above (the value of "
    "`digest`) into kLongGameDigest in tests/tools/sim/long_game_test.cpp; astrarch-sim "
    "cannot print it, as it stops where the council ends the game and this test plays on. "
    "Otherwise the change altered the game by mistake.";

constexpr int kSaveSlot = 4;
constexpr std::uint32_t kNewGameSeed = 99;

class LongGameTest : public simtest::Session_Test<> {
 protected:
  void Open(std::uint32_t seed, int size, int players) {
    sim::Options o;
    o.seed = seed;
    o.size = size;
    o.players = players;
    o.war = true;
    Open_Game(o);
  }
  // The live game saved, as the bytes of its file.
  static std::vector<char> Saved_Slot() {
    EXPECT_EQ(Save_Game(kSaveSlot), 1);
    std::ifstream in(Slot_Path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // Puts a saved file into the slot of the open game's directory.
  static void Put_Slot(const std::vector<char>& bytes) {
    std::ofstream out(Slot_Path(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  static std::string Slot_Path() {
    char name[24];
    Save_Game_File_Name(kSaveSlot, name, sizeof name);
    return plat::fs::resolve(name);
  }
  // A new game of six computer empires on a medium galaxy from a fixed
  // seed, made as the menu makes it in the running program.
  static void New_Medium_Game() {
    std::memset(player, 0, sizeof(s_player) * MAX_PLAYERS);
    for (int p = 0; p < MAX_PLAYERS; ++p) player[p].home_planet = -1;
    Set_Random_Seed(kNewGameSeed);
    Init_New_Game(settings.difficulty, 1, settings.galaxy_age, 6, settings.strategic_combat,
                  settings.tech_level);
  }
  static std::string Play(int turns) {
    for (int t = 0; t < turns; ++t) sim::Play_Turn();
    return sim::Game_Digest();
  }
};

TEST_F(LongGameTest, AHugeWarGameReachesTurn600AsRecorded) {
  Open(2, 3, 8);
  const std::string digest = Play(600);
  ASSERT_EQ(stardate, FIRST_STARDATE + 600);
  EXPECT_EQ(digest, kLongGameDigest) << kLongGameRefresh;
}

// Each game plays as it does alone, whatever another game of the same run
// left behind: a new game after an old one, and a saved game loaded in the
// middle of another.
TEST_F(LongGameTest, NothingKeptForOneGameServesAnother) {
  Open(6, 3, 8);
  New_Medium_Game();
  const std::string fresh = Play(15);
  session_.Close();
  SetUp();

  Open(6, 3, 8);
  Play(20);
  const std::vector<char> saved = Saved_Slot();
  const std::string straight = Play(20);
  {
    SCOPED_TRACE("a new game after an old one");
    New_Medium_Game();
    EXPECT_EQ(Play(15), fresh);
  }
  {
    SCOPED_TRACE("a load in the middle of another game");
    Put_Slot(saved);
    ASSERT_EQ(Load_Game(kSaveSlot), 1);
    EXPECT_EQ(Play(20), straight);
  }
}

}  // namespace
