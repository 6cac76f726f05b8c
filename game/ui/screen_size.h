// The screen's size in pixels.
#pragma once

constexpr int SCREEN_W = 640;
constexpr int SCREEN_H = 480;
