// The board's steps that draw from the game's generator while the board is
// built (the builder seeds it and puts the game's seed back).
#pragma once

// Finds the picture's cell as Get_Bldg_CR, drawing from the generator.
bool Board_Find_Picture(int picture, int* out_c, int* out_r);
void Build_Road_List_Based_On_Bldg_List();
void Build_Veggie_List_Based_On_Bldg_List(int colony_index);
void Clear_Veggie_List();
