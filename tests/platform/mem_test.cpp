/*
 * Exercises plat::mem's linear pool and its conventional pool of 16-byte paragraphs named by
 * segments. configure sets both sizes in KB, reset restores 8192 and 512, and the fixture resets
 * around each test so that sizes never carry over.
 */
#include "platform/mem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

class MemTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::mem::reset(); }
  void TearDown() override { plat::mem::reset(); }
};

TEST_F(MemTest, LinearRequestsAboveTheFreeFigureFail) {
  EXPECT_EQ(plat::mem::linear_free_kb(), 8192);
  void* p = plat::mem::linear_alloc(1000);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u);
  std::memset(p, 1, 1000);
  EXPECT_EQ(plat::mem::linear_alloc(8192u * 1024 + 1), nullptr);
  EXPECT_NE(plat::mem::linear_alloc(0), nullptr);
  plat::mem::linear_release(p);
  plat::mem::linear_release(nullptr);
  plat::mem::configure(1, 512);
  // After configure(1, 512) the linear figure is 1 KB, so 1025 bytes fail.
  EXPECT_EQ(plat::mem::linear_alloc(1025), nullptr);
  EXPECT_EQ(plat::mem::linear_free_kb(), 1);
}

TEST_F(MemTest, ConventionalPool) {
  plat::mem::configure(8192, 2);
  EXPECT_EQ(plat::mem::dos_free_kb(), 2);
  auto* a = static_cast<std::uint8_t*>(plat::mem::dos_alloc(1));  // takes a paragraph
  auto* b = static_cast<std::uint8_t*>(plat::mem::dos_alloc(1000));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // The 1000-byte request rounds up to 1008 bytes, so a and b together take 1024 bytes.
  EXPECT_EQ(b - a, 16);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 16, 0u);
  EXPECT_EQ(plat::mem::dos_free_kb(), 1);  // 1,024 of 2,048 bytes taken
  // Exactly 1024 bytes remain, so 1100 fail and 1024 succeed.
  EXPECT_EQ(plat::mem::dos_alloc(1100), nullptr);
  EXPECT_NE(plat::mem::dos_alloc(1024), nullptr);
  EXPECT_EQ(plat::mem::dos_free_kb(), 0);
  // Segments name the pool's paragraphs.
  std::uint32_t seg = plat::mem::dos_segment(b);
  // b is the second paragraph, one above kDosPoolSegment.
  EXPECT_EQ(seg, plat::mem::kDosPoolSegment + 1);
  EXPECT_EQ(plat::mem::dos_address(seg), b);
  EXPECT_EQ(plat::mem::dos_segment(&seg), 0u);  // not conventional memory
  EXPECT_EQ(plat::mem::dos_address(5), nullptr);
}

TEST_F(MemTest, ResetRestoresTheDefaults) {
  plat::mem::configure(10, 10);
  plat::mem::dos_alloc(100);
  plat::mem::reset();
  EXPECT_EQ(plat::mem::linear_free_kb(), 8192);
  EXPECT_EQ(plat::mem::dos_free_kb(), 512);
}

}  // namespace
