// What the race pictures of the stand-ins share: the stand-in font's styles,
// a race's name as its pictures are labelled, the colour ramps that tell its
// pictures apart and the shape of its colonists' heads.
#pragma once

#include <string>
#include <vector>

#include "tools/standin/font_builder.h"

namespace standin {

// Style s (0..5) of the stand-in font.
const FontStyleImage& Art_Style(int s);
// The race's name of the language table (races 0..12), "Custom" past them.
const char* Race_Label(int race);
// The race's name as a label at most `width` pixels wide in the style: whole
// on one line where it fits, else in two, broken where the lines come out
// most alike, the first ending in a hyphen.
std::vector<std::string> Race_Label_Lines(int race, const FontStyleImage& f, int width);
// The colour ramp of the race's pictures.
int Race_Ramp(int race);
// The hue of the race's portrait and of its colonists' heads: one ramp of its
// own for each of the 13 races.
int Race_Portrait_Ramp(int race);
// The ramp of the trim of the race's colonists: another of the portrait
// hues, a different one for each race.
int Race_Trim_Ramp(int race);

// Whether the race's colonist head covers the point (x, y) of a head box
// RACE_HEAD_WIDTH x RACE_HEAD_HEIGHT: each race has a shape of its own
// (round, square, pointed, horned, eared, crested ...); a colonist of no
// race (-1: an android or a native) has a plain round head.
constexpr int RACE_HEAD_WIDTH = 20;
constexpr int RACE_HEAD_HEIGHT = 9;
bool Race_Head_Covers(int race, int x, int y);

}  // namespace standin
