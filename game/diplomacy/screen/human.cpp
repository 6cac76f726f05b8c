// Two humans at the diplomacy screen: the receiver of a proposal, demand,
// gift or exchange answers on the same screen in a hot-seat game, shown
// the actor's ambassador; notices of broken treaties, war and surrender
// are shown to him the same way.
#include "game/diplomacy/screen/human.h"

#include <algorithm>
#include <cstdio>

#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/screen/actions.h"
#include "game/diplomacy/screen/net_talk.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/screen/systems.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/surrender/surrender.h"
#include "game/model/text_formats.h"
#include "game/services/ai.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/ui/text.h"

namespace {

using namespace diplo;

// An archive text may hold up to 100 bytes.
constexpr int kHumanFormatSize = 100;
// Caps the technologies listed when the actor adds one to a proposal, below the cap of 10 that
// Get_Diplomacy_Tech_List already applies.
constexpr int kOfferedTechnologies = 8;
// A gift value of 1 or the first tribute demand kind maps to 5 percent; any other tribute maps to
// 10 percent.
constexpr int kTributePercent1 = 5;
constexpr int kTributePercent2 = 10;

// Texts of "toktext2.lbx" shown between two humans.
enum : int {
  TOK2_SURRENDERS = 13,
  TOK2_WAR_ON_YOU = 14,
  TOK2_GIFT_TRIBUTE = 15,
  TOK2_GIFT_TECHNOLOGY = 16,
  TOK2_GIFT_STAR = 17,
  TOK2_GIFT_MONEY = 18,
  TOK2_DEMAND_FIRST = 19,  // war, peace, alliance broken with a third empire
  TOK2_DEMAND_TRIBUTE = 22,
  TOK2_DEMAND_SPYING = 23,
  TOK2_DEMAND_TECHNOLOGY = 24,
  TOK2_DEMAND_STAR = 25,
  TOK2_DEMAND_WITHDRAW = 26,
  TOK2_BROKEN_TRADE = 27,
  TOK2_BROKEN_RESEARCH = 28,
  TOK2_BROKEN_TRIBUTE = 29,
  TOK2_BROKEN_PACT = 30,
  TOK2_BROKEN_ALLIANCE = 31,
  TOK2_TRADE_ACCEPTED = 32,  // then refused; research, tribute, pact, alliance follow
  TOK2_RESEARCH_ACCEPTED = 34,
  TOK2_TRIBUTE_ACCEPTED = 36,
  TOK2_PACT_ACCEPTED = 38,
  TOK2_ALLIANCE_ACCEPTED = 40,
  TOK2_PROPOSE_TRADE = 42,
  TOK2_PROPOSE_RESEARCH = 43,
  TOK2_PROPOSE_TRIBUTE = 44,
  TOK2_PROPOSE_PACT = 45,
  TOK2_PROPOSE_ALLIANCE = 46,
  TOK2_FIRST_EXCHANGE = 48,
  TOK2_WANTS_MORE = 51,
  TOK2_MORE_STAR = 52,
  TOK2_MORE_TECHNOLOGY = 53,
  TOK2_MORE_PROMPT = 54,
  TOK2_MORE_MONEY = 64,
  TOK2_PROPOSE_PEACE = 66,
};

using Line = char[DIPLOMACY_TEXT_SIZE];

// A text of "toktext2.lbx" used as a format with the given conversions (a
// text whose conversions differ gives way to the built-in one).
template <typename... Args>
void Tok2_Format(char* out, int size, int n, const char* conversions, const char* builtin,
                 Args... args) {
  // The archive text is read into a 100-byte buffer, and Checked_Format then picks it or the
  // built-in format. With no arguments the format is copied through "%s", so a percent sign in the
  // text is never read as a conversion. snprintf truncates the output to size.
  char text[kHumanFormatSize];
  Get_Tok2_Text(n, text, sizeof text);
  const char* format = Checked_Format(text, conversions, builtin);
  if constexpr (sizeof...(Args) == 0) {
    std::snprintf(out, static_cast<std::size_t>(size), "%s", format);
  } else {
    std::snprintf(out, static_cast<std::size_t>(size), format, args...);
  }
}

// An invalid index gives an empty name, so messages still format.
const char* Name(int p) {
  return Valid(p) ? player[p].emperor_name : "";
}

// The receiver answers with the actor's ambassador before him; the
// receiver's ambassador comes back for the actor afterwards.
template <class Ask>
int With_Actor_Ambassador(int actor, int receiver, Ask ask) {
  // The swap back happens only after ask returns. Whatever the caller shows afterwards therefore
  // appears with the receiver's ambassador again, and ask's result is passed through unchanged.
  Diplomacy_Load_New_Ambassador(actor, receiver);
  const int answer = ask();
  Diplomacy_Load_New_Ambassador(receiver, actor);
  return answer;
}

// A notice shown to the receiver until he clicks.
void Notice(int actor, int receiver, const char* text) {
  // The lambda's 0 is thrown away; only the display, which lasts until the receiver clicks,
  // matters.
  With_Actor_Ambassador(actor, receiver, [text] {
    Diplomacy_Set_Text(text);
    Diplomacy_Display_Response();
    return 0;
  });
}

// Accept and decline under the prompt; Escape declines.
bool Accept(const char* prompt) {
  // Row 0 is accept; any other result, Escape included, counts as declined.
  Line lines[2];
  Get_Tok_Text(TOK_ACCEPT, lines[0], sizeof lines[0]);
  Get_Tok_Text(TOK_DECLINE, lines[1], sizeof lines[1]);
  return Diplomacy_Generic_List(2, lines, false, prompt) == 0;
}

// Lists owner's technologies that receiver may get, with no upper value limit. The count written
// by Get_Differential_Tech_List is clamped to 0..HUMAN_TECH_ENTRIES, so a negative or oversized
// count cannot reach past the list.
int Differential(int receiver, int owner, std::uint8_t* list) {
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t n = 0;
  Get_Differential_Tech_List(receiver, owner, 0, NO_TECH_VALUE_LIMIT, list, values, &n, 1);
  return std::clamp<int>(n, 0, HUMAN_TECH_ENTRIES);
}

}  // namespace

