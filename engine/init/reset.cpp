#include "engine/init/reset.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> list;
  return list;
}
}  // namespace

Module_Reset_Registration::Module_Reset_Registration(const char*, Module_Reset fn) {
  Resets().push_back(fn);
}

void Initial_Values::Keep(void* global, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(global);
  Resets().push_back([global, copy = std::vector<std::uint8_t>(bytes, bytes + size)] {
    std::memcpy(global, copy.data(), copy.size());
  });
}

void Reset_All_Modules() {
  for (const auto& fn : Resets()) fn();
}
