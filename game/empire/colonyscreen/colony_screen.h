// The colony screen (screen 1): one colony of the player with its board,
// production, morale, jobs, troops, leader and build-queue head; colonists
// moved between jobs and colonies, the head bought, buildings sold, the
// player's colonies stepped through, the build queue and leaders visited.
#pragma once
#include <cstdint>

// Starts the screen again on another colony of the player (the caller
// leaves its loop with the screen state still 1).
void Set_Colony_Screen_To_New_Colony(int colony_index);
// The next (or previous) colony of the colony's owner that is not an
// outpost, in record order around the end; the colony itself when none.
int Get_Next_Colony(int colony_index, bool backwards);
// The buy button's action: refusals in a box, else the confirmation.
void Tested_Colony_Buys_Outright(int colony_index, bool redraw);
bool Colony_Can_Buy_Product_0(int colony_index);
// Recomputes the colony; while colonists are carried, move_colonist follows
// the last of them.
void Col_Calc_Wrapper(int colony_index);
// Ends a pick-up and recomputes the shown colony.
void Reset_Field_Mode();
void Reset_Field_Arrays();
// The redraw state after a popup or box: callback, whole redraw, help.
void Restore_Colony_Screen();
int N_Colonies_And_Outposts_At_Star(int star_index);
// The colony's kind as a text (colony, outpost, base).
const char* Colony_Type(int colony_index);
// Founds a colony of the local player on the planet; false when it has one
// or no record is free.
bool Colonize_Planet(int planet_index);

// Turns to finish the head (1 once bought, 10,000 without industry).
int Calculate_Current_Production_Turn_Count(int colony_index);
// The turns still needed with the product as the queue's head (the build
// queue's working copy may head with another product than the colony's).
int Calculate_Production_Turn_Count_For(int colony_index, std::int16_t head);
int Calculate_Colony_Turn_Count_From_Scrap_For_Prod(int colony_index, int product);

// Pointer pictures.
void Picture_To_Mouse(std::uint8_t* picture);
void Clear_Mouse_Picture();
void Reset_Mouse_Picture();

// The screen's redraw callback.
void Draw_Colony_Screen();
