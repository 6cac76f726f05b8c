// Neutral defaults of diplomacy, council and events: nothing happens (event
// checks answer what a test queued).
#include "game/diplomacy/services.h"
#include "game/model/events.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"

namespace {

// An event check answers what a test queued for it, call by call (nonzero
// holds), and otherwise that no event is running.
bool Scripted_Event(const char* name) {
  std::int32_t answer = 0;
  return Next_Scripted_Answer(name, &answer) && answer != 0;
}

}  // namespace

void Check_For_Council_Meeting() {}
bool Check_For_Event_Message(int) {
  return Scripted_Event("Check_For_Event_Message");
}
void Check_For_Event(int player_index) {
  Log_Service_Call("Check_For_Event", {player_index});
}
void Determine_Event() {}
void Event_Twiddle() {}
bool Diplomacy_Message_Is_Interactive(int) {
  return false;
}
void Npc_Diplomacy_Screen(int player_index, int mode) {
  Log_Service_Call("Npc_Diplomacy_Screen", {player_index, mode});
}
bool Event_Check_Colony_Researching(int) {
  return Scripted_Event("Event_Check_Colony_Researching");
}
bool Event_Check_Hyperspace_Flux() {
  return Scripted_Event("Event_Check_Hyperspace_Flux");
}
bool Event_Check_Comet(int) {
  return Scripted_Event("Event_Check_Comet");
}
bool Event_Check_Pirate_Activity(int) {
  return Scripted_Event("Event_Check_Pirate_Activity");
}
bool Event_Check_Plague(int) {
  return Scripted_Event("Event_Check_Plague");
}
bool Event_Check_Population_Boom(int) {
  return Scripted_Event("Event_Check_Population_Boom");
}
bool Event_Check_Space_Anomaly(int) {
  return Scripted_Event("Event_Check_Space_Anomaly");
}
bool Event_Check_Space_Anomaly_At_Star(int) {
  return Scripted_Event("Event_Check_Space_Anomaly_At_Star");
}
void Event_Race_Eliminated(int) {}
void Event_Monster_Update(int monster, int planet_index, int player_index) {
  Log_Service_Call("Event_Monster_Update", {monster, planet_index, player_index});
}
void Show_Sneak_Attack_Message(int empire) {
  Log_Service_Call("Show_Sneak_Attack_Message", {empire});
}
void Play_Take_Vorun_Flic() {
  Log_Service_Call("Play_Take_Vorun_Flic");
}
void Kill_All_Events_At_Colony(int) {}
void Event_Vorun_Discovered(int empire) {
  Log_Service_Call("Event_Vorun_Discovered", {empire});
}
void Init_Events() {
  for (s_event& e : event_data) {
    e.player = 255;
    e.state = 0;
    e.value = 0;
    for (int k = 0; k < 3; ++k) e.values[k] = -1;
  }
}
void Main_Zirodoz_Room_Screen(int flag) {
  Log_Service_Call("Main_Zirodoz_Room_Screen", {flag});
}
void Play_Zirodozs_Attack_Flic() {
  Log_Service_Call("Play_Zirodozs_Attack_Flic");
}
void Play_Normal_Win_Flic() {
  Log_Service_Call("Play_Normal_Win_Flic");
}
void Play_Zirodoz_Win_Flic() {
  Log_Service_Call("Play_Zirodoz_Win_Flic");
}
void Play_Loose_Flic() {
  Log_Service_Call("Play_Loose_Flic");
}
void Resolve_Delayed_Diplomacy_Orders() {}
void Set_Opportunity_Attacks() {}
void NPC_Diplomacy() {}
void Determine_Diplomacy_Messages() {}
void NPC_Treaty_Hatred() {}
void Add_Diplomacy_Turn_Summary_Messages() {}
void Play_Amoeba_Flic() {
  Log_Service_Call("Play_Amoeba_Flic");
}
void Play_Planetary_Destruction_Flic() {
  Log_Service_Call("Play_Planetary_Destruction_Flic");
}
