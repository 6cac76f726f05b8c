// The human's actions toward a computer empire's ambassador and the
// computer's answers.
#include "game/diplomacy/screen/actions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/special/random.h"
#include "game/diplomacy/answers/answers.h"
#include "game/diplomacy/common.h"
#include "game/diplomacy/messages/messages.h"
#include "game/diplomacy/screen/human.h"
#include "game/diplomacy/screen/screen.h"
#include "game/diplomacy/screen/systems.h"
#include "game/diplomacy/treaties/treaties.h"
#include "game/model/research/research.h"
#include "game/model/screens.h"
#include "game/model/ships/ship_events.h"
#include "game/model/surrender/surrender.h"
#include "game/model/text_formats.h"
#include "game/services/diplomacy.h"
#include "game/services/empire.h"
#include "game/ui/text.h"

// Parallel lists filled by Rebuild_Exchange_List: entry k of target_tech_list is a technology the
// human may pick, and entry k of exchange_tech_list is the one asked back for it, 0 meaning
// nothing is asked. Only the first exchange_tech_count entries are meaningful.
std::int16_t exchange_tech_count;
std::uint8_t target_tech_list[212];
std::uint8_t exchange_tech_list[212];

namespace {

using namespace diplo;

// Taken from the actor's attitude entry toward the receiver after every treaty proposal, whatever
// the answer, and after every agreed exchange.
constexpr int kAttitudeLoss = 20;
// Money offers are built from the treasury clamped to this cap and rounded down to whole steps.
constexpr std::int32_t kMoneyCap = 32000;
constexpr std::int32_t kMoneyStep = 20;
// The withdraw demand sets the attack pause to this base plus two draws of R with the spread as
// argument.
constexpr int kPauseBase = 10;
constexpr int kPauseSpread = 50;
// A money gift counts as large when it reaches this many BC per stardate elapsed. For example, 40
// stardates in, it takes at least 200 BC.
constexpr int kMoneyWorthPerTurn = 5;
// Index i of the propose menu and of its enable flags is kTreatyKinds[i], so this order must match
// the order of the propose lines.
constexpr int kTreatyKinds[5] = {TREATY_KIND_TRADE, TREATY_KIND_RESEARCH, TREATY_PEACE,
                                 TREATY_NON_AGGRESSION, TREATY_ALLIANCE};

using Line = char[DIPLOMACY_TEXT_SIZE];

// Subtracts kAttitudeLoss from owner's attitude of the given kind toward other, passing the result
// through To_16.
void Lower_Attitude(int owner, int other, int attitude) {
  // The record is packed: the attitude is read and written by value.
  s_player& p = player[owner];
  p.attitude[attitude][other] = To_16(p.attitude[attitude][other] - kAttitudeLoss);
}

// Refills the shared exchange lists for this pair. The clamp keeps every later loop over the count
// inside the 212-entry arrays, and makes a negative count read as an empty list.
void Rebuild_Exchange_List(int human, int computer) {
  Get_Exchange_Tech_List(human, computer, &exchange_tech_count, target_tech_list,
                         exchange_tech_list);
  exchange_tech_count = std::clamp<std::int16_t>(exchange_tech_count, 0, 212);
}

}  // namespace

// Maps the five proposable kinds to their acceptance statements. Callers use the result only when
// it is positive, so the -1 for other kinds leaves the current statement in place.
int Diplomacy_Accepted_Statement(int kind) {
  switch (kind) {
    case TREATY_NON_AGGRESSION:
      return STATEMENT_ACCEPT_PACT;
    case TREATY_ALLIANCE:
      return STATEMENT_ACCEPT_ALLIANCE;
    case TREATY_PEACE:
      return STATEMENT_ACCEPT_PEACE;
    case TREATY_KIND_TRADE:
      return STATEMENT_ACCEPT_TRADE;
    case TREATY_KIND_RESEARCH:
      return STATEMENT_ACCEPT_RESEARCH;
    default:
      return -1;
  }
}

namespace {

std::int8_t Flag(bool on) {
  return on ? 1 : 0;
}

}  // namespace

// Paging is pure arithmetic. For 25 technologies on long pages, first 11 gives shown 11 with
// previous and next lines, for 14 lines. First 22 gives shown 3, a previous line and no next line,
// for 5 lines.
s_diplomacy_tech_page Diplomacy_Tech_Page(int count, int first, bool short_pages) {
  const int size = short_pages ? DIPLOMACY_SHORT_TECH_PAGE : DIPLOMACY_TECH_PAGE;
  s_diplomacy_tech_page page;
  // Keeps first inside 0..count, and a negative count is treated as 0, so shown can never go
  // negative.
  page.first = std::clamp(first, 0, std::max(count, 0));
  page.shown = std::clamp(count - page.first, 0, size);
  page.previous = page.first > 0;
  page.next = page.first + page.shown < count;
  // The final +1 is the cancel line, or the refusing line on short pages, which every page ends
  // with.
  page.lines = (page.previous ? 1 : 0) + page.shown + (page.next ? 1 : 0) + 1;
  return page;
}

