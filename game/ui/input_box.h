// The one-line text input popup and the star-renaming popups built on it.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int INPUT_BOX_TEXT_MAX = 99;   // characters of the text edited
constexpr int INPUT_BOX_TITLE_MAX = 59;  // characters of the title
constexpr int INPUT_BOX_WIDTH_MAX = 205;
constexpr int INPUT_BOX_BAND_HEIGHT = 54;
constexpr int INPUT_BOX_FIELD_HEIGHT = 26;

struct s_input_box {
  std::uint8_t* ok_picture;
  std::uint8_t* frame_picture;
  std::uint8_t text_colors[8];
  std::uint8_t title_colors[8];
  char title[INPUT_BOX_TITLE_MAX + 1];
  std::int16_t title_band_height;
  std::uint8_t remapped;
  std::int16_t title_y;
  std::int16_t ok_x, ok_y;
  std::int16_t field_x, field_y;
  std::int16_t frame_x, frame_y;
  std::int16_t max_characters;
  std::int16_t requested_width;
  std::int16_t max_width;
  std::int16_t field_height;
  char text[INPUT_BOX_TEXT_MAX + 1];
  std::int16_t input_field;
  std::int16_t ok_field;
};

extern s_input_box input_box;

// Edits the text (a buffer of size bytes) in a box at (x, y): at most
// max_characters - 1 characters, and fewer than size. 1 when accepted, 0
// when cancelled; either way the buffer ends with the text trimmed of
// leading and trailing spaces (the text as passed in when cancelled).
int Input_Box_Popup(char* text, std::size_t size, int max_characters, int max_width,
                    const char* title, int x, int y, int remapped);
int Remapped_Input_Box_Popup(char* text, std::size_t size, int max_characters, int max_width,
                             const char* title, int x, int y);

// Star renaming. Change_Star_Name_Popup, Can_Change_Star_Name and the
// popup's places are main-screen services (game/services/mainscreen.h).
bool Change_Home_Star_Name_Popup(int x, int y, int star_index);
// The widest name that fits between the star's neighbours on the map.
int Max_Pixel_Width_Star_Name_Can_Be(int star_index);
