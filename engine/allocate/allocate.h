// Memory blocks and sub-blocks.
//
// A block is obtained once and carved front to back into sub-blocks; it is
// emptied as a whole by resetting its fill count, and never given back. Just
// below the address the caller holds lie three signed 32-bit integers:
// used (bytes handed out), size (the capacity asked for) and mark (a saved
// used). A sub-block carved with a header has the same layout and is itself a
// block. Blocks are passed and returned as the address of their first data
// byte. Sizes are signed 32-bit byte counts; a negative size, or one whose
// rounding overflows, is refused like one that does not fit.
#pragma once
#include <cstdint>

constexpr std::int32_t BLOCK_HEADER_SIZE = 12;

// The header slots of a block.
std::int32_t Block_Used(const void* block);
std::int32_t Block_Size(const void* block);
std::int32_t Block_Mark(const void* block);
void Set_Block_Used(void* block, std::int32_t used);
void Set_Block_Size(void* block, std::int32_t size);

// The mark stack: popups push the block they borrow and pop it on closing.
constexpr int MARK_STACK_SIZE = 40;
struct s_mark_stack {
  std::uint8_t* block;
  std::int32_t mark;
};
extern s_mark_stack mark_stack[MARK_STACK_SIZE];
extern std::int32_t mark_stack_pos;

// New blocks with header {0, size, 0}; they never return without memory (the
// program ends with the memory report instead). Allocate_Space tries the
// general heap first, conventional memory second.
std::uint8_t* Allocate_Space(std::int32_t size);
std::uint8_t* Allocate_Dos_Space(std::int32_t size);
// Raw memory without header: nullptr on failure.
std::uint8_t* Allocate_Far_Space(std::int32_t size);
// Raw conventional memory, paragraph-aligned: nullptr on failure.
std::uint8_t* Allocate_Dos_Data_Space(std::int32_t size);
// Raw memory of exactly size bytes; never returns without memory.
std::uint8_t* Allocate_Space_No_Header(std::int32_t size);

// Sub-blocks with a 12-byte sub-header. The _First_ variants empty the block
// first. A sub-block that does not fit ends the program (Reallocation_Error).
std::uint8_t* Allocate_First_Block(void* block, std::int32_t size);
std::uint8_t* Allocate_Next_Block(void* block, std::int32_t size);
// Sub-blocks without header: nullptr when they do not fit (nothing changes).
std::uint8_t* Allocate_First_Block_No_Header(void* block, std::int32_t size);
std::uint8_t* Allocate_Next_Block_No_Header(void* block, std::int32_t size);

std::int32_t Get_Max_Block_Space(const void* block);
std::int32_t Get_Remaining_Block_Space(const void* block);
void Mark_Block(void* block);
void Release_Block(void* block);

// The stack order alone decides which block Pop_Block restores; its argument
// is not consulted. 41 pushes or a pop of an empty stack end the program.
void Push_Block(void* block);
void Pop_Block(void* block = nullptr);
int Check_For_Pushed_Block(const void* block);
// Copy the entries in use to / from a buffer of MARK_STACK_SIZE entries; the
// count itself is neither saved nor changed.
void Save_Pushed_Blocks(s_mark_stack* buffer);
void Restore_Pushed_Blocks(const s_mark_stack* buffer);

// Free memory: linear in KB, linear in bytes, largest conventional in KB.
std::int32_t Linear_Free();
std::int32_t Check_Free();
std::int32_t Dos_Free();

// Fatal reports (devices restored, text printed, exit code 1).
[[noreturn]] void Allocation_Error(std::int32_t size);
[[noreturn]] void Reallocation_Error(std::int32_t size, std::int32_t short_by,
                                     std::int32_t block_size);

// Parking the start of a block while a popup borrows it: the header and the
// first reqd_memory + 12 data bytes are kept aside and the block's capacity is
// cut to reqd_memory + 12; Restore_Block_From_Drive puts them back. One block
// at a time; a second save overwrites the first. The bytes are kept in memory
// (though a drive with less free space than they take still refuses them).
extern std::uint8_t* swap_block_address;
extern std::int32_t swap_saved_block_size;
void Save_Block_To_Drive(void* block, std::int32_t reqd_memory);
void Restore_Block_From_Drive();
