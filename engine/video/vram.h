// Video memory access for the drivers: offsets within the display page
// draw_page_num, written and read through the bank window.
#pragma once
#include <cstddef>
#include <cstdint>

void Video_Write(std::size_t offset, const std::uint8_t* source, std::size_t count);
void Video_Read(std::size_t offset, std::uint8_t* destination, std::size_t count);
void Video_Fill(std::size_t offset, std::uint8_t value, std::size_t count);
