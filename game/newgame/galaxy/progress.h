// The progress message of galaxy generation: a text over the naming
// background that fills with a second colour from left to right, one step at
// a time. Without a screen (tests, the headless game runner) every call does
// nothing; the galaxy never depends on which.
#pragma once

// Sets up the message (main message n) for the given number of steps.
void Begin_Generation_Progress(int message, int steps);
// One step; finish shows the message full.
void Generation_Progress_Step(bool finish = false);