// Shows one page at a time and loops while the human picks the previous or next line. It returns
// only for a technology, as an index into list, or -1 for cancel or Escape.
int Diplomacy_Generic_Exchange_Tech_List(int viewer, const char* prompt, const std::uint8_t* list,
                                         int count, bool short_pages) {
  // The largest page is 11 technologies plus the previous, next and closing lines, 14 in all, and
  // it must fit the line buffers.
  static_assert(DIPLOMACY_TECH_PAGE + 3 <= DIPLOMACY_MAX_LINES, "a page fits the menu");
  const int size = short_pages ? DIPLOMACY_SHORT_TECH_PAGE : DIPLOMACY_TECH_PAGE;
  // The menu rows point into these buffers, so they are refilled for every page before the menu is
  // shown.
  static Line lines[DIPLOMACY_MAX_LINES];
  const char* rows[DIPLOMACY_MAX_LINES];
  int first = 0;
  for (;;) {
    const s_diplomacy_tech_page page = Diplomacy_Tech_Page(count, first, short_pages);
    int n = 0;
    if (page.previous) Get_Tok_Text(TOK_PREVIOUS_PAGE, lines[n++], DIPLOMACY_TEXT_SIZE);
    for (int i = 0; i < page.shown; ++i, ++n) {
      // Two characters fewer than a line, so that the two-space indent and the name still fit one
      // line with its terminator.
      char name[DIPLOMACY_TEXT_SIZE - 2];
      Technology_Applications_Name_To(viewer, list[page.first + i], name, sizeof name);
      std::snprintf(lines[n], DIPLOMACY_TEXT_SIZE, "  %s", name);
    }
    if (page.next) Get_Tok_Text(TOK_NEXT_PAGE, lines[n++], DIPLOMACY_TEXT_SIZE);
    if (short_pages) {
      Get_Tok_Text(TOK_REFUSE, lines[n++], DIPLOMACY_TEXT_SIZE);
    } else {
      std::snprintf(lines[n++], DIPLOMACY_TEXT_SIZE, "%s", diplomacy_texts.cancel);
    }
    for (int i = 0; i < n; ++i) rows[i] = lines[i];
    const int choice = Diplomacy_Menu(prompt, n, rows, nullptr, nullptr);
    // The last row is always the closing line, and a negative choice is Escape. Both cancel the
    // whole list.
    if (choice < 0 || choice >= n - 1) return -1;
    if (page.previous && choice == 0) {
      // Steps back a full page size, not the current page's count, and stops at the list's start.
      first = std::max(page.first - size, 0);
    } else if (page.next && choice == n - 2) {
      first = page.first + page.shown;
    } else {
      // Removes the previous line's row from the index. For example, on the page starting at 11,
      // row 3 is list index 11 + 3 - 1 = 13.
      return page.first + choice - (page.previous ? 1 : 0);
    }
  }
}

bool Diplomacy_Agree(const char* prompt) {
  const char* rows[2] = {diplomacy_texts.agree_lines[0], diplomacy_texts.agree_lines[1]};
  return Diplomacy_Menu(prompt, 2, rows, nullptr, nullptr) == 0;
}

namespace {

// Builds a two-row menu from token texts, the action line and then cancel. It is true only when
// row 0 is picked.
bool Confirm(int line_text, int prompt_text, int help) {
  Line line, prompt;
  Get_Tok2_Text(line_text, line, sizeof line);
  Get_Tok2_Text(prompt_text, prompt, sizeof prompt);
  const char* rows[2] = {line, diplomacy_texts.cancel};
  return Diplomacy_Menu(prompt, 2, rows, nullptr, nullptr, help) == 0;
}

}  // namespace

// Looks for any star with giver's bit set in its colony mask that May_Surrender_Star allows to
// pass to receiver. It is false for an invalid player on either side.
bool Check_Surrender_System(int giver, int receiver) {
  if (!Valid(giver) || !Valid(receiver)) return false;
  for (int s = 0; s < NUM_STARS; ++s) {
    if ((star[s].has_colony & (1u << giver)) != 0 && May_Surrender_Star(s, giver, receiver)) {
      return true;
    }
  }
  return false;
}

