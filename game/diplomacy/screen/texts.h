// The diplomacy screen's texts: the numbers of the two text archives (read
// through Get_Text_Message, one series of numbers in each), the menus and
// single texts loaded when a conversation opens, and the help entries of
// their lines.
#pragma once
#include <cstdint>

constexpr const char* TOKTEXT_ARCHIVE = "toktext.lbx";
constexpr const char* TOKTEXT2_ARCHIVE = "toktext2.lbx";

// Texts of "toktext.lbx": the council's 11..28, the news title 29, the
// diplomacy screen's 30..82.
enum : int {
  TOK_COUNCIL_FIRST = 11,
  TOK_COUNCIL_LAST = 28,
  TOK_NEWS_TITLE = 29,
  TOK_MAIN_TITLE = 30,
  TOK_MAIN_FIRST = 31,  // propose, break, demand, offer, exchange, war, surrender, good-bye
  TOK_DECLARE_WAR = 36,
  TOK_SURRENDER = 37,
  TOK_GOOD_BYE = 38,
  TOK_LET_SPEAK = 39,
  TOK_PROPOSE_TITLE = 40,
  TOK_PROPOSE_FIRST = 41,  // trade, research, peace, pact, alliance
  TOK_PEACE = 43,
  TOK_CANCEL = 46,
  TOK_BREAK_TITLE = 47,
  TOK_BREAK_FIRST = 48,  // trade, research, tribute, pact, alliance
  TOK_DEMAND_TITLE = 53,
  TOK_DEMAND_FIRST = 54,  // nine demands
  TOK_OFFER_TITLE = 63,
  TOK_OFFER_FIRST = 64,  // tribute 5 %, tribute 10 %, technology, star system, money
  TOK_AGREE = 69,
  TOK_REFUSE = 70,
  TOK_DEMAND_WAR_PROMPT = 71,
  TOK_DEMAND_PEACE_PROMPT = 72,
  TOK_DEMAND_BREAK_PROMPT = 73,
  TOK_ANSWER_PROMPT = 74,
  TOK_ANSWER_PROMPT_2 = 75,
  TOK_PREVIOUS_PAGE = 76,
  TOK_NEXT_PAGE = 77,
  TOK_SYSTEM_OFFERED = 78,
  TOK_ACCEPT = 79,
  TOK_DECLINE = 80,
  TOK_EXCHANGE_OFFER_PROMPT = 81,
  TOK_ASK_MORE = 82,
  TOK_LAST = 82,
};

// Texts of "toktext2.lbx".
enum : int {
  TOK2_HUMAN_DEMAND_PROMPT = 0,
  TOK2_HUMAN_EXCHANGE_PROMPT = 1,
  TOK2_CHOOSE_SYSTEM = 2,
  TOK2_WANTED_TECH_PROMPT = 3,
  TOK2_COUNTER_TECH_PROMPT = 4,
  TOK2_EXCHANGE_PROMPT = 5,
  TOK2_SURRENDER_LINE = 6,
  TOK2_SURRENDER_PROMPT = 7,
  TOK2_MONEY_TITLE = 8,
  TOK2_TAKE_PROMPT = 9,
  TOK2_EXCHANGE_OFFER = 47,
  TOK2_EXCHANGE_MADE = 49,
  TOK2_EXCHANGE_DECLINED = 50,
  TOK2_DECLARE_WAR_LINE = 59,
  TOK2_DECLARE_WAR_PROMPT = 60,
  TOK2_CHAT = 65,
  TOK2_SYSTEM_PROMPT = 55,
  TOK2_MILLION_COLONISTS = 56,
  TOK2_HOMEWORLD = 57,
  TOK2_STAR_SYSTEM = 58,
  TOK2_DEMAND_SYSTEM_PROMPT = 63,
  TOK2_PLAYER_NUMBER_NAME = 67,
  TOK2_PLAYER_AMBASSADOR = 68,
  TOK2_FRAMED = 69,
  TOK2_UNSURRENDERABLE = 70,
  TOK2_ENTER_MESSAGE = 71,
  TOK2_PERCENT_TRIBUTE = 72,
  TOK2_TRADE_TREATY = 73,
  TOK2_RESEARCH_TREATY = 74,
  TOK2_GIFT_FIRST = 75,  // money, tribute, technology, star system
  TOK2_LAST = 78,
};

