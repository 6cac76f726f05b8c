// The stand-in wave animations show exactly the reach of the rule: half a
// picture's width is its wave's radius.
#include <gtest/gtest.h>

#include <vector>

#include "engine/init/reset.h"
#include "engine/lbx/lbx_file.h"
#include "game/combat/tactical/sphere_waves.h"
#include "platform/fs.h"
#include "tests/support/standin_data.h"

namespace {

std::vector<std::uint8_t> Entry(const char* archive, int entry) {
  LBX lbx;
  LBX_init(&lbx, archive);
  std::vector<std::uint8_t> bytes;
  if (lbx.f != nullptr && entry < lbx.entries) {
    bytes.resize(static_cast<std::size_t>(LBX_getRecordLength(&lbx, entry)));
    LBX_readRecord(&lbx, entry, bytes.data(), static_cast<std::int32_t>(bytes.size()));
  }
  if (lbx.f != nullptr) LBX_uninit(&lbx);
  return bytes;
}

int Word(const std::vector<std::uint8_t>& b, int i) {
  return b[static_cast<std::size_t>(2 * i)] | b[static_cast<std::size_t>(2 * i + 1)] << 8;
}

TEST(CombatWaves, StandInPicturesAreTwiceTheRuleRadiusWide) {
  Reset_All_Modules();
  plat::fs::set_game_dir(test::Standin_Data());
  for (int kind = 0; kind < NUM_SPHERE_KINDS; ++kind) {
    SCOPED_TRACE(kind);
    const std::vector<std::uint8_t> b =
        Entry(SPHERE_WAVE_PICTURE[kind].archive, SPHERE_WAVE_PICTURE[kind].entry);
    ASSERT_GE(b.size(), 8u);
    EXPECT_EQ(Word(b, 0) / 2, SPHERE_WAVE_RADIUS[kind]);
    EXPECT_EQ(Word(b, 0) % 2, 0);
    EXPECT_EQ(Word(b, 1), Word(b, 0));  // a round wave in a square
    EXPECT_GT(Word(b, 3), 1);           // animated
  }
}

}  // namespace
