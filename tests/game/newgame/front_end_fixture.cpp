#include "tests/game/newgame/front_end_fixture.h"

#include <cstdio>
#include <vector>

#include "game/model/savegame.h"
#include "game/model/startup.h"
#include "game/shell/startup/screen_notices.h"
#include "game/shell/startup/start_up.h"
#include "platform/fs.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace frontend {

plat::headless::Script& Script() {
  return testenv::Gated_Script();
}

void FrontEndTest::SetUp() {
  testenv::Start_Headless({false, false, false});
  testenv::Install_Input_Gate(kPass);
  test::Copy_Standin_Data(testenv::Game_Dir());
  // The INI file is written, holding only ".", just when none exists, so a file already in the
  // game directory is left as it stands.
  if (!plat::fs::exists("DODEDAZ.INI")) {
    std::FILE* f = plat::fs::open("DODEDAZ.INI", "w");
    std::fputs(".\n", f);
    std::fclose(f);
  }
  // Start_Up takes non-const char pointers, hence writable static arrays rather than string
  // literals; "/skipintro" leaves out the logos.
  static char arg0[] = "astrarch";
  static char skip[] = "/skipintro";
  char* argv[] = {arg0, skip, nullptr};
  Install_Screen_Notices();
  Start_Up(2, argv);
}

void FrontEndTest::TearDown() {
  if (HasFailure())
    testenv::Dump_Shown(::testing::UnitTest::GetInstance()->current_test_info()->name());
  testenv::Remove_Input_Gate();
  testenv::Stop_Headless();
}

void Write_Fake_Save(int slot, std::uint8_t game_type) {
  std::vector<std::uint8_t> bytes(SAVE_GAME_SIZE, 0);
  bytes[SAVE_OFS_GAME_TYPE] = game_type;
  char name[24];
  Save_Game_File_Name(slot, name, sizeof name);
  std::FILE* f = plat::fs::open(name, "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// The rectangle is inclusive on both corners: Pixels_Not(0, 0, 9, 9, c) looks at 100 pixels.
int Pixels_Not(int x1, int y1, int x2, int y2, std::uint8_t c) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += testenv::Shown_Pixel(x, y) != c;
  return n;
}

int Pixels_Of(int x1, int y1, int x2, int y2, std::uint8_t c) {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += testenv::Shown_Pixel(x, y) == c;
  return n;
}

}  // namespace frontend
