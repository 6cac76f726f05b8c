// A shown 640x480 page with the 256 colours it is shown through, as an XPM
// picture: a text file that image viewers open (GIMP, ImageMagick, eog), so
// that the expected picture of each frame golden stands in the tree beside
// its digest and can be looked at as it is.
//
//   /* XPM */
//   /* frame golden NAME digest 0123456789abcdef */
//   /* dac 0: 000000 3f3f3f ... */         16 lines of 16 colours (6 bits each)
//   static char *NAME[] = {
//   "640 480 COLOURS CHARS",
//   "! c #RRGGBB s 12",                     one line a colour the page uses; s its number
//   "!!!!...",                              480 rows
//   };
//
// A page of at most 91 colours takes one character a pixel, others two. The
// whole colour table is kept (in comments), as the digest covers it, so that
// the picture read back gives the page, the colours and the digest it was
// written with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct Page_Picture {
  std::string name;                // the golden's name as the file gives it
  std::uint64_t digest = 0;        // the digest written in the file
  std::vector<std::uint8_t> page;  // 640x480 colour numbers
  std::uint8_t dac[256][3] = {};
};

// FNV-1a over the page's indexes, then the 256 DAC colours.
std::uint64_t Page_Digest(const std::uint8_t* page, const std::uint8_t (*dac)[3]);

// The XPM text of a page and its colours, recorded under a name and digest.
std::string Page_Xpm(const std::string& name, std::uint64_t digest, const std::uint8_t* page,
                     const std::uint8_t (*dac)[3]);

// Reads the text Page_Xpm writes; false with the reason in *error when the
// text is not such a picture.
bool Read_Page_Xpm(const std::string& text, Page_Picture* out, std::string* error);

// The digest written in the head of such a text (the first lines alone);
// false when there is none.
bool Page_Xpm_Digest(const std::string& head, std::uint64_t* digest);

}  // namespace test