// A single-row list that may be cancelled; only row 0 counts as taken.
bool Diplomacy_Take_Offer(const char* offer) {
  char lines[1][DIPLOMACY_TEXT_SIZE];
  std::snprintf(lines[0], sizeof lines[0], "%s", offer);
  char prompt[DIPLOMACY_TEXT_SIZE];
  Get_Tok2_Text(TOK2_TAKE_PROMPT, prompt, sizeof prompt);
  return Diplomacy_Generic_List(1, lines, true, prompt) == 0;
}

bool Diplomacy_Receiver_Is_Human(int receiver) {
  return Valid(receiver) && player[receiver].objective == OBJECTIVE_HUMAN;
}

// Network and modem games never answer here, even when the receiver is human; callers send those
// cases to the Net_ functions.
bool Diplomacy_Human_Answers_Here(int receiver) {
  return Diplomacy_Receiver_Is_Human(receiver) && game_type != GAME_NETWORK &&
         game_type != GAME_MODEM;
}

// ------------------------------------------------------------------ texts

void Get_Human_Surrender_Message(int actor, char* out, int size) {
  Tok2_Format(out, size, TOK2_SURRENDERS, "%s", "%s surrenders to you.", Name(actor));
}

void Get_Human_Declare_War_Message(int actor, char* out, int size) {
  Tok2_Format(out, size, TOK2_WAR_ON_YOU, "%s", "%s declares war on you!", Name(actor));
}

// Unknown kinds leave an empty string when size allows one. A technology or star gift names only
// the giver, not the thing given.
void Get_Human_Offer_Gift_Message(int actor, int kind, int value, char* out, int size) {
  switch (kind) {
    case GIFT_MONEY:
      Tok2_Format(out, size, TOK2_GIFT_MONEY, "%s%d", "%s gives you %d BC.", Name(actor), value);
      break;
    case GIFT_TRIBUTE:
      Tok2_Format(out, size, TOK2_GIFT_TRIBUTE, "%s%d", "%s pays you %d percent.", Name(actor),
                  value == 1 ? kTributePercent1 : kTributePercent2);
      break;
    case GIFT_TECHNOLOGY:
      Tok2_Format(out, size, TOK2_GIFT_TECHNOLOGY, "%s", "%s gives you a technology.", Name(actor));
      break;
    case GIFT_STAR:
      Tok2_Format(out, size, TOK2_GIFT_STAR, "%s", "%s gives you a star system.", Name(actor));
      break;
    default:
      if (size > 0) out[0] = 0;
      break;
  }
}

