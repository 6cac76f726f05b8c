// Frame timing on the BIOS tick counter (about 18.2 ticks a second).
#pragma once
#include <cstdint>

// Keeps the tick count.
void Mark_Time();
// Ticks since Mark_Time.
std::int32_t Time_Passed();
// The tick count now.
std::int32_t Timer_Value();
// Waits (letting the devices run) until at least ticks have passed since
// Mark_Time; returns at once when the counter is below the kept value.
void Release_Time(std::int32_t ticks);
