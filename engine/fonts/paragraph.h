// Paragraph layout: word wrapping to a width around up to four exclusion
// areas, with new-line and position control bytes, printed left, right,
// centred or justified on the page or into a bitmap.
#pragma once
#include <cstdint>

constexpr int PARAGRAPH_MAX_LINES = 100;
constexpr int PARAGRAPH_MAX_EXCLUSIONS = 4;

extern std::int16_t exclusion_area_x1[PARAGRAPH_MAX_EXCLUSIONS];
extern std::int16_t exclusion_area_y1[PARAGRAPH_MAX_EXCLUSIONS];
extern std::int16_t exclusion_area_x2[PARAGRAPH_MAX_EXCLUSIONS];
extern std::int16_t exclusion_area_y2[PARAGRAPH_MAX_EXCLUSIONS];
extern std::int16_t exclusion_count;
extern std::int16_t paragraph_line_x_start[PARAGRAPH_MAX_LINES];
extern std::int16_t paragraph_line_x_end[PARAGRAPH_MAX_LINES];
extern std::int16_t paragraph_line_y_start[PARAGRAPH_MAX_LINES];
extern std::int16_t paragraph_line_offset[PARAGRAPH_MAX_LINES];
extern std::int16_t paragraph_max_lines;

void Reset_Paragraph_Exclusions();
void Set_Paragraph_Exclusion_Area(int x1, int y1, int x2, int y2);
void Set_Paragraph_Exclusion_Picture(int x, int y, const std::uint8_t* picture);
void Mark_Paragraph(int x, int y, int width, char* string);
void Print_Paragraph(int x, int y, int width, char* string, int print_type);
void Print_Paragraph_To_Bitmap(int x, int y, int width, char* string, int print_type,
                               std::uint8_t* bitmap);
int Get_Paragraph_Max_Height(int width, char* string);
int Get_Paragraph_Max_Width(int width, char* string, int print_type);
void Remove_Paragraph_Marks(char* string);