void Get_Human_Demand_Message(int actor, int receiver, int kind, int value, char* out, int size) {
  (void)receiver;
  switch (kind) {
    case DEMAND_DECLARE_WAR:
    case DEMAND_MAKE_PEACE:
    case DEMAND_BREAK_ALLIANCE:
      // The text index is TOK2_DEMAND_FIRST plus the kind value itself, so each of these three
      // kinds selects its own text from there. The value names the third empire, and its race name
      // is used, or an empty one if it is invalid.
      Tok2_Format(out, size, TOK2_DEMAND_FIRST + kind, "%s%s", "%s asks you to turn on %s.",
                  Name(actor), Valid(value) ? player[value].race_name : "");
      break;
    case DEMAND_TRIBUTE_1:
    case DEMAND_TRIBUTE_2:
      Tok2_Format(out, size, TOK2_DEMAND_TRIBUTE, "%s%d", "%s asks %d percent tribute.",
                  Name(actor), kind == DEMAND_TRIBUTE_1 ? kTributePercent1 : kTributePercent2);
      break;
    case DEMAND_STOP_SPYING:
      Tok2_Format(out, size, TOK2_DEMAND_SPYING, "%s", "%s asks you to stop spying.", Name(actor));
      break;
    case DEMAND_TECHNOLOGY: {
      char name[DIPLOMACY_TEXT_SIZE];
      Technology_Applications_Name_To(actor, value, name, sizeof name);
      Tok2_Format(out, size, TOK2_DEMAND_TECHNOLOGY, "%s%s", "%s asks for %s.", Name(actor), name);
      break;
    }
    case DEMAND_STAR:
      // A star index outside 0..NUM_STARS-1 gives an empty name.
      Tok2_Format(out, size, TOK2_DEMAND_STAR, "%s%s", "%s asks for %s.", Name(actor),
                  value >= 0 && value < NUM_STARS ? star[value].name : "");
      break;
    case DEMAND_WITHDRAW:
      Tok2_Format(out, size, TOK2_DEMAND_WITHDRAW, "%s", "%s asks you to withdraw.", Name(actor));
      break;
    default:
      if (size > 0) out[0] = 0;
      break;
  }
}

// Kinds with no text write an empty string and return before formatting. Both tribute levels share
// one text.
void Get_Human_Break_Treaty_Message(int actor, int kind, char* out, int size) {
  int n = -1;
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      n = TOK2_BROKEN_PACT;
      break;
    case TREATY_ALLIANCE:
      n = TOK2_BROKEN_ALLIANCE;
      break;
    case TREATY_KIND_TRADE:
      n = TOK2_BROKEN_TRADE;
      break;
    case TREATY_KIND_RESEARCH:
      n = TOK2_BROKEN_RESEARCH;
      break;
    case BREAK_TRIBUTE_1:
    case BREAK_TRIBUTE_2:
      n = TOK2_BROKEN_TRIBUTE;
      break;
    default:
      if (size > 0) out[0] = 0;
      return;
  }
  Tok2_Format(out, size, n, "%s", "%s ends a treaty with you.", Name(actor));
}

void Get_Human_Form_Treaty_Message(int receiver, int kind, int answer, char* out, int size) {
  int n = -1;
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      n = TOK2_PACT_ACCEPTED;
      break;
    case TREATY_ALLIANCE:
      n = TOK2_ALLIANCE_ACCEPTED;
      break;
    case TREATY_KIND_TRADE:
      n = TOK2_TRADE_ACCEPTED;
      break;
    case TREATY_KIND_RESEARCH:
      n = TOK2_RESEARCH_ACCEPTED;
      break;
    case BREAK_TRIBUTE_1:
    case BREAK_TRIBUTE_2:
      n = TOK2_TRIBUTE_ACCEPTED;
      break;
    default:
      if (size > 0) out[0] = 0;
      return;
  }
  // The refusal follows each acceptance.
  if (answer != HUMAN_ANSWER_ACCEPTED) ++n;
  // Any answer other than HUMAN_ANSWER_ACCEPTED, wants-more included, takes the refusal text and
  // its built-in format.
  Tok2_Format(out, size, n, "%s", answer == HUMAN_ANSWER_ACCEPTED ? "%s accepts." : "%s refuses.",
              Name(receiver));
}

