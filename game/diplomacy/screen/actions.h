// What the human does at the diplomacy screen toward another empire's
// ambassador: treaties proposed and broken, demands, gifts, technologies
// exchanged, war declared and surrender; the computer's answers come from
// its rules and are shown as the ambassador's statements.
#pragma once
#include <cstdint>

// The menu lines of the main menu.
enum : int {
  MAIN_PROPOSE = 0,
  MAIN_BREAK = 1,
  MAIN_DEMAND = 2,
  MAIN_OFFER = 3,
  MAIN_EXCHANGE = 4,
  MAIN_DECLARE_WAR = 5,
  MAIN_SURRENDER = 6,
  MAIN_GOOD_BYE = 7,
  MAIN_LINES = 8,
};
// The repulsive races' menu: peace, declare war, surrender, good-bye.
constexpr int REPULSIVE_LINES = 4;
// Kinds of a broken treaty past the treaty kinds: the tribute paid at the
// first or the second rate.
constexpr int BREAK_TRIBUTE_1 = 9;
constexpr int BREAK_TRIBUTE_2 = 10;
// The relation both empires of an agreed technology exchange gain.
constexpr int EXCHANGE_GOODWILL = 12;

// The technologies the ambassador's empire would give in an exchange and
// what it wants for each (0 nothing), built when the menu opens.
extern std::int16_t exchange_tech_count;
extern std::uint8_t target_tech_list[212];
extern std::uint8_t exchange_tech_list[212];

// Enable flags of the main menu's lines.
void Diplomacy_Set_Main_Options(int human, int other, std::int8_t* enabled);
// The repulsive menu's flags.
void Diplomacy_Set_Repulsive_Options(int human, int other, std::int8_t* enabled);
// The third empires a demand may name: those in contact with both whose
// treaty state toward the receiver is below war (list kind 5), a war with
// the receiver (3) or an alliance with it (2). Returns the count.
int Get_Diplomacy_Demand_Treaty_List(int actor, int receiver, int kind, std::int16_t* list);
// The money amounts offered from the giver's treasury (at most five);
// returns their count.
int Diplomacy_Money_Amounts(std::int32_t treasury, std::int32_t* amounts);
// The giver has a star it may hand to the receiver.
bool Check_Surrender_System(int giver, int receiver);

// Technology lists longer than a page are paged: 11 technologies a page, or
// 8 on short pages (a list the human answers with a refusal). A page opens
// with a line back to the previous page unless it is the first, follows its
// technologies with a line on to the next page while more follow, and ends
// with the cancel line (the refusing line on short pages).
constexpr int DIPLOMACY_TECH_PAGE = 11;
constexpr int DIPLOMACY_SHORT_TECH_PAGE = 8;
struct s_diplomacy_tech_page {
  int first = 0;  // the list's index of the page's first technology
  int shown = 0;  // technologies on the page
  bool previous = false;
  bool next = false;
  int lines = 0;  // every line of the page, the last one included
};
// The page that begins with technology `first` of a list of `count`.
s_diplomacy_tech_page Diplomacy_Tech_Page(int count, int first, bool short_pages);
// A technology from the list, paged, named as the viewer knows them; the
// page lines move a page. The index chosen, or -1 for the last line and
// Escape.
int Diplomacy_Generic_Exchange_Tech_List(int viewer, const char* prompt, const std::uint8_t* list,
                                         int count, bool short_pages);
// Two lines, agree and refuse, under the prompt: true when agreed.
bool Diplomacy_Agree(const char* prompt);

// The statement of a proposal of kind accepted (-1 for other kinds).
int Diplomacy_Accepted_Statement(int kind);

// The actions (actor the human at the screen, receiver the ambassador's
// empire); each shows its lists and the answer, a computer's by its rules,
// another human's taken from him (human.h).
void Diplomacy_Propose_Treaty(int actor, int receiver);
int Diplomacy_Determine_Treaty_Proposal(int actor, int receiver, int kind);
int Diplomacy_Need_Better_Offer(int kind, int technology, int money, int star, int tribute);
void Diplomacy_Break_Treaty(int actor, int receiver);
void Diplomacy_Break_Treaty_Resolution(int actor, int receiver, int kind);
int Diplomacy_Declare_War_Resolution(int actor, int receiver);
void Diplomacy_Demand(int actor, int receiver);
void Diplomacy_Give_In_To_Demand(int actor, int receiver, int kind, int value);
void Diplomacy_Offer_Gift(int actor, int receiver);
int Diplomacy_Offer_Money(int giver, int receiver, bool transfer);
void Diplomacy_Exchange_Technology(int actor, int receiver);
int Diplomacy_Surrender(int actor, int receiver);
