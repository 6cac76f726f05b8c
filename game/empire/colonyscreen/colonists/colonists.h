// Colonists picked up and dropped: on another job row of the same colony to
// change their job, or on another colony of the player to move them there.
// A pick-up takes the clicked colonist and every later one of the colony
// that is identical to it; the model decides who may move where and how
// long it takes, this module applies that to the cluster and tells the
// player what happened.
#pragma once
#include <cstdint>

#include "game/model/colony.h"

// Unit states.
constexpr int POP_STATE_PLAYER = 2;
constexpr int POP_STATE_NATIVE = 3;
constexpr int POP_STATE_ANDROID = 4;

// The colony whose units are picked up, -1 none.
extern std::int16_t cluster_colony_n;
// Set while a popup draws the screen below: the cluster is not drawn then.
extern std::uint8_t g_hacky_dont_draw_cluster_flag;

// The player's colonies (not outposts) in record order, then -1: room for
// every record and the end mark.
constexpr int COLONY_LIST_SIZE = MAX_COLONIES + 1;
extern std::int16_t g_colony_list_ptr[COLONY_LIST_SIZE];

int Pop_To_Pop_State(std::uint32_t unit);
int Get_Effective_Pop_Player(int colony_index, int unit);
void Get_Cluster(int colony_index, int unit);
void Clear_Cluster();
int Get_First_Unemployed(int colony_index);
int Get_Num_Unemployed(int colony_index);
bool Pops_Identical(int colony_a, int unit_a, int colony_b, int unit_b);
bool Give_Colonist_New_Job(int colony_index, int unit, int job);
// Placed units matching every argument that is not -1; a race number r
// matches the units of the players of race r (natives and androids none).
int Sum_Colonists(int colony_index, int job, int state, int race, int unused, int conquered);
// Drops the cluster on a colony (the same colony for a job change); job -1
// keeps each unit's job.
void Send_Cluster(int target, int job);
// Fills g_colony_list_ptr; answers the number of colonies listed.
int Build_Global_Colony_List();
// A unit's description (race, state, job) into out.
void Colony_Pop_String(int colony_index, int unit, char* out, int size);
