// The fleet box's pictures: the frame parts fetched through the archive
// cache at each use (cached entries move), and the resident buttons.
#pragma once
#include <cstdint>

// The main-screen archive's entry through the cache; null while the
// main-screen pictures are not loaded.
std::uint8_t* Fleet_Picture(int entry);
int Fleet_Picture_Width(int entry);
int Fleet_Picture_Height(int entry);
// A resident button picture (Fleet_Box_Button order), null when not loaded.
std::uint8_t* Fleet_Button(int button);
int Fleet_Button_Height(int button);
