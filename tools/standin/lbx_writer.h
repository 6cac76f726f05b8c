// Archive writer for the stand-in data set and for test fixtures. Entries are
// gathered in memory and written by the engine's archive builder, so the
// files follow the same header rules (at most 500 entries).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

using Bytes = std::vector<std::uint8_t>;

class LbxWriter {
 public:
  // Appends an entry; returns its number.
  int Add(const Bytes& entry);
  int Add(const void* data, std::size_t length);
  int Add_Text(const std::string& text);  // the characters and a final 0
  int Add_Empty();
  int Count() const { return static_cast<int>(entries_.size()); }
  // Writes the archive to path (a host path or a name under the game
  // directory); an existing file is replaced.
  void Write(const std::string& path) const;

 private:
  std::vector<Bytes> entries_;
};

// One-call form.
void Write_Lbx(const std::string& path, const std::vector<Bytes>& entries);

}  // namespace standin
