#include "tests/support/started_program.h"

#include "game/model/startup.h"
#include "game/shell/startup/screen_notices.h"
#include "game/shell/startup/start_up.h"
#include "tests/support/headless_env.h"
#include "tests/support/input_gate.h"
#include "tests/support/standin_data.h"

namespace testenv {

void StartedProgramTest::SetUp() {
  Start_Headless({false, false, false});
  Install_Input_Gate(kPass);
  test::Copy_Standin_Data(Game_Dir());
  static char arg0[] = "astrarch";
  static char skip[] = "/skipintro";
  // Null-terminated like main's argv; argc 2 counts the two strings.
  char* argv[] = {arg0, skip, nullptr};
  Install_Screen_Notices();
  Start_Up(2, argv);
}

void StartedProgramTest::TearDown() {
  if (HasFailure()) Dump_Shown(::testing::UnitTest::GetInstance()->current_test_info()->name());
  Remove_Input_Gate();
  Stop_Headless();
}

}  // namespace testenv
