// Surrender and elimination. During a turn diplomacy and the council record
// surrenders: per star, the empire to which each empire hands its colonies
// there (star bytes 103..110), and per empire the empire to which it hands
// everything (player byte 3698); -1 none. The end of turn carries them out
// together. An empire left without an inhabited colony is eliminated after
// the battles.
#pragma once
#include <cstdint>

// Every star and empire surrender entry := -1 (a new game).
void Init_Surrenders();

// Whether the giver may hand its colonies at the star to the receiver: never
// the star of its capital, never its only star, never to an empire that is
// itself handing the star to the giver, not twice, and only within the
// receiver's normal range.
bool May_Surrender_Star(int star_index, int giver, int receiver);
// Records it; chains collapse (whoever hands the star to the giver now
// hands it to the receiver, and to whomever the receiver hands it).
void Surrender_Star(int star_index, int giver, int receiver);
// False when the receiver is surrendering to the giver or the giver already
// surrenders.
bool May_Surrender_Empire(int giver, int receiver);
void Surrender_Empire(int giver, int receiver);

// The turn step: every recorded star surrender, then every empire surrender.
void Do_Surrenders();
void Do_Surrender_Star(int star_index, int giver, int receiver);
void Do_Surrender_Colony(int colony_index, int receiver);
// Everything of the giver goes to the receiver; the giver is eliminated.
void Do_Surrender_Empire(int giver, int receiver);

// Removes an empire from the game: its outposts, leaders, ships, spies,
// treaties, freighters, settlers and treasury.
void Eliminate_Player(int empire);
// Eliminates every empire without an inhabited colony (last first); every
// empire's last attacker is forgotten.
void Check_For_Eliminated_Players();
int N_Living_Players();
int N_Living_Human_Players();

// Stars the giver could hand to the receiver (within the receiver's fuel
// range, not the capital's star), highest star first, into list when it is
// given; the number, 0 when the giver holds only one star.
int Get_Possible_Surrender_Systems(int giver, int receiver, std::int16_t* list);
// One of them by its population: among the heaviest half with prefer_large,
// else among the lightest half; -1 when there is none.
int Get_Surrender_System(int giver, int receiver, bool prefer_large);
