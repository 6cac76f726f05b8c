// Checkers of the manifest's entry kinds. The manifest test loads every entry
// a manifest row names through the engine's archive reader and runs each
// checker registered for the row's kind on its bytes. Areas that own a kind
// register its checker from their own file under tests/tools/:
//
//   standin_test::KindValidatorRegistration wave_kind(
//       standin::Kind::Wave, [](const standin_test::EntryView& e) -> std::string { ... });
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/standin/registry.h"

namespace standin_test {

struct EntryView {
  std::string archive;  // as the manifest spells it
  int entry = 0;
  std::string outdir;  // where the set was generated
  const std::vector<std::uint8_t>* bytes = nullptr;
};

// "" when the entry is sound, else what is wrong with it.
using KindValidator = std::string (*)(const EntryView& entry);

struct KindValidatorRegistration {
  KindValidatorRegistration(standin::Kind kind, KindValidator validator);
};

// Every checker registered for the kind (possibly none).
std::vector<KindValidator> Validators_For(standin::Kind kind);

}  // namespace standin_test
