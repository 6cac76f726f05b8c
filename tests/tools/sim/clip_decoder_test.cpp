// The headless runner plays whole games without ever loading the clip
// decoder's libraries (and the many libraries they bring), which would more
// than double its resident size.
#include <gtest/gtest.h>

#include "platform/clip.h"
#include "tests/tools/sim/session_test.h"
#include "tools/sim/runner.h"

namespace {

class ClipDecoderTest : public simtest::Session_Test<> {};

TEST_F(ClipDecoderTest, AGameOfTheRunnerLeavesTheDecoderUnloaded) {
  // Loaded libraries stay for the rest of the process.
  if (plat::clip::decoder_loaded()) GTEST_SKIP() << "an earlier test of this process played a clip";
  sim::Options o;
  o.seed = 3;
  o.size = 1;
  o.players = 4;
  o.war = true;
  o.events = true;
  o.attackers = true;
  Open_Game(o);
  for (int t = 0; t < 40; ++t) sim::Play_Turn();
  EXPECT_FALSE(plat::clip::decoder_loaded());
}

}  // namespace