void Get_Human_Propose_Treaty_Message(int kind, char* out, int size) {
  int n = -1;
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      n = TOK2_PROPOSE_PACT;
      break;
    case TREATY_ALLIANCE:
      n = TOK2_PROPOSE_ALLIANCE;
      break;
    case TREATY_PEACE:
      n = TOK2_PROPOSE_PEACE;
      break;
    case TREATY_KIND_TRADE:
      n = TOK2_PROPOSE_TRADE;
      break;
    case TREATY_KIND_RESEARCH:
      n = TOK2_PROPOSE_RESEARCH;
      break;
    case BREAK_TRIBUTE_1:
    case BREAK_TRIBUTE_2:
      n = TOK2_PROPOSE_TRIBUTE;
      break;
    default:
      if (size > 0) out[0] = 0;
      return;
  }
  // Proposal texts take no arguments, so the chosen text is copied through "%s" without
  // formatting.
  Tok2_Format(out, size, n, "", "We propose a treaty.");
}

void Get_Human_Tech_Exchange_Message(int receiver, int wanted, int offered, char* out, int size) {
  char wanted_name[DIPLOMACY_TEXT_SIZE], offered_name[DIPLOMACY_TEXT_SIZE];
  Technology_Applications_Name_To(receiver, wanted, wanted_name, sizeof wanted_name);
  Technology_Applications_Name_To(receiver, offered, offered_name, sizeof offered_name);
  // Both technology names are given in the receiver's terms.
  Tok2_Format(out, size, TOK2_EXCHANGE_OFFER, "%s%s%s", "%s gives %s for %s.", Name(receiver),
              wanted_name, offered_name);
}

void Get_Human_Tech_Exchange_First_Message(int actor, int wanted, char* out, int size) {
  char name[DIPLOMACY_TEXT_SIZE];
  Technology_Applications_Name_To(actor, wanted, name, sizeof name);
  Tok2_Format(out, size, TOK2_FIRST_EXCHANGE, "%s%s", "%s wants %s.", Name(actor), name);
}

int Get_Diplomacy_Tech_List(int giver, int receiver, std::uint8_t* list) {
  std::uint8_t all[HUMAN_TECH_ENTRIES];
  // Capped at 10 even when HUMAN_TECH_ENTRIES allows more, in the order the differential list
  // gives.
  const int n = std::min(Differential(receiver, giver, all), 10);
  std::copy(all, all + n, list);
  return n;
}

// --------------------------------------------------------------- treaties

int Check_Human_Treaty_Proposal(int actor, int receiver, int kind) {
  // A human at another machine answers through the network.
  if (!Diplomacy_Human_Answers_Here(receiver)) {
    // A human elsewhere answers through the network. A receiver that is not human is refused
    // without being asked.
    return Diplomacy_Receiver_Is_Human(receiver) ? Net_Human_Treaty_Proposal(actor, receiver, kind)
                                                 : HUMAN_ANSWER_REFUSED;
  }
  // Tribute and any other kinds leave response_message unchanged.
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      response_message = MESSAGE_PACT_PROPOSAL;
      break;
    case TREATY_ALLIANCE:
      response_message = MESSAGE_ALLIANCE_PROPOSAL;
      break;
    case TREATY_PEACE:
      response_message = MESSAGE_PEACE;
      break;
    case TREATY_KIND_TRADE:
      response_message = MESSAGE_TRADE_PROPOSAL;
      break;
    case TREATY_KIND_RESEARCH:
      response_message = MESSAGE_RESEARCH_PROPOSAL;
      break;
    default:
      break;
  }
  return With_Actor_Ambassador(actor, receiver,
                               [=] { return Get_Human_Treaty_Choice(actor, receiver, kind); });
}

