/*
 * Lists a text's printf conversions and ends the generator when a text carries other conversions
 * than its callers pass. Require_Conversions splits a count's text into its two forms at
 * COUNT_FORMS_SEPARATOR and compares each form's Format_Conversions result with the expected
 * string.
 */
#include "tools/standin/text_formats.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/model/text_formats.h"

namespace standin {

// For "%-5d of %s, 100%%" the result is "%d%s".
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
    // A "%" whose specifier runs off the end, such as a trailing "%" or "%5", stops the scan
    // without a conversion.
    if (j >= text.size()) break;
    out += '%';
    out += text[j];
    i = j;
  }
  return out;
}

void Require_Conversions(const char* table, int index, const std::string& text,
                         const std::string& expected) {
  // A count's text gives its forms for one and for others: each takes the
  // conversions.
  const std::size_t split = text.find(COUNT_FORMS_SEPARATOR);
  std::vector<std::string> forms{text};
  // Only the first separator splits, and both forms must carry the expected conversions.
  if (split != std::string::npos) forms = {text.substr(0, split), text.substr(split + 1)};
  for (const std::string& form : forms) {
    const std::string found = Format_Conversions(form);
    if (found == expected) continue;
    std::fprintf(stderr, "%s text %d \"%s\" carries \"%s\", its callers pass \"%s\"\n", table,
                 index, text.c_str(), found.c_str(), expected.c_str());
    // The first mismatching form ends the process with status 1, after the message.
    std::exit(1);
  }
}

}  // namespace standin
