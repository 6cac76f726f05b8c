// The video-clip wrapper: one clip open at a time, drawn frame by frame into
// the current page with frame timing, its palette copied into colours
// 10..245, changed rectangles marked for the refresh.
#pragma once
#include <cstdint>

extern void* smk;             // the open clip, nullptr when none
extern std::int32_t lastkey;  // frame + 1 of the last key frame drawn

// 1 when a clip is open, else 0. sound_flag 1 plays the clip's sound.
std::int16_t Open_Smacker_Animation(const char* name, std::uint8_t sound_flag,
                                    std::uint32_t user_flags);
void Draw_Smacker_Animation(std::int16_t x, std::int16_t y);
void Close_Smacker_Animation();
std::int16_t Get_Smacker_Animation_Width();
std::int16_t Get_Smacker_Animation_Height();
std::int16_t Get_Smacker_Animation_Total_Frames();
std::int16_t Get_Smacker_Animation_Frame();
void Set_Smacker_Animation_Frame(std::int16_t frame);
void Set_Smacker_Palette();

// The memory allocator of the clip kit: blocks aligned to 16 bytes, the
// alignment step kept in the byte below the block. nullptr for 0 or -1 bytes
// or when the heap has no room.
void* RADMALLOC(std::uint32_t bytes);
void RADFREE(void* block);
