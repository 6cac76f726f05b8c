// What diplomacy, the council and the random events provide to the game
// model; relations are in game/diplomacy/relations, the random events in
// game/diplomacy/events.
#pragma once
#include <cstdint>

// Treaty states (player byte 1575 + other).
constexpr std::uint8_t TREATY_NONE = 0;
constexpr std::uint8_t TREATY_NON_AGGRESSION = 1;
constexpr std::uint8_t TREATY_ALLIANCE = 2;
constexpr std::uint8_t TREATY_PEACE = 3;
constexpr std::uint8_t TREATY_WAR_FIRST = 4;  // 4, 5 and 6 are states of war
constexpr std::uint8_t TREATY_WAR_LAST = 6;
constexpr std::uint8_t TREATY_WAR_COMPUTERS = 4;  // between two computer empires
constexpr std::uint8_t TREATY_WAR_HUMAN = 5;      // involving a human
constexpr std::uint8_t TREATY_PERMANENT_WAR = 6;  // no relation change, no peace talks
// Treaty kinds of proposals besides the states 1..3.
constexpr int TREATY_KIND_TRADE = 7;
constexpr int TREATY_KIND_RESEARCH = 8;
// The four attitudes (player s16 arrays at 1679, 1695, 1711, 1727).
constexpr int ATTITUDE_PACT = 0;
constexpr int ATTITUDE_AGREEMENT = 1;
constexpr int ATTITUDE_EXCHANGE = 2;
constexpr int ATTITUDE_PEACE = 3;
// A relation change of this amount changes no relation: it only records
// the reason as the turn's worst event.
constexpr int RELATION_MARKER = -10000;
// Relation reasons.
constexpr int REASON_GENERAL = 0;
constexpr int REASON_THREATENING_FLEET = 5;
constexpr int REASON_BIOLOGICAL_WEAPON = 6;
constexpr int REASON_BLOCKADE = 7;
constexpr int REASON_EXPANSION = 8;
constexpr int REASON_COUNCIL_AGAINST = 9;
constexpr int REASON_COLONY_ATTACKED = 10;
constexpr int REASON_SHIPS_DESTROYED = 11;
constexpr int REASON_TRADE_GOODWILL = 12;
constexpr int REASON_RESEARCH_GOODWILL = 13;
constexpr int REASON_TRIBUTE_GOODWILL = 14;
constexpr int REASON_REWARD = 15;
constexpr int REASON_COUNCIL_FOR = 16;
constexpr int REASON_FIRST_CONTACT = 17;
constexpr int REASON_CONTACT_RENEWED = 18;
constexpr int REASON_ALLIANCE_WAR = 19;  // war declared to honour an alliance

inline bool Treaty_Is_War(int state) {
  return state >= TREATY_WAR_FIRST;
}

