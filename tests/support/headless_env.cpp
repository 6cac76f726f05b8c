#include "tests/support/headless_env.h"

#include <filesystem>
#include <random>

#include "engine/init/reset.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "platform/platform.h"

namespace testenv {
namespace {

std::string g_dir;

std::string Make_Temp_Dir() {
  std::mt19937_64 rng(std::random_device{}());
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto dir = base / ("astrarch-test-" + std::to_string(rng()));
    if (std::filesystem::create_directory(dir)) return dir.string();
  }
}

std::uint8_t Page_Pixel(const std::uint8_t* page, int x, int y) {
  if (page == nullptr || x < 0 || y < 0 || x >= 640 || y >= 480) return 0;
  return page[y * 640 + x];
}

}  // namespace

void Start_Headless(const HeadlessOptions& options) {
  if (!g_dir.empty()) Stop_Headless();
  plat::reset_all();
  Reset_All_Modules();
  g_dir = Make_Temp_Dir();
  plat::headless::install(true);
  if (options.video) Init_Video_Drivers(4);
  if (options.keyboard) Init_Keyboard();
  if (options.mouse && options.video) Init_Mouse_Driver();
}

void Stop_Headless() {
  plat::headless::uninstall();
  if (!g_dir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
    g_dir.clear();
  }
}

const std::string& Game_Dir() {
  return g_dir;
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
std::uint8_t Off_Pixel(int x, int y) {
  return Page_Pixel(off_page_buffer, x, y);
}
std::uint8_t Back_Pixel(int x, int y) {
  return Page_Pixel(back_page_buffer, x, y);
}

std::string Dump_Shown(const std::string& name) {
  const char* out = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  std::filesystem::path dir = out ? out : std::filesystem::temp_directory_path();
  std::string path = (dir / ("astrarch-" + name + ".ppm")).string();
  plat::headless::dump_ppm(path, plat::video::shown_page());
  return path;
}

}  // namespace testenv
