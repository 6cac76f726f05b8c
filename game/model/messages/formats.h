// The texts of the module string block used as printf formats: the block's
// text when it carries exactly the conversions its callers pass, else the
// built-in English text (an archive text can never ask for other arguments).
#pragma once
#include <cstddef>

// A text of the block by its name (LS_...), checked as a format.
const char* Module_Format(int id);
// snprintf into out (size bytes, always terminated) with a checked format.
void Format_Module_Text(char* out, std::size_t size, int id, ...);
