// What a computer empire's ambassador will say to a human at the start of
// the human's next turn (the pending message, a statement number), and the
// computer empires' sneak attacks on humans.
#pragma once
#include <cstdint>

// Pending messages. A hostile reason g (1..9) is added to the ranges' bases.
constexpr int MESSAGE_FIRST_CONTACT = 1;         // + personality
constexpr int MESSAGE_COOL_GREETING = 7;         // + personality
constexpr int MESSAGE_GREETING = 13;             // + personality
constexpr int MESSAGE_COMPLAINT = 18;            // + g, no agreement in force
constexpr int MESSAGE_DEMAND = 27;               // + g: complaint with a demand
constexpr int MESSAGE_DEMAND_ACCEPTED = 38;      // shown when the human gives in
constexpr int MESSAGE_DEMAND_REFUSED = 37;       // shown when the human refuses
constexpr int MESSAGE_AGREEMENT_COMPLAINT = 38;  // + g, agreement in force
constexpr int MESSAGE_TREATIES_BROKEN = 47;      // + g
constexpr int MESSAGE_WAR = 56;                  // + g
constexpr int MESSAGE_HONOURABLE_WAR = 66;
constexpr int MESSAGE_WAR_FOR_ALLIANCE = 70;
constexpr int MESSAGE_WAR_COLONY_ATTACKED = 80;
constexpr int MESSAGE_WAR_SHIPS_DESTROYED = 81;
constexpr int MESSAGE_PEACE = 83;
constexpr int MESSAGE_PEACE_WITH_DEMANDS = 84;
constexpr int MESSAGE_PEACE_WITH_OFFER = 85;
constexpr int MESSAGE_ALLY_ASKS_WAR = 86;
constexpr int MESSAGE_ALLY_REFUSED = 87;
constexpr int MESSAGE_ALLY_ACCEPTED = 88;
constexpr int MESSAGE_THANKS_TRADE = 89;
constexpr int MESSAGE_THANKS_RESEARCH = 90;
constexpr int MESSAGE_THANKS_TRIBUTE = 91;
constexpr int MESSAGE_THANKS_FIGHTING = 92;
constexpr int MESSAGE_THANKS_REWARD = 93;
constexpr int MESSAGE_WARM_THANKS = 94;
constexpr int MESSAGE_THANKS_VOTE = 95;
constexpr int MESSAGE_THANKS_VOTE_GIFT = 96;
constexpr int MESSAGE_PACT_PROPOSAL = 97;
constexpr int MESSAGE_ALLIANCE_PROPOSAL = 98;
constexpr int MESSAGE_TRADE_PROPOSAL = 99;
constexpr int MESSAGE_RESEARCH_PROPOSAL = 100;
constexpr int MESSAGE_EXCHANGE_PROPOSAL = 101;
constexpr int MESSAGE_JOIN_WAR = 102;
constexpr int MESSAGE_JOIN_WAR_GIFT = 103;
constexpr int MESSAGE_BREAK_WITH_ENEMY = 104;
constexpr int MESSAGE_SNEAK_THREAT = 105;
constexpr int MESSAGE_THREAT_DEMANDS = 106;
constexpr int MESSAGE_GIFT = 107;
constexpr int MESSAGE_FINAL_RULING_COMPLAINT = 123;
constexpr int MESSAGE_COUNCIL_THREAT = 124;
constexpr int MESSAGE_WAR_REQUEST = 125;
constexpr int MESSAGE_GREETING_COOL = 129;  // before an interactive message
constexpr int MESSAGE_GREETING_WARM = 128;
constexpr int MESSAGE_THREAT_WAR = 179;

// Sneak-attack statements (a grievance g adds to 70).
constexpr int SNEAK_HOSTILITY = 67;
constexpr int SNEAK_GRIEVANCE = 70;
constexpr int SNEAK_WHIM = 109;
constexpr int SNEAK_FLEET = 112;
constexpr int SNEAK_OPPORTUNITY = 115;
constexpr int SNEAK_GROWTH = 117;
constexpr int SNEAK_FAMINE = 119;
constexpr int SNEAK_PROXIMITY = 121;
constexpr int SNEAK_BROKEN_OTHER = 176;
constexpr int SNEAK_BROKEN_OWN = 177;
constexpr int SNEAK_STRONGEST = 178;

// Outcomes of a sneak-attack evaluation.
constexpr int SNEAK_OUTCOME_NONE = 0;
constexpr int SNEAK_OUTCOME_THREAT = 1;
constexpr int SNEAK_OUTCOME_ATTACK = 2;
constexpr int SNEAK_OUTCOME_WARNING = 3;
constexpr int SNEAK_OUTCOME_COUNCIL = 4;

// The plan of computer i: attack the planet of victim j with the statement.
void Plan_Sneak_Attack(int i, int j, int planet_index, int statement);

void Determine_Bad_Message(int i, int j, int reason);
void Sneak_Attack_Or_Declare_War(int i, int j, int reason);
void Peace_Proposal(int i, int j, int ignored);
void Required_Alliances(int i, int j);
void Determine_Good_Message(int i, int j, int reason);
void Unprovoked_Good_Messages(int i, int j);
int Sneak_Attack_Evaluations(int i, int j, std::int32_t* strength, std::int16_t* statement,
                             std::int16_t* third);
void Sneak_Attack_War_Check(int i, int j, int statement, int message);
void Clear_Threat_Turn(int a, int b);
void NPC_Sneak_Attacks();
