/*
 * Manages memory blocks that each carry a header of three 32-bit values just before their data:
 * the bytes in use, the size and a saved mark. Allocate_Space takes a top-level block from linear
 * memory, falling back to the DOS pool, and the First/Next_Block calls then carve sub-blocks out
 * of it by advancing the used count. Mark/Release and Push/Pop rewind that count to free many
 * sub-blocks at once. A failed top-level or sub-block request ends the program after a report, and
 * every newly handed-out range is passed to Forget_Loaded_Entries.
 */
#include "engine/allocate/allocate.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/dos/dos.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/loaded_entries.h"
#include "platform/mem.h"
#include "platform/platform.h"

// Each entry holds a block and its used count at the time of Push_Block; mark_stack_pos is the
// number of live entries.
s_mark_stack mark_stack[MARK_STACK_SIZE];
std::int32_t mark_stack_pos;
std::uint8_t* swap_block_address;
std::int32_t swap_saved_block_size;

namespace {

// The parked bytes of Save_Block_To_Drive.
std::vector<std::uint8_t>& Swap_Bytes() {
  static std::vector<std::uint8_t> bytes;
  return bytes;
}

// Index 0 is the used count, 1 the size and 2 the mark. The const_cast lets the const getters
// share this helper.
std::int32_t* Header(const void* block) {
  return reinterpret_cast<std::int32_t*>(static_cast<std::uint8_t*>(const_cast<void*>(block)) -
                                         BLOCK_HEADER_SIZE);
}

// Rounds up to a multiple of four: 5 and 8 both give 8, and 0 stays 0.
std::int64_t Round4(std::int64_t size) {
  return (size + 3) & ~std::int64_t{3};
}

// A fresh header starts with nothing used and a mark of zero; the return value is the data pointer
// just past it.
std::uint8_t* Write_Header(std::uint8_t* at, std::int32_t size) {
  auto* h = reinterpret_cast<std::int32_t*>(at);
  h[0] = 0;
  h[1] = size;
  h[2] = 0;
  return at + BLOCK_HEADER_SIZE;
}

// Registered with the module reset, so a reset empties the mark stack and drops any parked swap
// copy.
void Reset_Allocate() {
  std::memset(mark_stack, 0, sizeof mark_stack);
  mark_stack_pos = 0;
  swap_block_address = nullptr;
  swap_saved_block_size = 0;
  Swap_Bytes().clear();
}
Module_Reset_Registration reset_allocate("allocate", Reset_Allocate);

}  // namespace

std::int32_t Block_Used(const void* block) {
  return Header(block)[0];
}
std::int32_t Block_Size(const void* block) {
  return Header(block)[1];
}
std::int32_t Block_Mark(const void* block) {
  return Header(block)[2];
}
void Set_Block_Used(void* block, std::int32_t used) {
  Header(block)[0] = used;
}
void Set_Block_Size(void* block, std::int32_t size) {
  Header(block)[1] = size;
}

std::uint8_t* Allocate_Far_Space(std::int32_t size) {
  if (size < 0) return nullptr;
  auto* p = static_cast<std::uint8_t*>(plat::mem::linear_alloc(static_cast<std::size_t>(size)));
  if (p) Forget_Loaded_Entries(p, size);
  return p;
}

// Rounds up to whole 16-byte paragraphs: 100 bytes become 7 paragraphs (112 bytes). More than
// 65535 paragraphs gives null.
std::uint8_t* Allocate_Dos_Data_Space(std::int32_t size) {
  if (size < 0) return nullptr;
  std::int64_t paragraphs = (std::int64_t{size} + 15) / 16;
  if (paragraphs > 65535) return nullptr;
  auto* p =
      static_cast<std::uint8_t*>(plat::mem::dos_alloc(static_cast<std::size_t>(paragraphs * 16)));
  if (p) Forget_Loaded_Entries(p, paragraphs * 16);
  return p;
}

