// The archive cache: entries fetched by archive name and entry number into
// one block, the least recently used evicted (and everything above it moved
// down) when a new one does not fit. An address from the cache is good only
// until the next cache call.
#pragma once
#include <cstdint>

constexpr int CACHE_MAX_FILES = 50;
constexpr int CACHE_MAX_ENTRIES = 410;

#pragma pack(push, 1)
struct s_picture {
  std::uint8_t loaded_flag;  // 1: its bytes are in the cache now
  std::int16_t seg_number;   // entry number
  std::uint32_t load_count;  // stamp of its last use
  std::int32_t seg_address;  // offset of its bytes from the cache's data address
};
struct s_file_buffer {
  char lbx_name[16];
  s_picture picture[CACHE_MAX_ENTRIES];
  std::int32_t picture_count;
};
#pragma pack(pop)
static_assert(sizeof(s_picture) == 11);
static_assert(sizeof(s_file_buffer) == 4530);
constexpr std::int32_t CACHE_BOOKKEEPING_SIZE = CACHE_MAX_FILES * sizeof(s_file_buffer);  // 226,500

extern s_file_buffer* file_buffer;
extern std::int16_t file_buffer_count;
extern std::uint32_t global_load_count;
extern std::uint8_t* buffer_space_ptr;  // the cache block, header included
extern std::uint8_t* buffer_space_seg;  // its data address
extern std::int32_t buffer_space_size;

// Debug mode, for tests: every Buffer_Reload first evicts the least recently
// used entry (moving the rest down), and every byte given back is filled with
// CACHE_POISON, so that a caller keeping an address across calls reads
// garbage.
constexpr std::uint8_t CACHE_POISON = 0xDB;
extern int cache_debug_mode;

// size covers bookkeeping and cache: the cache gets size - 226,500 bytes.
std::uint8_t* Allocate_Buffer_Space(std::int32_t size);
std::uint8_t* Buffer_Reload(const char* file_name, std::int32_t entry_num, void* base_seg);
void Flush_Buffer_Space();
void Free_Buffer_Space();
std::int32_t Get_Remaining_Buffer_Space(const void* block);
void Clear_Buffer_Reload();
std::uint8_t* Farload_Buffer_Library(const char* file_name, std::int32_t entry_num, void* base_seg,
                                     std::int16_t allocation_type);
// The loaded entry with the smallest stamp; file index -1 when none is loaded.
void Get_Lowest_Priority(std::int16_t* file_index, std::int16_t* entry_index);
// The loaded entry stored next above the given one; file index 1000 when none.
void Get_Next_Buffer_Address(std::int16_t file_index, std::int16_t entry_index,
                             std::int16_t* next_file_index, std::int16_t* next_entry_index,
                             const void* base_seg);
int Check_For_Valid_Segs();
