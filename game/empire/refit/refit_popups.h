// The refit popups of the build queue: the warships of the player standing
// at the shown colony's star, one of them chosen to be rebuilt, and the
// design it becomes (an existing design of its hull size, copied into the
// owner's scratch slot, or a new one).
#pragma once
#include <cstdint>

#include "game/model/ship.h"

constexpr int MAX_REFIT_SHIPS = 500;
constexpr int REFIT_CELLS = 15;
constexpr int REFIT_COLUMNS = 5;
// The picture of the ship that can never be refitted.
constexpr int UNREFITTABLE_PICTURE = 44;

// The player's warships at rest at the star, in record order.
int Build_Ship_List(int star_index, std::int16_t* ships, int max);
// Why the colony may not refit the ship: 0 when it may, else the language
// string of the refusal (the picture that is never refitted, a hull the
// colony may not build, a ship designed by another empire).
int Refit_Refusal(int colony_index, int ship_index);
// The red label over a ship that may not be refitted (0 none).
int Refit_Label(int colony_index, int ship_index);
// Whether one of the owner's design slots 0 .. 4 has the hull size.
bool Refit_Design_Exists(int owner, int hull);
// A click on design slot i for the ship: REFIT_TO_DESIGN_SLOT with the slot
// copied into the owner's scratch slot, else 0 (another hull size).
int Refit_To_Design(int ship_index, int slot);
