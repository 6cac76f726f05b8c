// The computer empires' own diplomacy and the services the human-facing
// diplomacy takes from it: technology exchange lists and valuations, the
// chance of a friendly proposal, and the human modifier's reactions.
#pragma once
#include <cstdint>

// A technology with its worth to the empire that would receive it.
#pragma pack(push, 1)
struct s_tech_worth {
  std::int32_t value;
  std::uint8_t application;
};
#pragma pack(pop)
static_assert(sizeof(s_tech_worth) == 5);

constexpr int HUMAN_TECH_ENTRIES = 204;
constexpr int TARGET_TECH_ENTRIES = 212;
extern s_tech_worth human_tech[HUMAN_TECH_ENTRIES];
extern s_tech_worth target_tech[TARGET_TECH_ENTRIES];

// The turn step's parts, in the order NPC_Diplomacy runs them.
void NPC_Diplomacy_Buildup_Penalties();
void NPC_Threats();
void NPC_To_NPC_Treaty_Negotiations();
void Honor_Alliances(int i, int j);
void Eliminate_NPC_Treaty_Conflicts();
void NPC_Declarations_Of_War();
void NPC_Peace_Negotiations();
void NPC_Tech_Exchange();
void NPC_To_Human_Diplomacy();
// The empire the computer i surrenders to, -1 none.
int NPC_Surrender_Check(int i);

// Computer i toward human j.
void NPC_Required_Alliances(int i, int j);
int NPC_Good_Proposal_Check(int i, int j);
void NPC_Tech_Exchange_Check(int i, int j);
void NPC_Message_Rejection_Check(int i, int j, std::int16_t* statement);
void NPC_Proposal_Rejection_Accept(int i, int j, int accepted);

// Percentages of a technology exchange between the human a and the
// computer b.
std::int32_t Get_Tech_Exchange_Reaction(int a, int b, int fixed);
std::int32_t Get_Tech_Exchange_Expectation(int a, int b);
// What the computer would give the human (targets) and what it asks for
// each in return (exchanges).
void Get_Exchange_Tech_List(int human, int computer, std::int16_t* count, std::uint8_t* target_list,
                            std::uint8_t* exchange_list);
// The owner's technologies the receiver may get, valued for the receiver
// within low..high, sorted most valuable first with sort 1. The lists hold
// HUMAN_TECH_ENTRIES entries.
int Get_Differential_Tech_List(int receiver, int owner, std::uint32_t low, std::uint32_t high,
                               std::uint8_t* applications, std::int32_t* values,
                               std::int16_t* count, int sort);
