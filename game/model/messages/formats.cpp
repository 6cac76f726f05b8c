// Module texts as formats.
#include "game/model/messages/formats.h"

#include <cstdarg>
#include <cstdio>

#include "game/model/texts.h"

// Writes nothing when out is null or size is 0; longer results are cut by vsnprintf and still
// terminated.
void Format_Module_Text(char* out, std::size_t size, int id, ...) {
  if (out == nullptr || size == 0) return;
  va_list args;
  va_start(args, id);
  std::vsnprintf(out, size, Module_String(id), args);
  va_end(args);
}
