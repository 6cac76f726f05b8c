// Formatted paragraphs: texts of printable characters mixed with command
// bytes (new lines, tabs, justification, colour sets, shadows, insertions of
// bound variables, tests) and function sequences (fonts, positions, margins,
// tabs, spacing), laid out in a rectangle of a given width and drawn on the
// screen page or into a bitmap. A measuring pass runs the same layout without
// drawing.
#pragma once
#include <cstdint>

// Command bytes of the text format.
enum : std::uint8_t {
  PARA_END = 0,
  PARA_FUNCTION = 7,
  PARA_BREAK_POINT = 8,
  PARA_TAB = 9,
  PARA_NEW_PARAGRAPH = 10,
  PARA_LINE_FEED = 11,
  PARA_FORM_FEED = 12,
  PARA_NEW_LINE = 13,
  PARA_SET_FROM_POSITION = 23,
  PARA_INSERT = 24,
  PARA_TEST = 25,
  PARA_JUSTIFY = 26,
  PARA_COLOR_SET = 27,
  PARA_SHADOW = 28,
  PARA_RESET = 29,
  PARA_SKIP_LETTER = 31,
};

// Justification codes of every printer.
enum : int { JUSTIFY_LEFT = 0, JUSTIFY_RIGHT = 1, JUSTIFY_CENTER = 2, JUSTIFY_FULL = 3 };

constexpr int PARA_VARIABLES = 16;
constexpr int PARA_MAX_TABS = 10;
constexpr int PARA_MAX_NESTING = 10;
constexpr int PARA_LINE_CHARS = 150;

// Variable types.
enum : std::uint8_t {
  PARA_VAR_STRING = 1,
  PARA_VAR_INT = 2,
  PARA_VAR_UINT = 3,
  PARA_VAR_SINT = 4,
  PARA_VAR_CHAR = 5,
  PARA_VAR_SCHAR = 6,
};

struct s_para_variable {
  void* pointer;
  std::uint8_t type;
};

struct s_paragraph;
using Paragraph_User_Call = void (*)(s_paragraph* state, int a, int b);

struct s_para_global {
  s_para_variable vars[PARA_VARIABLES];
  std::uint8_t test_flag;
  std::uint8_t plural_flag;
  std::int16_t min_x, min_y, max_x, max_y;  // extent of the last paragraph
  std::int16_t assign_variable;             // last variable named by function "="
  Paragraph_User_Call user_call;
  std::int32_t user_call_arg;
};

struct s_para_tabs {
  std::int16_t count;
  std::int16_t x[PARA_MAX_TABS];
};

extern s_para_global para_global;
extern s_para_tabs tabs;
extern std::int32_t variable[PARA_VARIABLES];
// Letter-case mode of the characters that follow: 0 off, 1 upper case,
// 2 lower case, 3 capitalise the next letter.
extern std::uint8_t insert_case;
// Distance from a font's top to its baseline, fonts 0..5.
extern const std::int16_t font_base_offsets[6];

// The paragraph being laid out (for a user call).
struct s_paragraph {
  std::int16_t y;
  const std::uint8_t* pos;
  std::int16_t left, right, top;
  std::int16_t y_limit;
  std::int16_t width;
  std::uint8_t* bitmap;
  std::uint8_t print;
  std::int16_t bottom;
  std::int16_t line_feed, form_feed, indent, right_margin, left_margin;
  std::uint8_t justification;
  std::uint8_t para_start;
  std::int16_t nesting;
  const std::uint8_t* saved[PARA_MAX_NESTING];
};

// Binding variables (slots of 16 and above are ignored). The storage must
// outlive every paragraph printed while it is bound: reset the slot after
// use (Paragraph_Variables_Scope does it for a whole block).
void Set_Paragraph_String_Pointer(int slot, const char* text);
void Set_Paragraph_Integer_Pointer(int slot, std::int32_t* value);
void Set_Paragraph_Uint_Pointer(int slot, std::uint16_t* value);
void Set_Paragraph_Sint_Pointer(int slot, std::int16_t* value);
void Set_Paragraph_Char_Pointer(int slot, std::uint8_t* value);
void Set_Paragraph_Schar_Pointer(int slot, std::int8_t* value);
void Set_Paragraph_Variable_Pointer(int slot, void* pointer, int type);
void Reset_A_Paragraph_Variable(int slot);
void Reset_Paragraph_Variables();
std::int32_t Get_Item_Value(int slot);
bool Set_Item_Value(int slot, std::int32_t value);
void Initialize_Formatted_Paragraph_System();
void Set_Paragraph_User_Call(Paragraph_User_Call fn);

// Resets every variable binding when it goes out of scope.
struct Paragraph_Variables_Scope {
  Paragraph_Variables_Scope() = default;
  Paragraph_Variables_Scope(const Paragraph_Variables_Scope&) = delete;
  Paragraph_Variables_Scope& operator=(const Paragraph_Variables_Scope&) = delete;
  ~Paragraph_Variables_Scope() { Reset_Paragraph_Variables(); }
};

// Layout and drawing. The result is the position just past the text's
// terminating byte 0; the text itself when the arguments are invalid (width
// 10..640, x 0..639, y 0..479); nullptr when no line fits at or below y.
const char* _Print_Formatted_Paragraph(int x, int y, int width, const char* text, int justification,
                                       std::uint8_t* bitmap, int print);
const char* Print_Formatted_Paragraph(int x, int y, int width, const char* text, int justification);
const char* Print_Formatted_Paragraph_To_Bitmap(int x, int y, int width, const char* text,
                                                int justification, std::uint8_t* bitmap);
std::int16_t Get_Formatted_Paragraph_Max_Height(int width, const char* text);
std::int16_t Get_Formatted_Paragraph_Max_Width(int width, const char* text, int justification);
std::int16_t Get_Last_Formatted_Paragraph_Max_Height();
std::int16_t Get_Last_Formatted_Paragraph_Max_Width();
