// Loading the diplomacy screen's texts.
#include "game/diplomacy/screen/texts.h"

#include <cstddef>
#include <iterator>
#include <vector>

#include "game/model/texts.h"
#include "game/ui/help_lists.h"

s_diplomacy_texts diplomacy_texts;

// Only picks the archive; the text is read by Get_Text_Message into the caller's buffer of `size`
// bytes.
void Get_Tok_Text(int n, char* out, int size) {
  Get_Text_Message(TOKTEXT_ARCHIVE, n, out, size);
}

void Get_Tok2_Text(int n, char* out, int size) {
  Get_Text_Message(TOKTEXT2_ARCHIVE, n, out, size);
}

// `out` must hold `count` entries, and one more when `cancel` is set. For example, first 576,
// count 5 and cancel give 576, 577, 578, 579, 580 and then HELP_DIPLOMACY_CANCEL.
void Diplomacy_Help_Entries(std::int16_t first, int count, bool cancel, std::int16_t* out) {
  for (int i = 0; i < count; ++i) out[i] = static_cast<std::int16_t>(first + i);
  if (cancel) out[count] = HELP_DIPLOMACY_CANCEL;
}

namespace {

// Each menu's lines take the help entries from its first on; the cancel
// line (the last of a menu's lines) has its own.
void List_Diplomacy_Help(std::vector<int>& records) {
  const s_diplomacy_texts& t = diplomacy_texts;
  // The main menu has no cancel line, so all 8 of its lines get entries. Each other menu drops its
  // last row, the one Load_Diplomacy_Text_Messages fills from TOK_CANCEL. For example,
  // propose_lines has 6 rows, so it lists 576..580.
  const struct {
    std::int16_t first;
    std::size_t lines;
  } menus[] = {
      {HELP_DIPLOMACY_MAIN_FIRST, std::size(t.main_lines)},
      {HELP_DIPLOMACY_PROPOSE_FIRST, std::size(t.propose_lines) - 1},
      {HELP_DIPLOMACY_BREAK_FIRST, std::size(t.break_lines) - 1},
      {HELP_DIPLOMACY_DEMAND_FIRST, std::size(t.demand_lines) - 1},
      {HELP_DIPLOMACY_OFFER_FIRST, std::size(t.offer_lines) - 1},
  };
  for (const auto& m : menus) {
    // Entries go in menu order and, within a menu, line by line.
    for (std::size_t i = 0; i < m.lines; ++i) records.push_back(m.first + static_cast<int>(i));
  }
  // The single entries follow the menus'. HELP_DIPLOMACY_CANCEL is listed once here, though every
  // menu's cancel line shows it.
  for (const int entry :
       {HELP_DIPLOMACY_PEACE, HELP_DIPLOMACY_DECLARE_WAR, HELP_DIPLOMACY_SURRENDER,
        HELP_DIPLOMACY_GOOD_BYE, HELP_DIPLOMACY_DEMAND_SYSTEM, HELP_DIPLOMACY_SURRENDER_CONFIRM,
        HELP_DIPLOMACY_CANCEL, HELP_DIPLOMACY_WAR_CONFIRM, HELP_DIPLOMACY_MONEY,
        HELP_DIPLOMACY_GIVE_SYSTEM, HELP_DIPLOMACY_SCREEN}) {
    records.push_back(entry);
  }
}
// Hands List_Diplomacy_Help and its name to Help_Records_Registration when this static object is
// built.
Help_Records_Registration diplomacy_help_records("diplomacy screen", List_Diplomacy_Help);

}  // namespace

void Load_Diplomacy_Text_Messages() {
  s_diplomacy_texts& t = diplomacy_texts;
  constexpr int S = DIPLOMACY_TEXT_SIZE;
  Get_Tok_Text(TOK_MAIN_TITLE, t.main_title, S);
  // The loop counts 8, 5, 5, 9 and 5 fill all but the last row of the 6-, 6-, 10- and 6-row menus.
  // That last row takes TOK_CANCEL. For example, propose_lines[0..4] come from texts 41..45 and
  // propose_lines[5] from 46.
  for (int i = 0; i < 8; ++i) Get_Tok_Text(TOK_MAIN_FIRST + i, t.main_lines[i], S);
  Get_Tok_Text(TOK_PROPOSE_TITLE, t.propose_title, S);
  for (int i = 0; i < 5; ++i) Get_Tok_Text(TOK_PROPOSE_FIRST + i, t.propose_lines[i], S);
  Get_Tok_Text(TOK_CANCEL, t.propose_lines[5], S);
  Get_Tok_Text(TOK_BREAK_TITLE, t.break_title, S);
  for (int i = 0; i < 5; ++i) Get_Tok_Text(TOK_BREAK_FIRST + i, t.break_lines[i], S);
  Get_Tok_Text(TOK_CANCEL, t.break_lines[5], S);
  Get_Tok_Text(TOK_DEMAND_TITLE, t.demand_title, S);
  for (int i = 0; i < 9; ++i) Get_Tok_Text(TOK_DEMAND_FIRST + i, t.demand_lines[i], S);
  Get_Tok_Text(TOK_CANCEL, t.demand_lines[9], S);
  Get_Tok_Text(TOK_OFFER_TITLE, t.offer_title, S);
  for (int i = 0; i < 5; ++i) Get_Tok_Text(TOK_OFFER_FIRST + i, t.offer_lines[i], S);
  Get_Tok_Text(TOK_CANCEL, t.offer_lines[5], S);
  // agree_lines[0] is the agree text and [1] the refuse text.
  Get_Tok_Text(TOK_AGREE, t.agree_lines[0], S);
  Get_Tok_Text(TOK_REFUSE, t.agree_lines[1], S);
  Get_Tok_Text(TOK_CANCEL, t.cancel, S);
  Get_Tok2_Text(TOK2_PERCENT_TRIBUTE, t.percent_tribute, S);
  Get_Tok2_Text(TOK2_TRADE_TREATY, t.trade_treaty, S);
  Get_Tok2_Text(TOK2_RESEARCH_TREATY, t.research_treaty, S);
  Get_Tok2_Text(TOK2_FRAMED, t.framed, S);
  Get_Tok2_Text(TOK2_STAR_SYSTEM, t.star_system, S);
  // Four consecutive texts from TOK2_GIFT_FIRST, ending at TOK2_LAST.
  for (int i = 0; i < 4; ++i) Get_Tok2_Text(TOK2_GIFT_FIRST + i, t.gifts[i], S);
}
