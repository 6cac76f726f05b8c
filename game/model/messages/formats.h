// Texts of the module string block used as printf formats. Their
// conversions are checked when the block is loaded (a text that would ask
// for other arguments is replaced by its built-in English text), so they
// can be formatted here with the arguments their table lists.
#pragma once
#include <cstddef>

// snprintf into out (size bytes, always terminated) of the block's text id
// (LS_...).
void Format_Module_Text(char* out, std::size_t size, int id, ...);
