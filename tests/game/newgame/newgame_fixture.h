// Shared set-up of the new-game tests: every module reset, a temporary game
// directory, the game arrays, and small archives written for a test.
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
#include "platform/fs.h"
#include "platform/mem.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"

namespace newgame_test {

class NewGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::mem::reset();
    plat::fs::reset();
    std::memset(&settings, 0, sizeof settings);
    Allocate_Data_Space();
    screen_seg = Allocate_Space(400000);
    Set_Random_Seed(12345);
  }

  test::TempGameDir dir;
};

}  // namespace newgame_test
