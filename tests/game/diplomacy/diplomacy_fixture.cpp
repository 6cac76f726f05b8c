/*
 * Builds the diplomacy test galaxy and gives two tools for repeatable trials. Snapshot copies
 * every player record and the random seed, and Restore puts both back. Smallest_Passing
 * binary-searches for the least value that a rule accepts, restoring the snapshot before each try
 * and once more at the end.
 */
#include "tests/game/diplomacy/diplomacy_fixture.h"

#include <algorithm>

#include "engine/special/random.h"
#include "game/services/diplomacy.h"

namespace diplotest {

namespace {
constexpr int kNeutralRace = 5;
}

void DiplomacyTest::SetUp() {
  fixture::GalaxyTest::SetUp();
  Clear_Human_Answers();
  Start(4);
}

void DiplomacyTest::TearDown() {
  Clear_Human_Answers();
  fixture::GalaxyTest::TearDown();
}

void DiplomacyTest::Start(int players) {
  Start_Talks(players);
}

void Start_Talks(int players) {
  // Clamped so that the loops below stay within the player array; a count of 0 becomes 1.
  players = std::clamp(players, 1, static_cast<int>(MAX_PLAYERS));
  fixture::New_Galaxy(players);
  for (int a = 0; a < players; ++a) {
    player[a].race = kNeutralRace;
    player[a].personality = 3;
    player[a].treasury = 0;
    for (int b = 0; b < players; ++b) {
      if (a == b) continue;
      fixture::Meet(a, b);
      player[a].in_range[b] = 1;
    }
  }
  Init_Diplomatic_Relations();
}

Snapshot::Snapshot() : players_(player, player + MAX_PLAYERS), seed_(Get_Random_Seed()) {}

void Snapshot::Restore() const {
  std::copy(players_.begin(), players_.end(), player);
  Set_Random_Seed(seed_);
}

int Smallest_Passing(int low, int high, const std::function<bool(int)>& pass) {
  const Snapshot before;
  int lo = low;
  // hi starts one past high, so a search in which pass never holds ends with lo equal to high + 1.
  int hi = high + 1;
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    before.Restore();
    const bool ok = pass(mid);
    if (ok) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  // Restored after the last try as well, so the caller sees the state it started from, not the
  // state left by whichever mid was tried last.
  before.Restore();
  return lo;
}

}  // namespace diplotest
