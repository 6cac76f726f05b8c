// The game's modal boxes: the animated warning box, the yes/no
// confirmation box, the text box with an optional title and time-out (a
// message box is one without either), and the help box that shows a chained help text with
// pictures. Each leaves the fields, auto function, help list, pointer shapes, memory and refresh
// mode of the screen below as it found them.
#pragma once
#include <cstddef>
#include <cstdint>

// A box a screen's picture frames (screen coordinates, inclusive): the
// texts and buttons of that part of the screen keep inside it.
struct Screen_Box {
  int x1, y1, x2, y2;
};

// The help archive's record (a file format).
#pragma pack(push, 1)
struct s_help_entry {
  char title[80];     // formatted text; a first byte 20 means no title
  char lbx_name[14];  // picture archive, "" none
  std::int16_t lbx_entry;
  std::uint8_t frame;
  std::uint8_t reserved[2];
  std::int32_t next;  // -1 the record after, 0 none, else that record
  char body[1300];
};
#pragma pack(pop)
static_assert(sizeof(s_help_entry) == 1403);
static_assert(offsetof(s_help_entry, lbx_name) == 80);
static_assert(offsetof(s_help_entry, next) == 99);
static_assert(offsetof(s_help_entry, body) == 103);

constexpr int HELP_CHAIN_MAX = 9;
constexpr std::uint8_t HELP_NO_TITLE = 20;
constexpr int TEXT_BOX_NESTING = 2;

// Box colour kinds.
enum : int { BOX_KIND_TEXT = 0, BOX_KIND_MESSAGE = 1, BOX_KIND_CONFIRM = 2 };

extern std::int16_t field_save_ix;  // open text and help boxes
// Boxes open over the screen (each holds the screen's pointer list aside):
// while one is, the screen's redraw leaves out what a box hides.
extern std::int16_t boxes_open;
// A box or popup that changed the screen below asks it to redraw everything.
extern std::int16_t FULL_DRAW_SCREEN_FLAG;

// The boxes' own memory for their pictures and scratch bitmaps; each box
// gives back what it took.
std::uint8_t* Box_Memory_Block();
void Get_Qov_Text_Box_Base_Colors(int kind, std::uint8_t* first, std::uint8_t* second);
const char* Get_Help_Lbx_Name();
// Reads a help record from raw bytes: strings are cut to their fields and
// a picture archive that is not a plain file name is left out. False when
// fewer than a record's bytes are given.
bool Parse_Help_Entry(const std::uint8_t* bytes, std::size_t size, s_help_entry* out);
// Reads record n of the language's help archive; false when there is none.
bool Load_Help_Entry(int n, s_help_entry* out);
void Get_Help_LBX_Message(int n, char* out, std::size_t size);
void Get_Application_Description(char* out, std::size_t size, int n);

// A text box without title or time-out.
void Message_Box(const char* text);
// The animated warning box, under both its names.
void Warning_Box(const char* text);
void Message_Box_Exploding(const char* text);
bool Confirmation_Box(const char* text);
// The confirmation box under the names other parts call it by: the same box
// (whose yes and no buttons are already animated), and its answer as 1 for
// yes and 0 for no.
bool Confirmation_Box_Exploding(const char* text);
int Do_Confirmation_Box(const char* text);
void Text_Box(const char* title, const char* text);
void Timed_Text_Box(const char* title, const char* text, int ticks);
void Do_Text_Box(const char* title, const char* text, int ticks);
void Draw_Help_Entry(int n);
