// The computer players' leaders: hiring, marooned leaders and the posts of
// ship officers and colony leaders (the turn's step is the service
// Do_AI_Leaders).
#pragma once

void Assign_Unassigned_Leaders(int player_index);
// The officer goes to the player's best warship without an officer.
void Assign_Fleet_Officer(int player_index, int leader);
// The officer moves to a better warship beside its own.
void Reassign_Fleet_Officer(int player_index, int leader);
// The colony leader goes to the star where its skills count most.
void Assign_Star_Officer(int player_index, int leader);
