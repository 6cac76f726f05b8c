// What the fleet box's files share among themselves.
#pragma once
#include <cstdint>

// The action buttons shown, in the order they are drawn under the close
// button: their pictures (large or small frame) and kinds (0 build outpost,
// 1 colonise, 2 engage, 3 transport troops, 4 attack the attackers' home);
// the count.
int Fleet_Box_Action_Buttons(std::uint8_t** pictures, int* kinds);
// The first entry shown: three per scrolled row.
int First_Fleet_Box_Entry();
// The box's top-left as drawn (its place plus the drag displacement).
int Fleet_Box_Draw_X();
int Fleet_Box_Draw_Y();
// The main screen's help list with the fleet box's buttons.
void Install_Fleet_Box_Help();
