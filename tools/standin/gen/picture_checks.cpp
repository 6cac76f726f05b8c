// Every manifest row of pictures and palettes is read back from the written
// archive and checked entry by entry.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/lbx/lbx.h"
#include "tools/standin/picture_check.h"
#include "tools/standin/registry.h"

namespace standin {
namespace {

// tolower is given an unsigned char value because passing a negative char is undefined.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The archive's bytes, its name matched without regard to case; null when
// it is missing. Each archive is read once however many rows name it.
const std::vector<std::uint8_t>* Read_Archive(
    const std::string& outdir, const std::string& name,
    std::map<std::string, std::vector<std::uint8_t>>& read) {
  // The lowercased name serves both as the cache key and for matching files, so "events.lbx" finds
  // EVENTS.LBX.
  const std::string key = Lower(name);
  // A missing archive is never cached, so every row naming it searches the directory again.
  if (auto known = read.find(key); known != read.end()) return &known->second;
  // With an error code, a directory that cannot be opened yields no files rather than throwing,
  // and the archive is then reported missing.
  std::error_code ec;
  for (const auto& file : std::filesystem::directory_iterator(outdir, ec)) {
    if (Lower(file.path().filename().string()) != key) continue;
    // The pointer returned below stays valid as later archives are added, because std::map
    // insertions do not move existing values.
    std::vector<std::uint8_t>& bytes = read[key];
    Read_File_Bytes(file.path().string(), bytes);
    return &bytes;
  }
  return nullptr;
}

// Returns one line per problem; an empty string means every picture and palette entry passed.
std::string Check_Pictures_And_Palettes(const std::string& outdir) {
  std::string problems;
  std::map<std::string, std::vector<std::uint8_t>> read;
  for (const ManifestRow& row : Manifest()) {
    if (row.kind != Kind::Picture && row.kind != Kind::Palette) continue;
    const std::vector<std::uint8_t>* archive = Read_Archive(outdir, row.archive, read);
    if (archive == nullptr) {
      problems += row.archive + ": missing\n";
      continue;
    }
    const std::vector<std::uint8_t>& file = *archive;
    struct_lbx_header header;
    // The header must fit in the file before it is copied out of it.
    if (file.size() < sizeof header) {
      problems += row.archive + ": no archive header\n";
      continue;
    }
    std::memcpy(&header, file.data(), sizeof header);
    for (int n = row.first_entry; n <= row.last_entry; ++n) {
      const std::string where = row.archive + " [entry " + std::to_string(n) + "] ";
      // The entry must be one the header lists, and n + 1 must stay below 510, since the entry's
      // end is read from offsets[n + 1].
      if (n < 0 || n >= header.entries || n + 1 >= 510) {
        problems += where + "missing\n";
        continue;
      }
      // An entry runs from its own offset to the next one; entry 3, for example, spans offsets[3]
      // to offsets[4].
      const std::int64_t begin = header.offsets[n], end = header.offsets[n + 1];
      // An entry must start after the header and end within the file, and an empty entry (end
      // equal to begin) still passes to the entry check.
      if (begin < LBX_HEADER_SIZE || end < begin || end > static_cast<std::int64_t>(file.size())) {
        problems += where + "outside the file\n";
        continue;
      }
      const std::vector<std::uint8_t> entry(file.begin() + begin, file.begin() + end);
      const std::string problem =
          row.kind == Kind::Picture ? Check_Picture_Entry(entry) : Check_Palette_Entry(entry);
      // Each failure is prefixed with the archive and entry number it came from.
      if (!problem.empty()) problems += where + problem + "\n";
    }
  }
  return problems;
}

ManifestCheckRegistration picture_checks("pictures and palettes", Check_Pictures_And_Palettes);

}  // namespace
}  // namespace standin
