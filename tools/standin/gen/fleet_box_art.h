// The fleet movement box's pictures in "BUFFER0.LBX" (the selection frame,
// the frame parts of both sizes, the scroll bar, the All button and the
// labelled action buttons) and the galaxy mini-map's star markers of
// "gstar.lbx" (the main screen's and the colony screens' sets), added by
// the writers of those archives.
#pragma once
#include <vector>

#include "tools/standin/lbx_writer.h"

namespace standin {

// Sets entries 11 and 51..72 of the main-screen archive.
void Add_Fleet_Box_Pictures(std::vector<Bytes>& buffer0);
// The mini-map marker of colour index c (0..7 banner colours, 8 a star
// without an empire, 9 and 10 a black hole): entry c + 1 of "gstar.lbx".
Bytes Galaxy_Map_Star(int c);
// The colony screens' and the bribe popup's animated marker of colour index
// c (9 a black hole): entry c + 23 of "gstar.lbx".
Bytes Colony_Map_Star(int c);

}  // namespace standin
