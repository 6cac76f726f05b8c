// "DODEDAZ.INI": the data-path file the game requires in its starting
// directory. The stand-in set lives in one directory and the game is started
// there, so the second data directory is that same directory, ".".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/standin/registry.h"

namespace standin {
namespace {

void Write_Data_Path(const std::string& outdir) {
  std::ofstream out(outdir + "/DODEDAZ.INI", std::ios::binary);
  out << ".\n";
}

GeneratorRegistration data_path_generator("dodedaz", 0, Write_Data_Path);

std::string Check_Data_Path(const std::string& outdir) {
  std::ifstream in(outdir + "/DODEDAZ.INI", std::ios::binary);
  if (!in) return "DODEDAZ.INI is missing";
  std::string line;
  std::getline(in, line);
  if (!line.empty() && line.back() == '\r')
    return "DODEDAZ.INI ends its line with a carriage return";
  if (line.empty() || line.size() > 48) return "DODEDAZ.INI names no usable directory";
  if (!std::filesystem::is_directory(std::filesystem::path(outdir) / line)) {
    return "DODEDAZ.INI names " + line + ", which is not a directory of the set";
  }
  return "";
}

ManifestCheckRegistration data_path_check("DODEDAZ.INI", Check_Data_Path);

}  // namespace
}  // namespace standin
