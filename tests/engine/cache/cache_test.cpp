#include "engine/cache/cache.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/allocate/allocate.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/loaded_entries.h"
#include "platform/fs.h"
#include "platform/mem.h"
#include "tests/support/fatal.h"
#include "tests/support/temp_dir.h"
#include "tools/standin/lbx_writer.h"

namespace {

using standin::Bytes;

class CacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset_All_Modules();
    plat::mem::reset();
    plat::fs::reset();
    // Entries 0..4 of 40 bytes filled with their number; entry 5 of 1,000.
    standin::LbxWriter w;
    for (int i = 0; i < 5; ++i) w.Add(Bytes(40, static_cast<std::uint8_t>(i)));
    w.Add(Bytes(1000, 5));
    w.Write(dir.File("PICS.LBX"));
  }
  void TearDown() override { Reset_All_Modules(); }

  // A cache of capacity bytes.
  std::uint8_t* Cache(std::int32_t capacity) {
    return Allocate_Buffer_Space(CACHE_BOOKKEEPING_SIZE + capacity);
  }

  test::TempGameDir dir;
};

TEST_F(CacheTest, HitsReturnTheSameAddress) {
  std::uint8_t* cache = Cache(1000);
  std::uint8_t* a = Buffer_Reload("PICS.LBX", 1, cache);
  EXPECT_EQ(a, cache);
  EXPECT_EQ(Buffer_Reload("pics.lbx", 1, cache), a);  // names compared ignoring case
  EXPECT_EQ(a[39], 1);
  EXPECT_EQ(file_buffer_count, 1);
  EXPECT_EQ(global_load_count, 2u);
  EXPECT_EQ(Get_Remaining_Buffer_Space(cache), 960);
}

TEST_F(CacheTest, LeastRecentlyUsedIsEvicted) {
  std::uint8_t* cache = Cache(100);     // two of the 40-byte entries, not three
  Buffer_Reload("PICS.LBX", 0, cache);  // A
  Buffer_Reload("PICS.LBX", 1, cache);  // B
  Buffer_Reload("PICS.LBX", 0, cache);  // A again: B is now the oldest
  std::uint8_t* c = Buffer_Reload("PICS.LBX", 2, cache);
  EXPECT_EQ(c, cache + 40);  // where the packed data ended after B left
  EXPECT_EQ(c[0], 2);
  EXPECT_EQ(file_buffer[0].picture[1].loaded_flag, 0);  // B keeps its slot, evicted
  EXPECT_EQ(std::int32_t{file_buffer[0].picture_count}, 3);
  std::uint8_t* a = Buffer_Reload("PICS.LBX", 0, cache);
  EXPECT_EQ(a, cache);
  EXPECT_EQ(a[0], 0);
}

TEST_F(CacheTest, EvictingInTheMiddleMovesTheRestDown) {
  std::uint8_t* cache = Cache(130);
  Buffer_Reload("PICS.LBX", 0, cache);
  Buffer_Reload("PICS.LBX", 1, cache);
  Buffer_Reload("PICS.LBX", 2, cache);
  Buffer_Reload("PICS.LBX", 0, cache);  // entry 1 is the oldest, in the middle
  std::uint8_t* d = Buffer_Reload("PICS.LBX", 3, cache);
  EXPECT_EQ(d, cache + 80);
  std::uint8_t* moved = Buffer_Reload("PICS.LBX", 2, cache);
  EXPECT_EQ(moved, cache + 40);  // down by the evicted entry's length
  EXPECT_EQ(moved[0], 2);
  EXPECT_EQ(moved[39], 2);
  EXPECT_EQ(Block_Used(cache), 120);
}

TEST_F(CacheTest, EntriesKeepTheirLoadNotesWhenMoved) {
  std::uint8_t* cache = Cache(130);
  Buffer_Reload("PICS.LBX", 0, cache);
  Buffer_Reload("PICS.LBX", 1, cache);
  Buffer_Reload("PICS.LBX", 2, cache);
  Buffer_Reload("PICS.LBX", 0, cache);
  Find_Loaded_Entry(cache + 80)->checked = true;  // entry 2, checked once
  std::uint8_t* d = Buffer_Reload("PICS.LBX", 3, cache);
  // Entry 2 moved down over entry 1, its note (and check) with it.
  const Loaded_Entry* moved = Find_Loaded_Entry(cache + 40);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->entry_num, 2);
  EXPECT_EQ(moved->length, 40);
  EXPECT_TRUE(moved->checked);
  const Loaded_Entry* last = Find_Loaded_Entry(d);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->entry_num, 3);
  EXPECT_FALSE(last->checked);
  // Memory handed out again forgets what was loaded there.
  Set_Block_Used(cache, 0);
  Allocate_Next_Block_No_Header(cache, 50);
  EXPECT_EQ(Find_Loaded_Entry(cache), nullptr);
  EXPECT_EQ(Find_Loaded_Entry(cache + 40), nullptr);
  EXPECT_NE(Find_Loaded_Entry(cache + 80), nullptr);
}

TEST_F(CacheTest, AfterAFlushTheLastScannedEntryGoesFirst) {
  standin::Write_Lbx(dir.File("MORE.LBX"), {Bytes(40, 7), Bytes(40, 8)});
  std::uint8_t* cache = Cache(120);
  Buffer_Reload("MORE.LBX", 1, cache);  // archive 0, slot 0
  Buffer_Reload("PICS.LBX", 0, cache);  // archive 1, slot 0
  Buffer_Reload("PICS.LBX", 1, cache);  // archive 1, slot 1: the newest
  Flush_Buffer_Space();
  EXPECT_EQ(global_load_count, 0u);
  Buffer_Reload("PICS.LBX", 2, cache);
  EXPECT_EQ(file_buffer[1].picture[1].loaded_flag, 0);  // highest archive, highest slot
  EXPECT_EQ(file_buffer[1].picture[0].loaded_flag, 1);
  EXPECT_EQ(file_buffer[0].picture[0].loaded_flag, 1);
}

