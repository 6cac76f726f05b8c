// Component names for a number of them: the hull and weapon tables' second
// texts are their names for several ("Frigates", "Laser Beams").
#pragma once

// Singular for 1, plural otherwise; the singular where no plural was
// loaded, "" for a row outside the table.
const char* Hull_Count_Name(int hull, int count);
const char* Weapon_Count_Name(int weapon, int count);
