// The progress message of galaxy generation. It draws only while a screen is
// up; it never draws a random number.
#include "game/newgame/galaxy/progress.h"

#include "engine/init/reset.h"
#include "engine/video/video.h"

namespace {

int progress_steps;
int progress_message;

void Reset_Progress() {
  progress_steps = 0;
  progress_message = 0;
}

Module_Reset_Registration reset_progress("generation progress", Reset_Progress);

bool Screen_Is_Up() {
  return off_page_buffer != nullptr;
}

}  // namespace

void Begin_Generation_Progress(int message, int steps) {
  progress_message = message;
  progress_steps = steps;
  if (!Screen_Is_Up()) return;
}

void Generation_Progress_Step(bool) {
  if (!Screen_Is_Up()) return;
}
