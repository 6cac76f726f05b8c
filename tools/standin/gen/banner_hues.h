// The hue of each banner colour's ships, lights and star names: yellow,
// green, cyan, red, orange, sky, magenta, lime.
#pragma once
#include "tools/standin/palette_builder.h"

namespace standin {

constexpr int kBannerRamps[8] = {color::RAMP_YELLOW,  color::RAMP_GREEN,  color::RAMP_CYAN,
                                 color::RAMP_RED,     color::RAMP_ORANGE, color::RAMP_SKY,
                                 color::RAMP_MAGENTA, color::RAMP_LIME};

}  // namespace standin