// Every main line starts enabled, and only propose, break, demand, exchange, declare war and
// surrender are narrowed afterward.
void Diplomacy_Set_Main_Options(int human, int other, std::int8_t* e) {
  for (int i = 0; i < MAIN_LINES; ++i) e[i] = 1;
  bool any = false;
  // Propose stays available when at least one of the five kinds is a valid proposal.
  for (const int kind : kTreatyKinds) any = any || Valid_Treaty_Proposal(human, other, kind);
  e[MAIN_PROPOSE] = Flag(any);
  const s_player& h = player[human];
  // Break is offered only when the break menu would list at least one agreement currently in
  // force.
  e[MAIN_BREAK] =
      Flag(h.trade_treaty[other] == 1 || h.research_treaty[other] == 1 || h.tribute[other] > 0 ||
           h.treaty[other] == TREATY_NON_AGGRESSION || h.treaty[other] == TREATY_ALLIANCE);
  if (Treaty_Is_War(h.treaty[other])) {
    e[MAIN_DEMAND] = e[MAIN_EXCHANGE] = e[MAIN_DECLARE_WAR] = 0;
  } else if (Diplomacy_Receiver_Is_Human(other)) {
    // Between two humans each must have something the other may get.
    e[MAIN_EXCHANGE] = Flag(Human_Exchange_Possible(human, other));
  } else {
    // Reads the shared exchange count, so the lists must already have been built for this human
    // and this ambassador.
    e[MAIN_EXCHANGE] = Flag(exchange_tech_count > 0);
  }
  e[MAIN_SURRENDER] = Flag(May_Surrender_Empire(human, other));
}

// The row order is peace, declare war, surrender, good-bye. Peace is enabled only at war and
// declare war only in peace, so exactly one of the two is offered.
void Diplomacy_Set_Repulsive_Options(int human, int other, std::int8_t* e) {
  const bool war = Treaty_Is_War(player[human].treaty[other]);
  e[0] = Flag(war);
  e[1] = Flag(!war);
  e[2] = Flag(May_Surrender_Empire(human, other));
  e[3] = 1;
}

// Scans every other living empire in contact with both sides. Kind 5 keeps those whose state
// toward the receiver is below TREATY_WAR_FIRST, and kind 3 keeps the two war states. Any other
// kind keeps allies. The list needs room for every player.
int Get_Diplomacy_Demand_Treaty_List(int actor, int receiver, int kind, std::int16_t* list) {
  int n = 0;
  for (int k = 0; k < Players(); ++k) {
    if (k == actor || k == receiver || player[k].eliminated != 0) continue;
    if (player[k].contact[actor] != 1 || player[k].contact[receiver] != 1) continue;
    // This is the third empire's treaty state toward the receiver, not the receiver's state toward
    // it.
    const int s = player[k].treaty[receiver];
    const bool fits = kind == 5   ? s < TREATY_WAR_FIRST
                      : kind == 3 ? (s == TREATY_WAR_FIRST || s == TREATY_WAR_HUMAN)
                                  : s == TREATY_ALLIANCE;
    if (fits) list[n++] = static_cast<std::int16_t>(k);
  }
  return n;
}

// A treasury of 75 becomes 60, giving 20, 40 and 60. A treasury of 1234 becomes 1220, giving
// fifths rounded down to 20: 240, 480, 720, 960 and 1220. A treasury below 20, or a negative one,
// gives no amounts, and amounts must hold five.
int Diplomacy_Money_Amounts(std::int32_t treasury, std::int32_t* amounts) {
  std::int32_t c = std::clamp<std::int32_t>(treasury, 0, kMoneyCap);
  c -= c % kMoneyStep;
  if (c < 100) {
    const int n = c / kMoneyStep;
    for (int i = 0; i < n; ++i) amounts[i] = kMoneyStep * (i + 1);
    return n;
  }
  for (int i = 0; i < 5; ++i) {
    // The largest product is 32000 * 5, which still fits in 32 bits.
    const std::int32_t a = c * (i + 1) / 5;
    amounts[i] = a - a % kMoneyStep;
  }
  return 5;
}

// ------------------------------------------------------------- treaties

int Diplomacy_Need_Better_Offer(int kind, int technology, int money, int star_index, int tribute) {
  // The human at the screen is asked to accept the extra term that the ambassador's empire named.
  // It returns 1 when the deal goes through, which for star and technology terms does not depend
  // on the transfer happening.
  const int human = PLAYER_NUM;
  const int other = current_ambassador;
  Line prompt;
  // Which of the two prompts is a display draw.
  const bool first = Random_Kept(2) == 1;
  Get_Tok_Text(first ? TOK_ANSWER_PROMPT : TOK_ANSWER_PROMPT_2, prompt, sizeof prompt);
  // A refusal at the agree prompt ends here, before the term is looked at.
  if (!Diplomacy_Agree(prompt)) return 0;
  switch (kind) {
    case EXTRA_MONEY:
      // A money term fails if the sum is not positive or the treasury cannot cover it, even after
      // agreement.
      if (money <= 0 || player[human].treasury < money) return 0;
      player[human].treasury = To_32(player[human].treasury - money);
      player[other].treasury = To_32(player[other].treasury + money);
      return 1;
    // What may no longer pass stays with its owner: the deal was agreed.
    case EXTRA_STAR:
      if (star_index >= 0 && star_index < NUM_STARS &&
          May_Surrender_Star(star_index, human, other)) {
        Surrender_Star(star_index, human, other);
      }
      return 1;
    case EXTRA_TRIBUTE:
      // Sets the tribute toward the ambassador's empire to the asked rate, replacing any earlier
      // rate.
      player[human].tribute[other] = static_cast<std::int16_t>(tribute);
      return 1;
    case EXTRA_TECHNOLOGY:
      // The technology passes only when the human knows it and the other empire may receive it.
      if (Knows(human, technology) && Player_May_Get_Tech_App(other, technology)) {
        Player_Gets_Tech_App(other, technology);
      }
      return 1;
    default:
      // A kind not listed here refuses even after agreement.
      return 0;
  }
}

