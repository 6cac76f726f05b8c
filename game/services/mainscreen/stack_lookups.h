// The main screen's lookups (built in game/mainscreen/map) between ships,
// stack nodes, stacks, map icons, the fleet movement box's rows and the
// star-system display's ship rows, and the fleet box's saved ships (kept across a rebuild of the
// stacks, and per hot-seat player). Results are stack, node, icon or ship numbers (0 or -1 when
// there is none, as each line says).
#pragma once
#include <cstdint>

// The first node of stack s; 0 without stacks; for s equal to the count,
// Ship_Stack_From_Saved_Array; beyond it the fleet box closes and 0.
std::int16_t Node_Ptr_From_Ship_Stack(int stack);
// The first of the node entries holding the ship, -1 none.
std::int16_t Node_Ptr_From_Ship_Id(int ship_index);
std::int16_t System_Ship_Scanned_To_Ship_Id(int node);
// The stack containing the ship (0 none).
std::int16_t Ship_Stack_From_Ship_Id(int ship_index);
// The stack the icon shows: 0 without stacks, -1 when none matches.
std::int16_t Ship_Stack_From_Ship_Icon(int icon);
// The first icon whose stack contains the node (0 none).
std::int16_t Ship_Icon_Id_From_Node_Ptr(int node);
// The first icon showing the node of the star-system display's ship row
// (0 none).
std::int16_t System_Ship_Chosen_To_Ship_Icon_Id(int row);
std::int16_t Button_Ship_Node_Ptr(int icon);
// The ship of the icon's node (0 when the node is outside 0..499).
std::int16_t Ship_Icon_Ship_Id(int icon);
std::int16_t Ship_Icon_Owner(int icon);
std::int16_t Ship_Stack_Owner(int node);
std::int16_t Fleet_Movement_Owner(int row);
std::int16_t Owner_Of_First_Ship_In_Fleet_Box();
std::int16_t Ship_Icon_Star_Id(int icon);
std::int16_t Ship_Icon_X(int icon);
std::int16_t Ship_Icon_Y(int icon);
std::int16_t Ship_Stack_Location(int node);
// The star of a stack at rest (its location code).
std::int16_t Ship_Stack_Star_Id(int node);
std::int16_t Ship_Stack_X(int node);
std::int16_t Ship_Stack_Y(int node);
// The node's ship index is above 499.
bool Stack_Ship_Orbiting_Planet(int node);
std::int16_t Fleet_Movement_Ship_Id(int row);
std::int16_t Fleet_Movement_Icon_Selected(int row);
// The stack containing the row's node (0 none).
std::int16_t Fleet_Movement_Icon_Ship_Stack(int row);
// The selected ships of the local human (of the ship type, 255 any), in node
// order, after length entries of -1; returns the count.
int Get_Fleet_Box_Selected_Ship_Ids(std::int16_t* out, int length, int type_filter);
// Remembers the ships of the fleet box's rows.
void Build_Saved_Ship_Array();
void Clear_Fleet_Box_Selected_Ship_Status();
// The first stack holding a remembered ship becomes the fleet box's stack.
bool Get_Stack_Start_From_Saved_Ship_Array();
// The stack headed by a remembered ship, else the first stack of the lowest
// remembered ship's owner; -1 without stacks.
std::int16_t Ship_Stack_From_Saved_Array();
// A stack of another owner at or bound for a star where the local human has
// a colony.
bool Enemy_Ship_Going_To_My_Colony();
void Save_Hotseat_Fleet_Box_Ship(int player_index);
void Set_Hotseat_Fleet_Box_To_Last_Stack(int player_index);

// A ship of a non-player owner at rest at the star, with its owner.
bool Star_Guarded_By_Monster(int star_index, std::int16_t* out_owner);
// Some map icon has the location code.
bool At_Least_One_Ship_At_Location(int location);
