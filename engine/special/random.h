// The one random generator of the game logic. Its arithmetic is part of
// saved games and network play: every machine must draw the same numbers in
// the same order.
//
// Only the rules draw from it. Code whose running depends on the machine's
// pace (screens and their redraws, news and chat lines, waits and the
// network pump) may draw only inside a Kept_Random_State, which puts the
// state back as it found it: a game then plays the same however fast each
// machine runs. Test builds hold the pump and the waits to it: a draw inside
// a Paced_Loop, outside a kept state or a rule step, ends the program.
#pragma once
#include <cstdint>

extern std::uint32_t random_seed;

// Uniform 1..n (1 for n = 0, which leaves the seed alone; every other call
// advances the seed at least once).
std::uint32_t Random(std::uint32_t n);
void Set_Random_Seed(std::uint32_t seed);
std::uint32_t Get_Random_Seed();
// Seeds from the calendar clock.
void Randomize();

// One draw for display, news, chat or pace: 1..n, the state left as it was.
std::uint32_t Random_Kept(std::uint32_t n);

// Draws for display, news, chat and pace: the state is as it was when the
// scope ends. Anything may draw while one is open, also in a wait.
class Kept_Random_State {
 public:
  Kept_Random_State();
  ~Kept_Random_State();
  Kept_Random_State(const Kept_Random_State&) = delete;
  Kept_Random_State& operator=(const Kept_Random_State&) = delete;

 private:
  std::uint32_t seed_;
};

// A wait or pump loop, or a step of one: how often it runs is the machine's
// pace, so the rules may not draw in it.
class Paced_Loop {
 public:
  Paced_Loop();
  ~Paced_Loop();
  Paced_Loop(const Paced_Loop&) = delete;
  Paced_Loop& operator=(const Paced_Loop&) = delete;

 private:
  bool rules_may_draw_;
};

// A rule step that a pump runs in the game's own order (the turn host's
// battles as each human's machine reports, a battle fought on this machine
// when its turn comes): its draws are the game's.
class Rule_Step {
 public:
  Rule_Step();
  ~Rule_Step();
  Rule_Step(const Rule_Step&) = delete;
  Rule_Step& operator=(const Rule_Step&) = delete;

 private:
  bool rules_may_draw_;
};
