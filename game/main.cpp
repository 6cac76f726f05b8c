// astrarch: the game's entry. Picks the back end (an SDL window, or none with
// --headless), then runs the start-up road, which ends the program.
#include <cstdio>
#include <cstring>
#include <vector>

#include "game/model/startup.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#ifdef ASTRARCH_HAVE_SDL
#include "platform/sdl/sdl.h"
#endif

int main(int argc, char** argv) {
  bool headless = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
      continue;
    }
    args.push_back(argv[i]);
  }
#ifdef ASTRARCH_HAVE_SDL
  if (!headless && !plat::sdl::install()) {
    std::fprintf(stderr,
                 "astrarch: no window could be opened; use --headless to run without one\n");
    return 1;
  }
#else
  headless = true;
#endif
  if (headless) plat::headless::install(true);
  args.push_back(nullptr);
  main2(static_cast<int>(args.size()) - 1, args.data());
}
