// Drawing the map's ship icons: each stack's picture in its owner's colour,
// the fleet box's icon and the icon under the pointer drawn last, the
// destination lines of the stacks the local human follows and the turns to
// arrival printed on moving stacks.
#pragma once
#include <cstdint>

// The owner's icon picture at the current zoom level, fetched through the
// archive cache (valid until the next cache load); null for owners without
// one. The highlighted flag only picks the slot that remembers it.
std::uint8_t* Get_Ship_Icon_Pict_Seg(int owner, int highlighted);
// Every icon from the last to the first; without all, the fleet box's icon
// and the icon under the pointer are left for last.
void Draw_Ship_Icons(int all);
void Draw_Fleet_Box_Selected_Ship_Seg();
void Draw_Scanned_Ship_Seg();
// The icon whose stack the open fleet box shows, -1 none.
int Fleet_Box_Ship_Icon();
void Do_Ship_Destination_Lines();
void Draw_Ship_Destination_Line(int star_x, int star_y, int icon_x, int icon_y,
                                const std::uint8_t* colors);
void Print_Eta_On_Ship_Icon(int node, int zoom_level, int x, int y);
// Whether the icon's stack gets a destination line.
bool Ship_Icon_Has_Destination_Line(int icon);
