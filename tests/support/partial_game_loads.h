#pragma once

#include "game/model/savegame.h"

namespace testenv {

// While it lives, loads skip the rules' invariants (the records' own bounds
// are still checked): for fixtures that hold a partial game on purpose, such
// as empires without colonies. The switch is put back as it was on leaving.
class Partial_Game_Loads {
 public:
  Partial_Game_Loads() : was_(Set_Load_Checks_Invariants(false)) {}
  ~Partial_Game_Loads() { Set_Load_Checks_Invariants(was_); }
  Partial_Game_Loads(const Partial_Game_Loads&) = delete;
  Partial_Game_Loads& operator=(const Partial_Game_Loads&) = delete;

 private:
  bool was_;
};

}  // namespace testenv