// The single entry for a change of the owner's (a computer's) relation
// toward the other empire.
void Change_Relations(int amount, int other, int owner, int reason, int detail_1, int detail_2);
// Treaty operations on a pair of empires.
void Start_Treaty(int a, int b, int state);
void Start_Trade_Treaty(int a, int b);
void Start_Research_Treaty(int a, int b);
void Start_Tribute_Treaty(int payer, int receiver, int rate);
void Declare_Peace(int a, int b);
void Declare_War(int aggressor, int victim);
void Break_Treaties(int breaker, int victim);
void Break_Research(int breaker, int victim);
void Break_Trade(int breaker, int victim);
void Break_Tribute(int payer, int receiver);
bool Valid_Treaty_Proposal(int proposer, int receiver, int kind);
// The lowest of the owner's four attitudes toward the other.
std::int16_t Find_Worst_Modifier(int owner, int other);
// 0..6: the owner's personality, 6 for an honourable one the other betrayed.
int Get_Player_Diplomacy_Personality(int owner, int other);
void Adjust_Diplomat_Modifiers(int owner, int other);
void Limit_Treaty_Modifiers();
int Get_War_Count(int a, int b);
void Clear_Last_Proposal_Turn(int a, int b);
void NPC_Treaty_Hatred();
void Add_Diplomacy_Turn_Summary_Messages();
void Check_For_Council_Meeting();
// A random event is to be reported at the start of the human's turn.
bool Check_For_Event_Message(int player_index);
// Reports every such event.
void Check_For_Event(int player_index);
// The turn's random event (at most one), then every event's turn.
void Determine_Event();
void Event_Twiddle();
// A computer's message of this number waits for the human's answer.
bool Diplomacy_Message_Is_Interactive(int message);
// Shows the computer empire's pending message (mode 0) or its sneak-attack
// statement (mode 1) to the local human and carries out the answer.
void Npc_Diplomacy_Screen(int player_index, int mode);
// The conversation of the local human with the empire's ambassador, opened
// from the races screen; returns when it ends (nothing without a screen).
void Diplomacy_Screen(int ambassador);
// A talk or chat message (ids 2000 and 2100) from the human this machine's
// human is talking with.
void Diplomacy_Receive_Message(const std::uint8_t* data, std::uint16_t length, std::uint16_t id);
// The delayed order an empire may give toward another (player byte 2199),
// carried out by the diplomacy rules at the turn's end.
constexpr std::uint8_t DELAYED_ORDER_DECLARE_WAR = 0;
// The human's answers. To a computer's message: 0 accepted, 1 refused, -1
// left (Escape). The council vote: 0 abstain, 1 or 2 the nominee. The
// council's ruling: 1 accepted, 2 defied, 0 no answer. Until the screens
// ask the human, each takes the next queued answer or the neutral one.
int Get_Non_Player_Proposals();
int Council_Player_Vote_Choice();
int Council_Ruling_Choice();
// Queues the human's next answers (scripted play and tests); Clear drops
// those not taken.
void Queue_Human_Answer(int answer);
void Clear_Human_Answers();
// The council of a game without a human: every empire votes as a computer
// and the ruling is accepted (the headless runner's games).
void Check_For_Council_Of_Computers();
// Questions about the running events. A plague or a star about to explode
// sets the colony to research.
bool Event_Check_Colony_Researching(int colony_index);
bool Event_Check_Hyperspace_Flux();
bool Event_Check_Warp_Beast();
bool Event_Check_Comet(int colony_index);
bool Event_Check_Pirate_Activity(int empire);
bool Event_Check_Plague(int colony_index);
bool Event_Check_Population_Boom(int colony_index);
bool Event_Check_Space_Anomaly(int colony_index);
bool Event_Check_Space_Anomaly_At_Star(int star_index);
// The kind of the first event bound to the colony or its star, -1 none.
int Colony_Has_Event(int colony_index);
// The empire the attackers from beyond raid next, -1 none.
int Get_Zirodoz_Victim();
void Event_Race_Eliminated(int empire);
// A monster's news: it attacked the planet (-1 none), or it was beaten by
// the player (-1 none).
void Event_Monster_Update(int monster, int planet_index, int player_index);
// The computer empire's statement before its surprise attack on a human.
void Show_Sneak_Attack_Message(int empire);
void Play_Take_Vorun_Flic();
// The events bound to a colony that is being destroyed end silently.
void Kill_All_Events_At_Colony(int colony_index);
void Event_Vorun_Discovered(int empire);
// Starting relations of a new game.
void Init_Diplomatic_Relations();
// Every event slot free (a new game).
void Init_Events();
void Main_Zirodoz_Room_Screen(int flag);
void Play_Zirodozs_Attack_Flic();
// The clip of a fleet passing the portal to the attackers' home.
void Play_Dimensional_Portal_Flic();
void Play_Normal_Win_Flic();
// The election clip and the victory clip of a human elected ruler.
void Play_Diplomatic_Win_Flic();
void Play_Zirodoz_Win_Flic();
void Play_Loose_Flic();
void Play_Cinematic(const char* clip_name, std::uint32_t clip_flags, int mode);
void Resolve_Delayed_Diplomacy_Orders();
void Set_Opportunity_Attacks();
void Clear_Diplomacy_Messages();
void NPC_Diplomacy();
void Diplomacy_Growth();
void Determine_First_Contacts();
void Determine_Diplomacy_Messages();
void End_Of_Turn_Diplomacy_Adjustments();
// Story clips of the battles: the amoeba eating a colony, a planet destroyed.
void Play_Amoeba_Flic();
void Play_Planetary_Destruction_Flic();