std::uint8_t* Allocate_Dos_Space(std::int32_t size) {
  // The header records the unrounded size, while the request covers the rounded data plus the
  // header.
  std::int64_t total = Round4(size) + BLOCK_HEADER_SIZE;
  std::uint8_t* p = nullptr;
  if (size >= 0 && total <= INT32_MAX)
    p = Allocate_Dos_Data_Space(static_cast<std::int32_t>(total));
  if (!p) Allocation_Error(size);
  return Write_Header(p, size);
}

std::uint8_t* Allocate_Space(std::int32_t size) {
  std::int64_t total = Round4(size) + BLOCK_HEADER_SIZE;
  if (size < 0 || total > INT32_MAX) Allocation_Error(size);
  // Four bytes of lead put the data of every top-level block on a 16-byte
  // boundary.
  std::uint8_t* p = Allocate_Far_Space(static_cast<std::int32_t>(total + 4));
  if (p) return Write_Header(p + 4, size);
  // Allocate_Dos_Space reports the whole request itself when it fails too.
  p = Allocate_Dos_Space(static_cast<std::int32_t>(total));
  // Allocate_Dos_Space stored the padded total as the size; this rewrites that header so the block
  // reports the size asked for.
  return Write_Header(p - BLOCK_HEADER_SIZE, size);
}

std::uint8_t* Allocate_Space_No_Header(std::int32_t size) {
  std::uint8_t* p = Allocate_Far_Space(size);
  if (!p) p = Allocate_Dos_Space(size);
  return p;
}

// Sub-blocks are laid out one after another inside the parent's data, starting at the offset in
// h[0], and each has its own header. Example: with nothing used, size 10 needs 12 plus one header,
// and this must not exceed the parent's recorded size. On failure the shortfall, capped to 32
// bits, goes to Reallocation_Error.
std::uint8_t* Allocate_Next_Block(void* block, std::int32_t size) {
  std::int32_t* h = Header(block);
  std::int64_t need = std::int64_t{h[0]} + Round4(size) + BLOCK_HEADER_SIZE;
  if (size < 0 || need > h[1]) {
    std::int64_t short_by = need - h[1];
    if (short_by > INT32_MAX) short_by = INT32_MAX;
    Reallocation_Error(size, static_cast<std::int32_t>(short_by), h[1]);
  }
  std::uint8_t* at = static_cast<std::uint8_t*>(block) + h[0];
  Forget_Loaded_Entries(at, need - h[0]);
  h[0] = static_cast<std::int32_t>(need);
  return Write_Header(at, size);
}

std::uint8_t* Allocate_First_Block(void* block, std::int32_t size) {
  Header(block)[0] = 0;
  return Allocate_Next_Block(block, size);
}

// Unlike the headed variant, a request that does not fit returns null instead of ending the
// program.
std::uint8_t* Allocate_Next_Block_No_Header(void* block, std::int32_t size) {
  std::int32_t* h = Header(block);
  std::int64_t need = std::int64_t{h[0]} + Round4(size);
  if (size < 0 || need > h[1]) return nullptr;
  std::uint8_t* at = static_cast<std::uint8_t*>(block) + h[0];
  Forget_Loaded_Entries(at, need - h[0]);
  h[0] = static_cast<std::int32_t>(need);
  return at;
}

std::uint8_t* Allocate_First_Block_No_Header(void* block, std::int32_t size) {
  Header(block)[0] = 0;
  return Allocate_Next_Block_No_Header(block, size);
}

std::int32_t Get_Max_Block_Space(const void* block) {
  return Header(block)[1];
}

std::int32_t Get_Remaining_Block_Space(const void* block) {
  return Header(block)[1] - Header(block)[0];
}

// Keeps a single mark per block; Release_Block returns the used count to it. For nested saves, use
// Push_Block and Pop_Block.
void Mark_Block(void* block) {
  Header(block)[2] = Header(block)[0];
}

void Release_Block(void* block) {
  Header(block)[0] = Header(block)[2];
}

void Push_Block(void* block) {
  if (mark_stack_pos >= MARK_STACK_SIZE) Exit_With_Message("Mark Block Stack Size Exceeded");
  mark_stack[mark_stack_pos].block = static_cast<std::uint8_t*>(block);
  mark_stack[mark_stack_pos].mark = Header(block)[0];
  ++mark_stack_pos;
}

