// Neutral defaults of diplomacy and the council: nothing happens; the news
// screen shows nothing. The council's answers of the human are those
// queued, else the neutral ones.
#include "game/diplomacy/council/council.h"
#include "game/diplomacy/events/events.h"
#include "game/diplomacy/turn/talks.h"
#include "game/model/gamedata.h"
#include "game/model/service_log.h"
#include "game/services/diplomacy.h"

void Setup_Next_Event(int kind) {
  Log_Service_Call("Setup_Next_Event", {kind});
}
namespace {

constexpr int VOTE_ABSTAIN = 0;
constexpr int RULING_NO_ANSWER = 0;

int Next_Answer(int neutral) {
  int answer = neutral;
  return Take_Queued_Human_Answer(&answer) ? answer : neutral;
}

}  // namespace

int Council_Player_Vote_Choice() {
  return Next_Answer(VOTE_ABSTAIN);
}
int Council_Ruling_Choice() {
  return Next_Answer(RULING_NO_ANSWER);
}
// The council sits without its chamber: the rules, the human's vote and
// answer; the winner's ceremony and clip are not shown.
void Main_Council_Screen() {
  Log_Service_Call("Main_Council_Screen");
  Hold_Council(PLAYER_NUM);
}
void Council_Player_Voted_Winner() {
  Log_Service_Call("Council_Player_Voted_Winner");
}
void Play_Diplomatic_Win_Flic() {
  Log_Service_Call("Play_Diplomatic_Win_Flic");
}
void Play_Take_Vorun_Flic() {
  Log_Service_Call("Play_Take_Vorun_Flic");
}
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
