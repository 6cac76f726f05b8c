// Per-star summaries of the colonies in a star's orbits (who has a colony,
// an interdictor, gates, nets or stations there) and the turn's blockades.
#pragma once

// Rebuilds the star's has-colony, interdictor, station-redirect, gate and
// net bytes from the colonies in its five orbits.
void Compute_Star_Colony_Stuff(int star_index);
void Compute_All_Star_Colony_Stuff();
// After a colony changed owner: its star again, and with an interdictor
// (building 45) the ship arrival times of every empire.
void Do_Colony_Owner_Change_Star_Colony_Stuff(int colony_index);
// Building 40, 8 or 41 stands.
bool Colony_Can_Build_Large_Ships(int colony_index);
// The turn's blockades: every warship at a star blockades the colonies there
// of the empires its owner is at war with (a monster's every colony), and an
// empire blockading without a colony of its own at the star pays for it in
// relations.
void Compute_Blockades();
// Nothing to rebuild: kept for the load path.
void Rebuild_WFI_List();
