// Texts of the language tables that the program uses as printf formats are
// checked where they are used (Checked_Format, Format_Message) or when they
// are loaded: a text whose conversions differ from those its caller passes
// gives way to the built-in text, and one line on the log says so.
#pragma once
#include <cstddef>
#include <cstdio>

#include "game/model/texts.h"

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

// A text that prints a count may give two forms, the one for a count of one
// and the one for any other, split by '|': "%d turn|%d turns". Both forms
// take the text's conversions (the checks below read each form). The form
// for the count n is copied into out, of size bytes; a text of one form is
// itself.
constexpr char COUNT_FORMS_SEPARATOR = '|';
const char* Count_Form(const char* text, long n, char* out, std::size_t size);

// A text from an archive used as a printf format: the text itself when its
// conversions are exactly those given (for instance "%s%c%s"), else the
// built-in text (and one line on the log).
const char* Checked_Format(const char* text, const char* conversions, const char* builtin);
// Whether a text takes exactly the given conversions (nothing is logged).
bool Takes_Conversions(const char* text, const char* conversions);
// A message whose arguments the current language gives in another order than
// the built-in text: the conversions in the language's order (its table's
// text is checked against them); null when the language keeps the order.
const char* Q_Message_Language_Order(int message);

// A main message formatted into out (of the given size) with the arguments,
// through Checked_Format: the built-in text stands in for a message whose
// conversions differ from those given.
template <typename... Args>
void Format_Message(char* out, int size, int message, const char* conversions, const char* builtin,
                    Args... args) {
  const char* format = Checked_Format(Q_Message(message), conversions, builtin);
  if constexpr (sizeof...(Args) == 0) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", format);
  } else {
    std::snprintf(out, static_cast<std::size_t>(size), format, args...);
  }
}

// Format_Message of a text that prints a count: the form of the message (and
// of the built-in text) for the count n.
template <typename... Args>
void Format_Count_Message(char* out, int size, int message, long n, const char* conversions,
                          const char* builtin, Args... args) {
  char form[TEMPLATE_RECORD_SIZE * 2], builtin_form[TEMPLATE_RECORD_SIZE * 2];
  const char* format =
      Checked_Format(Count_Form(Q_Message(message), n, form, sizeof form), conversions,
                     Count_Form(builtin, n, builtin_form, sizeof builtin_form));
  std::snprintf(out, static_cast<std::size_t>(size), format, args...);
}
