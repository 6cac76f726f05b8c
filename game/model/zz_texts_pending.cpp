// Placeholders for the text loaders, the technology tree set-up and the
// officer levels until those modules land their bodies: weak, so the real
// definitions replace them as soon as they exist. Remove this file then.
#include "game/model/leader.h"
#include "game/model/techinit.h"
#include "game/model/texts.h"

__attribute__((weak)) const char* Get_Font_File() { return "fonts.lbx"; }
__attribute__((weak)) void Init_Tech() {}
__attribute__((weak)) void Load_Leader_Titles() {}
__attribute__((weak)) void Load_Lumo_Strings() {}
__attribute__((weak)) void Load_Q_Strings() {}
__attribute__((weak)) void Load_Z_Strings() {}
__attribute__((weak)) std::int16_t Owned_Officer_Level(int) { return 0; }
