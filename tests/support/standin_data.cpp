#include "tests/support/standin_data.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/fs.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/registry.h"

namespace test {

const std::string& Standin_Data() {
  static const std::string path = [] {
    if (const char* made = std::getenv("ASTRARCH_STANDIN_DATA"); made != nullptr && made[0] != 0)
      return std::string(made);
    static std::unique_ptr<TempGameDir> own;
    // The running test keeps its own game directory.
    const std::string game_dir = plat::fs::game_dir();
    own = std::make_unique<TempGameDir>();
    plat::fs::set_game_dir(game_dir);
    standin::Run_All_Generators(own->path());
    return own->path();
  }();
  return path;
}

void Copy_Standin_Data(const std::string& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(Standin_Data()))
    std::filesystem::copy(entry.path(), dir + "/" + entry.path().filename().string(),
                          std::filesystem::copy_options::overwrite_existing);
}

}  // namespace test
