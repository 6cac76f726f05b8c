// Neutral defaults of combat's services: no battles, no losses.
#include "game/combat/aftermath/aftermath.h"
#include "game/combat/battles/battle_records.h"
#include "game/combat/services.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ship.h"
#include "game/model/surrender/surrender.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"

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
// No battles are fought, but an empire left without an inhabited colony is
// still eliminated after them.
void Search_For_Battles() {
  Check_For_Eliminated_Players();
}
void Do_Attacker_Beat_Colony_Stuff(const std::int16_t*, int count, int colony_index, s_battle_result*) {
  Log_Service_Call("Do_Attacker_Beat_Colony_Stuff", {count, colony_index});
}
void Do_System_Discoveries_At_Star(int) {}
void Do_Dragon_Bribe(int player_index, int star_index, int destination) {
  Log_Service_Call("Do_Dragon_Bribe", {player_index, star_index, destination});
}
std::int16_t Bombardment(s_bomb_results* record) {
  Log_Service_Call("Bombardment", {record->attacker, record->colony});
  return 0;
}
int Apply_Bomb_Hits(s_bomb_results*) {
  return 0;
}
int Resolve_Bomb_Hit(int, s_bomb_results*, int) {
  return 0;
}
void Resolve_Biological_Hit(int, s_bomb_results*) {}