// The statement held on entry is saved in before. Whichever path leaves the statement unchanged
// ends on STATEMENT_REFUSE, and this does not alter the returned result.
int Diplomacy_Determine_Treaty_Proposal(int actor, int receiver, int kind) {
  const std::int16_t before = response_message;
  if (Diplomacy_Receiver_Is_Human(receiver)) {
    const int answer = Check_Human_Treaty_Proposal(actor, receiver, kind);
    int result = 0;
    // Only the wants-more answer gives the proposer a second chance. Any other non-accepting
    // answer keeps result at 0.
    if (answer == HUMAN_ANSWER_ACCEPTED) {
      result = 1;
    } else if (answer == HUMAN_ANSWER_WANTS_MORE) {
      if (Diplomacy_Human_Need_Better_Offer(actor, receiver) == 1) {
        result = 1;
        const int said = Diplomacy_Accepted_Statement(kind);
        if (said > 0) response_message = static_cast<std::int16_t>(said);
      } else {
        response_message = STATEMENT_REFUSE;
      }
    }
    // The actor hears the other human's answer.
    if (Diplomacy_Human_Answers_Here(receiver)) {
      char text[STATEMENT_TEXT_SIZE];
      Get_Human_Form_Treaty_Message(receiver, kind,
                                    result == 1 ? HUMAN_ANSWER_ACCEPTED : HUMAN_ANSWER_REFUSED,
                                    text, sizeof text);
      if (text[0] != 0) Diplomacy_Set_Text(text);
    }
    if (response_message == before) response_message = STATEMENT_REFUSE;
    return result;
  }
  // Starts from the current statement, so the rules may leave it untouched. Star_index -1 and the
  // zeros mean no extra term until Check_Treaty_Proposal fills one in.
  std::int16_t statement = response_message;
  int extra = EXTRA_NONE, technology = 0, money = 0, star_index = -1, tribute = 0;
  const int grade = Check_Treaty_Proposal(receiver, actor, kind, &statement, &extra, &technology,
                                          &money, &star_index, &tribute);
  // Stored before the better-offer step, which may replace it with an acceptance or a refusal
  // statement.
  response_message = statement;
  int result = 0;
  if (grade == GRADE_ACCEPTED) {
    result = 1;
  } else if (grade != GRADE_REFUSED) {
    if (Diplomacy_Need_Better_Offer(extra, technology, money, star_index, tribute) == 1) {
      result = 1;
      const int said = Diplomacy_Accepted_Statement(kind);
      if (said > 0) response_message = static_cast<std::int16_t>(said);
    } else {
      response_message = STATEMENT_REFUSE;
    }
  }
  // The receiver's rejection check runs last and may still change the statement that is shown.
  NPC_Message_Rejection_Check(receiver, actor, &response_message);
  if (response_message == before) response_message = STATEMENT_REFUSE;
  return result;
}

// The sixth row closes the menu. A chosen kind is answered, the diplomat modifiers are adjusted
// and the attitude is lowered whatever the answer. Treaty effects and the rebuilt exchange lists
// follow only on acceptance.
void Diplomacy_Propose_Treaty(int actor, int receiver) {
  std::int8_t flags[6];
  const char* rows[6];
  for (int i = 0; i < 5; ++i) {
    flags[i] = Flag(Valid_Treaty_Proposal(actor, receiver, kTreatyKinds[i]));
    rows[i] = diplomacy_texts.propose_lines[i];
  }
  flags[5] = 1;
  rows[5] = diplomacy_texts.propose_lines[5];
  std::int16_t help[6];
  Diplomacy_Help_Entries(HELP_DIPLOMACY_PROPOSE_FIRST, 5, true, help);
  const int choice = Diplomacy_Menu(diplomacy_texts.propose_title, 6, rows, flags, help);
  // Row 5 or Escape leaves without touching any state.
  if (choice < 0 || choice >= 5) return;
  const int kind = kTreatyKinds[choice];
  old_response_message = -1;
  const int accepted = Diplomacy_Determine_Treaty_Proposal(actor, receiver, kind);
  Adjust_Diplomat_Modifiers(actor, receiver);
  // Trade and research proposals cost agreement attitude and peace costs peace attitude.
  // Non-aggression and alliance cost pact attitude.
  Lower_Attitude(actor, receiver,
                 kind == TREATY_KIND_TRADE || kind == TREATY_KIND_RESEARCH ? ATTITUDE_AGREEMENT
                 : kind == TREATY_PEACE                                    ? ATTITUDE_PEACE
                                                                           : ATTITUDE_PACT);
  if (accepted != 1) return;
  const bool computer = !Diplomacy_Receiver_Is_Human(receiver);
  switch (kind) {
    case TREATY_KIND_TRADE:
      Start_Trade_Treaty(actor, receiver);
      break;
    case TREATY_KIND_RESEARCH:
      Start_Research_Treaty(actor, receiver);
      break;
    case TREATY_PEACE:
      Declare_Peace(actor, receiver);
      break;
    // Non-aggression and alliance both start through Start_Treaty with their kind.
    default:
      Start_Treaty(actor, receiver, kind);
      break;
  }
  // Only a computer receiver uses the shared exchange lists, so only then are they refilled.
  if (computer) Rebuild_Exchange_List(actor, receiver);
}

