/*
 * Gathers archive entries in memory, each numbered by its position, then opens the file with the
 * engine's builder and adds every entry in that same order.
 */
#include "tools/standin/lbx_writer.h"

#include <cstring>

#include "engine/lbx/makelbx.h"

namespace standin {

int LbxWriter::Add(const Bytes& entry) {
  entries_.push_back(entry);
  // After the push, Count is one past the new entry, so a third entry gets 2.
  return Count() - 1;
}

int LbxWriter::Add(const void* data, std::size_t length) {
  auto* p = static_cast<const std::uint8_t*>(data);
  entries_.emplace_back(p, p + length);
  return Count() - 1;
}

int LbxWriter::Add_Text(const std::string& text) {
  // c_str supplies the final 0 that size plus one takes in.
  return Add(text.c_str(), text.size() + 1);
}

int LbxWriter::Add_Empty() {
  return Add(Bytes{});
}

namespace {

void Write_Entries(const std::string& path, const std::vector<Bytes>& entries) {
  LBX_Open_File(path.c_str());
  for (const Bytes& e : entries) {
    LBX_Add_Memory(e.data(), static_cast<std::int32_t>(e.size()));
  }
}

}  // namespace

void LbxWriter::Write(const std::string& path) const {
  Write_Entries(path, entries_);
}

// The entries are written as they are, not copied into a writer first.
void Write_Lbx(const std::string& path, const std::vector<Bytes>& entries) {
  Write_Entries(path, entries);
}

}  // namespace standin
