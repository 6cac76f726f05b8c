// Developer screen capture to numbered PCX files (refused in a release build).
#pragma once
#include <cstdint>
#include <cstdio>

#pragma pack(push, 1)
struct s_pcx_header {
  std::uint8_t id;
  std::uint8_t version;
  std::uint8_t format;
  std::uint8_t bitspixelplane;
  std::uint16_t xmin;
  std::uint16_t ymin;
  std::uint16_t xmax;
  std::uint16_t ymax;
  std::uint16_t hdpi;
  std::uint16_t vdpi;
  std::uint8_t egapalette[48];
  std::uint8_t reserved;
  std::uint8_t numberofplanes;
  std::uint16_t charslineplane;
  std::uint16_t paletteinfo;
  std::uint16_t hscreensize;
  std::uint16_t vscreensize;
  std::uint8_t filler[54];
};
#pragma pack(pop)
static_assert(sizeof(s_pcx_header) == 128);

void Screen_Flic_Capture();
// Writes a 640x480 page and its 6-bit palette as a capture file.
void Write_Screen_Capture(std::FILE* file, const std::uint8_t* page,
                          const std::uint8_t (*palette)[3]);
