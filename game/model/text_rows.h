// The rows of the text tables as data: each text's index (its number, or its
// name LS_... for the module string block, whose rows stand in block order),
// the printf conversions its callers pass and its built-in English text. The
// loaders check loaded texts against them; the stand-in writer writes them.
#pragma once
#include "game/model/string_ids.h"

struct s_text_row {
  int index;
  const char* conversions;
  const char* text;
};

inline constexpr s_text_row q_string_rows[] = {
#define QSTRING(index, id, conversions, text) {index, conversions, text},
#include "game/model/qstrings_table.h"
#undef QSTRING
};

inline constexpr s_text_row z_string_rows[] = {
#define ZSTRING(index, id, conversions, text) {index, conversions, text},
#include "game/model/zstrings_table.h"
#undef ZSTRING
};

inline constexpr s_text_row module_string_rows[] = {
#define LSTRING(module, id, conversions, text) {LS_##id, conversions, text},
#include "game/model/lstrings_table.h"
#undef LSTRING
};
