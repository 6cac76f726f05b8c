// Neutral defaults of diplomacy: nothing happens; the news screen shows
// nothing and the story clips are not played.
#include "game/diplomacy/council/council.h"
#include "game/diplomacy/events/events.h"
#include "game/diplomacy/turn/talks.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/services/diplomacy.h"

// Each default here only records its name, and its argument when it has one, through
// Log_Service_Call; no event is set up, nothing is shown or played, and no game state changes, so
// callers carry on at once.
void Setup_Next_Event(int kind) {
  Log_Service_Call("Setup_Next_Event", {kind});
}
// Reached when a human accepts a ruling that elects him; here the victory clip leaves only a trace
// in the service log.
void Play_Diplomatic_Win_Flic() {
  Log_Service_Call("Play_Diplomatic_Win_Flic");
}
void Play_Take_Vorun_Flic() {
  Log_Service_Call("Play_Take_Vorun_Flic");
}
// The flag is logged as it was passed; no room screen appears.
void Main_Zirodoz_Room_Screen(int flag) {
  Log_Service_Call("Main_Zirodoz_Room_Screen", {flag});
}
void Play_Dimensional_Portal_Flic() {
  Log_Service_Call("Play_Dimensional_Portal_Flic");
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
void Play_Amoeba_Flic() {
  Log_Service_Call("Play_Amoeba_Flic");
}
void Play_Planetary_Destruction_Flic() {
  Log_Service_Call("Play_Planetary_Destruction_Flic");
}
