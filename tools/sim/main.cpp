// astrarch-sim: plays a whole game headless with every empire under computer
// control and checks the game's invariants after every turn.
#include <cstdio>
#include <string>

#include "engine/init/reset.h"
#include "tools/sim/runner.h"

int main(int argc, char** argv) {
  // Every module starts from the values its reset gives, as in the game's
  // program and the tests.
  Reset_All_Modules();
  sim::Options options;
  options.data_dir = ASTRARCH_SIM_DEFAULT_DATA;
  std::string error;
  if (!sim::Parse_Options(argc, argv, &options, &error)) {
    std::fprintf(stderr, "astrarch-sim: %s\n%s", error.c_str(), sim::Usage());
    return 2;
  }
  return sim::Run(options, stdout, stderr);
}
