#include "tests/support/standin_data.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/temp_dir.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace test {

namespace {

// A directory made once for the whole run and removed at its end by the
// process that made it.
struct Own_Dir {
  std::string path = Make_Temp_Dir();
  pid_t owner = ::getpid();
  ~Own_Dir() {
    if (::getpid() != owner) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::string& Standin_Data() {
  static const std::string path = [] {
    if (const char* made = std::getenv("ASTRARCH_STANDIN_DATA"); made != nullptr && made[0] != 0)
      return std::string(made);
    // The platform's game directory is left to the running test.
    static const Own_Dir own;
    standin::Run_All_Generators(own.path);
    return own.path;
  }();
  return path;
}

const Generated_Standin& Standin_Generated_Here() {
  static const Generated_Standin made = [] {
    static const Own_Dir own;
    standin::Clear_Cut_Texts();
    standin::Clear_Dim_Texts();
    standin::Run_All_Generators(own.path);
    Generated_Standin set{own.path, standin::Cut_Texts(), standin::Dim_Texts()};
    standin::Clear_Cut_Texts();
    standin::Clear_Dim_Texts();
    return set;
  }();
  return made;
}

void Copy_Standin_Data(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(Standin_Data()))
    std::filesystem::copy(entry.path(), dir + "/" + entry.path().filename().string(),
                          std::filesystem::copy_options::overwrite_existing);
}

void Link_Standin_Data(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(Standin_Data())) {
    if (!entry.is_regular_file()) continue;
    // An archive the test has put there already (a copy of the same) stays.
    const std::string to = dir + "/" + entry.path().filename().string();
    if (std::filesystem::exists(to)) continue;
    std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), to);
  }
}

}  // namespace test
