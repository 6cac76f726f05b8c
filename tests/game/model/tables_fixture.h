// Shared set-up of the text, table and leader tests: a temporary game
// directory, every module reset, the game arrays, the blocks the loaders
// read into, and small archives written for a test.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/settings.h"
#include "game/model/startup.h"
#include "game/model/techdata.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"
#include "platform/fs.h"
#include "platform/mem.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/record_writer.h"

namespace tables_test {

// NUL-separated texts.
inline standin::Bytes Text_Block(const std::vector<std::string>& texts) {
  standin::Bytes out;
  for (const std::string& t : texts) {
    out.insert(out.end(), t.begin(), t.end());
    out.push_back(0);
  }
  return out;
}

class GameTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::mem::reset();
    plat::fs::reset();
    std::memset(&settings, 0, sizeof settings);
    Allocate_Data_Space();
    techname_seg = Allocate_Space(TECHNAME_SEG_SIZE);
    special_names_seg = Allocate_Space(SPECIAL_NAMES_SIZE);
    screen_seg = Allocate_Space(200000);
    Set_Random_Seed(12345);
  }

  // Technology names "t0" .. "t559" and special-ability names "a0" .. "a31",
  // enough for Init_Tech.
  void Write_Name_Archives() {
    std::vector<std::string> names;
    for (int i = 0; i < NUM_TECH_NAMES; ++i) names.push_back('t' + std::to_string(i));
    standin::Write_Lbx(dir.File("techname.lbx"), {Text_Block(names)});
    std::vector<std::string> abilities;
    for (int i = 0; i < NUM_SPECIAL_ABILITY_NAMES; ++i)
      abilities.push_back('a' + std::to_string(i));
    std::vector<standin::Bytes> entries(8, standin::Bytes{0});
    entries.push_back(Text_Block(abilities));
    standin::Write_Lbx(dir.File("RACESTUF.LBX"), entries);
  }

  test::TempGameDir dir;
};

}  // namespace tables_test
