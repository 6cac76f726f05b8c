// The game's invariants: links between records that name each other, counts
// within their limits and fields within their ranges, as they hold between
// turns. The headless runner checks them after every turn, and a saved game
// or a network game's image that breaks one is refused. Each broken
// invariant is reported by name with what broke it.
#pragma once
#include <string>
#include <vector>

struct s_broken_invariant {
  std::string name;    // which invariant
  std::string detail;  // the record and the values
};

// Which invariants a check covers: every one, or only those each record
// keeps on its own (counts, codes and fields within their ranges, a colony
// within its planet's limit), without the links between records. A network
// machine that takes another machine's records for one battle in the middle
// of a turn holds the rest as they were at the turn's start until the
// turn's image comes: only the records' own invariants hold there.
enum class Invariant_Scope { WHOLE_GAME, RECORDS_ALONE };

// The invariant that an empire in the game holds a colony and one out of it
// none: within a turn's battles an empire may lose its last colony, and is
// out of the game once the battles are over.
extern const char* const INVARIANT_COLONIES_OF_EMPIRES;

// Every invariant of the scope over the live game; empty when all hold. At
// most that many reports per invariant are kept (0: every one, for a
// comparison of two games' reports).
std::vector<s_broken_invariant> Check_Game_Invariants(
    Invariant_Scope scope = Invariant_Scope::WHOLE_GAME, int reports_per_invariant = 3);