// Help entries of the menus; every help list ends with the whole screen's.
enum : std::int16_t {
  HELP_DIPLOMACY_MAIN_FIRST = 567,  // propose .. good-bye
  HELP_DIPLOMACY_PEACE = 578,
  HELP_DIPLOMACY_DECLARE_WAR = 572,
  HELP_DIPLOMACY_SURRENDER = 573,
  HELP_DIPLOMACY_GOOD_BYE = 574,
  HELP_DIPLOMACY_PROPOSE_FIRST = 576,  // trade, research, peace, pact, alliance
  HELP_DIPLOMACY_BREAK_FIRST = 582,    // trade, research, tribute, pact, alliance
  HELP_DIPLOMACY_DEMAND_FIRST = 588,   // the nine demands
  HELP_DIPLOMACY_OFFER_FIRST = 598,    // the five gifts
  HELP_DIPLOMACY_DEMAND_SYSTEM = 609,
  HELP_DIPLOMACY_SURRENDER_CONFIRM = 612,
  HELP_DIPLOMACY_CANCEL = 613,
  HELP_DIPLOMACY_WAR_CONFIRM = 614,
  HELP_DIPLOMACY_MONEY = 615,
  HELP_DIPLOMACY_GIVE_SYSTEM = 616,
  HELP_DIPLOMACY_SCREEN = 694,
};
// The help entries of a menu's lines: `count` lines from `first`, then the
// cancel line's when `cancel`.
void Diplomacy_Help_Entries(std::int16_t first, int count, bool cancel, std::int16_t* out);

constexpr int DIPLOMACY_LINE_SIZE = 50;  // a menu line (the list field's rows)
constexpr int DIPLOMACY_TEXT_SIZE = 40;  // a loaded text
// A page of technologies with its page lines and last line.
constexpr int DIPLOMACY_MAX_LINES = 14;

// The texts a conversation reads, loaded when it opens.
struct s_diplomacy_texts {
  char main_title[DIPLOMACY_TEXT_SIZE];
  char main_lines[8][DIPLOMACY_TEXT_SIZE];
  char propose_title[DIPLOMACY_TEXT_SIZE];
  char propose_lines[6][DIPLOMACY_TEXT_SIZE];
  char break_title[DIPLOMACY_TEXT_SIZE];
  char break_lines[6][DIPLOMACY_TEXT_SIZE];
  char demand_title[DIPLOMACY_TEXT_SIZE];
  char demand_lines[10][DIPLOMACY_TEXT_SIZE];
  char offer_title[DIPLOMACY_TEXT_SIZE];
  char offer_lines[6][DIPLOMACY_TEXT_SIZE];
  char agree_lines[2][DIPLOMACY_TEXT_SIZE];
  char cancel[DIPLOMACY_TEXT_SIZE];
  char percent_tribute[DIPLOMACY_TEXT_SIZE];
  char trade_treaty[DIPLOMACY_TEXT_SIZE];
  char research_treaty[DIPLOMACY_TEXT_SIZE];
  char framed[DIPLOMACY_TEXT_SIZE];
  char star_system[DIPLOMACY_TEXT_SIZE];
  char gifts[4][DIPLOMACY_TEXT_SIZE];
};
extern s_diplomacy_texts diplomacy_texts;

// Fills diplomacy_texts from the two archives (a text longer than its
// buffer ends the program, as every Get_Text_Message).
void Load_Diplomacy_Text_Messages();
// One text of an archive into a buffer of DIPLOMACY_TEXT_SIZE or more.
void Get_Tok_Text(int n, char* out, int size);
void Get_Tok2_Text(int n, char* out, int size);
