// astrarch: the game's entry. Reads the program's own options (--help, the
// window's size, the data directory, a script), picks the back end (an SDL
// window, or none with --headless), starts an input script when one is given
// (--script FILE, page dumps into --dump-dir DIR), then runs the start-up
// road, which ends the program. Other arguments (the game's own switches such
// as /skipintro and /seed=N, and "q") go to the start-up road.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/init/reset.h"
#include "game/model/startup.h"
#include "game/newgame/script/script_player.h"
#include "game/shell/startup/start_up.h"
#include "platform/fs.h"
#include "platform/headless/headless.h"
#include "platform/net.h"
#include "platform/platform.h"
#ifdef ASTRARCH_HAVE_SDL
#include "platform/sdl/sdl.h"
#endif

namespace {

constexpr int kMaxScale = 16;
// The longest a script's waits may be drawn out (--script-patience).
constexpr int kMaxPatience = 100;

constexpr char kUsage[] =
    "usage: astrarch [options] [q] [/switches]\n"
    "\n"
    "Options:\n"
    "  --help          print this and end\n"
    "  --scale N       a window of 640x480 times N (1..16); by default the largest\n"
    "                  whole scale that fits the desktop\n"
    "  --fullscreen    start in full screen; Alt+Enter switches between full screen\n"
    "                  and the window while playing (the window can also be resized)\n"
    "  --data DIR      the data directory: the archives, the settings and the saved\n"
    "                  games (by default the directory the game is started in)\n"
    "  --headless      run without a window\n"
    "  --script FILE   play the input steps of FILE (see the README, \"Scripted play\")\n"
    "  --dump-dir DIR  where the script's dump steps write their pages\n"
    "  --check-text    with --script: every text shown must read (3:1 contrast) and\n"
    "                  stay inside its frame; the violations are printed at the end\n"
    "                  and the program ends with exit code 5\n"
    "  --script-patience N\n"
    "                  with --script: each wait of the script may last N times its\n"
    "                  frames (1..100), for a slow or busy machine's network games\n"
    "  --net-address A, --net-broadcast A, --net-ports FIRST[:COUNT]\n"
    "                  the network link's UDP address, broadcast address and\n"
    "                  port range (127.0.0.1, 127.0.0.1, 27960:8)\n"
    "  --serial-address A, --serial-port FIRST\n"
    "                  where the modem and the null-modem cable call and listen:\n"
    "                  the TCP port of COM1, the others after it (127.0.0.1, 27990)\n"
    "                  Two games on one machine play each other with the same\n"
    "                  --net-ports, or a modem each with its own --serial-port.\n"
    "\n"
    "  q               go on from the automatic save (SAVE10.GAM)\n"
    "  /skipintro      start at the main menu, without the logos and the intro\n"
    "  /seed=N         new games drawn from the seed N (the same galaxy every time)\n"
    "  /date           print the build date and end\n"
    "\n"
    "scripts/run builds the game and starts it on the stand-in data set.\n";

struct Options {
  bool headless = false;
  bool help = false;
  bool fullscreen = false;
  bool check_text = false;
  int scale = 0;
  int patience = 1;
  const char* script = nullptr;
  const char* dump_dir = nullptr;
  const char* data = nullptr;
  std::vector<char*> args;  // for the start-up road, the program's name first
};

// The value of OPTION, a whole number from 1 to HIGHEST: false with the
// message printed when it is not one.
bool Read_Whole_Number(const char* option, const char* value, int highest, int* out) {
  char* end = nullptr;
  const long number = std::strtol(value, &end, 10);
  if (end == value || *end != '\0' || number < 1 || number > highest) {
    std::fprintf(stderr,
                 "astrarch: %s takes a whole number from 1 to %d, not %s (see astrarch --help)\n",
                 option, highest, value);
    return false;
  }
  *out = static_cast<int>(number);
  return true;
}

// False with the message printed when an option is wrong.
bool Read_Options(int argc, char** argv, Options* o) {
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    if (i == 0) {
      o->args.push_back(argv[i]);
      continue;
    }
    if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      o->help = true;
    } else if (std::strcmp(arg, "--headless") == 0) {
      o->headless = true;
    } else if (std::strcmp(arg, "--check-text") == 0) {
      o->check_text = true;
    } else if (std::strcmp(arg, "--fullscreen") == 0) {
      o->fullscreen = true;
    } else if (std::strcmp(arg, "--script") == 0 || std::strcmp(arg, "--dump-dir") == 0 ||
               std::strcmp(arg, "--data") == 0 || std::strcmp(arg, "--scale") == 0 ||
               std::strcmp(arg, "--script-patience") == 0) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "astrarch: %s needs a value (see astrarch --help)\n", arg);
        return false;
      }
      const char* value = argv[++i];
      if (std::strcmp(arg, "--script") == 0) {
        o->script = value;
      } else if (std::strcmp(arg, "--dump-dir") == 0) {
        o->dump_dir = value;
      } else if (std::strcmp(arg, "--data") == 0) {
        o->data = value;
      } else if (std::strcmp(arg, "--script-patience") == 0) {
        if (!Read_Whole_Number(arg, value, kMaxPatience, &o->patience)) return false;
      } else if (!Read_Whole_Number(arg, value, kMaxScale, &o->scale)) {
        return false;
      }
    } else if (plat::net::is_option(arg)) {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "astrarch: %s needs %s (see astrarch --help)\n", arg,
                     plat::net::option_form(arg));
        return false;
      }
      if (!plat::net::set_option(arg, argv[i + 1])) {
        std::fprintf(stderr, "astrarch: %s takes %s, not \"%s\" (see astrarch --help)\n", arg,
                     plat::net::option_form(arg), argv[i + 1]);
        return false;
      }
      ++i;
    } else if (std::strncmp(arg, "--", 2) == 0) {
      std::fprintf(stderr, "astrarch: unknown option %s (see astrarch --help)\n", arg);
      return false;
    } else {
      o->args.push_back(argv[i]);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Every module starts from its load-time state, as the tests' runs do: the
  // values a module's reset gives (-1 for "none" and the like) hold from the
  // first frame, not only after a reset.
  Reset_All_Modules();
  Options o;
  if (!Read_Options(argc, argv, &o)) return 2;
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (o.data != nullptr) {
    if (!plat::fs::is_directory(o.data)) {
      std::fprintf(stderr, "astrarch: --data %s is not a directory\n", o.data);
      return 2;
    }
    plat::fs::set_game_dir(o.data);
  }
  bool headless = o.headless;
#ifdef ASTRARCH_HAVE_SDL
  plat::sdl::WindowSettings window;
  window.scale = o.scale;
  window.fullscreen = o.fullscreen;
  if (!headless && !plat::sdl::install(window)) {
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
  if (headless && o.script == nullptr) plat::set_input_ended(true);
  if (o.script != nullptr) {
    // A scripted program says where its link listens: a second program of
    // a test starts on that line, with the port the system chose.
    plat::net::set_listen_observer([](const char* kind, std::uint16_t port) {
      std::printf("listening %s %u\n", kind, static_cast<unsigned>(port));
      std::fflush(stdout);
    });
    Set_Script_Patience(o.patience);
    std::string error;
    // Without a window the program ends with the script; in a window the
    // player takes over.
    if (!Start_Play_Script(o.script, o.dump_dir != nullptr ? o.dump_dir : "", headless, &error)) {
      std::fprintf(stderr, "astrarch: %s\n", error.c_str());
      return 2;
    }
    if (o.check_text) Check_Script_Texts();
  }
  o.args.push_back(nullptr);
  main2(static_cast<int>(o.args.size()) - 1, o.args.data());
}
