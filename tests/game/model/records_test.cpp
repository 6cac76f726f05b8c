// The packed helpers of the records: population units, settler groups, spy
// counters, special sets and message fields.
#include <gtest/gtest.h>

#include "game/model/colony.h"
#include "game/model/messages.h"
#include "game/model/player.h"
#include "game/model/ship.h"
#include "game/model/star.h"

namespace {

// Race sits in the low 4 bits, loyalty from bit 4 and job from bit 7, with 0x200 the assigned flag
// and 0x400 the conquered flag. Race 9, loyalty 6 and job 2 pack to 0x369.
TEST(PopulationUnit, FieldsAreIndependent) {
  const std::uint32_t u = Make_Pop_Unit(RACE_CODE_NATIVE, 6, JOB_SCIENTIST);
  EXPECT_EQ(u, 0x9u | (6u << 4) | (2u << 7) | 0x200u);
  EXPECT_EQ(Pop_Race(u), 9);
  EXPECT_EQ(Pop_Loyalty(u), 6);
  EXPECT_EQ(Pop_Job(u), 2);
  EXPECT_TRUE(Pop_Assigned(u));
  EXPECT_FALSE(Pop_Conquered(u));
  const std::uint32_t v =
      Pop_With_Conquered(Pop_With_Job(Pop_With_Loyalty(u, 3), JOB_WORKER), true);
  EXPECT_EQ(v, 0x9u | (3u << 4) | (1u << 7) | 0x200u | 0x400u);
  EXPECT_EQ(Pop_With_Assigned(v, false) & 0x200u, 0u);
  // Out-of-range values do not spill into the other fields.
  EXPECT_EQ(Pop_With_Race(0, 0x1F), 0xFu);
  EXPECT_EQ(Pop_With_Loyalty(0, 9) & ~POP_LOYALTY_MASK, 0u);
}

TEST(SettlerGroup, PackedFields) {
  const std::uint32_t g = Make_Settler_Group(249, 200, 8, 15, 2);
  // Source and target take a byte each, race and turns 4 bits each from bit 16, and job starts at
  // bit 24.
  EXPECT_EQ(g, 249u | (200u << 8) | (8u << 16) | (15u << 20) | (2u << 24));
  EXPECT_EQ(Settler_Source(g), 249);
  EXPECT_EQ(Settler_Target(g), 200);
  EXPECT_EQ(Settler_Race(g), 8);
  EXPECT_EQ(Settler_Turns(g), 15);
  EXPECT_EQ(Settler_Job(g), 2);
  EXPECT_EQ(Settler_Turns(Settler_With_Turns(g, 3)), 3);
  EXPECT_EQ(Settler_Source(Settler_With_Source(g, 250)), 250);
  // Replacing the source leaves every higher field unchanged.
  EXPECT_EQ(Settler_With_Source(g, 250) >> 8, g >> 8);
}

TEST(SpyCounter, CountAndMission) {
  const std::uint8_t b = Make_Spy_Byte(63, 2);
  // The count fills the low 6 bits and the mission the top 2: 63 | 2 << 6 is 0xBF.
  EXPECT_EQ(b, 0xBF);
  EXPECT_EQ(Spy_Count(b), 63);
  EXPECT_EQ(Spy_Mission(b), 2);
}

TEST(SpecialSet, FortyBits) {
  std::uint8_t set[5] = {};
  // Forty bits are spread over five bytes; bit 39 is the top bit of byte 4, and bit 40 is outside
  // the set.
  Set_Special_Bit(set, 0, true);
  Set_Special_Bit(set, 39, true);
  Set_Special_Bit(set, 40, true);  // ignored
  EXPECT_EQ(set[0], 1);
  EXPECT_EQ(set[4], 0x80);
  EXPECT_TRUE(Special_Bit(set, 39));
  EXPECT_FALSE(Special_Bit(set, 38));
  EXPECT_FALSE(Special_Bit(set, 40));
  Set_Special_Bit(set, 39, false);
  EXPECT_EQ(set[4], 0);
}

TEST(MessageFields, WordsAndBytesByRecordOffset) {
  s_msg m{};
  Set_Msg_Word(m, 2, -2);
  Set_Msg_Byte(m, 17, 9);
  Set_Msg_Word(m, 17, 5);  // would pass the record end: ignored
  EXPECT_EQ(Msg_Word(m, 2), -2);
  // Words are stored low byte first, so -2 becomes 0xFE then 0xFF.
  EXPECT_EQ(+m.data[0], 0xFE);
  EXPECT_EQ(+m.data[1], 0xFF);
  // The ignored word left byte 17 at 9.
  EXPECT_EQ(Msg_Byte(m, 17), 9);
  EXPECT_EQ(Msg_Byte(m, 1), 0);
  s_report r{};
  Set_Report_Word(r, 6, 211);
  Set_Report_Byte(r, 4, 0xFF);
  EXPECT_EQ(Report_Word(r, 6), 211);
  // 0xFF read back as a signed byte is -1.
  EXPECT_EQ(static_cast<std::int8_t>(Report_Byte(r, 4)), -1);
}

TEST(PlayerBits, SetAndTest) {
  std::uint8_t bits = 0;
  bits = With_Player_Bit(bits, 7, true);
  // Only players 0 to 7 have bits; 8 is dropped and -1 tests false.
  bits = With_Player_Bit(bits, 8, true);  // no such player
  EXPECT_EQ(bits, 0x80);
  EXPECT_TRUE(Player_Bit(bits, 7));
  EXPECT_FALSE(Player_Bit(bits, -1));
}

}  // namespace
