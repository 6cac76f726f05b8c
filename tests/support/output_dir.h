// Where tests leave files for a person to look at (pictures of frames that
// differ from their goldens, pages of screens that waited for input): a
// folder of the build, TEST_UNDECLARED_OUTPUTS_DIR when that is set.
#pragma once
#include <filesystem>
#include <string>

namespace test {

// The folder (made when missing) under the test output folder; empty when it
// cannot be made.
std::filesystem::path Output_Dir(const std::string& sub = {});

// A file name made of a test's or frame's name: characters other than
// letters, digits, '-', '_' and '.' become '_'.
std::string Output_File_Name(const std::string& name);

}  // namespace test
