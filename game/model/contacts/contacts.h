// Contacts between empires: two empires are in contact when a colony of one
// lies within the extended supply range of the other. Recomputed once a
// turn; losing contact ends trade and research agreements and brings the
// spies home.
#pragma once

void Compute_Contacts();