// Accept is always row 0 and decline row 1. Ask-more is added as a third row only when the actor
// has more to give, so n is 2 or 3.
int Get_Human_Treaty_Choice(int actor, int receiver, int kind) {
  char text[kHumanFormatSize];
  Get_Human_Propose_Treaty_Message(kind, text, sizeof text);
  Diplomacy_Set_Text(text);
  Line lines[3];
  Get_Tok_Text(TOK_ACCEPT, lines[0], sizeof lines[0]);
  Get_Tok_Text(TOK_DECLINE, lines[1], sizeof lines[1]);
  int n = 2;
  if (Check_Better_Offer_Available(actor, receiver)) {
    Get_Tok_Text(TOK_ASK_MORE, lines[n], sizeof lines[n]);
    ++n;
  }
  const char* rows[3] = {lines[0], lines[1], lines[2]};
  Line prompt;
  Get_Tok_Text(TOK_ANSWER_PROMPT, prompt, sizeof prompt);
  int choice = Diplomacy_Menu(prompt, n, rows, nullptr, nullptr);
  // Escape picks the last line.
  if (choice < 0 || choice >= n) choice = n - 1;
  // With two rows, Escape therefore declines; with three, it asks for more.
  if (choice == 0) {
    // A statement of zero or less leaves response_message as it was before.
    const int said = Diplomacy_Accepted_Statement(kind);
    if (said > 0) response_message = static_cast<std::int16_t>(said);
    return HUMAN_ANSWER_ACCEPTED;
  }
  if (choice == 1) {
    response_message = STATEMENT_REFUSE;
    return HUMAN_ANSWER_REFUSED;
  }
  return HUMAN_ANSWER_WANTS_MORE;
}

bool Check_Better_Offer_Available(int actor, int receiver) {
  std::uint8_t list[HUMAN_TECH_ENTRIES];
  // These are the same three conditions that Diplomacy_Human_Need_Better_Offer uses to build its
  // rows, so when this is true that menu has at least one row.
  return Check_Surrender_System(actor, receiver) ||
         Get_Diplomacy_Tech_List(actor, receiver, list) > 0 ||
         player[actor].treasury > MONEY_GIFT_LIMIT;
}