void Diplomacy_Break_Treaty_Resolution(int actor, int receiver, int kind) {
  // Toward a human, the other side is notified and a fixed statement names what ended. An unknown
  // kind still sends the notice but changes nothing.
  if (Diplomacy_Receiver_Is_Human(receiver)) {
    Human_Break_Treaty_Notice(actor, receiver, kind);
    switch (kind) {
      case TREATY_NON_AGGRESSION:
      case TREATY_ALLIANCE:
        Break_Treaties(actor, receiver);
        response_message = STATEMENT_BROKEN_PACT;
        break;
      case TREATY_KIND_TRADE:
        Break_Trade(actor, receiver);
        response_message = STATEMENT_BROKEN_TRADE;
        break;
      case TREATY_KIND_RESEARCH:
        Break_Research(actor, receiver);
        response_message = STATEMENT_BROKEN_RESEARCH;
        break;
      case BREAK_TRIBUTE_1:
      case BREAK_TRIBUTE_2:
        Break_Tribute(actor, receiver);
        response_message = STATEMENT_TRIBUTE_ENDED;
        break;
      default:
        break;
    }
    return;
  }
  std::int16_t statement = response_message;
  switch (kind) {
    case TREATY_NON_AGGRESSION:
    case TREATY_ALLIANCE:
      Break_Treaties(actor, receiver);
      // The break message is taken after the break, so it sees the treaty already ended.
      Get_Break_Treaty_Message(actor, receiver, &statement);
      break;
    case TREATY_KIND_TRADE:
      Break_Trade(actor, receiver);
      Get_Break_Trade_Message(actor, receiver, &statement);
      break;
    case TREATY_KIND_RESEARCH:
      Break_Research(actor, receiver);
      Get_Break_Research_Message(actor, receiver, &statement);
      break;
    case BREAK_TRIBUTE_1:
    case BREAK_TRIBUTE_2:
      Break_Tribute(actor, receiver);
      Get_Break_Tribute_Treaty_Message(actor, receiver, &statement);
      break;
    // An unknown kind leaves the current statement as it is.
    default:
      return;
  }
  response_message = statement;
}

void Diplomacy_Break_Treaty(int actor, int receiver) {
  const s_player& a = player[actor];
  // The flags mirror the agreements in force, in the order of the break lines. The last row, which
  // closes the menu, is always enabled.
  std::int8_t flags[6] = {Flag(a.trade_treaty[receiver] == 1),
                          Flag(a.research_treaty[receiver] == 1),
                          Flag(a.tribute[receiver] > 0),
                          Flag(a.treaty[receiver] == TREATY_NON_AGGRESSION),
                          Flag(a.treaty[receiver] == TREATY_ALLIANCE),
                          1};
  const char* rows[6];
  for (int i = 0; i < 6; ++i) rows[i] = diplomacy_texts.break_lines[i];
  std::int16_t help[6];
  Diplomacy_Help_Entries(HELP_DIPLOMACY_BREAK_FIRST, 5, true, help);
  const int choice = Diplomacy_Menu(diplomacy_texts.break_title, 6, rows, flags, help);
  if (choice < 0 || choice >= 5) return;
  // Maps rows to kinds. The tribute row becomes BREAK_TRIBUTE_1 when the tribute rate is 1 and
  // BREAK_TRIBUTE_2 otherwise.
  const int kinds[5] = {TREATY_KIND_TRADE, TREATY_KIND_RESEARCH,
                        a.tribute[receiver] == 1 ? BREAK_TRIBUTE_1 : BREAK_TRIBUTE_2,
                        TREATY_NON_AGGRESSION, TREATY_ALLIANCE};
  old_response_message = -1;
  Diplomacy_Break_Treaty_Resolution(actor, receiver, kinds[choice]);
}

int Diplomacy_Declare_War_Resolution(int actor, int receiver) {
  // Declining the confirmation returns 0 with nothing changed.
  if (!Confirm(TOK2_DECLARE_WAR_LINE, TOK2_DECLARE_WAR_PROMPT, HELP_DIPLOMACY_WAR_CONFIRM))
    return 0;
  // A human receiver always sees STATEMENT_WAR_DECLARED. A computer's message may replace it, and
  // the statement is set before the war starts.
  std::int16_t statement = STATEMENT_WAR_DECLARED;
  if (Diplomacy_Receiver_Is_Human(receiver)) {
    Human_Declare_War_Notice(actor, receiver);
  } else {
    Get_Declare_War_Message(actor, receiver, &statement);
  }
  response_message = statement;
  Declare_War(actor, receiver);
  Adjust_Diplomat_Modifiers(actor, receiver);
  return 1;
}

