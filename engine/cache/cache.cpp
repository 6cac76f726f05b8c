/*
 * Keeps archive entries in one large block and hands them back by archive name and entry number.
 * Allocate_Buffer_Space builds the block and a bookkeeping table of archives, each with slots
 * holding an entry number, an offset into the block, a loaded flag and a stamp from
 * global_load_count. Buffer_Reload returns the address of a loaded entry or loads it at the
 * block's end through Farload_Buffer_Library, which evicts the entries with the lowest stamps,
 * sliding the later ones down, until it fits. An address returned earlier can move on any later
 * load.
 */
#include "engine/cache/cache.h"

#include <strings.h>

#include <cstring>

#include "engine/allocate/allocate.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/loaded_entries.h"
#include "engine/memory/struct.h"
#include "platform/mem.h"

// Bookkeeping for CACHE_MAX_FILES archives; nullptr until space is allocated.
s_file_buffer* file_buffer = nullptr;
std::int16_t file_buffer_count;
// Raised on every Buffer_Reload; a higher stamp means a more recent use.
std::uint32_t global_load_count;
// The raw allocation with its header; buffer_space_seg is its data 12 bytes in, and every slot
// offset counts from there.
std::uint8_t* buffer_space_ptr = nullptr;
std::uint8_t* buffer_space_seg = nullptr;
std::int32_t buffer_space_size = 0;
// When nonzero, freed bytes are filled with CACHE_POISON and every reload first evicts one entry.
int cache_debug_mode;

namespace {

void Reset_Cache() {
  Free_Buffer_Space();
  file_buffer_count = 0;
  global_load_count = 0;
  cache_debug_mode = 0;
}
Module_Reset_Registration reset_cache("cache", Reset_Cache);

// Clears every slot of all CACHE_MAX_FILES archives, not only the registered ones.
void Clear_Slots() {
  for (int f = 0; f < CACHE_MAX_FILES; ++f) {
    for (s_picture& p : file_buffer[f].picture) {
      p.loaded_flag = 0;
      p.seg_number = 0;
      p.load_count = 0;
      p.seg_address = 0;
    }
    file_buffer[f].picture_count = 0;
  }
}

// Evicts the least recently used entry, moving everything stored above it
// down; false when nothing is loaded.
bool Evict_One(std::uint8_t* data) {
  std::int16_t f = -1, e = 0;
  Get_Lowest_Priority(&f, &e);
  if (f < 0) return false;
  s_picture& victim = file_buffer[f].picture[e];
  std::int32_t used = Block_Used(data);
  std::int16_t nf = 0, ne = 0;
  Get_Next_Buffer_Address(f, e, &nf, &ne, data);
  std::int32_t deleted;
  // 1000 means no loaded entry lies above the victim, so everything from it to the used end is
  // dropped. Otherwise the bytes above it slide down: victim at 100, next at 400, used 1000 copies
  // 600 bytes to 100, shifts later offsets down by 300 and leaves used at 700.
  if (nf == 1000) {
    deleted = used - victim.seg_address;
  } else {
    std::int32_t next = file_buffer[nf].picture[ne].seg_address;
    deleted = next - victim.seg_address;
    Copy_Structure(data + victim.seg_address, data + next, used - next);
    Move_Loaded_Entries(data + next, used - next, data + victim.seg_address);
    for (int i = 0; i < file_buffer_count; ++i) {
      for (int k = 0; k < file_buffer[i].picture_count; ++k) {
        s_picture& p = file_buffer[i].picture[k];
        if (p.loaded_flag && p.seg_address > victim.seg_address) p.seg_address -= deleted;
      }
    }
  }
  victim.loaded_flag = 0;
  Set_Block_Used(data, used - deleted);
  // Poisons the bytes freed at the new end of the used space.
  if (cache_debug_mode) Set_Memory(data + used - deleted, deleted, CACHE_POISON);
  return true;
}

// Loads the entry into the slot and marks it loaded.
std::uint8_t* Load_Into(s_picture& slot, const char* file_name, std::int32_t entry_num,
                        void* base_seg) {
  // The offset is stored relative to buffer_space_seg so it survives in the slot table.
  std::uint8_t* address = Farload_Buffer_Library(file_name, entry_num, base_seg, LBX_NEXT_BLOCK);
  slot.seg_address = static_cast<std::int32_t>(address - buffer_space_seg);
  slot.loaded_flag = 1;
  return address;
}

}  // namespace

