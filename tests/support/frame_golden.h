// Frame goldens: a digest of the shown 640x480 page together with the
// palette it is shown through, and pictures of both sides of a mismatch for
// a person to look at.
//
//   EXPECT_TRUE(test::Frame_Matches("galaxy_whole", 0x1234abcd5678ef00ull));
//
// A frame that matches is kept once as the accepted picture of its golden
// (test-output/frames/accepted/NAME-DIGEST.png in the build folder). A
// mismatch writes the frame found as test-output/frames/NAME.actual.png and,
// when an earlier passing run kept the accepted picture, copies it beside as
// NAME.expected.png; the failure names both and the digest found, which
// becomes the new golden once the picture is right.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace test {

// FNV-1a over the page's indexes, then the 256 DAC colours.
std::uint64_t Shown_Frame_Digest();
// Writes the shown page through the DAC as an 8-bit paletted PNG; true on
// success.
bool Write_Shown_Png(const std::string& path);
::testing::AssertionResult Frame_Matches(const std::string& name, std::uint64_t golden);

}  // namespace test
