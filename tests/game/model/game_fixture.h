// A small game in the live records for the model tests: a headless machine,
// the game arrays allocated, three players, a few stars, planets, colonies
// and ships, and the bookkeeping a saved game checks.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/headless_env.h"

namespace testgame {

// Fills the live records with a small, consistent game.
void Make_Small_Game();
// The file image of the live game.
std::vector<std::uint8_t> Live_Image();
// Bytes of a file of the game directory (empty when missing).
std::vector<std::uint8_t> Read_File(const std::string& name);
void Write_File(const std::string& name, const std::vector<std::uint8_t>& bytes);

class GameTest : public testenv::HeadlessTest {
 protected:
  testenv::HeadlessOptions Options() const override {
    testenv::HeadlessOptions o;
    o.keyboard = false;
    o.mouse = false;
    return o;
  }
  void SetUp() override;
};

}  // namespace testgame
