// Texts by language (placeholder bodies until the loaders land).
#include "game/model/texts.h"

char q_strings[Q_STRINGS_SIZE];
std::uint16_t q_string_ix[NUM_Q_STRINGS];
char string_data[Z_STRINGS_SIZE];
char* strings[NUM_Z_STRINGS];
char lumo_strings[LUMO_STRINGS_SIZE];

const char* Q_Message(int n) {
  if (n < 0 || n >= NUM_Q_STRINGS) n = 0;
  return q_strings + q_string_ix[n];
}

const char* Z_Strings(int n) {
  if (n < 0 || n >= NUM_Z_STRINGS) n = 0;
  return strings[n] != nullptr ? strings[n] : "";
}
