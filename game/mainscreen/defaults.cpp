// Neutral defaults of the main screen's services: screens go back where they
// came from, queries answer "none", decisions decline, drawing draws nothing.
#include "game/model/screens.h"
#include "game/services/mainscreen.h"

void Fleet_Screen() {
  current_screen = SCREEN_MAIN;
  return_screen = SCREEN_FLEETS;
}
