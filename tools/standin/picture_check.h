// Checks that an archive entry is what the drawing code expects: a picture
// whose frames, runs and palette block lie inside the entry and the picture's
// box, or a palette entry of the font archive. Used by the manifest test.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// The whole file at path in one read; false when it cannot be opened or read.
bool Read_File_Bytes(const std::string& path, std::vector<std::uint8_t>& bytes);

// Empty when the entry is a drawable picture (kinds 0..2), else what is wrong.
std::string Check_Picture_Entry(const std::vector<std::uint8_t>& entry);
// Empty when the entry holds 256 colours (flags 0, components 0..63) and 20
// pointer images, pointer 1 not blank.
std::string Check_Palette_Entry(const std::vector<std::uint8_t>& entry);

}  // namespace standin
