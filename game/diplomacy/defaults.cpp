// Neutral defaults of diplomacy, council and events: nothing happens.
#include "game/diplomacy/services.h"
#include "game/model/service_log.h"

void Change_Relations(int, int, int, int, int, int) {}
void Check_For_Council_Meeting() {}
bool Check_For_Event_Message(int) {
  return false;
}
void Check_For_Event(int) {}
void Determine_Event() {}
void Event_Twiddle() {}
bool Diplomacy_Message_Is_Interactive(int) {
  return false;
}
void Npc_Diplomacy_Screen(int, int) {}
bool Event_Check_Colony_Researching(int) {
  return false;
}
bool Event_Check_Hyperspace_Flux() {
  return false;
}
bool Event_Check_Comet(int) {
  return false;
}
bool Event_Check_Pirate_Activity(int) {
  return false;
}
bool Event_Check_Plague(int) {
  return false;
}
bool Event_Check_Population_Boom(int) {
  return false;
}
bool Event_Check_Space_Anomaly(int) {
  return false;
}
bool Event_Check_Space_Anomaly_At_Star(int) {
  return false;
}
void Event_Race_Eliminated(int) {}
void Event_Vorun_Discovered(int empire) {
  Log_Service_Call("Event_Vorun_Discovered", {empire});
}
void Init_Diplomatic_Relations() {}
void Main_Zirodoz_Room_Screen(int) {}
void Play_Zirodozs_Attack_Flic() {}
void Play_Normal_Win_Flic() {}
void Play_Zirodoz_Win_Flic() {}
void Play_Loose_Flic() {}
void Resolve_Delayed_Diplomacy_Orders() {}
void Set_Opportunity_Attacks() {}
void Clear_Diplomacy_Messages() {}
void NPC_Diplomacy() {}
void Diplomacy_Growth() {}
void Determine_First_Contacts() {}
void Determine_Diplomacy_Messages() {}
void End_Of_Turn_Diplomacy_Adjustments() {}