int Diplomacy_Surrender(int actor, int receiver) {
  if (!Confirm(TOK2_SURRENDER_LINE, TOK2_SURRENDER_PROMPT, HELP_DIPLOMACY_SURRENDER_CONFIRM)) {
    return 0;
  }
  // The screen ends only when the surrender was recorded.
  if (!May_Surrender_Empire(actor, receiver)) return 0;
  Surrender_Empire(actor, receiver);
  if (Diplomacy_Receiver_Is_Human(receiver)) Human_Surrender_Notice(actor, receiver);
  return 1;
}

// ---------------------------------------------------------------- demands

void Diplomacy_Give_In_To_Demand(int actor, int receiver, int kind, int value) {
  // The three third-party demands do not act now. They store the demand kind as the receiver's
  // delayed order against the named empire, and only when that empire is valid.
  switch (kind) {
    case DEMAND_DECLARE_WAR:
    case DEMAND_MAKE_PEACE:
    case DEMAND_BREAK_ALLIANCE:
      if (Valid(value)) player[receiver].delayed_order[value] = static_cast<std::uint8_t>(kind);
      break;
    case DEMAND_TRIBUTE_1:
      // The receiver starts paying the actor tribute at rate 1, and at rate 2 in the next case.
      Start_Tribute_Treaty(receiver, actor, 1);
      break;
    case DEMAND_TRIBUTE_2:
      Start_Tribute_Treaty(receiver, actor, 2);
      break;
    case DEMAND_TECHNOLOGY:
      // The actor receives the technology only when the receiver knows it.
      if (Knows(receiver, value)) Player_Gets_Tech_App(actor, value);
      break;
    case DEMAND_STAR:
      if (value >= 0 && value < NUM_STARS && May_Surrender_Star(value, receiver, actor)) {
        Surrender_Star(value, receiver, actor);
      }
      break;
    case DEMAND_WITHDRAW:
      player[receiver].attack_pause[actor] =
          static_cast<std::uint8_t>(kPauseBase + R(kPauseSpread) + R(kPauseSpread));
      break;
    default:
      break;
  }
}

// The menu row index is used directly as the demand kind. Rows 0 to 2 pick an empire and the
// technology and star rows pick an item. The last row, or Escape, cancels.
void Diplomacy_Demand(int actor, int receiver) {
  std::int16_t war_list[MAX_PLAYERS], peace_list[MAX_PLAYERS], break_list[MAX_PLAYERS];
  // List kind 5 gives empires not at war with the receiver, as targets for a war demand. Kind 3
  // gives empires at war with it, for a peace demand, and kind 2 gives its allies, for a break
  // demand.
  const int war_n = Get_Diplomacy_Demand_Treaty_List(actor, receiver, 5, war_list);
  const int peace_n = Get_Diplomacy_Demand_Treaty_List(actor, receiver, 3, peace_list);
  const int break_n = Get_Diplomacy_Demand_Treaty_List(actor, receiver, 2, break_list);
  std::uint8_t techs[HUMAN_TECH_ENTRIES];
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t tech_n = 0;
  Get_Differential_Tech_List(actor, receiver, 0, NO_TECH_VALUE_LIMIT, techs, values, &tech_n, 1);
  // The two tribute demands are offered only when neither side already pays the other.
  const bool no_tribute = !Pays_Tribute(actor, receiver) && !Pays_Tribute(receiver, actor);
  std::int8_t flags[10] = {Flag(war_n > 0),
                           Flag(game_type == 0 && peace_n > 0),
                           Flag(break_n > 0),
                           Flag(no_tribute),
                           Flag(no_tribute),
                           1,
                           Flag(tech_n > 0),
                           Flag(Check_Surrender_System(receiver, actor)),
                           Flag(Player_Has_Ships_Pestering_Other_Player(receiver, actor)),
                           1};
  const char* rows[10];
  for (int i = 0; i < 10; ++i) rows[i] = diplomacy_texts.demand_lines[i];
  std::int16_t help[10];
  Diplomacy_Help_Entries(HELP_DIPLOMACY_DEMAND_FIRST, 9, true, help);
  const int kind = Diplomacy_Menu(diplomacy_texts.demand_title, 10, rows, flags, help);
  if (kind < 0 || kind > DEMAND_WITHDRAW) return;
  int value = 0;
  if (kind <= DEMAND_BREAK_ALLIANCE) {
    const std::int16_t* list = kind == 0 ? war_list : kind == 1 ? peace_list : break_list;
    // At most eight names are shown, matching the eight line buffers.
    const int n = std::min(kind == 0 ? war_n : kind == 1 ? peace_n : break_n, 8);
    Line lines[8];
    for (int i = 0; i < n; ++i) {
      std::snprintf(lines[i], sizeof lines[i], "  %s", player[list[i]].race_name);
    }
    Line prompt;
    // The prompt for kind 0, 1 or 2 is found by offset from the war prompt's token.
    Get_Tok_Text(TOK_DEMAND_WAR_PROMPT + kind, prompt, sizeof prompt);
    const int k = Diplomacy_Generic_List(n, lines, true, prompt);
    if (k < 0) return;
    value = list[k];
  } else if (kind == DEMAND_TECHNOLOGY) {
    const int k = Diplomacy_Generic_Exchange_Tech_List(actor, diplomacy_texts.demand_title, techs,
                                                       tech_n, false);
    if (k < 0) return;
    value = techs[k];
  } else if (kind == DEMAND_STAR) {
    // A negative result means no star was picked, and the demand is dropped.
    value = Diplomacy_System_Display(receiver, actor, true);
    if (value < 0) return;
  }
  old_response_message = -1;
  int accepted = 0;
  if (Diplomacy_Receiver_Is_Human(receiver)) {
    accepted = Get_Human_Demand_Response(actor, receiver, kind, value);
  } else {
    std::int16_t statement = response_message;
    Get_Demand_Response(actor, receiver, kind, value, &accepted, &statement);
    response_message = statement;
  }
  Adjust_Diplomat_Modifiers(actor, receiver);
  // A stop-spying demand gets an answer, but nothing is applied here when it is accepted.
  if (accepted == 1 && kind != DEMAND_STOP_SPYING) {
    Diplomacy_Give_In_To_Demand(actor, receiver, kind, value);
  }
}

