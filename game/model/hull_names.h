// A hull's name for a number of ships: the hull table's second text is its
// name for several ("Frigates").
#pragma once

// Singular for 1, plural otherwise; the singular where no plural was
// loaded, "" for a row outside the hull table.
const char* Hull_Count_Name(int hull, int count);
