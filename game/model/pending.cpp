// Neutral bodies of game-model operations built later (see pending.h).
#include "game/model/pending.h"

#include "game/model/screens.h"

void Officers_Screen() {
  current_screen = return_screen;
}