// ------------------------------------------------------------------ gifts

int Diplomacy_Offer_Money(int giver, int receiver, bool transfer) {
  // The offer returns -1 when the treasury holds less than one 20 BC step, and also on cancel.
  std::int32_t amounts[5];
  const int n = Diplomacy_Money_Amounts(player[giver].treasury, amounts);
  if (n == 0) return -1;
  Line lines[6];
  std::int8_t flags[6];
  const char* rows[6];
  for (int i = 0; i < n; ++i) {
    std::snprintf(lines[i], sizeof lines[i], "  %d BC", static_cast<int>(amounts[i]));
    flags[i] = Flag(amounts[i] <= player[giver].treasury);
    rows[i] = lines[i];
  }
  rows[n] = diplomacy_texts.cancel;
  flags[n] = 1;
  Line title;
  Get_Tok2_Text(TOK2_MONEY_TITLE, title, sizeof title);
  const int k = Diplomacy_Menu(title, n + 1, rows, flags, nullptr, HELP_DIPLOMACY_MONEY);
  if (k < 0 || k >= n) return -1;
  const std::int32_t amount = amounts[k];
  // Without transfer, only the chosen amount is returned and nothing changes, so the caller
  // decides what to do with it.
  if (!transfer) return amount;
  // The money moves before the answer, so the answer sees the new treasuries.
  player[giver].treasury = To_32(player[giver].treasury - amount);
  player[receiver].treasury = To_32(player[receiver].treasury + amount);
  old_response_message = -1;
  if (Diplomacy_Receiver_Is_Human(receiver)) {
    Get_Human_Gift_Response(giver, receiver, GIFT_MONEY, amount);
    return amount;
  }
  std::int16_t statement = response_message;
  Get_Gift_Response(giver, receiver, GIFT_MONEY, amount, &statement);
  response_message = statement;
  // A gift worth kMoneyWorthPerTurn per elapsed stardate or more makes the computer call
  // NPC_Proposal_Rejection_Accept.
  if (amount >= kMoneyWorthPerTurn * (stardate - FIRST_STARDATE)) {
    NPC_Proposal_Rejection_Accept(receiver, giver, 1);
  }
  return amount;
}