// Up to three rows are built in the fixed order star, technology, money, and offers[] maps each
// shown row back to its kind. A chosen index stays correct when rows are missing. For example,
// with no star but a treasury over the limit, the rows are technology (k=0) and money (k=1).
int Diplomacy_Human_Need_Better_Offer(int actor, int receiver) {
  {
    char text[kHumanFormatSize];
    Tok2_Format(text, sizeof text, TOK2_WANTS_MORE, "%s", "%s asks for more.", Name(receiver));
    Diplomacy_Set_Text(text);
  }
  enum { kStar, kTechnology, kMoney };
  std::uint8_t techs[HUMAN_TECH_ENTRIES];
  const int tech_n =
      std::min(Get_Diplomacy_Tech_List(actor, receiver, techs), kOfferedTechnologies);
  Line lines[3];
  int offers[3];
  int n = 0;
  if (Check_Surrender_System(actor, receiver)) {
    Get_Tok2_Text(TOK2_MORE_STAR, lines[n], sizeof lines[n]);
    offers[n++] = kStar;
  }
  if (tech_n > 0) {
    Get_Tok2_Text(TOK2_MORE_TECHNOLOGY, lines[n], sizeof lines[n]);
    offers[n++] = kTechnology;
  }
  if (player[actor].treasury > MONEY_GIFT_LIMIT) {
    Get_Tok2_Text(TOK2_MORE_MONEY, lines[n], sizeof lines[n]);
    offers[n++] = kMoney;
  }
  // The rows are built even for a computer receiver, but only a human receiver is asked; otherwise
  // nothing is added and 0 is returned.
  if (n == 0 || !Diplomacy_Receiver_Is_Human(receiver)) return 0;
  const bool here = Diplomacy_Human_Answers_Here(receiver);
  Line prompt;
  Get_Tok2_Text(TOK2_MORE_PROMPT, prompt, sizeof prompt);
  const int k = Diplomacy_Generic_List(n, lines, true, prompt);
  // Cancelling this list, or any of the later pickers, returns 0 with nothing given.
  if (k < 0) return 0;
  switch (offers[k]) {
    case kStar: {
      // The actor picks one of his systems; a negative result means a cancel.
      const int s = Diplomacy_System_Display(actor, receiver, false);
      if (s < 0) return 0;
      const bool taken =
          !here ? Net_Human_Offer_Extra(actor, receiver, NET_TALK_OFFER_STAR, s)
                : With_Actor_Ambassador(actor, receiver, [=] {
                    return Diplomacy_Generic_System_List(s, actor, receiver, false) == 0 ? 1 : 0;
                  }) == 1;
      // A star that may no longer pass stays with its owner; the deal stands.
      if (!taken) return 0;
      if (May_Surrender_Star(s, actor, receiver)) Surrender_Star(s, actor, receiver);
      return 1;
    }
    case kTechnology: {
      Line names[kOfferedTechnologies];
      for (int i = 0; i < tech_n; ++i) {
        // Two bytes shorter than a row, leaving room for the two-space indent and the terminator.
        char name[DIPLOMACY_TEXT_SIZE - 2];
        Technology_Applications_Name_To(actor, techs[i], name, sizeof name);
        std::snprintf(names[i], sizeof names[i], "  %s", name);
      }
      const int t = Diplomacy_Generic_List(tech_n, names, true, prompt);
      if (t < 0) return 0;
      const int tech = techs[t];
      const bool taken =
          !here ? Net_Human_Offer_Extra(actor, receiver, NET_TALK_OFFER_TECHNOLOGY, tech)
                : With_Actor_Ambassador(actor, receiver, [=] {
                    Line offer;
                    char name[DIPLOMACY_TEXT_SIZE - 2];
                    // The receiver sees the name in his own terms; the actor's list used the
                    // actor's terms.
                    Technology_Applications_Name_To(receiver, tech, name, sizeof name);
                    std::snprintf(offer, sizeof offer, "  %s", name);
                    return Diplomacy_Take_Offer(offer) ? 1 : 0;
                  }) == 1;
      if (!taken) return 0;
      // As with the star, the technology is granted only if it is still allowed, and 1 is returned
      // either way once it was taken.
      if (Player_May_Get_Tech_App(receiver, tech)) Player_Gets_Tech_App(receiver, tech);
      return 1;
    }
    default: {
      // Zero or less means the actor cancelled or offered nothing.
      const int amount = Diplomacy_Offer_Money(actor, receiver, false);
      if (amount <= 0) return 0;
      const bool taken = !here
                             ? Net_Human_Offer_Extra(actor, receiver, NET_TALK_OFFER_MONEY, amount)
                             : With_Actor_Ambassador(actor, receiver, [amount] {
                                 Line offer;
                                 std::snprintf(offer, sizeof offer, "  %d BC", amount);
                                 return Diplomacy_Take_Offer(offer) ? 1 : 0;
                               }) == 1;
      // The treasury is checked again after acceptance, and an actor who can no longer pay counts
      // as not taken. For example, a treasury of 150 and an amount of 120 move 120 to the receiver
      // and leave the actor 30.
      if (!taken || player[actor].treasury < amount) return 0;
      player[actor].treasury = To_32(player[actor].treasury - amount);
      player[receiver].treasury = To_32(player[receiver].treasury + amount);
      return 1;
    }
  }
}

// ---------------------------------------------------------------- notices

void Human_Break_Treaty_Notice(int actor, int receiver, int kind) {
  // Any receiver that does not answer here, computer included, goes to Net_Human_Notice with the
  // current response_message as its last argument.
  if (!Diplomacy_Human_Answers_Here(receiver)) {
    Net_Human_Notice(actor, receiver, NET_TALK_TREATY_BROKEN, kind, response_message);
    return;
  }
  char text[kHumanFormatSize];
  Get_Human_Break_Treaty_Message(actor, kind, text, sizeof text);
  Notice(actor, receiver, text);
}

void Human_Declare_War_Notice(int actor, int receiver) {
  if (!Diplomacy_Human_Answers_Here(receiver)) {
    Net_Human_Notice(actor, receiver, NET_TALK_WAR, 0, response_message);
    return;
  }
  char text[kHumanFormatSize];
  Get_Human_Declare_War_Message(actor, text, sizeof text);
  Notice(actor, receiver, text);
}

