// A player's own archive short of what the game reads, made from the
// stand-in set by its own archive writer.
#pragma once
#include <string>

namespace test {

// Writes into dir the stand-in archive `name` with only the first `keep`
// records of its record entry `entry` (fewer than it holds), in place of
// the link or copy of the stand-in file there (the shared set is not
// written).
void Write_Short_Record_Archive(const std::string& dir, const std::string& name, int entry,
                                int keep);
// The stand-in archive `name` in dir again, a copy of the shared set's.
void Restore_Standin_Archive(const std::string& dir, const std::string& name);

}  // namespace test
