// Streamed file animations: a long picture played from its archive entry
// with the file kept open; only its header, frame table and palette block are
// held, and each draw reads the current frame into the frame buffer. One
// single animation and three numbered slots.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int FILE_ANIMATION_AREA = 8192;        // header area of the single animation
constexpr int MULTI_FILE_ANIMATION_AREA = 2730;  // header area of a slot
constexpr int MULTI_FILE_ANIMATIONS = 3;
constexpr int MULTI_FILE_ANIMATION_MAX_FRAMES = 677;

extern std::uint8_t* file_lbx_header;
extern std::uint8_t* file_animation_header;
extern std::FILE* file_animation_fptr;
extern std::int32_t file_animation_start;
extern std::int32_t file_animation_end;
extern std::int32_t file_animation_length;
extern std::int16_t file_animation_opened_flag;
extern std::FILE* file_animation_fptr_multi[MULTI_FILE_ANIMATIONS];
extern std::int32_t file_animation_start_multi[MULTI_FILE_ANIMATIONS];
extern std::int32_t file_animation_end_multi[MULTI_FILE_ANIMATIONS];
extern std::int32_t file_animation_length_multi[MULTI_FILE_ANIMATIONS];
extern std::int16_t file_animation_opened_flag_multi[MULTI_FILE_ANIMATIONS];
extern std::uint8_t* file_animation_buffer;

void Open_File_Animation(const char* file_name, std::int16_t entry_num);
void Open_Multi_File_Animation(const char* file_name, std::int16_t entry_num,
                               std::int16_t file_num);
void Draw_File_Animation();
void Draw_File_Animation_Stencil();
void Draw_File_Animation_On();
void Draw_Multi_File_Animation(std::int16_t file_num);
void Draw_Multi_File_Animation_Stencil(std::int16_t file_num);
void Draw_File_Animation_Palette();
void Draw_Multi_File_Animation_Palette(std::int16_t file_num);
void Set_File_Animation_Frame(std::int16_t frame_num);
void Set_Multi_File_Animation_Frame(std::int16_t file_num, std::int16_t frame_num);
std::int16_t Get_File_Animation_Frame();
std::int16_t Get_Multi_File_Animation_Frame(std::int16_t file_num);
// Frames are read into the back page.
void Reset_File_Animation_Buffer();
// Frames are read into buffer (a memory block; its capacity is its size).
void Set_File_Animation_Buffer(std::uint8_t* buffer);

// The drawing routines of the differential draws: the current run-coded frame
// of `picture` at (x, y), every run byte (0 included) into the current page and
// the back page, or straight into the shown display page; each run's row span,
// from its first column to the column after its last, is added to the touched
// rows.
void Draw_Animated_Sprite_Back_Diff(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
void Draw_Animated_Sprite_On_Page(std::int16_t x, std::int16_t y, const std::uint8_t* picture);
