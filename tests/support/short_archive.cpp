#include "tests/support/short_archive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/lbx/lbx.h"
#include "tests/support/standin_data.h"
#include "tools/standin/lbx_writer.h"

namespace test {

void Write_Short_Record_Archive(const std::string& dir, const std::string& name, int entry,
                                int keep) {
  std::ifstream in(Standin_Data() + "/" + name, std::ios::binary);
  const standin::Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GE(file.size(), sizeof(struct_lbx_header)) << name;
  struct_lbx_header header;
  std::memcpy(&header, file.data(), sizeof header);
  ASSERT_LT(entry, header.entries) << name;
  std::vector<standin::Bytes> entries;
  for (int i = 0; i < header.entries; ++i) {
    // Entry i spans offsets[i] to offsets[i+1], so the header holds one offset more than it has
    // entries.
    entries.emplace_back(file.begin() + header.offsets[i], file.begin() + header.offsets[i + 1]);
  }
  standin::Bytes& records = entries[static_cast<std::size_t>(entry)];
  s_lbx_record_header rh;
  ASSERT_GE(records.size(), sizeof rh) << name;
  std::memcpy(&rh, records.data(), sizeof rh);
  // keep must be below the present count, so the entry always loses at least one record.
  ASSERT_TRUE(keep >= 0 && keep < rh.record_count) << name;
  rh.record_count = static_cast<std::uint16_t>(keep);
  std::memcpy(records.data(), &rh, sizeof rh);
  // The entry keeps its header and the first keep records, dropping the rest of its bytes.
  records.resize(sizeof rh + std::size_t{rh.record_count} * rh.record_size);
  const std::string to = dir + "/" + name;
  std::filesystem::remove(to);
  standin::Write_Lbx(to, entries);
}

void Restore_Standin_Archive(const std::string& dir, const std::string& name) {
  const std::string to = dir + "/" + name;
  // The target is removed first because copy_file without an overwrite option fails when the file
  // exists.
  std::filesystem::remove(to);
  std::filesystem::copy_file(Standin_Data() + "/" + name, to);
}

}  // namespace test
