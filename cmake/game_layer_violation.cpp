// Compiled only by the test of the game's layers, with the include root of
// the computer players' library: its own folder and the service headers are
// found, another subsystem's folder is not.
#include "game/ai/ratings/ratings.h"
#include "game/services/mainscreen.h"

// The violation: the main screen's own folder.
#include "game/mainscreen/screen/main_screen.h"