// size covers both the data block and the bookkeeping; the data capacity b is rounded up to 4 and
// given a hand-written 12-byte header {0, b, 0}. Size CACHE_BOOKKEEPING_SIZE+1001 gives b 1001 and
// a 1016-byte allocation.
std::uint8_t* Allocate_Buffer_Space(std::int32_t size) {
  // Checked in 64 bits so a size near the 32-bit minimum cannot wrap into a positive capacity.
  if (std::int64_t{size} - CACHE_BOOKKEEPING_SIZE <= 0) {
    Exit_With_Message("Not Enough Space For Buffer Space");
  }
  // Any earlier space is released first, invalidating every address it handed out.
  Free_Buffer_Space();
  std::int32_t b = size - CACHE_BOOKKEEPING_SIZE;
  std::int64_t total = ((std::int64_t{b} + 3) & ~std::int64_t{3}) + BLOCK_HEADER_SIZE;
  std::uint8_t* block = Allocate_Far_Space(static_cast<std::int32_t>(total));
  if (!block) Allocation_Error(b);
  auto* header = reinterpret_cast<std::int32_t*>(block);
  header[0] = 0;
  header[1] = b;
  header[2] = 0;
  auto* bookkeeping = reinterpret_cast<s_file_buffer*>(Allocate_Far_Space(CACHE_BOOKKEEPING_SIZE));
  if (!bookkeeping) Allocation_Error(CACHE_BOOKKEEPING_SIZE);
  file_buffer = bookkeeping;
  std::memset(file_buffer, 0, CACHE_BOOKKEEPING_SIZE);
  file_buffer_count = 0;
  Clear_Slots();
  buffer_space_ptr = block;
  buffer_space_seg = block + BLOCK_HEADER_SIZE;
  buffer_space_size = b;
  if (cache_debug_mode) Set_Memory(buffer_space_seg, b, CACHE_POISON);
  return buffer_space_seg;
}

std::uint8_t* Buffer_Reload(const char* file_name, std::int32_t entry_num, void* base_seg) {
  // Only the current cache block with its size unchanged is accepted.
  if (!buffer_space_seg || base_seg != buffer_space_seg ||
      Block_Size(base_seg) != buffer_space_size) {
    Exit_With_Message("ERROR: Cache Corrupted!");
  }
  // Names too long for lbx_name are refused like missing files.
  if (std::strlen(file_name) >= sizeof file_buffer[0].lbx_name) {
    Error_Handler(file_name, LBX_NOT_FOUND, entry_num);
  }
  if (cache_debug_mode) Evict_One(buffer_space_seg);
  int f = 0;
  while (f < file_buffer_count && strcasecmp(file_buffer[f].lbx_name, file_name) != 0) ++f;
  if (f < file_buffer_count) {
    s_file_buffer& archive = file_buffer[f];
    int k = 0;
    while (k < archive.picture_count && archive.picture[k].seg_number != entry_num) ++k;
    if (k < archive.picture_count) {
      s_picture& slot = archive.picture[k];
      // The stamp is renewed on a hit; a slot evicted earlier is reloaded into the same slot.
      slot.load_count = ++global_load_count;
      if (slot.loaded_flag) return buffer_space_seg + slot.seg_address;
      return Load_Into(slot, file_name, entry_num, base_seg);
    }
    // Each archive holds at most CACHE_MAX_ENTRIES-1 entries, and the cache at most
    // CACHE_MAX_FILES-1 archives.
    if (archive.picture_count + 1 >= CACHE_MAX_ENTRIES) {
      Exit_With_Message("max buffer segs went over..");
    }
    s_picture& slot = archive.picture[archive.picture_count];
    slot.seg_number = static_cast<std::int16_t>(entry_num);
    slot.load_count = ++global_load_count;
    std::uint8_t* address = Load_Into(slot, file_name, entry_num, base_seg);
    // The count rises only after the load, so evictions during it do not see the new slot.
    ++archive.picture_count;
    return address;
  }
  if (file_buffer_count + 1 >= CACHE_MAX_FILES) {
    Exit_With_Message("max file buffer count went over..");
  }
  s_file_buffer& archive = file_buffer[file_buffer_count];
  std::snprintf(archive.lbx_name, sizeof archive.lbx_name, "%s", file_name);
  archive.picture_count = 0;
  s_picture& slot = archive.picture[0];
  slot.seg_number = static_cast<std::int16_t>(entry_num);
  slot.load_count = ++global_load_count;
  // The archive counts as registered while its first entry loads, so that
  // evictions on its behalf see the slot.
  ++file_buffer_count;
  archive.picture_count = 1;
  return Load_Into(slot, file_name, entry_num, base_seg);
}

