// The weapon the design screen's tests arm their ships with, and the
// application a player must know to fit it.
#pragma once

namespace designtest {

constexpr int kBeam = 1;  // space 10, application 104
constexpr int kBeamApp = 104;

}  // namespace designtest
