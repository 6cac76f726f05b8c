// Frame goldens: a digest of the shown 640x480 page together with the
// palette it is shown through, and the picture the digest stands for kept in
// the tree beside it.
//
//   EXPECT_TRUE(test::Frame_Matches("galaxy_whole", 0x1234abcd5678ef00ull));
//
// The expected picture of each golden is tests/goldens/NAME.xpm, a text
// picture that image viewers open, holding its digest (tests/support/
// page_xpm.h): a frame matches when it has the test's digest and the tree's
// picture is of that digest. A mismatch writes the frame found as
// test-output/frames/NAME.actual.png in the build folder and the tree's
// picture beside it as NAME.expected.png, and names both and the digest
// found. With ASTRARCH_ACCEPT_GOLDENS=1 every golden a test reaches is
// accepted as it is shown: its picture is written into the tree and its
// digest printed, to be written into the test in place of the old one.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace test {

// FNV-1a over the page's indexes, then the 256 DAC colours.
std::uint64_t Shown_Frame_Digest();
// Writes the shown page through the DAC as an 8-bit paletted PNG; true on
// success.
bool Write_Shown_Png(const std::string& path);
// The folder of the goldens' pictures: the tree's tests/goldens, or
// ASTRARCH_GOLDEN_DIR when that is set.
std::filesystem::path Golden_Dir();
::testing::AssertionResult Frame_Matches(const std::string& name, std::uint64_t golden);

}  // namespace test
