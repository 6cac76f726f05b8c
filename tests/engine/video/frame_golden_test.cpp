// Frame goldens: a frame that matches keeps its accepted picture in the test
// output folder; one that differs leaves the picture found and, from the
// accepted one, the picture expected beside it, and names both.
#include "tests/support/frame_golden.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/video/video.h"
#include "tests/support/headless_env.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Bytes_Of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FrameGolden : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_EQ(setenv("TEST_UNDECLARED_OUTPUTS_DIR", out_.c_str(), 1), 0);
  }
  void TearDown() override {
    unsetenv("TEST_UNDECLARED_OUTPUTS_DIR");
    std::filesystem::remove_all(out_);
    HeadlessTest::TearDown();
  }
  // Shows a page of one colour with a bar of another.
  static void Show(std::uint8_t colour, std::uint8_t bar) {
    std::memset(off_page_buffer, colour, 640 * 480);
    std::memset(off_page_buffer + 640 * 200, bar, 640 * 10);
    Copy_Off_To_Back();
    Toggle_Pages();
  }
  const std::string out_ = test::Make_Temp_Dir();
};

TEST_F(FrameGolden, AMismatchLeavesThePictureFoundAndTheOneExpected) {
  Show(3, 9);
  const std::uint64_t golden = test::Shown_Frame_Digest();
  EXPECT_TRUE(test::Frame_Matches("bar/page", golden));
  const std::filesystem::path frames = std::filesystem::path(out_) / "frames";
  char hex[24];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(golden));
  const std::filesystem::path accepted =
      frames / "accepted" / ("bar_page-" + std::string(hex) + ".png");
  ASSERT_TRUE(std::filesystem::exists(accepted));
  const std::string accepted_bytes = Bytes_Of(accepted);

  Show(3, 12);
  const ::testing::AssertionResult result = test::Frame_Matches("bar/page", golden);
  ASSERT_FALSE(result);
  const std::filesystem::path actual = frames / "bar_page.actual.png";
  const std::filesystem::path expected = frames / "bar_page.expected.png";
  const std::string message = result.message();
  EXPECT_NE(message.find(actual.string()), std::string::npos) << message;
  EXPECT_NE(message.find(expected.string()), std::string::npos) << message;
  // The picture found is the page shown now; the one expected the page
  // that matched.
  ASSERT_TRUE(test::Write_Shown_Png(out_ + "/now.png"));
  EXPECT_EQ(Bytes_Of(actual), Bytes_Of(out_ + "/now.png"));
  EXPECT_EQ(Bytes_Of(expected), accepted_bytes);
  EXPECT_NE(Bytes_Of(actual), accepted_bytes);

  // Without an accepted picture, the failure says that none was kept and
  // leaves no stale one from before.
  const ::testing::AssertionResult unknown = test::Frame_Matches("bar/page", golden + 1);
  ASSERT_FALSE(unknown);
  EXPECT_NE(std::string(unknown.message()).find("no picture of the frame expected"),
            std::string::npos)
      << unknown.message();
  EXPECT_FALSE(std::filesystem::exists(expected));
}

}  // namespace