TEST_F(CacheTest, EmptyEntriesTakeRoomOfTheirOwn) {
  standin::Write_Lbx(dir.File("HOLE.LBX"), {Bytes{}, Bytes(8, 3), Bytes(8, 4)});
  std::uint8_t* cache = Cache(20);
  std::uint8_t* e = Buffer_Reload("HOLE.LBX", 0, cache);
  std::uint8_t* f = Buffer_Reload("HOLE.LBX", 1, cache);
  EXPECT_NE(e, f);
  Buffer_Reload("HOLE.LBX", 2, cache);  // evicts the empty entry, moving the other down
  std::uint8_t* again = Buffer_Reload("HOLE.LBX", 1, cache);
  EXPECT_EQ(again[0], 3);
  EXPECT_EQ(again[7], 3);
}

TEST_F(CacheTest, Limits) {
  std::uint8_t* cache = Cache(100);
  EXPECT_FATAL(Buffer_Reload("PICS.LBX", 5, cache), 1,
               "^PICS.LBX \\[entry 5\\]  failed to reload. Allocation too small\n$");
  std::uint8_t* other = Allocate_Space(100);
  EXPECT_FATAL(Buffer_Reload("PICS.LBX", 0, other), 1, "^ERROR: Cache Corrupted!\n$");
  Set_Block_Size(cache, 50);
  EXPECT_FATAL(Buffer_Reload("PICS.LBX", 0, cache), 1, "^ERROR: Cache Corrupted!\n$");
  Set_Block_Size(cache, 100);
  EXPECT_FATAL(Buffer_Reload("PICS.LBX", -1, cache), 1, "improper entry number");
  EXPECT_FATAL(Buffer_Reload("A_VERY_LONG_NAME.LBX", 0, cache), 1, "could not be found");

  standin::LbxWriter many;
  for (int i = 0; i < 410; ++i) many.Add(Bytes(1, 1));
  many.Write(dir.File("MANY.LBX"));
  for (int i = 0; i < 409; ++i) Buffer_Reload("MANY.LBX", i, cache);
  EXPECT_FATAL(Buffer_Reload("MANY.LBX", 409, cache), 1, "^max buffer segs went over..\n$");
  for (int i = 1; i < 49; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%d.LBX", i);
    standin::Write_Lbx(dir.File(name), {Bytes(1, 1)});
    Buffer_Reload(name, 0, cache);
  }
  EXPECT_EQ(file_buffer_count, 49);
  EXPECT_FATAL(Buffer_Reload("PICS.LBX", 0, cache), 1, "^max file buffer count went over..\n$");
}

TEST_F(CacheTest, SetUp) {
  for (std::int32_t size : {226489, 226500, 0, -5}) {
    EXPECT_FATAL(Allocate_Buffer_Space(size), 1, "^Not Enough Space For Buffer Space\n$") << size;
  }
  std::uint8_t* tiny = Allocate_Buffer_Space(226501);
  EXPECT_EQ(Get_Max_Block_Space(tiny), 1);
  EXPECT_EQ(buffer_space_seg, tiny);
  EXPECT_EQ(buffer_space_size, 1);
  plat::mem::configure(100, 512);  // 100 KB of heap: the bookkeeping alone does not fit
  EXPECT_FATAL(Allocate_Buffer_Space(226500 + 1000), 1, "Attempted to allocate 226500 bytes");
}

TEST_F(CacheTest, FreeAndSetUpAgainStartsEmpty) {
  std::uint8_t* cache = Cache(100);
  Buffer_Reload("PICS.LBX", 0, cache);
  Free_Buffer_Space();
  EXPECT_EQ(buffer_space_ptr, nullptr);
  EXPECT_FATAL(Buffer_Reload("PICS.LBX", 0, cache), 1, "Cache Corrupted");
  cache = Cache(100);
  EXPECT_EQ(file_buffer_count, 0);
  EXPECT_EQ(Buffer_Reload("PICS.LBX", 1, cache), cache);
  Clear_Buffer_Reload();
  EXPECT_EQ(file_buffer_count, 0);
  EXPECT_EQ(Block_Used(cache), 0);
}

TEST_F(CacheTest, DebugModeMovesEntriesAndPoisonsFreedSpace) {
  std::uint8_t* cache = Cache(200);
  Buffer_Reload("PICS.LBX", 0, cache);
  Buffer_Reload("PICS.LBX", 1, cache);
  std::uint8_t* kept = Buffer_Reload("PICS.LBX", 2, cache);
  EXPECT_EQ(kept, cache + 80);
  cache_debug_mode = 1;
  // Every call now compacts first: entry 0, the oldest, goes and the others
  // move down, even though this call is a hit.
  std::uint8_t* b = Buffer_Reload("PICS.LBX", 1, cache);
  EXPECT_EQ(b, cache);
  EXPECT_EQ(kept[0], CACHE_POISON);  // a caller keeping an address reads poison
  EXPECT_EQ(kept[39], CACHE_POISON);
  // Entry 2 is now the oldest: it goes and comes back at the end.
  std::uint8_t* c = Buffer_Reload("PICS.LBX", 2, cache);
  EXPECT_EQ(c, cache + 40);
  EXPECT_EQ(c[0], 2);
  EXPECT_EQ(Block_Used(cache), 80);
  EXPECT_EQ(cache[80], CACHE_POISON);
}

}  // namespace
