// Frame goldens: a digest of the shown 640x480 page together with the
// palette it is shown through, and, when a frame differs from its golden, a
// PNG of it for a person to look at.
//
//   EXPECT_TRUE(test::Frame_Matches("galaxy_whole", 0x1234abcd5678ef00ull));
//
// A mismatch names the PNG written (in TEST_UNDECLARED_OUTPUTS_DIR, else the
// temporary directory) and the digest found, which becomes the new golden
// once the picture is right.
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
