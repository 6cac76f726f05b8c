// Frame goldens: the expected picture of each golden stands in the tree
// beside its digest, as a text picture that hashes to that digest; a frame
// that differs leaves the picture found and the tree's expected one side by
// side and names both; accepting a golden writes its picture and prints its
// digest.
#include "tests/support/frame_golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/video/video.h"
#include "game/newgame/script/script_player.h"
#include "platform/video.h"
#include "tests/support/headless_env.h"
#include "tests/support/page_xpm.h"
#include "tests/support/temp_dir.h"

namespace {

std::string Bytes_Of(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write_Bytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A page of `colours` colours in bands, and a DAC whose unused entries
// differ from the used ones.
struct Test_Page {
  std::vector<std::uint8_t> page = std::vector<std::uint8_t>(plat::video::kPageBytes);
  std::uint8_t dac[256][3] = {};
};

Test_Page Banded(int colours, int first) {
  Test_Page t;
  for (std::size_t i = 0; i < t.page.size(); ++i) {
    t.page[i] = static_cast<std::uint8_t>(first + static_cast<int>(i / 97 % colours));
  }
  for (int c = 0; c < 256; ++c) {
    t.dac[c][0] = static_cast<std::uint8_t>(c & 63);
    t.dac[c][1] = static_cast<std::uint8_t>((c * 7) & 63);
    t.dac[c][2] = static_cast<std::uint8_t>(63 - (c & 63));
  }
  return t;
}

TEST(PageXpm, APictureReadsBackAsThePageTheColoursAndTheDigestItWasWrittenWith) {
  struct Case {
    int colours, first, chars;
  };
  for (const Case& c : {Case{1, 0, 1}, Case{91, 165, 1}, Case{92, 3, 2}, Case{256, 0, 2}}) {
    SCOPED_TRACE(c.colours);
    const Test_Page t = Banded(c.colours, c.first);
    const std::uint64_t digest = test::Page_Digest(t.page.data(), t.dac);
    const std::string text = test::Page_Xpm("menu/page-1", digest, t.page.data(), t.dac);
    // One character a pixel up to 91 colours, two beyond.
    EXPECT_NE(
        text.find("\"640 480 " + std::to_string(c.colours) + " " + std::to_string(c.chars) + "\""),
        std::string::npos);

    test::Page_Picture read;
    std::string error;
    ASSERT_TRUE(test::Read_Page_Xpm(text, &read, &error)) << error;
    EXPECT_EQ(read.name, "menu_page_1");
    EXPECT_EQ(read.digest, digest);
    EXPECT_EQ(read.page, t.page);
    EXPECT_EQ(std::memcmp(read.dac, t.dac, sizeof t.dac), 0);
    EXPECT_EQ(test::Page_Digest(read.page.data(), read.dac), digest);
    std::uint64_t head = 0;
    ASSERT_TRUE(test::Page_Xpm_Digest(text.substr(0, 80), &head));
    EXPECT_EQ(head, digest);
  }
}

TEST(PageXpm, ABrokenPictureIsRefusedWithItsReason) {
  const Test_Page t = Banded(4, 10);
  const std::string good = test::Page_Xpm("p", 1, t.page.data(), t.dac);
  const std::size_t first_row = good.find("\n\"", good.find("s 13\",")) + 1;
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  std::string bad_key = good;
  bad_key[first_row + 5] = '~';
  std::string short_row = good;
  short_row.erase(first_row + 5, 1);
  std::string bad_dac = good;
  bad_dac[bad_dac.find("/* dac 16:") + 11] = 'g';
  std::string twice = good;
  twice.replace(twice.find("\"#"), 2, "\"!");
  const Case cases[] = {
      {"empty", "", "XPM"},
      {"truncated", good.substr(0, good.size() / 2), "row"},
      {"no closing", good.substr(0, good.size() - 3), "closing"},
      {"unknown key", bad_key, "without a colour"},
      {"short row", short_row, "row 0"},
      {"bad colour table", bad_dac, "dac 16:"},
      {"key twice", twice, "twice"},
      {"other size", std::string(good).replace(good.find("\"640 480"), 8, "\"320 200"), "640x480"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Page_Picture read;
    std::string error;
    EXPECT_FALSE(test::Read_Page_Xpm(c.text, &read, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

class FrameGolden : public testenv::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    ASSERT_EQ(setenv("TEST_UNDECLARED_OUTPUTS_DIR", out_.c_str(), 1), 0);
    ASSERT_EQ(setenv("ASTRARCH_GOLDEN_DIR", goldens_.c_str(), 1), 0);
    unsetenv("ASTRARCH_ACCEPT_GOLDENS");
  }
  void TearDown() override {
    unsetenv("TEST_UNDECLARED_OUTPUTS_DIR");
    unsetenv("ASTRARCH_GOLDEN_DIR");
    unsetenv("ASTRARCH_ACCEPT_GOLDENS");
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
  static ::testing::AssertionResult Accept(const std::string& name, std::uint64_t golden) {
    setenv("ASTRARCH_ACCEPT_GOLDENS", "1", 1);
    ::testing::AssertionResult result = test::Frame_Matches(name, golden);
    unsetenv("ASTRARCH_ACCEPT_GOLDENS");
    return result;
  }
  const std::string out_ = test::Make_Temp_Dir();
  const std::filesystem::path goldens_ = std::filesystem::path(out_) / "goldens";
};

TEST_F(FrameGolden, AcceptingWritesThePictureIntoTheTreeAndNamesTheNewDigest) {
  Show(3, 9);
  const std::uint64_t digest = test::Shown_Frame_Digest();
  const std::filesystem::path picture = goldens_ / "bar_page.xpm";
  // Accepted under an old digest: the picture is written, the test told
  // which digest to write.
  const ::testing::AssertionResult moved = Accept("bar/page", digest + 1);
  ASSERT_FALSE(moved);
  char hex[24];
  std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(digest));
  EXPECT_NE(std::string(moved.message()).find(hex), std::string::npos) << moved.message();
  test::Page_Picture read;
  std::string error;
  ASSERT_TRUE(test::Read_Page_Xpm(Bytes_Of(picture), &read, &error)) << error;
  EXPECT_EQ(read.digest, digest);
  EXPECT_EQ(0, std::memcmp(read.page.data(), plat::video::shown_page(), read.page.size()));
  // With that digest it matches, accepting or not.
  EXPECT_TRUE(Accept("bar/page", digest));
  EXPECT_TRUE(test::Frame_Matches("bar/page", digest));
}

TEST_F(FrameGolden, AMismatchLeavesThePictureFoundAndTheTreesPictureSideBySide) {
  Show(3, 9);
  const std::uint64_t golden = test::Shown_Frame_Digest();
  ASSERT_TRUE(Accept("bar/page", golden));
  ASSERT_TRUE(test::Write_Shown_Png(out_ + "/then.png"));

  Show(3, 12);
  const ::testing::AssertionResult result = test::Frame_Matches("bar/page", golden);
  ASSERT_FALSE(result);
  const std::filesystem::path frames = std::filesystem::path(out_) / "frames";
  const std::filesystem::path actual = frames / "bar_page.actual.png";
  const std::filesystem::path expected = frames / "bar_page.expected.png";
  const std::string message = result.message();
  EXPECT_NE(message.find(actual.string()), std::string::npos) << message;
  EXPECT_NE(message.find(expected.string()), std::string::npos) << message;
  EXPECT_NE(message.find("ASTRARCH_ACCEPT_GOLDENS=1"), std::string::npos) << message;
  // The picture found is the page shown now; the one expected the tree's.
  ASSERT_TRUE(test::Write_Shown_Png(out_ + "/now.png"));
  EXPECT_EQ(Bytes_Of(actual), Bytes_Of(out_ + "/now.png"));
  EXPECT_EQ(Bytes_Of(expected), Bytes_Of(out_ + "/then.png"));
  EXPECT_NE(Bytes_Of(actual), Bytes_Of(expected));
}

TEST_F(FrameGolden, TheTestsDigestAndTheTreesPictureCannotDrift) {
  Show(3, 9);
  const std::uint64_t golden = test::Shown_Frame_Digest();
  const std::filesystem::path picture = goldens_ / "bar_page.xpm";
  const std::filesystem::path expected =
      std::filesystem::path(out_) / "frames/bar_page.expected.png";
  struct Case {
    const char* what;
    std::uint64_t kept;  // the digest of the tree's picture, 0 none
    std::uint64_t test;  // the test's golden
    const char* reason;
  };
  const Case cases[] = {
      {"no picture", 0, golden, "holds no picture"},
      {"a picture of another digest", golden + 1, golden, "is not of that digest"},
      {"no picture, a mismatch", 0, golden + 2, "holds none"},
      {"another picture, a mismatch", golden + 1, golden + 2, "is not of digest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(goldens_);
    if (c.kept != 0) {
      std::filesystem::create_directories(goldens_);
      Write_Bytes(picture, test::Page_Xpm("bar_page", c.kept, plat::video::shown_page(),
                                          plat::dac::table()));
    }
    const ::testing::AssertionResult result = test::Frame_Matches("bar/page", c.test);
    ASSERT_FALSE(result);
    EXPECT_NE(std::string(result.message()).find(c.reason), std::string::npos) << result.message();
    // No stale picture of an earlier mismatch is left as the one expected.
    EXPECT_FALSE(std::filesystem::exists(expected));
  }
}

// Every golden picture of the tree is of the digest it records, written as
// the test support writes it (so that accepting it again changes nothing),
// and named by a test (none is left behind when a golden is renamed).
TEST(FrameGoldens, EveryPictureInTheTreeHashesToItsDigest) {
  unsetenv("ASTRARCH_GOLDEN_DIR");
  const std::filesystem::path dir = test::Golden_Dir();
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  std::string tests;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.parent_path())) {
    if (entry.path().extension() == ".cpp") tests += Bytes_Of(entry.path());
  }
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::filesystem::path file = entry.path();
    SCOPED_TRACE(file.string());
    ASSERT_EQ(file.extension(), ".xpm") << "only the goldens' pictures stand in " << dir;
    const std::string text = Bytes_Of(file);
    test::Page_Picture read;
    std::string error;
    ASSERT_TRUE(test::Read_Page_Xpm(text, &read, &error)) << error;
    EXPECT_EQ(test::Page_Digest(read.page.data(), read.dac), read.digest);
    EXPECT_EQ(test::Page_Xpm(file.stem().string(), read.digest, read.page.data(), read.dac), text);
    EXPECT_NE(tests.find('"' + file.stem().string() + '"'), std::string::npos)
        << "no test names the golden " << file.stem();
    ++pictures;
  }
  EXPECT_GT(pictures, 0);
}

}  // namespace
