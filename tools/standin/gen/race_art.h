// What the diplomacy, council and news stand-ins share: the stand-in font's
// styles, a race's name as its pictures are labelled and the colour ramp
// that tells its pictures apart.
#pragma once

#include "tools/standin/font_builder.h"

namespace standin {

// Style s (0..5) of the stand-in font.
const FontStyleImage& Art_Style(int s);
// The race's name of the language table (races 0..12), "Custom" past them.
const char* Race_Label(int race);
// The colour ramp of the race's pictures.
int Race_Ramp(int race);

}  // namespace standin
