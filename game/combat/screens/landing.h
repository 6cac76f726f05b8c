// The colony landing screen: colony pods touching down on a newly settled
// planet, then the planet's data; the first colony at a star may rename it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Set while the landing screen waits for the player's input.
extern std::uint8_t landing_screen_waiting;
// The planet's data lines of the landing screen, from the top (y 40, one
// every 20 pixels).
std::vector<std::string> Landing_Planet_Lines(int planet_index);
// The landing screen's redraw function (one frame of the animation).
void Draw_Colony_Landing_Screen();
