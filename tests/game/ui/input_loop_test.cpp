// The screens' input loop: how long each kind of frame lasts, and what a
// loop does once no input can come any more.
#include "game/ui/input_loop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/timer/timer.h"
#include "platform/platform.h"
#include "tests/support/headless_env.h"

namespace {

class InputLoopTest : public testenv::HeadlessTest {};

TEST_F(InputLoopTest, APresentedFrameLastsItsTicksAndASkippedOneNone) {
  constexpr int kTicks = 3;
  const std::vector<Loop_Step> steps{Loop_Step::kPresent, Loop_Step::kNext, Loop_Step::kPresent,
                                     Loop_Step::kLeave};
  std::vector<std::int32_t> at;
  Run_Input_Loop(kTicks, [&](int input) {
    EXPECT_EQ(input, 0);
    at.push_back(Timer_Value());
    return steps[at.size() - 1];
  });
  ASSERT_EQ(at.size(), steps.size());
  EXPECT_GE(at[1] - at[0], kTicks);
  EXPECT_EQ(at[2], at[1]);
  EXPECT_GE(at[3] - at[2], kTicks);
}

TEST_F(InputLoopTest, WhenTheInputEndsAClickOnlyLoopLeavesAndAnotherReadsOn) {
  // The input ends during the second frame: a loop that leaves then reads
  // no more; one that reads on answers until it leaves by itself.
  struct Case {
    Input_End end;
    std::size_t answers;
  };
  for (const Case& c : {Case{Input_End::kLeave, 2}, Case{Input_End::kReadOn, 4}}) {
    plat::set_input_ended(false);
    std::size_t answers = 0;
    Run_Input_Loop(
        1,
        [&](int) {
          if (++answers == 2) plat::set_input_ended(true);
          return answers == 4 ? Loop_Step::kLeave : Loop_Step::kPresent;
        },
        Page_Toggle::kPlain, c.end);
    EXPECT_EQ(answers, c.answers) << (c.end == Input_End::kLeave ? "leave" : "read on");
  }
  plat::set_input_ended(false);
}

}  // namespace
