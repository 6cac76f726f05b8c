// A computer empire's answers to a human's proposals, broken treaties,
// declarations of war, demands and gifts, and the demand chooser that every
// computer message asking for or offering something uses.
#pragma once
#include <cstdint>

// The demand chosen by Get_Demands.
extern std::int16_t diplomacy_proposal_gold_bribe;     // money, 0 none
extern std::int16_t diplomacy_proposal_system_bribe;   // star, -1 none
extern std::uint8_t diplomacy_proposal_tribute_bribe;  // rate 1 or 2, 0 none
extern std::uint8_t diplomacy_proposal_tech_bribe1;    // application, 0 none

// What a counter-demand asks besides the treaty.
constexpr int EXTRA_NONE = 0;
constexpr int EXTRA_MONEY = 1;
constexpr int EXTRA_STAR = 2;
constexpr int EXTRA_TRIBUTE = 3;
constexpr int EXTRA_TECHNOLOGY = 4;

// Grades of an answer: refused, accepted with an extra (1, 2), accepted.
constexpr int GRADE_REFUSED = 0;
constexpr int GRADE_ACCEPTED = 3;

// Topics of the acceptance test: the attitude it weighs.
constexpr int TOPIC_PACT = 0;
constexpr int TOPIC_AGREEMENT = 1;
constexpr int TOPIC_EXCHANGE = 2;
constexpr int TOPIC_PEACE = 3;

// Demand kinds a human puts to a computer.
constexpr int DEMAND_DECLARE_WAR = 0;     // on the third empire
constexpr int DEMAND_MAKE_PEACE = 1;      // with the third empire
constexpr int DEMAND_BREAK_ALLIANCE = 2;  // with the third empire
constexpr int DEMAND_TRIBUTE_1 = 3;
constexpr int DEMAND_TRIBUTE_2 = 4;
constexpr int DEMAND_STOP_SPYING = 5;
constexpr int DEMAND_TECHNOLOGY = 6;
constexpr int DEMAND_STAR = 7;
constexpr int DEMAND_WITHDRAW = 8;

// Gift kinds (also the last gift kind remembered).
constexpr int GIFT_MONEY = 1;
constexpr int GIFT_TRIBUTE = 2;
constexpr int GIFT_TECHNOLOGY = 3;
constexpr int GIFT_STAR = 4;

// Statements the ambassador speaks.
constexpr int STATEMENT_ACCEPT_PACT = 131;
constexpr int STATEMENT_ACCEPT_ALLIANCE = 132;
constexpr int STATEMENT_ACCEPT_TRADE = 133;
constexpr int STATEMENT_ACCEPT_RESEARCH = 134;
constexpr int STATEMENT_ACCEPT_PEACE = 135;
constexpr int STATEMENT_ACCEPT_AS_ALLY = 136;
constexpr int STATEMENT_ACCEPT_FOR_GIFT = 137;
constexpr int STATEMENT_REFUSE = 138;
constexpr int STATEMENT_REFUSE_BROKEN_BEFORE = 139;
constexpr int STATEMENT_REFUSE_BETRAYED = 140;
constexpr int STATEMENT_REFUSE_REPUTATION = 141;  // + grievance 1..9 names it
constexpr int STATEMENT_BROKEN_PACT = 153;
constexpr int STATEMENT_BROKEN_PACT_HONOURABLE = 154;
constexpr int STATEMENT_BROKEN_PACT_WAR = 155;
constexpr int STATEMENT_BROKEN_TRADE = 156;
constexpr int STATEMENT_BROKEN_TRADE_RETALIATION = 157;
constexpr int STATEMENT_BROKEN_RESEARCH = 158;
constexpr int STATEMENT_BROKEN_RESEARCH_RETALIATION = 159;
constexpr int STATEMENT_WAR_DECLARED = 160;
constexpr int STATEMENT_THANKS_TECHNOLOGY = 161;
constexpr int STATEMENT_THANKS_TRIBUTE = 162;
constexpr int STATEMENT_THANKS_MONEY = 163;
constexpr int STATEMENT_THANKS_STAR = 164;
constexpr int STATEMENT_DEMAND_WAR = 165;
constexpr int STATEMENT_DEMAND_BREAK = 166;
constexpr int STATEMENT_DEMAND_ANGRY = 167;
constexpr int STATEMENT_DEMAND_REFUSED = 168;
constexpr int STATEMENT_DEMAND_ACCEPTED = 169;
constexpr int STATEMENT_COUNTER_DEMAND = 170;
constexpr int STATEMENT_TRIBUTE_ENDED = 171;
constexpr int STATEMENT_TRIBUTE_ENDED_HONOURABLE = 172;
constexpr int STATEMENT_TRIBUTE_ENDED_WAR = 173;
constexpr int STATEMENT_WAR_BY_HONOURABLE_ALLY = 66;

// The common acceptance test of the computer i toward the human j.
int Diplomacy_Test(int i, int j, int threshold, int topic);
// The answer of i to j's proposal of the kind: grade, statement and extra.
int Check_Treaty_Proposal(int i, int j, int kind, std::int16_t* statement, int* extra_kind,
                          int* extra_technology, int* extra_money, int* extra_star,
                          int* extra_tribute);
// Answers after j broke a treaty with i (the caller broke it).
void Get_Break_Treaty_Message(int j, int i, std::int16_t* statement);
void Get_Break_Trade_Message(int j, int i, std::int16_t* statement);
void Get_Break_Research_Message(int j, int i, std::int16_t* statement);
void Get_Break_Tribute_Treaty_Message(int j, int i, std::int16_t* statement);
// Before j's declaration of war on i takes effect.
void Get_Declare_War_Message(int j, int i, std::int16_t* statement);
void Get_Gift_Response(int giver, int receiver, int kind, int value, std::int16_t* statement);
void Get_Demand_Response(int j, int i, int kind, int value, int* accepted, std::int16_t* statement);
// Chooses a demand of the demander on the payer into the four globals; 1
// when one was chosen.
int Get_Demands(int demander, int payer, int level, bool tribute, bool technology, bool money,
                bool star);
// The chosen demand becomes the pending message's, both ways.
void Set_Demands(int a, int b);
