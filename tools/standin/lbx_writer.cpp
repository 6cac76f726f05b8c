#include "tools/standin/lbx_writer.h"

#include <cstring>

#include "engine/lbx/makelbx.h"

namespace standin {

int LbxWriter::Add(const Bytes& entry) {
  entries_.push_back(entry);
  return Count() - 1;
}

int LbxWriter::Add(const void* data, std::size_t length) {
  auto* p = static_cast<const std::uint8_t*>(data);
  return Add(Bytes(p, p + length));
}

int LbxWriter::Add_Text(const std::string& text) {
  return Add(text.c_str(), text.size() + 1);
}

int LbxWriter::Add_Empty() {
  return Add(Bytes{});
}

void LbxWriter::Write(const std::string& path) const {
  LBX_Open_File(path.c_str());
  for (const Bytes& e : entries_) {
    LBX_Add_Memory(e.data(), static_cast<std::int32_t>(e.size()));
  }
}

void Write_Lbx(const std::string& path, const std::vector<Bytes>& entries) {
  LbxWriter w;
  for (const Bytes& e : entries) w.Add(e);
  w.Write(path);
}

}  // namespace standin
