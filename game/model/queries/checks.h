// Consistency checks of the galaxy records, run after a game is loaded or
// created and at the end of each turn. A broken link is logged and the game
// goes on; the result lets tests fail on it.
#pragma once

// Every planet of a star in its own orbit slot: returns the number of orbits
// holding more than one planet (each is logged with the star's name).
int Confirm_Planet_And_Star_Index_Link(const char* label);
