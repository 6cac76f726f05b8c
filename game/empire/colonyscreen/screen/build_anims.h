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

// Special products' descriptions: records of 600 bytes in this entry of the
// main text archive (language string 368), one per product, numbered by
// the product code without its sign.
constexpr int SETTING_DESCRIPTION_ENTRY = 1;
constexpr int SETTING_DESCRIPTION_SIZE = 600;

void Load_Build_Anims();
// The description buffer, the descriptions read last forgotten.
void Allocate_Help_Buffer();
// The description of an application from the help archive, into out.
void Get_App_Description_String(int application, char* out, std::size_t size);
// The description of a special product (-2 .. -17), into out; empty for
// any other code.
void Get_Setting_Description_String(int code, char* out, std::size_t size);
// Prints the description in the box at (x, y), width by height, in the
// current font, read into the description buffer only when it is another
// than the one read last.
void Print_App_Description(int application, int x, int y, int width, int height);
void Print_Setting_Description(int code, int x, int y, int width, int height);
