// The conversation a computer empire begins with the human: its pending
// message (or the statement before a sneak attack) shown in its
// ambassador's room, the human's answer asked where the message waits for
// one, and the answer's effects with the ambassador's reply.
#include <algorithm>

#include "engine/fields/fields.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/screen/actions.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/diplomacy/turn/talks.h"
#include "game/model/inner_screens.h"
#include "game/model/music/music.h"
#include "game/model/research/research.h"
#include "game/model/service_log.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"

namespace {

using namespace diplo;

constexpr int ANSWER_LEFT = -1;
// Leaving the talk, the stream falls this many volume units an update.
constexpr int kLeavingMusicFade = 10;

bool Talk_Screen_Up() {
  return running_inner_screen == INNER_SCREEN_DIPLOMACY;
}

// The room is left with its music fading down before the background music
// comes back.
void Leave_Talk() {
  Fade_Down_Music(kLeavingMusicFade);
  Diplomacy_Close();
}

// The computer's offer of a technology exchange: the human picks one of the
// technologies within the offer, page by page, or refuses; the computer
// takes its wish.
int Exchange_Answer(int empire, int human) {
  std::uint8_t list[HUMAN_TECH_ENTRIES];
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t count = 0;
  const std::int32_t limit =
      std::max(static_cast<std::int32_t>(player[empire].exchange_value[human]), 0);
  Get_Differential_Tech_List(human, empire, 0, static_cast<std::uint32_t>(limit), list, values,
                             &count, 1);
  if (count < 1) return ANSWER_LEFT;
  char prompt[DIPLOMACY_TEXT_SIZE];
  Get_Tok_Text(TOK_EXCHANGE_OFFER_PROMPT, prompt, sizeof prompt);
  const int k = Diplomacy_Generic_Exchange_Tech_List(human, prompt, list, count, true);
  if (k < 0) return ANSWER_LEFT;
  Player_Gets_Tech_App(human, list[k]);
  const int wish = player[empire].exchange_technology[human];
  if (Knows(human, wish) && !Knows(empire, wish)) Player_Gets_Tech_App(empire, wish);
  return ANSWER_ACCEPTED;
}

void Talk(int empire, int sneak) {
  const int human = PLAYER_NUM;
  const int message =
      sneak == 1 ? player[empire].sneak_statement : player[empire].pending_message[human];
  current_ambassador = static_cast<std::uint8_t>(empire);
  ambassador_option = AMBASSADOR_TALKS;
  const bool interactive = Diplomacy_Message_Is_Interactive(message);
  response_message = static_cast<std::int16_t>(message);
  if (interactive) {
    ambassador_option = AMBASSADOR_AWAITS_ANSWER;
    response_message = static_cast<std::int16_t>(
        player[human].relation[empire] < COOL_GREETING_RELATION ? STATEMENT_COOL_GREETING
                                                                : STATEMENT_GREETING);
  }
  Diplomacy_Fade_In();
  Diplomacy_Display_Response();
  if (!interactive) {
    Npc_Message_Read(empire, human, message);
    Leave_Talk();
    return;
  }
  response_message = static_cast<std::int16_t>(message);
  int answer = ANSWER_REFUSED;
  if (message == MESSAGE_WAR_REQUEST) {
    Diplomacy_Display_Response();
  } else if (message == MESSAGE_EXCHANGE_PROPOSAL) {
    answer = Exchange_Answer(empire, human);
  } else {
    answer = Get_Non_Player_Proposals();
  }
  const int reply = Npc_Message_Answered(empire, human, message, answer);
  if (reply != 0) {
    response_message = static_cast<std::int16_t>(reply);
    Diplomacy_Display_Response();
  }
  Leave_Talk();
}

}  // namespace

void Npc_Diplomacy_Screen(int empire, int sneak) {
  Log_Service_Call("Npc_Diplomacy_Screen", {empire, sneak});
  if (!Valid(empire) || !Valid(PLAYER_NUM) || player[empire].eliminated != 0) return;
  if (!Diplomacy_Screen_Can_Show()) {
    Npc_Conversation(empire, sneak);
    return;
  }
  Talk(empire, sneak);
}

void Show_Sneak_Attack_Message(int empire) {
  Log_Service_Call("Show_Sneak_Attack_Message", {empire});
  Npc_Diplomacy_Screen(empire, 1);
}

int Get_Non_Player_Proposals() {
  int answer = 0;
  if (Take_Queued_Human_Answer(&answer)) return answer;
  if (!Talk_Screen_Up()) return ANSWER_LEFT;
  char prompt[DIPLOMACY_TEXT_SIZE];
  char lines[2][DIPLOMACY_TEXT_SIZE];
  Get_Tok_Text(TOK_ANSWER_PROMPT, prompt, sizeof prompt);
  Get_Tok_Text(TOK_ACCEPT, lines[0], sizeof lines[0]);
  Get_Tok_Text(TOK_DECLINE, lines[1], sizeof lines[1]);
  // Escape and the second line refuse.
  return Diplomacy_Generic_List(2, lines, false, prompt) == 0 ? ANSWER_ACCEPTED : ANSWER_REFUSED;
}
