// The conversation the human opens with another empire's ambassador (from
// the races screen): the entry decision, then the main menu (or the
// repulsive races' short one) until good-bye, war or surrender ends it.
#include "game/diplomacy/common.h"
#include "game/diplomacy/screen/actions.h"
#include "game/diplomacy/screen/net_talk.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/screens.h"
#include "game/model/service_log.h"
#include "game/services/diplomacy.h"

namespace {

using namespace diplo;

// The ambassador breaks off the talk when the human's worst attitude
// toward him has fallen this low.
constexpr int kBreakOff = -100;

// Checked at the top of each menu pass, so a modifier lowered by the previous action ends the talk
// before another choice is offered. The test is strict on the near side: a worst modifier of
// exactly -100 breaks off, while -99 does not. On a break-off the statement is shown here and the
// caller returns.
bool Broken_Off(int human, int other) {
  if (Find_Worst_Modifier(human, other) > kBreakOff) return false;
  response_message = STATEMENT_BREAKS_OFF;
  Diplomacy_Display_Response();
  return true;
}

// The exchange list is built once, before the loop, not on each pass. Against a human ambassador
// it is left empty with a count of 0. Each pass recomputes the enabled rows, so an action in one
// pass can enable or disable rows of the next.
void Get_Main_Diplomacy_Choices(int human, int other) {
  if (player[other].objective != OBJECTIVE_HUMAN) {
    Get_Exchange_Tech_List(human, other, &exchange_tech_count, target_tech_list,
                           exchange_tech_list);
  } else {
    exchange_tech_count = 0;
  }
  for (;;) {
    std::int8_t enabled[MAIN_LINES];
    Diplomacy_Set_Main_Options(human, other, enabled);
    if (Broken_Off(human, other)) return;
    const char* rows[MAIN_LINES];
    for (int i = 0; i < MAIN_LINES; ++i) rows[i] = diplomacy_texts.main_lines[i];
    std::int16_t help[MAIN_LINES];
    Diplomacy_Help_Entries(HELP_DIPLOMACY_MAIN_FIRST, MAIN_LINES, false, help);
    const int choice = Diplomacy_Menu(diplomacy_texts.main_title, MAIN_LINES, rows, enabled, help);
    // Cleared so that a statement left from the previous pass is not carried into this action; the
    // next display shows whatever the chosen action sets.
    response_message = 0;
    switch (choice) {
      case MAIN_PROPOSE:
        Diplomacy_Propose_Treaty(human, other);
        break;
      case MAIN_BREAK:
        Diplomacy_Break_Treaty(human, other);
        break;
      case MAIN_DEMAND:
        Diplomacy_Demand(human, other);
        break;
      case MAIN_OFFER:
        Diplomacy_Offer_Gift(human, other);
        break;
      case MAIN_EXCHANGE:
        Diplomacy_Exchange_Technology(human, other);
        break;
      case MAIN_DECLARE_WAR:
        // Only a result of 1 ends the talk, after the war statement is shown; any other result
        // returns to the menu.
        if (Diplomacy_Declare_War_Resolution(human, other) == 1) {
          Diplomacy_Display_Response();
          return;
        }
        break;
      case MAIN_SURRENDER:
        // A surrender that returns 1 ends the talk without a response being displayed here.
        if (Diplomacy_Surrender(human, other) == 1) return;
        break;
      // Any choice not handled above, good-bye among them, ends the talk.
      default:
        return;
    }
  }
}

// The short menu has four fixed rows: peace (taken from the proposal texts), war, surrender and
// good-bye. Its cases use these row indices, not the MAIN_ constants.
void Get_Main_Repulsive_Diplomacy_Choices(int human, int other) {
  for (;;) {
    std::int8_t enabled[REPULSIVE_LINES];
    Diplomacy_Set_Repulsive_Options(human, other, enabled);
    if (Broken_Off(human, other)) return;
    const char* rows[REPULSIVE_LINES] = {
        diplomacy_texts.propose_lines[2], diplomacy_texts.main_lines[MAIN_DECLARE_WAR],
        diplomacy_texts.main_lines[MAIN_SURRENDER], diplomacy_texts.main_lines[MAIN_GOOD_BYE]};
    const std::int16_t help[REPULSIVE_LINES] = {HELP_DIPLOMACY_PEACE, HELP_DIPLOMACY_DECLARE_WAR,
                                                HELP_DIPLOMACY_SURRENDER, HELP_DIPLOMACY_GOOD_BYE};
    const int choice =
        Diplomacy_Menu(diplomacy_texts.main_title, REPULSIVE_LINES, rows, enabled, help);
    response_message = 0;
    switch (choice) {
      case 0:
        old_response_message = -1;
        // Diplomat modifiers are adjusted whether peace is accepted or not. On acceptance they are
        // adjusted before Declare_Peace runs.
        if (Diplomacy_Determine_Treaty_Proposal(human, other, TREATY_PEACE) == 1) {
          Adjust_Diplomat_Modifiers(human, other);
          Declare_Peace(human, other);
        } else {
          Adjust_Diplomat_Modifiers(human, other);
        }
        break;
      case 1:
        if (Diplomacy_Declare_War_Resolution(human, other) == 1) {
          Diplomacy_Display_Response();
          return;
        }
        break;
      case 2:
        if (Diplomacy_Surrender(human, other) == 1) return;
        break;
      default:
        return;
    }
  }
}

}  // namespace

// A valid other human in a network or modem game goes to the network form before the elimination
// and can-show checks apply. Everyone else must be valid, must not be the human himself and must
// not be eliminated, and the screen must be able to show. Otherwise nothing happens at all: no
// fade-in and no close.
void Diplomacy_Screen(int ambassador) {
  Log_Service_Call("Diplomacy_Screen", {ambassador});
  const int human = PLAYER_NUM;
  if (Valid(human) && Valid(ambassador) && ambassador != human &&
      (game_type == GAME_NETWORK || game_type == GAME_MODEM) &&
      player[ambassador].objective == OBJECTIVE_HUMAN) {
    // The human of another machine: the network form.
    Net_Diplomacy_Screen(ambassador);
    return;
  }
  if (!Valid(human) || !Valid(ambassador) || ambassador == human ||
      player[ambassador].eliminated != 0 || !Diplomacy_Screen_Can_Show()) {
    return;
  }
  // Set before the entry decision and every display of this talk.
  current_ambassador = static_cast<std::uint8_t>(ambassador);
  Diplomacy_Entry_Decision(human, ambassador);
  Diplomacy_Fade_In();
  // An ambassador who only speaks gives his one response, and the talk closes without a menu.
  // Otherwise the short menu is used when either side is repulsive.
  if (ambassador_option == AMBASSADOR_ONLY_SPEAKS) {
    Diplomacy_Display_Response();
  } else if (Repulsive(human) || Repulsive(ambassador)) {
    Get_Main_Repulsive_Diplomacy_Choices(human, ambassador);
  } else {
    Get_Main_Diplomacy_Choices(human, ambassador);
  }
  // Reached on every path that passed the entry decision, whichever menu ended.
  Diplomacy_Close();
}
