#include "tools/standin/text_formats.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace standin {

std::string Format_Conversions(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    std::size_t j = i + 1;
    if (j < text.size() && text[j] == '%') {
      i = j;
      continue;
    }
    while (j < text.size() && std::strchr("-+ #0123456789.*hlLqjzt", text[j]) != nullptr) ++j;
    if (j >= text.size()) break;
    out += '%';
    out += text[j];
    i = j;
  }
  return out;
}

void Require_Conversions(const char* table, int index, const std::string& text,
                         const std::string& expected) {
  const std::string found = Format_Conversions(text);
  if (found == expected) return;
  std::fprintf(stderr, "%s text %d \"%s\" carries \"%s\", its callers pass \"%s\"\n", table, index,
               text.c_str(), found.c_str(), expected.c_str());
  std::exit(1);
}

}  // namespace standin
