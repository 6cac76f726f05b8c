#include <gtest/gtest.h>

#include <string>

#include "tests/support/standin_data.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/registry.h"

namespace {

// Looks the check up by name in Manifest_Checks; an unknown name returns a message of its own, so
// a misspelt name fails the test instead of passing as empty.
std::string Run_Check(const std::string& name, const std::string& outdir) {
  for (const auto& [check_name, check] : standin::Manifest_Checks())
    if (check_name == name) return check(outdir);
  return "no check named " + name;
}

TEST(FontsArchive, PalettesOfTheDataSetPassTheirCheck) {
  EXPECT_EQ(Run_Check("pictures and palettes", test::Standin_Data()), "");
}

TEST(FontsArchive, TheCheckFindsASpoiledPalette) {
  test::TempGameDir dir;
  std::vector<standin::Bytes> entries{standin::Bytes(100, 0)};
  for (int n = 0; n < standin::PALETTE_COUNT; ++n) entries.push_back(standin::Palette_Entry(n));
  // Entry 0 is a 100-byte filler, so entry 3 is the third palette; 99 lies above 63, the highest
  // 6-bit value, at the byte the check reports as colour 17.
  entries[3][4 * 17 + 2] = 99;
  standin::Write_Lbx(dir.File("FONTS.LBX"), entries);
  const std::string problems = Run_Check("pictures and palettes", dir.path());
  EXPECT_NE(problems.find("fonts.lbx [entry 3] colour 17 beyond 6 bits"), std::string::npos)
      << problems;
  // With the last palette dropped, the check must report entry 16 as missing.
  entries.pop_back();
  standin::Write_Lbx(dir.File("FONTS.LBX"), entries);
  EXPECT_NE(Run_Check("pictures and palettes", dir.path()).find("[entry 16] missing"),
            std::string::npos);
}

}  // namespace