void Diplomacy_Offer_Gift(int actor, int receiver) {
  std::uint8_t techs[HUMAN_TECH_ENTRIES];
  std::int32_t values[HUMAN_TECH_ENTRIES];
  std::int16_t tech_n = 0;
  Get_Differential_Tech_List(receiver, actor, 0, NO_TECH_VALUE_LIMIT, techs, values, &tech_n, 1);
  const bool no_tribute = !Pays_Tribute(actor, receiver) && !Pays_Tribute(receiver, actor);
  // The row order is tribute at rate 1, tribute at rate 2, technology, star, money and close.
  // Money needs a treasury above MONEY_GIFT_LIMIT.
  std::int8_t flags[6] = {Flag(no_tribute),
                          Flag(no_tribute),
                          Flag(tech_n > 0),
                          Flag(Check_Surrender_System(actor, receiver)),
                          Flag(player[actor].treasury > MONEY_GIFT_LIMIT),
                          1};
  const char* rows[6];
  for (int i = 0; i < 6; ++i) rows[i] = diplomacy_texts.offer_lines[i];
  std::int16_t help[6];
  Diplomacy_Help_Entries(HELP_DIPLOMACY_OFFER_FIRST, 5, true, help);
  const int choice = Diplomacy_Menu(diplomacy_texts.offer_title, 6, rows, flags, help);
  const bool human = Diplomacy_Receiver_Is_Human(receiver);
  std::int16_t statement = response_message;
  // The receiver's answer: a human is told, a computer thanks by its rules.
  const auto answer = [&](int kind, int value) {
    old_response_message = -1;
    if (human) {
      Get_Human_Gift_Response(actor, receiver, kind, value);
      statement = response_message;
    } else {
      Get_Gift_Response(actor, receiver, kind, value, &statement);
    }
  };
  switch (choice) {
    case 0:
    case 1: {
      // Rows 0 and 1 become tribute rates 1 and 2.
      const int rate = choice + 1;
      Start_Tribute_Treaty(actor, receiver, rate);
      answer(GIFT_TRIBUTE, rate);
      break;
    }
    case 2: {
      const int k = Diplomacy_Generic_Exchange_Tech_List(actor, diplomacy_texts.offer_title, techs,
                                                         tech_n, false);
      // Backing out of the list clears the statement, and no gift is made.
      if (k < 0) {
        response_message = 0;
        return;
      }
      Player_Gets_Tech_App(receiver, techs[k]);
      answer(GIFT_TECHNOLOGY, techs[k]);
      if (!human) Rebuild_Exchange_List(actor, receiver);
      break;
    }
    case 3: {
      const int s = Diplomacy_System_Display(actor, receiver, false);
      if (s < 0) {
        response_message = 0;
        return;
      }
      // The answer is taken while the star still belongs to the giver, and the star passes only if
      // it still may.
      answer(GIFT_STAR, s);
      if (May_Surrender_Star(s, actor, receiver)) Surrender_Star(s, actor, receiver);
      break;
    }
    case 4:
      // The money offer sets its own answer and rejection check, so this returns before the common
      // ending.
      Diplomacy_Offer_Money(actor, receiver, true);
      return;
    default:
      return;
  }
  response_message = statement;
  // Each completed tribute, technology or star gift to a computer ends with
  // NPC_Proposal_Rejection_Accept.
  if (!human) NPC_Proposal_Rejection_Accept(receiver, actor, 1);
}

// ------------------------------------------------------------- exchange

void Diplomacy_Exchange_Technology(int actor, int receiver) {
  if (Diplomacy_Receiver_Is_Human(receiver)) {
    Human_Exchange_Technology(actor, receiver);
    return;
  }
  // An empty exchange list offers nothing, and no statement is set.
  if (exchange_tech_count <= 0) return;
  Line prompt;
  Get_Tok2_Text(TOK2_WANTED_TECH_PROMPT, prompt, sizeof prompt);
  const int k = Diplomacy_Generic_Exchange_Tech_List(actor, prompt, target_tech_list,
                                                     exchange_tech_count, false);
  if (k < 0) return;
  const int wanted = target_tech_list[k];
  // The same index reads the parallel list, giving what the computer asks in return for the wanted
  // technology.
  const int counter = exchange_tech_list[k];
  old_response_message = -1;
  // A zero counter entry means the computer has nothing it wants. The statement says so, and the
  // rejection check may still change it.
  if (counter == 0) {
    response_message = STATEMENT_NOTHING_TO_GIVE;
    NPC_Message_Rejection_Check(receiver, actor, &response_message);
    return;
  }
  {
    Line format;
    char wanted_name[DIPLOMACY_TEXT_SIZE], counter_name[DIPLOMACY_TEXT_SIZE];
    Get_Tok2_Text(TOK2_EXCHANGE_OFFER, format, sizeof format);
    Technology_Applications_Name_To(actor, wanted, wanted_name, sizeof wanted_name);
    Technology_Applications_Name_To(actor, counter, counter_name, sizeof counter_name);
    char text[STATEMENT_TEXT_SIZE];
    // The offer text is built from three strings: the receiver's race, and the wanted and asked
    // technologies, both named as the actor knows them.
    std::snprintf(text, sizeof text, Checked_Format(format, "%s%s%s", "%s: %s for %s"),
                  player[receiver].race_name, wanted_name, counter_name);
    Diplomacy_Set_Text(text);
  }
  Get_Tok2_Text(TOK2_EXCHANGE_PROMPT, prompt, sizeof prompt);
  // A refusal clears the statement and nothing is exchanged.
  if (!Diplomacy_Agree(prompt)) {
    response_message = 0;
    return;
  }
  // Both sides gain the exchange goodwill, and each receives its technology.
  Change_Relations(EXCHANGE_GOODWILL, actor, receiver, REASON_GENERAL, 0, 0);
  Player_Gets_Tech_App(actor, wanted);
  Player_Gets_Tech_App(receiver, counter);
  // The lists are rebuilt because each side now knows one more technology. The actor's exchange
  // attitude then drops by kAttitudeLoss.
  Rebuild_Exchange_List(actor, receiver);
  Adjust_Diplomat_Modifiers(actor, receiver);
  Lower_Attitude(actor, receiver, ATTITUDE_EXCHANGE);
  // The deal stands as offered: its text stays until the next action.
}
