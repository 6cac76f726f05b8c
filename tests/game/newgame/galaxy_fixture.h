// Galaxy tests: the new-game fixture with the stand-in font, star names and
// nebula pictures written by the stand-in writers, and checks of the
// invariants every generated galaxy keeps.
#pragma once
#include <cstdint>
#include <string>

#include "tests/game/newgame/newgame_fixture.h"

namespace newgame_test {

class GalaxyTest : public NewGameTest {
 protected:
  void SetUp() override;
  // Settings and seed of a new game, then Universe_Generation (the galaxy
  // goes on from the seed, as every galaxy but the first after the start).
  void Generate(int size, int age, std::uint32_t seed, int difficulty = 1);
};

// An FNV-1a digest of the star, planet and nebula records in use.
std::uint64_t Galaxy_Digest();

// Every invariant of a galaxy fresh from Universe_Generation; "" when all
// hold, else what is broken.
std::string Check_Star_Map();
// The links between orbit slots and planet records.
std::string Check_Planet_Links();

}  // namespace newgame_test
