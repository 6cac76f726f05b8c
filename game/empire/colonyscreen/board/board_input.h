// The board's fields on the colony screen: cells and stations under the
// pointer, selling them, and their descriptions on a right click.
#pragma once
#include <cstdint>

void Add_Bldg_Fields();
void Add_Satellite_Fields();
void Check_Bldg_Fields(int clicked, int scanned);
void Check_Satellite_Fields(int clicked, int scanned);
// Whether the point lies on a station or on a building that a right click
// describes (not a house or rubble).
bool Description_Under_Point(int x, int y);
