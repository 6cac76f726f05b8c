// The stand-in data set of a test run, made once and shared read-only: by
// the ctest fixture "standin_data" (its directory in ASTRARCH_STANDIN_DATA),
// or, for a test executable run on its own, at the first call (removed at
// exit).
#pragma once
#include <string>
#include <vector>

namespace test {

const std::string& Standin_Data();
// Copies the set's files into dir, for a test whose game writes files beside
// its archives.
void Copy_Standin_Data(const std::string& dir);
// Links the set's files into dir: a test's game reads the set there and
// writes its own files (the link's log) beside them, not into the set.
void Link_Standin_Data(const std::string& dir);

// A stand-in data set made by this process's own generators, once for the
// whole process (removed at exit), with the texts its pictures noted as cut
// or dim as they were stamped: the tests of the generators' output share one
// run of them, which takes most of a minute with the sanitizers.
struct Generated_Standin {
  std::string path;
  std::vector<std::string> cut_texts;
  std::vector<std::string> dim_texts;
};
const Generated_Standin& Standin_Generated_Here();

}  // namespace test
