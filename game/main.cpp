// astrarch: the game's entry. Picks the back end (an SDL window, or none with
// --headless), starts an input script when one is given (--script FILE, page
// dumps into --dump-dir DIR), then runs the start-up road, which ends the
// program.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "game/model/startup.h"
#include "game/newgame/script/script_player.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#ifdef ASTRARCH_HAVE_SDL
#include "platform/sdl/sdl.h"
#endif

int main(int argc, char** argv) {
  bool headless = false;
  const char* script = nullptr;
  const char* dump_dir = nullptr;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (i > 0 && std::strcmp(argv[i], "--headless") == 0) {
      headless = true;
      continue;
    }
    if (i > 0 &&
        (std::strcmp(argv[i], "--script") == 0 || std::strcmp(argv[i], "--dump-dir") == 0)) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "astrarch: %s needs a value\n", argv[i]);
        return 2;
      }
      (std::strcmp(argv[i], "--script") == 0 ? script : dump_dir) = argv[i + 1];
      ++i;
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
  // Without a window and without a script no input can come: boxes and
  // popups give their neutral answers.
  if (headless && script == nullptr) plat::set_input_ended(true);
  if (script != nullptr) {
    std::string error;
    // Without a window the program ends with the script; in a window the
    // player takes over.
    if (!Start_Play_Script(script, dump_dir != nullptr ? dump_dir : "", headless, &error)) {
      std::fprintf(stderr, "astrarch: %s\n", error.c_str());
      return 2;
    }
  }
  args.push_back(nullptr);
  main2(static_cast<int>(args.size()) - 1, args.data());
}
