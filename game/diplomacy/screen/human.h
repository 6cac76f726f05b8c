// The actions of the diplomacy screen toward another human: in a hot-seat
// game the other human answers on the same screen, shown the actor's
// ambassador while he chooses (the receiver's ambassador comes back for the
// actor). A human on another machine answers through the network; until
// his answer comes the action counts as refused and the notices go nowhere.
#pragma once
#include <cstdint>

// Answers of a human receiver to a proposal.
constexpr int HUMAN_ANSWER_REFUSED = 0;
constexpr int HUMAN_ANSWER_WANTS_MORE = 1;
constexpr int HUMAN_ANSWER_ACCEPTED = 3;

// The receiver is a human (his answers are not the computer's rules).
bool Diplomacy_Receiver_Is_Human(int receiver);
// That human sits at this machine (a hot-seat game).
bool Diplomacy_Human_Answers_Here(int receiver);

// Shows the ambassador of `empire` (his room, his animation) to the
// listener; the hot-seat partner sees the actor's ambassador while he
// answers.
void Diplomacy_Load_New_Ambassador(int empire, int listener);

// The texts shown between two humans.
void Get_Human_Surrender_Message(int actor, char* out, int size);
void Get_Human_Declare_War_Message(int actor, char* out, int size);
void Get_Human_Offer_Gift_Message(int actor, int kind, int value, char* out, int size);
void Get_Human_Demand_Message(int actor, int receiver, int kind, int value, char* out, int size);
void Get_Human_Break_Treaty_Message(int actor, int kind, char* out, int size);
void Get_Human_Form_Treaty_Message(int receiver, int kind, int answer, char* out, int size);
void Get_Human_Propose_Treaty_Message(int kind, char* out, int size);
void Get_Human_Tech_Exchange_Message(int receiver, int wanted, int offered, char* out, int size);
void Get_Human_Tech_Exchange_First_Message(int actor, int wanted, char* out, int size);

// The receiver's answer to a proposal of kind: HUMAN_ANSWER_*; sets the
// statement the actor sees next.
int Check_Human_Treaty_Proposal(int actor, int receiver, int kind);
int Get_Human_Treaty_Choice(int actor, int receiver, int kind);
// The actor has something more to give: a star, a technology the receiver
// may get or more than 100 BC.
bool Check_Better_Offer_Available(int actor, int receiver);
// The actor adds a star, a technology or money to a proposal; 1 when the
// receiver took it.
int Diplomacy_Human_Need_Better_Offer(int actor, int receiver);
// The notices of a broken treaty (kind 1, 2, 7, 8, 9, 10), a declaration
// of war and a surrender, shown to the receiver.
void Human_Break_Treaty_Notice(int actor, int receiver, int kind);
void Human_Declare_War_Notice(int actor, int receiver);
void Human_Surrender_Notice(int actor, int receiver);
// The receiver's answer to a demand: 1 accepted, 0 refused; the statement
// becomes 169 or 168.
int Get_Human_Demand_Response(int actor, int receiver, int kind, int value);
int Get_Human_Demand_Choice(int receiver, int actor, int kind, int value);
// The receiver is told of a gift (already made); the statement becomes the
// thanks for its kind.
void Get_Human_Gift_Response(int actor, int receiver, int kind, int value);
// Technologies exchanged between two humans: the actor asks for one of the
// receiver's, the receiver names one of the actor's in return, the actor
// agrees or not.
void Human_Exchange_Technology(int actor, int receiver);
// Both humans have a technology the other may get.
bool Human_Exchange_Possible(int actor, int receiver);
// The exchange tables between two empires: for each of the (at most 10)
// technologies of the actor the receiver may get, most valuable first, the
// (at most 10) technologies of the receiver the actor may get that are worth
// at least as much to the actor; a table only when its list is not empty.
// Nothing when no technology is worth anything to the receiver. Returns the
// number of tables (counts, lists and the offered technology of each).
// No screen calls this: a computer's counter-demand comes from its own
// exchange list, and a human receiver picks his counter-offer from the
// actor's technologies himself. It is kept (with its test) as the answer to
// which pairs of technologies would be a fair exchange both ways.
constexpr int EXCHANGE_LIST_ENTRIES = 10;
int Get_Diplomacy_Tech_Exchange_Lists(int actor, int receiver, std::int16_t* counts,
                                      std::uint8_t (*lists)[EXCHANGE_LIST_ENTRIES],
                                      std::uint8_t* offered);
// The receiver's accept or refuse of an exchange offer under its own
// prompt: 1 accepted. No screen calls this either: in the exchanges of the
// screens the receiver answers by naming his counter-offer, and the actor
// then agrees or refuses under the offer prompt.
int Get_Human_Tech_Exchange_Choice();
// One offer under "Take the offer?" with cancel: true when taken.
bool Diplomacy_Take_Offer(const char* offer);
// The technologies the giver has and the receiver may get, most valuable
// first, at most 10; returns their count.
int Get_Diplomacy_Tech_List(int giver, int receiver, std::uint8_t* list);
