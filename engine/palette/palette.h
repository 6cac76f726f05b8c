// The palette: the program's copy of the 256 DAC colours with a changed flag
// per entry, sent to the DAC at the next refresh; fades and colour cycling
// written to the DAC directly; colour ramps and the HLS colour model.
#pragma once
#include <cstdint>

// One colour entry: {changed flag, red, green, blue}, components 0..63.
constexpr int PALETTE_ENTRY_BYTES = 4;
constexpr int PALETTE_BYTES = 256 * PALETTE_ENTRY_BYTES;

extern std::uint8_t current_palette[PALETTE_BYTES];
extern std::uint8_t* current_palette_address;
extern std::uint8_t saved_palette[PALETTE_BYTES];
// 0: Wait_For_Vsync waits for the retrace; anything else skips the wait.
extern std::int32_t vsync_speed_flag;
extern std::int32_t cycle_color_value;
extern std::int32_t cycle_step_value;
extern std::int32_t cycle_direction_flag;

// The palette in memory.
void Set_Palette_Colors(std::int32_t start_color, std::int32_t color_count,
                        const std::uint8_t* color_array);
void Set_Palette_Changes(std::int32_t start_color, std::int32_t end_color);
void Clear_Palette_Changes(std::int32_t start_color, std::int32_t end_color);
void Save_Palette();
void Restore_Palette();
// Puts back the colours of a copy of current_palette taken earlier, flagging
// changed each entry whose colour it alters.
void Restore_Palette_Copy(const std::uint8_t* copy);
void Set_Palette_Gradient(std::int32_t start_color, std::int32_t color_count, std::int32_t red_1,
                          std::int32_t green_1, std::int32_t blue_1, std::int32_t red_2,
                          std::int32_t green_2, std::int32_t blue_2);
void Refresh_Palette();

// The DAC directly (current_palette keeps its colours).
void Store_Palette_Block(const std::uint8_t* entries, std::int32_t index, std::int32_t count);
void Store_Single_Palette_Color(std::int32_t color, std::int32_t red, std::int32_t green,
                                std::int32_t blue);
void Wait_For_Vsync();
void Forced_Wait_For_Vsync();
void Vsync_Speed_Test();
void Darken_Palette(std::int32_t percent);
void Tint_Palette(std::int32_t percent, std::int32_t red, std::int32_t green, std::int32_t blue);
void Cycle_Palette(std::int32_t start, std::int32_t count, std::int32_t step);
void Dual_Cycle_Palette(std::int32_t start, std::int32_t count, std::int32_t step,
                        std::int32_t length);

// One colour pulsing between two shades.
void Cycle_Palette_Color(std::int32_t color_num, std::int32_t red_min, std::int32_t green_min,
                         std::int32_t blue_min, std::int32_t red_max, std::int32_t green_max,
                         std::int32_t blue_max, std::int32_t step_value);
void Reset_Cycle_Palette_Color();

// Hue in degrees (-1 undefined), lightness and saturation in thousandths.
void RGB_To_HLS(std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t* hue,
                std::int32_t* lum, std::int32_t* sat);
void HLS_To_RGB(std::int32_t hue, std::int32_t lum, std::int32_t sat, std::int32_t* red,
                std::int32_t* green, std::int32_t* blue);
