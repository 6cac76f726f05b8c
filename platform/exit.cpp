/*
 * Ends the program with the given code after flushing stdout and stderr; a fuzzing build throws
 * Fatal_Exit instead.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace plat {

void terminate(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
#ifdef ASTRARCH_FUZZ
  throw Fatal_Exit{code};
#else
  std::exit(code);
#endif
}

}  // namespace plat
