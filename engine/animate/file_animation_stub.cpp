// Neutral bodies until the module lands.
#include "engine/animate/file_animation.h"

// Zero-initialized definitions of the animation globals: null pointers, zero offsets and lengths,
// and flags at 0.
std::uint8_t* file_lbx_header{};
std::uint8_t* file_animation_header{};
std::FILE* file_animation_fptr{};
std::int32_t file_animation_start{};
std::int32_t file_animation_end{};
std::int32_t file_animation_length{};
std::int16_t file_animation_opened_flag{};
std::FILE* file_animation_fptr_multi[MULTI_FILE_ANIMATIONS]{};
std::int32_t file_animation_start_multi[MULTI_FILE_ANIMATIONS]{};
std::int32_t file_animation_end_multi[MULTI_FILE_ANIMATIONS]{};
std::int32_t file_animation_length_multi[MULTI_FILE_ANIMATIONS]{};
std::int16_t file_animation_opened_flag_multi[MULTI_FILE_ANIMATIONS]{};
std::uint8_t* file_animation_buffer{};
// Each entry point accepts its arguments and returns without doing anything, so no file is opened,
// no frame read and no slot number checked.
void Open_File_Animation(const char* /*file_name*/, std::int16_t /*entry_num*/) {}
void Open_Multi_File_Animation(const char* /*file_name*/, std::int16_t /*entry_num*/,
                               std::int16_t /*file_num*/) {}
void Draw_File_Animation() {}
void Draw_File_Animation_Stencil() {}
void Draw_File_Animation_On() {}
void Draw_Multi_File_Animation(std::int16_t /*file_num*/) {}
void Draw_Multi_File_Animation_Stencil(std::int16_t /*file_num*/) {}
void Draw_File_Animation_Palette() {}
void Draw_Multi_File_Animation_Palette(std::int16_t /*file_num*/) {}
void Set_File_Animation_Frame(std::int16_t /*frame_num*/) {}
void Set_Multi_File_Animation_Frame(std::int16_t /*file_num*/, std::int16_t /*frame_num*/) {}
// The frame getters return 0 whatever was set before.
std::int16_t Get_File_Animation_Frame() {
  return {};
}
std::int16_t Get_Multi_File_Animation_Frame(std::int16_t /*file_num*/) {
  return {};
}
// No frame buffer is recorded by either setter.
void Reset_File_Animation_Buffer() {}
void Set_File_Animation_Buffer(std::uint8_t* /*buffer*/) {}
