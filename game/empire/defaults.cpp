// Neutral defaults of the empire screens' services: screens go back where
// they came from, queries answer "none", decisions decline.
#include "game/model/gamedata.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/techdata.h"
#include "game/model/texts.h"
#include "game/services/ai.h"
#include "game/services/empire.h"

void Colony_Summary_Screen() {
  current_screen = return_screen;
}
