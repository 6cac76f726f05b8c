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

bool All_Zero(const std::uint8_t* bytes, std::size_t size) {
  return size == 0 || (bytes[0] == 0 && std::memcmp(bytes, bytes + 1, size - 1) == 0);
}
}  // namespace

Module_Reset_Registration::Module_Reset_Registration(const char*, Module_Reset fn) {
  Resets().push_back(fn);
}

// Most kept globals start as zeros (the pages, the tables the game fills):
// those keep no copy. A reset writes a global only where it differs from its
// load-time value, so that a page the program never touched stays untouched.
void Initial_Values::Keep(void* global, std::size_t size) {
  auto* bytes = static_cast<std::uint8_t*>(global);
  if (All_Zero(bytes, size)) {
    Resets().push_back([bytes, size] {
      if (!All_Zero(bytes, size)) std::memset(bytes, 0, size);
    });
    return;
  }
  Resets().push_back([bytes, copy = std::vector<std::uint8_t>(bytes, bytes + size)] {
    if (std::memcmp(bytes, copy.data(), copy.size()) != 0)
      std::memcpy(bytes, copy.data(), copy.size());
  });
}

void Reset_All_Modules() {
  for (const auto& fn : Resets()) fn();
}
