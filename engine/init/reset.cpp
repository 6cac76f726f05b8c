#include "engine/init/reset.h"

#include <vector>

namespace {
std::vector<Module_Reset>& Resets() {
  static std::vector<Module_Reset> list;
  return list;
}
}  // namespace

Module_Reset_Registration::Module_Reset_Registration(const char*, Module_Reset fn) {
  Resets().push_back(fn);
}

void Reset_All_Modules() {
  for (Module_Reset fn : Resets()) fn();
}
