// The trace of the empires' diplomacy.
#include "tools/sim/diplomacy_trace.h"

#include <cstdio>
#include <cstring>

#include "game/diplomacy/council/council.h"
#include "game/model/events.h"
#include "game/model/research/research.h"
#include "game/model/turn/next_turn.h"
#include "game/services/diplomacy.h"

namespace sim {
namespace {

// The one trace the turn's phases reach: a new trace takes the place of an earlier one, and a
// destructor clears it only while it still points at that trace.
Diplomacy_Trace* watching = nullptr;

// Any state not named here, including any unlisted value, reads as "war".
const char* Treaty_Name(int state) {
  switch (state) {
    case TREATY_NONE:
      return "no treaty";
    case TREATY_NON_AGGRESSION:
      return "non-aggression pact";
    case TREATY_ALLIANCE:
      return "alliance";
    case TREATY_PEACE:
      return "peace";
    case TREATY_PERMANENT_WAR:
      return "permanent war";
    default:
      return "war";
  }
}

// Loops over empires stop at both the game's player count and the arrays' bound of MAX_PLAYERS.
int Players() {
  return NUM_PLAYERS < MAX_PLAYERS ? NUM_PLAYERS : MAX_PLAYERS;
}

}  // namespace

// The treaties and the council's next turn are taken before the trace is hooked in, so the first
// Changes compares with the game as it stood here.
Diplomacy_Trace::Diplomacy_Trace() {
  Remember();
  next_council_ = next_council_meeting_turn;
  watching = this;
  turn_phase_observer = Observe;
}

Diplomacy_Trace::~Diplomacy_Trace() {
  if (watching == this) {
    watching = nullptr;
    turn_phase_observer = nullptr;
  }
}

// A static function, so it reaches the trace through watching; other phase names are ignored, and
// the technology snapshot of NPC_Diplomacy is what After_Diplomacy compares with at
// Diplomacy_Growth.
void Diplomacy_Trace::Observe(const char* phase) {
  if (watching == nullptr) return;
  if (std::strcmp(phase, "NPC_Diplomacy") == 0) watching->Before_Diplomacy();
  if (std::strcmp(phase, "Diplomacy_Growth") == 0) watching->After_Diplomacy();
}

// Snapshots all MAX_PLAYERS by MAX_PLAYERS pairs, a == b included, although Changes reads only
// those below Players().
void Diplomacy_Trace::Remember() {
  for (int a = 0; a < MAX_PLAYERS; ++a) {
    for (int b = 0; b < MAX_PLAYERS; ++b) {
      const s_player& p = player[a];
      pairs_[a][b] = {p.treaty[b], p.trade_treaty[b], p.research_treaty[b], p.tribute[b]};
    }
  }
}

void Diplomacy_Trace::Before_Diplomacy() {
  for (int p = 0; p < MAX_PLAYERS; ++p) std::memcpy(known_[p], player[p].tech_app, NUM_TECH_APPS);
}

// Technologies gained and surrenders decided in the computers' diplomacy.
void Diplomacy_Trace::After_Diplomacy() {
  char line[200];
  for (int p = 0; p < Players(); ++p) {
    for (int a = 0; a < NUM_TECH_APPS; ++a) {
      // Only a technology that was not known before the phase and is known after it makes a line.
      if (known_[p][a] == TECH_KNOWN || player[p].tech_app[a] != TECH_KNOWN) continue;
      std::snprintf(line, sizeof line, "%d swap: empire %d gets technology %d", stardate, p, a);
      pending_.push_back(line);
    }
    // Checked on each After_Diplomacy, so a surrender still set and not carried out makes a line
    // again on each later turn's diplomacy.
    if (player[p].surrender_to >= 0 && player[p].eliminated == 0) {
      std::snprintf(line, sizeof line, "%d surrender: empire %d to %d", stardate, p,
                    player[p].surrender_to);
      pending_.push_back(line);
    }
  }
}

// The lines gathered by After_Diplomacy come first and pending_ is left empty, then the treaty
// comparisons follow.
std::vector<std::string> Diplomacy_Trace::Changes() {
  std::vector<std::string> lines;
  lines.swap(pending_);
  char line[200];
  for (int a = 0; a < Players(); ++a) {
    for (int b = 0; b < Players(); ++b) {
      if (a == b) continue;
      const s_player& p = player[a];
      const Pair& was = pairs_[a][b];
      // Treaties and side treaties are read from a's side and only for b > a, so each pair gives
      // one line: a change between 2 and 5 prints once as "2 and 5"; tribute is paid one way, so
      // both orders are checked.
      if (b > a && p.treaty[b] != was.treaty) {
        std::snprintf(line, sizeof line, "%d treaty: %d and %d: %s (was %s)", stardate, a, b,
                      Treaty_Name(p.treaty[b]), Treaty_Name(was.treaty));
        lines.push_back(line);
      }
      if (b > a && (p.trade_treaty[b] != was.trade || p.research_treaty[b] != was.research)) {
        std::snprintf(line, sizeof line, "%d side treaties: %d and %d: trade %d research %d",
                      stardate, a, b, p.trade_treaty[b], p.research_treaty[b]);
        lines.push_back(line);
      }
      if (p.tribute[b] != was.tribute) {
        std::snprintf(line, sizeof line, "%d tribute: %d pays %d at rate %d", stardate, a, b,
                      p.tribute[b]);
        lines.push_back(line);
      }
    }
  }
  for (int a = 0; a < Players(); ++a) {
    const s_player& p = player[a];
    for (int b = 0; b < Players(); ++b) {
      // Reported on each call while the message stays pending; messages from human empires are
      // skipped.
      if (b == a || p.pending_message[b] == 0 || p.objective == OBJECTIVE_HUMAN) continue;
      std::snprintf(line, sizeof line, "%d message: %d to %d: statement %d", stardate, a, b,
                    p.pending_message[b]);
      lines.push_back(line);
    }
    // sneak_ starts at -1, so a first plan is reported; a plan dropped back to -1 prints nothing
    // but is stored, so a later plan on the same target prints again.
    if (p.sneak_attack_target != -1 && p.sneak_attack_target != sneak_[a]) {
      std::snprintf(line, sizeof line, "%d sneak plan: %d against %d at planet %d", stardate, a,
                    p.sneak_victim, p.sneak_attack_target);
      lines.push_back(line);
    }
    sneak_[a] = p.sneak_attack_target;
  }
  // Taken after the comparisons so the next call reports only what changed after this one.
  Remember();
  // A meeting shows as a change of the next meeting's turn; when COUNCIL_FLAG is at least 2,
  // council_vote_for 0 prints the first nominee elected, any other value the second.
  if (next_council_meeting_turn != next_council_) {
    const int first = council_nominees[0];
    const int second = council_nominees[1];
    std::snprintf(line, sizeof line,
                  "%d council: %d (%d votes) against %d (%d votes) of %d votes: %s", stardate,
                  first, council_nominee_vote_total[0], second, council_nominee_vote_total[1],
                  council_total_votes,
                  COUNCIL_FLAG >= 2 ? (council_vote_for == 0 ? "first elected" : "second elected")
                                    : "nobody elected");
    lines.push_back(line);
    next_council_ = next_council_meeting_turn;
  }
  return lines;
}

}  // namespace sim
