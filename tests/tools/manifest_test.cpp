// The stand-in data set holds every archive entry the program reads, each of
// the kind the manifest promises.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/init/reset.h"
#include "engine/lbx/lbx_file.h"
#include "platform/fs.h"
#include "tests/support/standin_data.h"
#include "tests/tools/manifest_kinds.h"
#include "tools/standin/registry.h"

namespace {

class Manifest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::fs::set_game_dir(test::Standin_Data());
  }
};

TEST_F(Manifest, EveryEntryExistsWithItsKind) {
  for (const standin::ManifestRow& row : standin::Manifest()) {
    SCOPED_TRACE(row.archive + " (" + row.note + ")");
    // A clip row is read whole as one file and checked as entry 0; its row's entry range is not
    // used.
    if (row.kind == standin::Kind::Clip) {
      // A clip is a file of its own, not an archive.
      std::vector<std::uint8_t> bytes;
      plat::fs::File_Ptr f = plat::fs::open_owned(row.archive, "rb");
      ASSERT_NE(f, nullptr) << "clip missing";
      for (int c = std::fgetc(f.get()); c != EOF; c = std::fgetc(f.get()))
        bytes.push_back(static_cast<std::uint8_t>(c));
      standin_test::EntryView view{row.archive, 0, test::Standin_Data(), &bytes};
      for (standin_test::KindValidator check : standin_test::Validators_For(row.kind))
        EXPECT_EQ(check(view), "");
      continue;
    }
    // LBX_init leaves lbx.f null when the file cannot be opened as an archive; the row then fails
    // and LBX_uninit is skipped.
    LBX lbx;
    LBX_init(&lbx, row.archive.c_str());
    if (!lbx.f) {
      ADD_FAILURE() << "archive missing or not an archive";
      continue;
    }
    // The range is inclusive: first_entry 3 and last_entry 5 check entries 3, 4 and 5.
    for (int entry = row.first_entry; entry <= row.last_entry; ++entry) {
      SCOPED_TRACE("entry " + std::to_string(entry));
      // The break stops at the first entry past the end, so a range running four entries beyond
      // the archive gives one failure, not four.
      if (entry >= lbx.entries) {
        ADD_FAILURE() << "archive has only " << lbx.entries << " entries";
        break;
      }
      // The buffer takes the entry's recorded length; a zero-length entry fails here and is
      // neither read nor checked.
      std::vector<std::uint8_t> bytes(static_cast<std::size_t>(LBX_getRecordLength(&lbx, entry)));
      EXPECT_FALSE(bytes.empty()) << "empty entry";
      if (bytes.empty()) continue;
      LBX_readRecord(&lbx, entry, bytes.data(), static_cast<std::int32_t>(bytes.size()));
      standin_test::EntryView view{row.archive, entry, test::Standin_Data(), &bytes};
      // Every checker registered for the kind runs; a kind with no checker passes without any
      // check.
      for (standin_test::KindValidator check : standin_test::Validators_For(row.kind)) {
        std::string problem = check(view);
        EXPECT_EQ(problem, "");
      }
    }
    LBX_uninit(&lbx);
  }
}

TEST_F(Manifest, ExtraChecks) {
  // Each extra check gets the data directory and returns "" when sound; its name labels a failure.
  for (const auto& [name, check] : standin::Manifest_Checks()) {
    EXPECT_EQ(check(test::Standin_Data()), "") << name;
  }
}

TEST_F(Manifest, GenerationIsDeterministic) {
  // Every file the generators write here, compared with the shared set
  // (where a program's log may lie beside them).
  const std::string& again = test::Standin_Generated_Here().path;
  // Only files written here are compared, each against the same name in the shared set, so files
  // found only in the shared set are ignored.
  for (const auto& entry : std::filesystem::directory_iterator(again)) {
    std::string name = entry.path().filename().string();
    std::FILE* a = std::fopen((test::Standin_Data() + "/" + name).c_str(), "rb");
    std::FILE* b = std::fopen(entry.path().c_str(), "rb");
    ASSERT_NE(a, nullptr) << name;
    ASSERT_NE(b, nullptr) << name;
    std::vector<char> x(1 << 16), y(1 << 16);
    bool same = true;
    // Compares 64 KiB blocks until both files end or one block differs; files of different lengths
    // show up as n != m.
    for (;;) {
      std::size_t n = std::fread(x.data(), 1, x.size(), a),
                  m = std::fread(y.data(), 1, y.size(), b);
      if (n != m || std::memcmp(x.data(), y.data(), n) != 0) same = false;
      if (n == 0 || !same) break;
    }
    std::fclose(a);
    std::fclose(b);
    EXPECT_TRUE(same) << name;
  }
}

}  // namespace
