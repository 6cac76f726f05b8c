// Growth and the end-of-turn changes of colonies: growth and starvation
// points of each race, births and deaths, assimilation and the occupation
// policy, barracks, the completion of the build queue's head, and colonies
// left without people.
#pragma once

// Fills each race's growth points of this turn.
void Colony_Pop_Grows(int colony_index);
// The job (0 food, 1 industry, 2 research) whose output is more than half of
// the three together, else 255.
void Colony_Specialty(int colony_index);
void Post_Import_Computing(int colony_index);
// While kept (a pass that changes nothing but colony records, such as the
// computer players' job choices), Post_Import_Computing leaves alone a colony
// whose record is byte for byte what its last computation in the pass left:
// the figures would come out the same. Starting or ending drops what was kept.
void Keep_Colony_Growth(bool keep);
// Every inhabited colony, first slot to last.
void Apply_All_Colony_Changes();
void Apply_Colony_Changes(int colony_index);
void Apply_Colony_Pop_Growth(int colony_index);
void Apply_Assimilation(int colony_index);
void Produce_Ground_Military(int colony_index);
void Apply_Production(int colony_index);
// A colony without units loses its buildings one by one and goes when none
// is left and no settlers are bound for it.
void Ghost_Colony_Stuff(int colony_index);
// The colony's units equal what its planet holds for its owner.
bool Housing_Is_Useless(int colony_index);
