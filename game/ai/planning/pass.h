// The steps of the planning pass, in the order Compute_AI_Data runs them.
#pragma once

// Ratings of every ship against every player, the en-route tables (made
// cumulative) and the players' fleet strengths.
void Rate_Ships();
// Which stars lie in each player's supply range and extended range.
void Compute_Supply_Ranges();
// Turns between stars per player, and of every moving ship to each star.
void Compute_Turn_Tables();
// The players' routes between stars kept from earlier turns serve (those
// whose turn table, ranges, stops, drive or gates changed are dropped)
// until Close_Kept_Routes, which the pass calls once its own steps are done.
void Open_Kept_Routes();
void Close_Kept_Routes();
void Compute_Colony_Facts();
void Compute_Star_Facts();
void Compute_Player_Facts();
// The sorted warship list, its per-star index and the refit lists.
void Build_Warship_List();
// What every player's warships can have at each star within 0..9 turns.
void Compute_Fleet_Reach();
// Planet and star stage weights.
void Compute_Stage_Weights();
// Star surrenders promised in the last turn's battles are recorded.
void Do_Pending_Star_Surrenders();
