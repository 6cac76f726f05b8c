// Empires in talks: a small galaxy of a human (player 0) and computer
// empires that all know each other, with the helpers the diplomacy tests
// share: the next random draw, and the game records kept and put back so
// that a rule can be tried again from the same state.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/model/gamedata.h"
#include "tests/support/galaxy.h"

namespace diplotest {

// The players of the galaxy Start makes: the human, the first computer
// empire and the second.
constexpr int kHuman = 0;
constexpr int kComputer = 1;
constexpr int kThird = 2;

class DiplomacyTest : public fixture::GalaxyTest {
 protected:
  // Player 0 the human, 1..players-1 computers of personality 3, all in
  // contact and range, relations from Init_Diplomatic_Relations (race 5:
  // neutral), nothing known, treasuries 0.
  void Start(int players);
  void SetUp() override;
  void TearDown() override;
};

// What DiplomacyTest::Start makes, for fixtures of their own.
void Start_Talks(int players);

// The players and the random generator as they are now, put back by
// Restore.
class Snapshot {
 public:
  Snapshot();
  void Restore() const;

 private:
  std::vector<s_player> players_;
  std::uint32_t seed_;
};

// The smallest value of x in [low, high] for which pass(x) holds, each
// try made from the same snapshot (pass must be monotonic in x); high + 1
// when none.
int Smallest_Passing(int low, int high, const std::function<bool(int)>& pass);

}  // namespace diplotest
