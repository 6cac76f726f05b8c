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

// A record entry: count and size, then exactly count x size bytes of
// records (a few bytes of padding are allowed).
std::string Check_Records(const EntryView& e) {
  const auto& b = *e.bytes;
  if (b.size() < 4) return "shorter than a record header";
  std::size_t count = Word(b, 0), size = Word(b, 2);
  if (count == 0 || size == 0) return "no records";
  if (4 + count * size > b.size()) return "fewer bytes than its records";
  if (4 + count * size + 4 <= b.size()) return "more bytes than its records";
  return "";
}

// Text: printable characters, ended by a 0 within the entry.
std::string Check_Text(const EntryView& e) {
  const auto& b = *e.bytes;
  bool ended = false;
  for (std::uint8_t c : b) {
    if (c == 0) {
      ended = true;
      continue;
    }
    if (c < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != 0x14 && c != 0x19) {
      return "control byte " + std::to_string(c) + " in a text";
    }
  }
  return ended ? "" : "a text without an end";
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
