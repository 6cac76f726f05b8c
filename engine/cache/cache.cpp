#include "engine/cache/cache.h"

#include "engine/allocate/allocate.h"
#include "engine/lbx/lbx.h"

s_file_buffer* file_buffer = nullptr;
std::int16_t file_buffer_count = 0;
std::uint32_t global_load_count = 0;
std::uint8_t* buffer_space_ptr = nullptr;
std::uint8_t* buffer_space_seg = nullptr;
std::int32_t buffer_space_size = 0;
int cache_debug_mode = 0;

std::uint8_t* Allocate_Buffer_Space(std::int32_t size) {
  buffer_space_seg = Allocate_Space(size - CACHE_BOOKKEEPING_SIZE);
  return buffer_space_seg;
}
std::uint8_t* Buffer_Reload(const char* file_name, std::int32_t entry_num, void*) {
  return Farload(file_name, entry_num);
}
void Flush_Buffer_Space() {}
void Free_Buffer_Space() {}
std::int32_t Get_Remaining_Buffer_Space(const void* block) {
  return Get_Remaining_Block_Space(block);
}
void Clear_Buffer_Reload() {}
std::uint8_t* Farload_Buffer_Library(const char* file_name, std::int32_t entry_num, void*,
                                     std::int16_t) {
  return Farload(file_name, entry_num);
}
void Get_Lowest_Priority(std::int16_t* file_index, std::int16_t* entry_index) {
  *file_index = -1;
  *entry_index = 0;
}
void Get_Next_Buffer_Address(std::int16_t, std::int16_t, std::int16_t* next_file_index,
                             std::int16_t* next_entry_index, const void*) {
  *next_file_index = 1000;
  *next_entry_index = 0;
}
int Check_For_Valid_Segs() {
  return 0;
}
