// Input sent step by step, each step once the screen it is meant for is up:
// a headless back end that holds a step back until its condition holds and
// everything sent before has gone out. A step may check the records before
// its input goes, so a test that runs a whole screen loop checks what each
// click did on the way.
//
//   testenv::Install_Input_Gate(testenv::kScreenPass);
//   testenv::On_Screen(Draw_Main_Menu_Screen).click(490, 228);
//   testenv::When([] { return current_screen == 1; }).check([] { ... }).key(0x011B);
//   Main_Menu_Screen();
//   EXPECT_TRUE(testenv::All_Sent());
//   testenv::Remove_Input_Gate();
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/fields/fields.h"
#include "platform/headless/headless.h"

namespace testenv {

// Pumps of one pass of a screen's loop: the first wait a screen test's steps
// usually get (Install_Input_Gate(kScreenPass)).
inline constexpr int kScreenPass = 3;

// A step of input: what it sends (into the script), once ready. It begins
// with a wait of one pass of the screen's loop.
class Step {
 public:
  Step(std::function<bool()> ready, int pass_pumps);
  Step& click(int x, int y, int buttons = 1);
  Step& move(int x, int y);
  // Press or release buttons where the pointer is.
  Step& press(int buttons = 1);
  Step& release(int buttons = 1);
  // A drag with the left button from (x1, y1) to (x2, y2) by way of the
  // middle, each move pumps later than the last.
  Step& drag(int x1, int y1, int x2, int y2, int pumps);
  Step& key(std::uint16_t key_word);
  // A key by scan code and modifiers (plat::keys).
  Step& key(int scan, bool extended, int modifiers = 0);
  Step& text(const std::string& chars);
  // Further pumps before what follows.
  Step& wait(int pumps);
  // Runs the checks at the moment the step goes out, before its input.
  Step& check(std::function<void()> checks);

 private:
  std::function<bool()> ready_;
  std::function<void(plat::headless::Script&)> act_;
  int pass_;
  friend class Gate;
};

// Thrown out of the screen loop (from a poll) when the input has run out for
// about a thousand passes of a screen's loop, while a step waits for its
// condition or after the last step: the test has failed, and the screen
// would otherwise wait for input for ever.
struct Stuck_Input {};

// Makes the gate the back end (on the virtual clock of the running headless
// machine); a step's first wait is pass_pumps. Remove_Input_Gate puts the
// plain headless back end back and drops what was not sent.
void Install_Input_Gate(int pass_pumps);
void Remove_Input_Gate();
// A step sent once the condition holds.
Step& When(std::function<bool()> ready);
// A step sent once the screen whose redraw function is given is up.
Step& On_Screen(Auto_Function draw);
// Whether every step has been sent and delivered.
bool All_Sent();
// The gate's own script (plain, not gated).
plat::headless::Script& Gated_Script();

}  // namespace testenv