std::uint8_t* Farload_Buffer_Library(const char* file_name, std::int32_t entry_num, void* base_seg,
                                     std::int16_t) {
  std::int32_t offset = 0, length = 0;
  // The archive is opened at the entry and its offset and length returned.
  Farload_Open_Entry(file_name, entry_num, &offset, &length);
  // An empty entry still takes 4 bytes, so that no two entries share an
  // address (compaction tells entries apart by their addresses).
  std::int32_t space = length > 0 ? length : 4;
  std::uint8_t* dest = Allocate_Next_Block_No_Header(base_seg, space);
  // Evicts until the entry fits; when used space remains but no entry is loaded, used is reset to
  // 0. The loop ends once the block is empty, and an entry still too large is an error.
  while (!dest && Block_Used(base_seg) > 0) {
    if (!Evict_One(static_cast<std::uint8_t*>(base_seg))) Set_Block_Used(base_seg, 0);
    dest = Allocate_Next_Block_No_Header(base_seg, space);
  }
  if (!dest) Error_Handler(file_name, LBX_TOO_SMALL, entry_num);
  // Evictions moved nothing in the archive; it is still positioned at the entry.
  Farload_Read(file_name, entry_num, dest, length);
  Note_Loaded_Entry(dest, length, file_name, entry_num);
  return dest;
}

// Ties go to the last slot scanned because of <=; file_index stays -1 when nothing is loaded.
void Get_Lowest_Priority(std::int16_t* file_index, std::int16_t* entry_index) {
  *file_index = -1;
  *entry_index = 0;
  std::uint32_t lowest = 0;
  for (int f = 0; f < file_buffer_count; ++f) {
    for (int k = 0; k < file_buffer[f].picture_count; ++k) {
      const s_picture& p = file_buffer[f].picture[k];
      if (!p.loaded_flag) continue;
      if (*file_index < 0 || p.load_count <= lowest) {
        lowest = p.load_count;
        *file_index = static_cast<std::int16_t>(f);
        *entry_index = static_cast<std::int16_t>(k);
      }
    }
  }
}

// Finds the loaded entry with the smallest offset above the given one; 1000 when none lies below
// the used end.
void Get_Next_Buffer_Address(std::int16_t file_index, std::int16_t entry_index,
                             std::int16_t* next_file_index, std::int16_t* next_entry_index,
                             const void* base_seg) {
  *next_file_index = 1000;
  *next_entry_index = 0;
  std::int32_t from = file_buffer[file_index].picture[entry_index].seg_address;
  std::int32_t end = Block_Used(base_seg);
  std::int32_t best = end;
  for (int f = 0; f < file_buffer_count; ++f) {
    for (int k = 0; k < file_buffer[f].picture_count; ++k) {
      const s_picture& p = file_buffer[f].picture[k];
      if (p.loaded_flag && p.seg_address > from && p.seg_address < best) {
        best = p.seg_address;
        *next_file_index = static_cast<std::int16_t>(f);
        *next_entry_index = static_cast<std::int16_t>(k);
      }
    }
  }
}

// Stamps drop to 0 but entries stay loaded, so evictions then take the last slot scanned first.
void Flush_Buffer_Space() {
  if (!file_buffer) return;
  for (int f = 0; f < CACHE_MAX_FILES; ++f) {
    for (s_picture& p : file_buffer[f].picture) p.load_count = 0;
  }
  global_load_count = 0;
}

// Releases both the data block and the bookkeeping.
void Free_Buffer_Space() {
  if (!buffer_space_ptr) return;
  if (cache_debug_mode) Set_Memory(buffer_space_seg, buffer_space_size, CACHE_POISON);
  plat::mem::linear_release(buffer_space_ptr);
  plat::mem::linear_release(file_buffer);
  buffer_space_ptr = nullptr;
  buffer_space_seg = nullptr;
  buffer_space_size = 0;
  file_buffer = nullptr;
  file_buffer_count = 0;
}

std::int32_t Get_Remaining_Buffer_Space(const void* block) {
  return Get_Remaining_Block_Space(block);
}

// Forgets every entry and empties the block while keeping its memory.
void Clear_Buffer_Reload() {
  if (!file_buffer) return;
  Clear_Slots();
  for (int f = 0; f < CACHE_MAX_FILES; ++f) file_buffer[f].lbx_name[0] = '\0';
  file_buffer_count = 0;
  if (cache_debug_mode) Set_Memory(buffer_space_seg, Block_Used(buffer_space_seg), CACHE_POISON);
  Set_Block_Used(buffer_space_seg, 0);
  global_load_count = 0;
}

// Always reports 0.
int Check_For_Valid_Segs() {
  return 0;
}
