/*
 * Input gate: a headless back end that holds queued steps until each may go. When and On_Screen
 * queue a Step with a ready test and an action built by chaining builder calls. Each pump releases
 * front steps whose test holds once the script has drained, writes their input into the script,
 * then lets the base pump deliver it. If input stays idle for kStuckPumps polls, Starved reports
 * the failure and throws Stuck_Input out of the poll. Install_Input_Gate must come before When,
 * since a step takes the gate's pass.
 */
#include "tests/support/input_gate.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace testenv {

class Gate : public plat::headless::Backend {
 public:
  void pump() override {
    // Several steps may go in one pump, but only while the script is empty, so one step's input
    // never mixes with the next's.
    while (!steps.empty() && script.done() && steps.front()->ready_()) {
      const std::unique_ptr<Step> step = std::move(steps.front());
      steps.pop_front();
      step->act_(script);
      // Counts released steps; the failure message names step sent + 1 as the one that waited.
      ++sent;
    }
    plat::headless::Backend::pump();
  }
  // The screen the next step waits for never came, or the last step did not
  // end the run: the program would wait for input for ever.
  void Starved() {
    const bool waiting = !steps.empty();
    // The unsent steps are dropped before the throw, so none can go out as the screen loop
    // unwinds.
    steps.clear();
    if (waiting) {
      ADD_FAILURE() << "input step " << sent + 1 << " waited " << kStuckPumps
                    << " polls for its screen";
    } else {
      ADD_FAILURE() << "the screens still wait for input " << kStuckPumps
                    << " polls after the last step";
    }
    // Thrown from inside a poll, so it unwinds the screen loop that was waiting for input.
    throw Stuck_Input();
  }
  // About a thousand passes of a screen's loop.
  static constexpr int kStuckPumps = 3000;
  std::deque<std::unique_ptr<Step>> steps;
  int pass = 1;
  int sent = 0;
};

namespace {
Gate the_gate;
}

// The action starts as a wait of one pass, so every step's input comes pass_pumps after it is
// released; pass_ is kept for text.
Step::Step(std::function<bool()> ready, int pass_pumps)
    : ready_(std::move(ready)),
      act_([pass_pumps](plat::headless::Script& s) { s.wait(pass_pumps); }),
      pass_(pass_pumps) {}

Step& Step::click(int x, int y, int buttons) {
  // Each builder wraps the action built so far, so input goes out in the order of the calls.
  act_ = [prev = act_, x, y, buttons](plat::headless::Script& s) {
    prev(s);
    s.click(x, y, buttons);
  };
  return *this;
}

Step& Step::move(int x, int y) {
  act_ = [prev = act_, x, y](plat::headless::Script& s) {
    prev(s);
    s.move(x, y);
  };
  return *this;
}

Step& Step::press(int buttons) {
  act_ = [prev = act_, buttons](plat::headless::Script& s) {
    prev(s);
    s.press(buttons);
  };
  return *this;
}

Step& Step::release(int buttons) {
  act_ = [prev = act_, buttons](plat::headless::Script& s) {
    prev(s);
    s.release(buttons);
  };
  return *this;
}

Step& Step::drag(int x1, int y1, int x2, int y2, int pumps) {
  // For example, drag(0, 0, 100, 50, 2) sends move(0,0), press, wait 2, move(50,25), wait 2,
  // move(100,50), wait 2, release.
  return move(x1, y1)
      .press()
      .wait(pumps)
      .move((x1 + x2) / 2, (y1 + y2) / 2)
      .wait(pumps)
      .move(x2, y2)
      .wait(pumps)
      .release();
}

Step& Step::key(std::uint16_t key_word) {
  act_ = [prev = act_, key_word](plat::headless::Script& s) {
    prev(s);
    s.key(key_word);
  };
  return *this;
}

Step& Step::key(int scan, bool extended, int modifiers) {
  act_ = [prev = act_, scan, extended, modifiers](plat::headless::Script& s) {
    prev(s);
    s.key(scan, extended, modifiers);
  };
  return *this;
}

Step& Step::text(const std::string& chars) {
  // Each character is followed by a wait of one pass, so the screen reads it before the next
  // arrives.
  act_ = [prev = act_, chars, pass = pass_](plat::headless::Script& s) {
    prev(s);
    for (char c : chars) s.text(std::string(1, c)).wait(pass);
  };
  return *this;
}

Step& Step::wait(int pumps) {
  act_ = [prev = act_, pumps](plat::headless::Script& s) {
    prev(s);
    s.wait(pumps);
  };
  return *this;
}

Step& Step::check(std::function<void()> checks) {
  // The checks run before the whole earlier chain, so they come first when the step is released,
  // before any of its input, wherever check sits in the chain.
  act_ = [checks = std::move(checks), next = act_](plat::headless::Script& s) {
    checks();
    next(s);
  };
  return *this;
}

void Install_Input_Gate(int pass_pumps) {
  the_gate.sent = 0;
  the_gate.idle_pumps = 0;
  // With the idle limit set to kStuckPumps, the base back end calls on_starved after that many
  // polls without input.
  the_gate.starve_limit = Gate::kStuckPumps;
  the_gate.on_starved = [] { the_gate.Starved(); };
  the_gate.steps.clear();
  the_gate.script.clear();
  the_gate.pass = pass_pumps;
  plat::set_backend(&the_gate);
}

void Remove_Input_Gate() {
  the_gate.steps.clear();
  the_gate.script.clear();
  plat::set_backend(&plat::headless::backend());
}

Step& When(std::function<bool()> ready) {
  the_gate.steps.push_back(std::make_unique<Step>(std::move(ready), the_gate.pass));
  return *the_gate.steps.back();
}

Step& On_Screen(Auto_Function draw) {
  return When([draw] { return auto_active_flag != 0 && function == draw; });
}

bool All_Sent() {
  // True only when no step is queued and the script has delivered all it was given.
  return the_gate.steps.empty() && the_gate.script.done();
}

plat::headless::Script& Gated_Script() {
  return the_gate.script;
}

}  // namespace testenv
