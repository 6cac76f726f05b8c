// Module texts as checked formats.
#include "game/model/messages/formats.h"

#include <cstdarg>
#include <cstdio>

#include "game/mainscreen/services.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"

namespace {

struct Builtin {
  const char* conversions;
  const char* text;
};

constexpr Builtin kBuiltin[] = {
#define LSTRING(module, id, conversions, text) {conversions, text},
#include "game/model/lstrings_table.h"
#undef LSTRING
};
static_assert(sizeof kBuiltin / sizeof kBuiltin[0] == NUM_LSTRINGS);

}  // namespace

const char* Module_Format(int id) {
  if (id < 0 || id >= NUM_LSTRINGS) return "";
  return Checked_Format(Module_String(id), kBuiltin[id].conversions, kBuiltin[id].text);
}

void Format_Module_Text(char* out, std::size_t size, int id, ...) {
  if (out == nullptr || size == 0) return;
  va_list args;
  va_start(args, id);
  std::vsnprintf(out, size, Module_Format(id), args);
  va_end(args);
}
