// The input loop of a screen or popup: each frame Mark_Time, Get_Input, the
// screen's answer to the field number (which draws its frame into the off
// page), the page toggle and Release_Time at the screen's pace.
//
//   Run_Input_Loop(1, [&](int input) {
//     if (input == done_field) return Loop_Step::kLeave;
//     Draw_Screen();
//     return Loop_Step::kPresent;
//   });
#pragma once
#include "engine/fields/fields.h"
#include "engine/timer/timer.h"
#include "engine/video/video.h"
#include "game/model/startup.h"

// What a frame's answer asks for: the frame presented and waited out, the
// next frame at once (nothing new to show), or the loop left.
enum class Loop_Step { kPresent, kNext, kLeave };

// How a frame is presented: with the update hook first (_TOGGLE_PAGES, which
// keeps music and the network going), or Toggle_Pages alone.
enum class Page_Toggle { kWithUpdate, kPlain };

// What the loop does once no input can come any more (a script or a
// headless run has ended): read on, the answer deciding (a screen that acts
// for an absent player), or leave before the next read (a popup that only a
// click closes).
enum class Input_End { kReadOn, kLeave };

// Runs frames until the answer to one is Loop_Step::kLeave; ticks is a
// presented frame's length.
template <class Answer>
void Run_Input_Loop(int ticks, Answer&& answer, Page_Toggle toggle = Page_Toggle::kWithUpdate,
                    Input_End end = Input_End::kReadOn) {
  for (;;) {
    Mark_Time();
    if (end == Input_End::kLeave && !Input_Can_Come()) return;
    const Loop_Step step = answer(Get_Input());
    if (step == Loop_Step::kLeave) return;
    if (step == Loop_Step::kNext) continue;
    if (toggle == Page_Toggle::kWithUpdate) {
      _TOGGLE_PAGES();
    } else {
      Toggle_Pages();
    }
    Release_Time(ticks);
  }
}
