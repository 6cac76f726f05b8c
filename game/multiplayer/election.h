// The turn host's election: every human votes for itself and takes any
// lower vote it hears, so the humans agree on the lowest seat.
#pragma once

// Clears the fields of one turn: votes, turn done, orders, readiness and
// presence; no turn host yet.
void Net_Init_Host_Election();
