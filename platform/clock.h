// Time: the BIOS tick counter (18.2065 Hz) and the 60 Hz vertical retrace,
// from the real clock or from a virtual clock for tests. The virtual clock
// moves only when the program idles or waits, so waits end at once and
// always the same way.
#pragma once
#include <cstdint>

namespace plat::clock {

constexpr double kTickHz = 18.2065;
constexpr int kRetraceHz = 60;

void use_virtual(bool on);
bool is_virtual();

// Microseconds since the clock was (re)started.
std::uint64_t now_us();
// BIOS ticks since the clock was (re)started (the 0040:006C counter).
std::uint32_t bios_ticks();
// Vertical retraces begun since the clock was (re)started.
std::uint32_t retrace_count();
// True during the retrace interval (input status port bit 3).
bool in_retrace();

// Virtual clock only: move time on.
void advance_us(std::uint64_t us);

// The program has nothing to do for a moment: poll() the devices, then let
// time pass (real clock: sleep briefly; virtual clock: jump to the next tick
// or retrace, whichever comes first). Every wait loop calls this.
void idle();

// A wait that needs no moment before until_us unless the link brings
// something: on the virtual clock with a real port of the link open, time
// goes on to until_us in one wait that ends as soon as a datagram comes,
// then poll(); otherwise as idle(). What the ports had taken in already is
// the caller's to read before (the wait watches only what comes after).
void idle_until(std::uint64_t until_us);

// Wait until the next retrace begins (polling while waiting).
void wait_retrace();

// The calendar date (month 1..12, day 1..31): the machine's local date on
// the real clock; on the virtual clock the date set by set_virtual_date,
// 1 January until then.
void calendar_date(int* month, int* day);
void set_virtual_date(int month, int day);

// Tests: restart at time zero (and the virtual date at 1 January).
void reset();

}  // namespace plat::clock
