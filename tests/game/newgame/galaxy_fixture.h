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
  // Empires 0..players-1 with races and home-world traits drawn from the
  // seed (value form), leaders 0..37 not yet in play.
  void Make_Empires(int players, std::uint32_t seed);
  // The galaxy of a new game as the game model asks for it: the star map
  // and home worlds (again from a new seed while the home worlds fail),
  // then the planet maximum, black holes, the advanced start at technology
  // level 2, monsters, wormholes and marooned leaders. home_check, when
  // given, receives Check_Home_Worlds() right after the home worlds, and
  // map_check Check_Star_Map() of every star map made.
  void New_Game_Galaxy(int size, int age, int tech_level, std::uint32_t seed,
                       std::string* home_check = nullptr, std::string* map_check = nullptr);
};

// An FNV-1a digest of the star, planet and nebula records in use.
std::uint64_t Galaxy_Digest();

// Every invariant of a galaxy fresh from Universe_Generation; "" when all
// hold, else what is broken.
std::string Check_Star_Map();
// The links between orbit slots and planet records (records no slot names
// allowed when asked: the bodies of stars emptied for a second planet).
std::string Check_Planet_Links(bool dropped_allowed = false);
// The home systems fresh from Generate_Home_Worlds.
std::string Check_Home_Worlds();
// A whole new galaxy: home worlds, the special star, monsters, wormholes,
// marooned leaders and the planet maximum.
std::string Check_New_Galaxy();

}  // namespace newgame_test
