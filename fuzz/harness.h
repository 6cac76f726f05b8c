// What every fuzz target shares: a fresh headless machine for each input, the
// input written as a file or an archive of the game directory, and the
// program's designed refusal of bad data (its fatal exit, which a fuzzing
// build throws as plat::Fatal_Exit) taken as the end of the input rather than
// as a crash.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fuzz {

using Bytes = std::vector<std::uint8_t>;

struct Options {
  bool video = true;   // the screen started (pages, palette)
  bool audio = false;  // the headless audio device present
};

// Resets the platform and every module, seeds the game as the command line
// would (nothing an input does is taken from the clock), and starts the
// headless back end on the virtual clock in the target's own temporary game
// directory (made at the first input, removed at exit). Standard output,
// where fatal texts go, is silenced.
void Begin_Input(const Options& options = {});

// The target's game directory (made by the first Begin_Input).
const std::string& Game_Dir();

// Writes bytes into a file of the game directory.
void Write_File(const std::string& name, const std::uint8_t* data, std::size_t size);
// Writes an archive of the given entries into the game directory, with a
// sound header (the archive reader's own checks are fuzzed by their target).
void Write_Archive(const std::string& name, const std::vector<Bytes>& entries);

// Runs fn; false when the program refused its data through the fatal exit.
template <class Fn>
bool Guarded(Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const plat::Fatal_Exit&) {
    return false;
  }
}

// The input split into a few leading bytes that steer the target and the rest.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  Bytes Rest() const { return Bytes(data, data + size); }
};

}  // namespace fuzz
