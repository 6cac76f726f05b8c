// Neutral defaults of diplomacy and the council: nothing happens; the news
// screen shows nothing. The conversations with computer ambassadors carry
// out the human's answers without pictures; the human's answers are those
// queued, else the neutral ones (Escape's).
#include <deque>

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

constexpr int ANSWER_LEFT = -1;
constexpr int VOTE_ABSTAIN = 0;
constexpr int RULING_NO_ANSWER = 0;

std::deque<int> human_answers;

int Next_Answer(int neutral) {
  if (human_answers.empty()) return neutral;
  const int answer = human_answers.front();
  human_answers.pop_front();
  return answer;
}

}  // namespace

void Queue_Human_Answer(int answer) {
  human_answers.push_back(answer);
}
void Clear_Human_Answers() {
  human_answers.clear();
}
int Get_Non_Player_Proposals() {
  return Next_Answer(ANSWER_LEFT);
}
int Council_Player_Vote_Choice() {
  return Next_Answer(VOTE_ABSTAIN);
}
int Council_Ruling_Choice() {
  return Next_Answer(RULING_NO_ANSWER);
}
void Npc_Diplomacy_Screen(int player_index, int mode) {
  Log_Service_Call("Npc_Diplomacy_Screen", {player_index, mode});
  Npc_Conversation(player_index, mode);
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
void Show_Sneak_Attack_Message(int empire) {
  Log_Service_Call("Show_Sneak_Attack_Message", {empire});
  Npc_Diplomacy_Screen(empire, 1);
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
