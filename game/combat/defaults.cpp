// Neutral defaults of combat's services: no battles, no losses.
#include "game/combat/services.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ship.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"

void Check_All_Rebellions() {}
void Colony_Landing_Screen() {
  current_screen = SCREEN_COLONY;
}
void Detailed_View_Ship(int) {}
int Load_Combfind_Strings(int position) {
  Log_Service_Call("Load_Combfind_Strings", {position});
  return Skip_Module_Strings(LSTRING_MODULE_COMBFIND, position);
}
void Load_Combat_Ship_Design(int combat_index, const s_ship_design* design, int armor_hits,
                             int structure) {
  Log_Service_Call("Load_Combat_Ship_Design", {combat_index, design->hull, armor_hits, structure});
}
void Process_Retreating_Ships() {
  Log_Service_Call("Process_Retreating_Ships");
}
void Resolve_Bomb_Hit(int, int, int) {}
void Resolve_Biological_Hit(int, int, int) {}
void Search_For_Battles() {}
