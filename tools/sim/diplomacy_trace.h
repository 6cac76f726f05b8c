// The diplomacy of a game as it goes: a line for every change of a treaty
// or side treaty between two empires, every surrender, every technology
// swapped between computer empires, every message a computer ambassador
// will bring a human, every sneak attack planned and every sitting of the
// council.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/gamedata.h"

namespace sim {

class Diplomacy_Trace {
 public:
  // Starts from the live game; while it lives it watches the turn's phases.
  Diplomacy_Trace();
  ~Diplomacy_Trace();
  Diplomacy_Trace(const Diplomacy_Trace&) = delete;
  Diplomacy_Trace& operator=(const Diplomacy_Trace&) = delete;
  // What changed since the last call (or the start); each line begins with
  // the star date.
  std::vector<std::string> Changes();

 private:
  struct Pair {
    std::uint8_t treaty, trade, research;
    std::int16_t tribute;
  };
  static void Observe(const char* phase);
  void Before_Diplomacy();
  void After_Diplomacy();
  void Remember();

  Pair pairs_[MAX_PLAYERS][MAX_PLAYERS] = {};
  std::uint8_t known_[MAX_PLAYERS][NUM_TECH_APPS] = {};
  std::int16_t next_council_ = 0;
  std::int16_t sneak_[MAX_PLAYERS] = {-1, -1, -1, -1, -1, -1, -1, -1};
  std::vector<std::string> pending_;
};

}  // namespace sim
