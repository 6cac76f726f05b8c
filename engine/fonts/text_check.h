// The readability check of scripted runs: while it is on, the font printer
// records each text it draws (every letter pixel with its colour and the
// colour it covers, and the pixels the window or the page cut away), and
// each shown frame is checked through the palette of that moment:
//   - contrast: a text's letters stand at least 3:1 (relative luminance, as
//     the web's accessibility guidelines define it) against what they cover,
//     or against their own shadow or outline where it stands 3:1 against
//     the ground (a narrow edge of the letters);
//   - cut: no letter is cut at the left or right by the page or the window;
//   - overlap: no two texts of one frame draw over each other;
//   - frame: a text or a button drawn while a frame is declared (Text_Frame)
//     stays inside it.
// Off by default: then the printer pays one test of a null pointer a text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Text_Check_Violation {
  std::string kind;  // "contrast", "cut", "overlap" or "frame"
  std::string page;  // what Text_Check_Set_Page_Namer names the frame
  std::string text;
  std::string detail;  // colours and ratio, the other text, the frame
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // A contrast's letter and ground colours.
  int color = -1, ground = -1;
};

// The lowest contrast a text may have.
constexpr double TEXT_CHECK_MIN_CONTRAST = 3.0;

void Text_Check_Enable(bool on);
bool Text_Check_Enabled();
// Who names the frames in the violations (the scripted run names the screen).
using Text_Check_Page_Namer = std::string (*)();
void Text_Check_Set_Page_Namer(Text_Check_Page_Namer namer);

// The contrast of two palette colours (6-bit components).
double Text_Check_Contrast(const std::uint8_t* rgb_a, const std::uint8_t* rgb_b);

// A rectangle the texts and buttons drawn meanwhile must keep inside (nested
// declarations: the innermost holds). Declared by the screens' boxes and
// popups around their drawing.
class Text_Frame {
 public:
  Text_Frame(int x1, int y1, int x2, int y2, const char* name);
  ~Text_Frame();
  Text_Frame(const Text_Frame&) = delete;
  Text_Frame& operator=(const Text_Frame&) = delete;
};
// Texts printed while one stands are passing effects rather than texts to
// read (a line that dims as it scrolls out of its window): the check leaves
// them alone.
class Text_Check_Passing {
 public:
  Text_Check_Passing();
  ~Text_Check_Passing();
  Text_Check_Passing(const Text_Check_Passing&) = delete;
  Text_Check_Passing& operator=(const Text_Check_Passing&) = delete;
};

// A button of the fields kit drawn at this rectangle of the page.
void Text_Check_Button(int x1, int y1, int x2, int y2, const char* label);

// The printer's side: a text begins (on a page, or a bitmap) with its shadow
// or outline passes, its letters follow (Text_Check_Letters), then its end.
// Each pixel written in between comes with the colour it covers, and the
// letters' pixels cut away by the window or the page are counted.
void Text_Check_Begin(const char* text, const std::uint8_t* target, bool bitmap);
void Text_Check_Letters();
// Back to the shadow passes, for a printer that draws each letter's shadow
// just before it.
void Text_Check_Shadows();
void Text_Check_End();
// True while a text is recorded (the printer asks before each glyph).
bool Text_Check_Recording();
void Text_Check_Pixel(int x, int y, std::uint8_t color, std::uint8_t covered);
void Text_Check_Cut(int pixels);

// A frame is shown: checks the texts drawn since the last one, as the pages
// now hold them, against the palette given (256 entries of 4 bytes, the
// colour from byte 1). The off page and the back page, of width pitch.
void Text_Check_Frame_Shown(const std::uint8_t* off_page, const std::uint8_t* back_page, int pitch,
                            const std::uint8_t* palette);

// The texts the last shown frame showed, in the order they were printed
// (as the violations name them), for tests that ask what a page printed.
const std::vector<std::string>& Text_Check_Frame_Texts();

// The violations found (each text and place once), and forgetting them.
const std::vector<Text_Check_Violation>& Text_Check_Violations();
void Text_Check_Clear();
// One line for a violation.
std::string Text_Check_Describe(const Text_Check_Violation& v);
