// Texts of the language tables that the program uses as printf formats are
// checked when they are loaded: a text whose conversions differ from those
// its table lists (the arguments its callers pass) gives way to the table's
// built-in text, and one line on the log says so.
#pragma once

// Checks the main message table after loading; Q_Message then answers the
// built-in text for every message that failed.
void Check_Q_String_Formats();
// The built-in text that replaces message n, null when the loaded one holds.
const char* Q_String_Override(int n);
// Checks the language string table after loading and points every text that
// failed at its built-in text.
void Check_Z_String_Formats(char** strings, int count);
// Checks the module string block's texts (by name, after their loaders ran)
// and points every text that failed at its built-in text.
void Check_Module_String_Formats(const char** texts, int count);
