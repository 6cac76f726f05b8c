// The galactic council: who is nominated, how every member votes, whether
// the vote elects a ruler, and what accepting or defying the ruling does.
#pragma once
#include <cstdint>

constexpr int COUNCIL_NOMINEES = 2;
constexpr int COUNCIL_MAX_MEMBERS = 6;
constexpr int COUNCIL_VOTE_ABSTAIN = 0;
constexpr int COUNCIL_VOTE_FIRST = 1;
constexpr int COUNCIL_VOTE_SECOND = 2;
constexpr int COUNCIL_RULING_ACCEPTED = 1;
constexpr int COUNCIL_RULING_DEFIED = 2;
// Message states of a sitting.
constexpr std::uint8_t COUNCIL_STATE_OPENS = 0;
constexpr std::uint8_t COUNCIL_STATE_NOMINEES = 1;
constexpr std::uint8_t COUNCIL_STATE_VOTE = 2;
constexpr std::uint8_t COUNCIL_STATE_ABSTENTION = 3;
constexpr std::uint8_t COUNCIL_STATE_ELECTED = 4;
constexpr std::uint8_t COUNCIL_STATE_NOBODY = 5;
constexpr std::uint8_t COUNCIL_STATE_DEFIED = 6;
constexpr std::uint8_t COUNCIL_STATE_OVER = 99;

extern std::uint8_t council_nominees[COUNCIL_NOMINEES];
extern std::int16_t council_nominee_votes[COUNCIL_NOMINEES];
extern std::uint8_t council_members[COUNCIL_MAX_MEMBERS];
extern std::int16_t council_member_votes[COUNCIL_MAX_MEMBERS];
extern std::uint8_t council_total_members;
extern std::int16_t council_total_votes;
extern std::int16_t council_nominee_vote_total[COUNCIL_NOMINEES];
extern std::int8_t council_voter;
extern std::int16_t council_vote_cast;
extern std::uint8_t council_vote_for;
extern std::uint8_t council_state;
extern std::uint8_t winning_player;

// One vote per started ten population.
int Calc_Council_Vote(int empire);
// 1 when the computer voter votes for nominee n against the other, o.
int Vote_Check(int n, int v, int o);
// Nominees, members and votes of a sitting (the chamber's pictures follow
// them); false when fewer than two empires have votes (no council).
bool Reload_Main_Council_Screen();
// Every member's vote; the human (-1 none) answers through the service.
void Council_Votes(int human);
void Council_Vote_Result(int choice, int voter);
void Council_Player_Vote(int human);
void Council_Finished_Voting(int human);
// The human's answer to an election (a game without a human accepts it).
void Council_Accept_Ruling(int human);
// A whole sitting without its pictures, with the human (-1 none) voting and
// answering the ruling.
void Control_Main_Council_Screen(int human);
// The sitting's next state: from the opening to the nominations to the
// votes; a vote's state stays; after an outcome the sitting is over.
void Next_Council_State();
// The council may sit this turn.
bool Council_Due();
// The message of the sitting's state shown in the chamber until the human
// clicks (nothing while the chamber is not up).
void Show_Council_Message();
// The sitting as the human sees it (pictures, speeches); the neutral
// default holds it without them.
void Main_Council_Screen();
void Council_Player_Voted_Winner();