void Human_Surrender_Notice(int actor, int receiver) {
  if (!Diplomacy_Human_Answers_Here(receiver)) {
    Net_Human_Notice(actor, receiver, NET_TALK_SURRENDER, 0, response_message);
    return;
  }
  char text[kHumanFormatSize];
  Get_Human_Surrender_Message(actor, text, sizeof text);
  Notice(actor, receiver, text);
}

// ---------------------------------------------------------- demands, gifts

int Get_Human_Demand_Response(int actor, int receiver, int kind, int value) {
  if (!Diplomacy_Human_Answers_Here(receiver)) {
    return Net_Human_Demand_Response(actor, receiver, kind, value);
  }
  // The statement from before the demand is kept as the old one; the answer then replaces the
  // current one.
  old_response_message = response_message;
  const int accepted = With_Actor_Ambassador(actor, receiver, [=] {
    char text[kHumanFormatSize];
    Get_Human_Demand_Message(actor, receiver, kind, value, text, sizeof text);
    Diplomacy_Set_Text(text);
    // The arguments are passed in receiver, actor order, matching Get_Human_Demand_Choice.
    return Get_Human_Demand_Choice(receiver, actor, kind, value);
  });
  // Only a result of exactly 1 counts as accepted.
  response_message = static_cast<std::int16_t>(accepted == 1 ? STATEMENT_DEMAND_ACCEPTED
                                                             : STATEMENT_DEMAND_REFUSED);
  return accepted;
}

// For a star demand the picker's 0 means accepted, and the comparison turns it into 1. Every other
// kind uses the accept and decline rows under the demand prompt.
int Get_Human_Demand_Choice(int receiver, int actor, int kind, int value) {
  // A claimed star is shown on the star-system picker's map.
  if (kind == DEMAND_STAR) return Diplomacy_Generic_System_List(value, receiver, actor, true) == 0;
  Line prompt;
  Get_Tok2_Text(TOK2_HUMAN_DEMAND_PROMPT, prompt, sizeof prompt);
  return Accept(prompt) ? 1 : 0;
}

void Get_Human_Gift_Response(int actor, int receiver, int kind, int value) {
  // The gift is shown here or sent on. The thanks statement and the reset of old_response_message
  // follow in both cases, and an unknown kind leaves the statement unchanged.
  if (Diplomacy_Human_Answers_Here(receiver)) {
    char text[kHumanFormatSize];
    Get_Human_Offer_Gift_Message(actor, kind, value, text, sizeof text);
    Notice(actor, receiver, text);
  } else {
    Net_Human_Notice(actor, receiver, NET_TALK_GIFT, kind, value);
  }
  switch (kind) {
    case GIFT_MONEY:
      response_message = STATEMENT_THANKS_MONEY;
      break;
    case GIFT_TRIBUTE:
      response_message = STATEMENT_THANKS_TRIBUTE;
      break;
    case GIFT_TECHNOLOGY:
      response_message = STATEMENT_THANKS_TECHNOLOGY;
      break;
    case GIFT_STAR:
      response_message = STATEMENT_THANKS_STAR;
      break;
    default:
      break;
  }
  old_response_message = -1;
}

// ----------------------------------------------------------------- exchange

int Get_Diplomacy_Tech_Exchange_Lists(int actor, int receiver, std::int16_t* counts,
                                      std::uint8_t (*lists)[EXCHANGE_LIST_ENTRIES],
                                      std::uint8_t* offered) {
  // Returns no tables when either side is invalid or the receiver values no technology at all.
  if (!Valid(actor) || !Valid(receiver) || Get_Max_Technology_Value(receiver) <= 0) return 0;
  std::uint8_t given[HUMAN_TECH_ENTRIES];
  std::int32_t given_values[HUMAN_TECH_ENTRIES];
  std::int16_t n = 0;
  Get_Differential_Tech_List(receiver, actor, 0, NO_TECH_VALUE_LIMIT, given, given_values, &n, 1);
  int tables = 0;
  // At most 10 of the receiver's gains are walked. For each one, the actor's gains are listed with
  // the given technology's value passed as the third argument. Entries with no counter list are
  // skipped, so tables can fall behind t, and offered[tables] always pairs with lists[tables].
  for (int t = 0; t < n && t < EXCHANGE_LIST_ENTRIES; ++t) {
    std::uint8_t asked[HUMAN_TECH_ENTRIES];
    std::int32_t asked_values[HUMAN_TECH_ENTRIES];
    std::int16_t m = 0;
    Get_Differential_Tech_List(actor, receiver, static_cast<std::uint32_t>(given_values[t]),
                               NO_TECH_VALUE_LIMIT, asked, asked_values, &m, 1);
    if (m <= 0) continue;
    const int listed = std::min<int>(m, EXCHANGE_LIST_ENTRIES);
    counts[tables] = static_cast<std::int16_t>(listed);
    for (int k = 0; k < listed; ++k) lists[tables][k] = asked[k];
    offered[tables] = given[t];
    ++tables;
  }
  return tables;
}