// The argument is ignored: the block pushed last is restored, whichever block is passed.
void Pop_Block(void*) {
  if (mark_stack_pos < 1) Exit_With_Message("Mark Block Stack Empty");
  --mark_stack_pos;
  Header(mark_stack[mark_stack_pos].block)[0] = mark_stack[mark_stack_pos].mark;
}

int Check_For_Pushed_Block(const void* block) {
  for (std::int32_t i = 0; i < mark_stack_pos; ++i) {
    if (mark_stack[i].block == block) return 1;
  }
  return 0;
}

// Copies only the live entries, so the buffer needs mark_stack_pos entries. Restoring relies on
// the count still being the same.
void Save_Pushed_Blocks(s_mark_stack* buffer) {
  for (std::int32_t i = 0; i < mark_stack_pos; ++i) buffer[i] = mark_stack[i];
}

void Restore_Pushed_Blocks(const s_mark_stack* buffer) {
  for (std::int32_t i = 0; i < mark_stack_pos; ++i) mark_stack[i] = buffer[i];
}

std::int32_t Linear_Free() {
  return plat::mem::linear_free_kb();
}

std::int32_t Check_Free() {
  std::int64_t bytes = std::int64_t{plat::mem::linear_free_kb()} * 1024;
  return bytes > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(bytes);
}

std::int32_t Dos_Free() {
  // Trial requests of 1, 65, 129, ... paragraphs: the KB count of the first
  // one refused, so a partly used KB still counts; -1000 when every request
  // below 64,000 paragraphs would be met.
  std::int32_t free_paragraphs = plat::mem::dos_free_paragraphs();
  for (std::int32_t p = 1; p < 64000; p += 64) {
    // Example: with 100 paragraphs free, the trials are 1, 65 and 129, and 129 is refused, giving
    // (129 - 1) / 64 = 2 KB.
    if (p > free_paragraphs) return (p - 1) / 64;
  }
  return -1000;
}

void Allocation_Error(std::int32_t size) {
  Reset_System();
  std::printf("Insufficient Memory!\n\n");
  std::printf("Attempted to allocate %d bytes\n", size);
  std::printf("Linear space remaining %d bytes\n", Check_Free());
  // Dos_Free counts kilobytes, hence the scaling to bytes.
  std::printf("Dos space remaining %d bytes\n", Dos_Free() * 1024);
  plat::terminate(1);
}

void Reallocation_Error(std::int32_t size, std::int32_t short_by, std::int32_t block_size) {
  Reset_System();
  std::printf("Unable to Allocate %d bytes (short by %d bytes) in a block size of %d!\n\n", size,
              short_by, block_size);
  plat::terminate(1);
}

// Copies the header and the following bytes (reqd_memory plus 24 in all), then cuts the block's
// recorded size to reqd_memory plus one header. Only that much stays available until
// Restore_Block_From_Drive puts back the copy, and with it the old size.
void Save_Block_To_Drive(void* block, std::int32_t reqd_memory) {
  std::int64_t saved = std::int64_t{reqd_memory} + 24;
  std::int32_t* h = Header(block);
  if (reqd_memory < 0 || saved > h[1]) Exit_With_Message("Drive swap reqd too large for block");
  // The bytes are kept in memory, but a drive without room for them still
  // refuses, as it always has.
  if (Disk_Free() < saved) Exit_With_Message("Insufficient disk space for swap");
  swap_saved_block_size = static_cast<std::int32_t>(saved);
  swap_block_address = static_cast<std::uint8_t*>(block);
  auto* from = reinterpret_cast<const std::uint8_t*>(h);
  Swap_Bytes().assign(from, from + saved);
  h[1] = reqd_memory + BLOCK_HEADER_SIZE;
}

// Does nothing when nothing was saved. The copy is kept afterwards, so a later call restores the
// same bytes again.
void Restore_Block_From_Drive() {
  std::vector<std::uint8_t>& bytes = Swap_Bytes();
  if (!swap_block_address || bytes.empty()) return;
  std::memcpy(Header(swap_block_address), bytes.data(), bytes.size());
}
