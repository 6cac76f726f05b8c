#include "tests/game/newgame/front_end_fixture.h"

#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

#include "game/model/savegame.h"
#include "game/model/startup.h"
#include "platform/fs.h"
#include "tests/support/headless_env.h"
#include "tests/support/standin_data.h"

namespace frontend {

// The headless back end that sends each step once it is ready.
class Gate : public plat::headless::Backend {
 public:
  void pump() override {
    while (!steps.empty() && script.done() && steps.front()->ready_()) {
      steps.front()->act_(script);
      steps.pop_front();
    }
    plat::headless::Backend::pump();
  }
  std::deque<std::unique_ptr<Step>> steps;
};

namespace {
Gate* gate = nullptr;
}

Step::Step(std::function<bool()> ready)
    : ready_(std::move(ready)), act_([](plat::headless::Script& s) { s.wait(kPass); }) {}

Step& Step::click(int x, int y, int buttons) {
  act_ = [prev = act_, x, y, buttons](plat::headless::Script& s) {
    prev(s);
    s.click(x, y, buttons);
  };
  return *this;
}
Step& Step::move(int x, int y) {
  act_ = [prev = act_, x, y](plat::headless::Script& s) {
    prev(s);
    s.move(x, y);
  };
  return *this;
}
Step& Step::key(std::uint16_t key_word) {
  act_ = [prev = act_, key_word](plat::headless::Script& s) {
    prev(s);
    s.key(key_word);
  };
  return *this;
}
Step& Step::text(const std::string& chars) {
  act_ = [prev = act_, chars](plat::headless::Script& s) {
    prev(s);
    for (char c : chars) s.text(std::string(1, c)).wait(kPass);
  };
  return *this;
}
Step& Step::wait(int pumps) {
  act_ = [prev = act_, pumps](plat::headless::Script& s) {
    prev(s);
    s.wait(pumps);
  };
  return *this;
}

Step& When(std::function<bool()> ready) {
  gate->steps.push_back(std::make_unique<Step>(std::move(ready)));
  return *gate->steps.back();
}

Step& On_Screen(Auto_Function draw) {
  return When([draw] { return auto_active_flag != 0 && function == draw; });
}

bool All_Sent() {
  return gate->steps.empty() && gate->script.done();
}

plat::headless::Script& Script() {
  return gate->script;
}

void FrontEndTest::SetUp() {
  testenv::Start_Headless({false, false, false});
  static Gate the_gate;
  gate = &the_gate;
  gate->steps.clear();
  gate->script.clear();
  plat::set_backend(gate);
  test::Copy_Standin_Data(testenv::Game_Dir());
  if (!plat::fs::exists("DODEDAZ.INI")) {
    std::FILE* f = plat::fs::open("DODEDAZ.INI", "w");
    std::fputs(".\n", f);
    std::fclose(f);
  }
  static char arg0[] = "astrarch";
  static char skip[] = "/skipintro";
  char* argv[] = {arg0, skip, nullptr};
  Start_Up(2, argv);
}

void FrontEndTest::TearDown() {
  if (HasFailure())
    testenv::Dump_Shown(::testing::UnitTest::GetInstance()->current_test_info()->name());
  gate->steps.clear();
  gate->script.clear();
  plat::set_backend(&plat::headless::backend());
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