int Get_Human_Tech_Exchange_Choice() {
  Line prompt;
  Get_Tok2_Text(TOK2_HUMAN_EXCHANGE_PROMPT, prompt, sizeof prompt);
  return Accept(prompt) ? 1 : 0;
}

// Each side must gain at least one technology from the other. One scratch list serves both calls
// because only the counts are used.
bool Human_Exchange_Possible(int actor, int receiver) {
  std::uint8_t list[HUMAN_TECH_ENTRIES];
  return Differential(actor, receiver, list) > 0 && Differential(receiver, actor, list) > 0;
}

void Human_Exchange_Technology(int actor, int receiver) {
  std::uint8_t wanted_list[HUMAN_TECH_ENTRIES];
  // These are the actor's possible gains from the receiver; with none, the exchange does not
  // start.
  const int wanted_n = Differential(actor, receiver, wanted_list);
  if (wanted_n == 0) return;
  Line prompt;
  Get_Tok2_Text(TOK2_WANTED_TECH_PROMPT, prompt, sizeof prompt);
  const int k = Diplomacy_Generic_Exchange_Tech_List(actor, prompt, wanted_list, wanted_n, false);
  if (k < 0) return;
  const int wanted = wanted_list[k];
  // The actor chooses before the network check, so both paths start from the same wanted
  // technology.
  if (!Diplomacy_Human_Answers_Here(receiver)) {
    Net_Human_Exchange_Technology(actor, receiver, wanted);
    return;
  }
  old_response_message = -1;
  // The receiver's pick comes back as a technology number, or -1 when his list gives a negative
  // result.
  const int counter = With_Actor_Ambassador(actor, receiver, [=] {
    char text[kHumanFormatSize];
    Get_Human_Tech_Exchange_First_Message(actor, wanted, text, sizeof text);
    Diplomacy_Set_Text(text);
    std::uint8_t offer_list[HUMAN_TECH_ENTRIES];
    const int offer_n = Differential(receiver, actor, offer_list);
    Line counter_prompt;
    Get_Tok2_Text(TOK2_COUNTER_TECH_PROMPT, counter_prompt, sizeof counter_prompt);
    // The partner answers: his last line refuses the exchange.
    const int c =
        Diplomacy_Generic_Exchange_Tech_List(receiver, counter_prompt, offer_list, offer_n, true);
    return c < 0 ? -1 : static_cast<int>(offer_list[c]);
  });
  if (counter < 0) {
    // Without a counter-offer the exchange ends with no statement and no change in relations.
    response_message = 0;
    return;
  }
  char text[kHumanFormatSize];
  Get_Human_Tech_Exchange_Message(receiver, wanted, counter, text, sizeof text);
  Diplomacy_Set_Text(text);
  Get_Tok2_Text(TOK2_EXCHANGE_PROMPT, prompt, sizeof prompt);
  // The actor, facing the receiver's ambassador again, agrees or declines the pair.
  const bool agreed = Diplomacy_Agree(prompt);
  Get_Tok2_Text(agreed ? TOK2_EXCHANGE_MADE : TOK2_EXCHANGE_DECLINED, text, sizeof text);
  Diplomacy_Set_Text(text);
  if (!agreed) return;
  // Goodwill is applied before the grants. Each side receives its technology only if still
  // allowed, independently of the other.
  Change_Relations(EXCHANGE_GOODWILL, actor, receiver, REASON_GENERAL, 0, 0);
  if (Player_May_Get_Tech_App(actor, wanted)) Player_Gets_Tech_App(actor, wanted);
  if (Player_May_Get_Tech_App(receiver, counter)) Player_Gets_Tech_App(receiver, counter);
}
