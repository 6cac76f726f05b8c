// Carving and releasing the planning block (for the planning pass only).
#pragma once

// Marks the screen block and carves every table from it, zeroed; a block
// still held from an unfinished turn is released first. The program ends
// when the screen block cannot hold them.
void Allocate_AI_Tables();
// Gives the whole block back; every table pointer becomes null.
void Release_AI_Tables();
