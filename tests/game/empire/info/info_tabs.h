// Where a click opens each of the info screen's subscreens: the tabs'
// centres.
#pragma once

#include "game/empire/info/info.h"

namespace infotest {

constexpr int kTabX = 101;
constexpr int kTabY[INFO_SUBSCREENS] = {61, 88, 113, 139, 165};

}  // namespace infotest
