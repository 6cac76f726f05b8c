/*
 * Finds or makes the folder where tests leave files to look at, and makes names into file names.
 */
#include "tests/support/output_dir.h"

#include <cctype>
#include <cstdlib>
#include <system_error>

namespace test {

std::filesystem::path Output_Dir(const std::string& sub) {
  const char* chosen = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  std::filesystem::path dir =
      chosen != nullptr && chosen[0] != '\0' ? chosen : ASTRARCH_TEST_OUTPUT;
  if (!sub.empty()) dir /= sub;
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error) return {};
  return dir;
}

std::string Output_File_Name(const std::string& name) {
  std::string file = name;
  for (char& c : file) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) == 0 && c != '-' && c != '_' && c != '.') c = '_';
  }
  return file;
}

}  // namespace test
