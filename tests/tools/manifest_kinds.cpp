#include "tests/tools/manifest_kinds.h"

#include <map>

namespace standin_test {
namespace {

std::multimap<standin::Kind, KindValidator>& Validators() {
  static std::multimap<standin::Kind, KindValidator> map;
  return map;
}

std::uint16_t Word(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

// A record entry: count and size, then at least count x size bytes.
std::string Check_Records(const EntryView& e) {
  const auto& b = *e.bytes;
  if (b.size() < 4) return "shorter than a record header";
  std::size_t count = Word(b, 0), size = Word(b, 2);
  if (count == 0 || size == 0) return "no records";
  if (4 + count * size > b.size()) return "fewer bytes than its records";
  return "";
}

// Text (plain, or records of strings with their control codes): some
// printable characters.
std::string Check_Text(const EntryView& e) {
  for (std::uint8_t c : *e.bytes) {
    if (c >= 'A' && c <= 'z') return "";
  }
  return "no letters in a text";
}

KindValidatorRegistration records_kind(standin::Kind::Records, Check_Records);
KindValidatorRegistration text_kind(standin::Kind::Text, Check_Text);

}  // namespace

KindValidatorRegistration::KindValidatorRegistration(standin::Kind kind, KindValidator validator) {
  Validators().emplace(kind, validator);
}

std::vector<KindValidator> Validators_For(standin::Kind kind) {
  std::vector<KindValidator> out;
  auto [first, last] = Validators().equal_range(kind);
  for (auto it = first; it != last; ++it) out.push_back(it->second);
  return out;
}

}  // namespace standin_test
