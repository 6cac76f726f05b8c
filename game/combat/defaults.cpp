// Neutral defaults of combat's services: no battles, no losses.
#include "game/combat/battles/battle_records.h"
#include "game/combat/strategic/strategic.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/model/ship.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"
#include "game/services/combat.h"

void Colony_Landing_Screen() {
  current_screen = SCREEN_COLONY;
}
void Detailed_View_Ship(int) {}
void Load_Combat_Ship_Design(int combat_index, const s_ship_design* design, int armor_hits,
                             int structure) {
  Log_Service_Call("Load_Combat_Ship_Design", {combat_index, design->hull, armor_hits, structure});
}
void Tactical_Bombardment(std::int16_t*, int count, s_bomb_results* record) {
  Log_Service_Call("Tactical_Bombardment", {count, record->colony});
}
// Until the battle grid exists every battle is computed.
std::int16_t Tactical_Combat(std::int16_t* attackers, int n_attackers, std::int16_t* defenders,
                             int n_defenders, int star_index, int colony_index, int ai_retreat) {
  Log_Service_Call("Tactical_Combat",
                   {n_attackers, n_defenders, star_index, colony_index, ai_retreat});
  char title[BATTLE_TITLE_SIZE];
  char text[BATTLE_TEXT_SIZE];
  const int outcome = Strategic_Combat(attackers, n_attackers, defenders, n_defenders, star_index,
                                       colony_index, title, text);
  Message_Box_Titled(title, text);
  return static_cast<std::int16_t>(outcome > 0 ? 1 : outcome < 0 ? -1 : 0);
}
void Colony_Combat_Screen(const s_ground_combat_info*, const s_ground_combat_info*, std::int32_t,
                          int colony_index) {
  Log_Service_Call("Colony_Combat_Screen", {colony_index});
}
void Colony_Bombing_Screen(const s_bomb_results*, int colony_index) {
  Log_Service_Call("Colony_Bombing_Screen", {colony_index});
}
