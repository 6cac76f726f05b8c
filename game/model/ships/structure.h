// Hit points of a design.
#pragma once
#include <cstdint>

struct s_ship_design;

// The hull's strategic structure in a strategic-combat game; otherwise the
// hull's structure raised by the armour's hit bonus, tripled with special 27.
std::int16_t Get_Design_Structure(const s_ship_design* design);
