// The view a saved game keeps besides its rules: the map's scale and
// background star field, the stars' twinkle and the movable boxes' shown
// flags (game/model/moveable_box.h), and where a new or loaded game starts
// them.
#pragma once

// The whole galaxy on the map, background star field 2, the stars' twinkle
// cleared, the boxes' hidden flags at their defaults and every box shown as
// its flag says (none but the star-system display, whose flag is -1).
void Set_Saved_View_Defaults();
// Every star's twinkle and its end cleared (-1).
void Clear_Twinkling_Star_Data();
