// Neutral defaults of the front end's services: screens go back where they
// came from, queries answer "none", decisions decline. The main menu quits,
// so that the program ends cleanly until the real menu exists.
#include "game/model/screens.h"
#include "game/newgame/races/customization.h"
#include "game/newgame/services.h"

void Hotseat_Screen() {
  current_screen = SCREEN_MULTIPLAYER;
}
void Main_Menu_Screen() {
  current_screen = SCREEN_QUIT;
}
int Newgame_Screen() {
  return 0;
}
// The mutation screen comes with the front end; until then the block stays
// as the player had it.
void Evolutionary_Mutation_Screen(std::int8_t*) {}
