// Stepping a point along a straight line toward a target, as the battle
// screens draw their beams: the ground battle's rifle bolts and the tactical
// battle's weapon beams.
#pragma once
#include <cstdint>

// Moves (x, y) by step toward (tx, ty): the longer axis by step, the other in
// proportion; onto the target when it is at most step away; nothing for a
// step below 1. The result is not used.
int Dask_Interpolate_Line(std::int16_t* x, std::int16_t* y, int tx, int ty, int step);
