// What the build-queue popup, the colony screen and the colonies summary
// share: the popup's pictures, the building picture block, the buffer of
// description texts and an application's description.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr const char* BUILD_ARCHIVE = "COLBLDG.LBX";
constexpr const char* COLSUM_ARCHIVE = "COLSUM.LBX";
constexpr int BUILD_PICTURES = 7;
constexpr int BUILDING_BLOCK_SIZE = 8100;
constexpr int HELP_BUFFER_SIZE = 2806;

extern std::uint8_t* build_anims[BUILD_PICTURES];
extern std::uint8_t* build_summary_palette;
extern std::uint8_t* build_building_block;
extern char* help_buffer;

void Load_Build_Anims();
void Allocate_Help_Buffer();
// The description of an application from the help archive, into out.
void Get_App_Description_String(int application, char* out, std::size_t size);
