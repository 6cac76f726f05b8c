// Leaders coming into an empire's service and leaving it: the random offers
// of the end of turn, hiring with the technologies a leader brings, the
// limit of four leaders of each kind, release back out of play, the
// countdowns of the leaders' turn and the offers of an advanced start.
#pragma once
#include <cstdint>

constexpr int MAX_LEADERS_OF_A_KIND = 4;
// An offered leader not answered within this many turns is released.
constexpr int LEADER_OFFER_TURNS = 30;

// Leaders of the kind owned by the player and in its service (status 0, 1,
// 3 or 4).
std::int16_t N_Fleet_Officers_Owned_By_Player(int player_index);
std::int16_t N_Star_Officers_Owned_By_Player(int player_index);
bool Hero_Slot_Open(int player_index);

// The end-of-turn offer step of one player.
void Random_Officer_Check(int player_index);
// The offer chance in per cent.
std::int16_t Chance_To_Hire_Hero(int player_index);
// Chooses a leader for the player's offer (player byte 1441, its date at
// 3690, the leader's owner set; its status stays out of play until the offer
// is answered); the leader or -1.
std::int16_t Generate_Random_Officer(int player_index);
std::int16_t Select_Leader_For_Hire(int player_index);
bool Leader_Available_For_Hire(int leader);

// Gives the leader to the player, hired (pool) or offered. With four of the
// kind already the longest-waiting offer makes room, or nothing happens.
void Set_Officer_To_Player(int leader, int player_index, bool hired);
// The technologies a hired leader brings, and omniscience from a ship
// officer's galactic lore.
void Give_Leader_Specials_To_Player(int leader, int player_index);
// The leaders screen's purchase of an offered leader.
void Hire_Officer(int player_index, int leader);
// Leaders in limbo (taken off their posts on a screen) back to the pool.
void Move_From_Limbo_To_Pool();
// Releases a leader from its employer back out of play, one level higher.
void Deassign_Officer(int leader);

// The leaders' countdowns: offers age and are released after 30 turns,
// travelling leaders come nearer and a colony leader's star is recomputed
// when it arrives.
void Decrement_Officer_ETA();
// The offers made at the start of an advanced game.
void Allocate_Adv_Civ_Game_Officers();

// Development aids, called by nothing: a copy of every leader record, and
// the choice of the leader the player is offered next turn.
void Save_Officer_Structure();
void Restore_Officer_Structure();
void Leader_Cheat_Popup(int player_index);
