/*
 * Walks the given folder recursively for regular ".case" files, sorts their paths and opens one
 * game session for all of them. Each file is read with a size cap, decoded as a peer case and run
 * through the receiver's check. Output is one verdict line per file, then a total. Exit code is 2
 * when the walk or the session fails, otherwise 0 or 1.
 */
#include "tools/sim/peer_check.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "game/multiplayer/peer_cases.h"

namespace sim {

namespace fs = std::filesystem;

namespace {

// A case holds one game image and one message: anything far larger is none.
constexpr std::uintmax_t kMaxCaseBytes = 4u << 20;

// A size that cannot be read, or one over 4 MiB, refuses the file before any byte is read.
bool Read_Case_File(const fs::path& file, std::vector<std::uint8_t>* bytes) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxCaseBytes) return false;
  std::ifstream in(file, std::ios::binary);
  bytes->assign(std::istreambuf_iterator<char>(in), {});
  // Reading to the end sets eof, so eof counts as success.
  return in.good() || in.eof();
}

}  // namespace

int Run_Peer_Case_Check(const Options& o, std::FILE* out, std::FILE* err) {
  std::vector<fs::path> files;
  std::error_code ec;
  // Stepping with an error code ends the walk with ec set instead of throwing.
  for (auto it = fs::recursive_directory_iterator(o.check_peer_cases, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // An entry whose type cannot be read is just skipped.
    std::error_code kind_ec;
    if (it->is_regular_file(kind_ec) && it->path().extension() == ".case") {
      files.push_back(it->path());
    }
  }
  if (ec) {
    std::fprintf(err, "astrarch-sim: %s: %s\n", o.check_peer_cases.c_str(), ec.message().c_str());
    return 2;
  }
  // Sorting keeps the report order the same from run to run.
  std::sort(files.begin(), files.end());
  Session session;
  std::string error;
  if (!session.Open(o, &error)) {
    std::fprintf(err, "astrarch-sim: %s\n", error.c_str());
    return 2;
  }
  int refused = 0;
  for (const fs::path& file : files) {
    std::vector<std::uint8_t> bytes;
    Peer_Case c;
    // A file that fails to read is never decoded, and it also counts as refused.
    const bool read = Read_Case_File(file, &bytes) && Read_Peer_Case(bytes, &c, true);
    const bool taken = read && Check_Peer_Case(c);
    if (!taken) ++refused;
    std::fprintf(out, "peer case %s %s\n", file.string().c_str(),
                 !read   ? "unreadable"
                 : taken ? "taken"
                         : "refused");
  }
  std::fprintf(out, "%zu peer cases, %d refused\n", files.size(), refused);
  return refused == 0 ? 0 : 1;
}

}  // namespace sim
