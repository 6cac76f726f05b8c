#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace plat {

void terminate(int code) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

}  // namespace plat
