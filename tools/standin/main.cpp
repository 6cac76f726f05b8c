// astrarch-standin OUTDIR: writes the stand-in data set into OUTDIR.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

int main(int argc, char** argv) {
  // An option (--help, say) is not taken for a directory to write into.
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(argc == 2 && std::string(argv[1]) == "--help" ? stdout : stderr,
                 "usage: %s OUTDIR\nwrites the stand-in data set into OUTDIR\n", argv[0]);
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(argv[1], ec);
  if (ec) {
    std::fprintf(stderr, "cannot create %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  int n = standin::Run_All_Generators(argv[1]);
  for (const std::string& cut : standin::Cut_Texts())
    std::fprintf(stderr, "stand-in text cut by its picture: %s\n", cut.c_str());
  for (const std::string& dim : standin::Dim_Texts())
    std::fprintf(stderr, "stand-in text too dim on its picture: %s\n", dim.c_str());
  std::printf("stand-in data set: %d generators wrote %s\n", n, argv[1]);
  return 0;
}
