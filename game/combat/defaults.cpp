// Neutral defaults of combat's services: none is left; every service of
// combat is built in its own folder.
#include "game/services/combat.h"
