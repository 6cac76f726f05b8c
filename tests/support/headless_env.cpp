#include "tests/support/headless_env.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/init/reset.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "platform/platform.h"
#include "tests/support/frame_golden.h"
#include "tests/support/output_dir.h"
#include "tests/support/temp_dir.h"

namespace testenv {
namespace {

// Removed at exit too, before the platform's own statics go (the directory
// itself only by the process that made it).
test::TempGameDir* g_dir = nullptr;
const std::string kNoDir;

void Remove_Dir() {
  delete g_dir;
  g_dir = nullptr;
}

// Polls after the script ran out before a test counts as starved: far more
// than any screen needs to settle.
constexpr std::uint64_t kStarveLimit = 200000;

std::uint8_t Page_Pixel(const std::uint8_t* page, int x, int y) {
  if (page == nullptr || x < 0 || y < 0 || x >= 640 || y >= 480) return 0;
  return page[y * 640 + x];
}

}  // namespace

void Start_Headless(const HeadlessOptions& options) {
  Remove_Dir();
  plat::headless::uninstall();
  plat::reset_all();
  Reset_All_Modules();
  g_dir = new test::TempGameDir();
  // Registered after the platform's game directory exists, so it runs first.
  static const bool at_exit = [] { return std::atexit(Remove_Dir) == 0; }();
  (void)at_exit;
  plat::headless::Backend& backend = plat::headless::install(true);
  // A screen still waiting for input long after its script ran out would
  // wait for ever: fail the test instead, with the page it shows.
  backend.starve_limit = kStarveLimit;
  backend.on_starved = [] {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test != nullptr ? test->name() : "starved";
    std::fprintf(
        stderr,
        "The input script ran out %llu polls ago and the program still waits for input; page: %s\n",
        static_cast<unsigned long long>(kStarveLimit), Dump_Shown(name).c_str());
    std::abort();
  };
  if (options.video) Init_Video_Drivers(4);
  if (options.keyboard) Init_Keyboard();
  if (options.mouse && options.video) Init_Mouse_Driver();
}

void Stop_Headless() {
  plat::headless::uninstall();
  Remove_Dir();
}

const std::string& Game_Dir() {
  return g_dir ? g_dir->path() : kNoDir;
}

plat::headless::Script& Script() {
  return plat::headless::script();
}

void Pump(int n) {
  for (int i = 0; i < n; ++i) plat::poll();
}

void Run_Frames(int n, int ticks) {
  for (int i = 0; i < n; ++i) {
    Mark_Time();
    Toggle_Pages();
    Release_Time(ticks);
  }
}

std::uint8_t Shown_Pixel(int x, int y) {
  return plat::headless::shown_pixel(x, y);
}
bool Shown_Any(int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (Shown_Pixel(x, y) != 0) return true;
  return false;
}
std::uint8_t Off_Pixel(int x, int y) {
  return Page_Pixel(off_page_buffer, x, y);
}
std::uint8_t Back_Pixel(int x, int y) {
  return Page_Pixel(back_page_buffer, x, y);
}

std::string Dump_Shown(const std::string& name) {
  const std::filesystem::path dir = test::Output_Dir("pages");
  if (dir.empty()) return "(no folder for pages)";
  const std::string path = (dir / (test::Output_File_Name(name) + ".png")).string();
  return test::Write_Shown_Png(path) ? path : path + " (not written)";
}

}  // namespace testenv
