/*
 * Checks archive entry bytes against the picture and palette layouts, returning an empty string
 * when they fit and a short description of the first problem otherwise. Check_Picture_Entry reads
 * the header through Picture_Header and then checks, in order, the header fields, the frame offset
 * table, an optional palette block and each frame; each step confirms the bytes the next step
 * reads. Sprite frames are handed to Check_Sprite_Frame, which walks their runs through
 * For_Each_Sprite_Run. Read_File_Bytes loads a whole file for these checks, and
 * Check_Palette_Entry checks colour flags, component range and the first pointer image.
 */
#include "tools/standin/picture_check.h"

#include <cstdio>

#include "engine/graphics/picture.h"
#include "tools/standin/palette_builder.h"

namespace standin {
namespace {

// Little-endian 32-bit value at at; the caller must keep at + 3 inside e. The top byte is widened
// before its shift so it never shifts into an int's sign bit; bytes 10 00 00 00 give 16.
std::uint32_t Read32(const std::vector<std::uint8_t>& e, std::size_t at) {
  return e[at] | (e[at + 1] << 8) | (e[at + 2] << 16) |
         (static_cast<std::uint32_t>(e[at + 3]) << 24);
}

std::string Check_Sprite_Frame(const std::vector<std::uint8_t>& e, int frame,
                               const s_animation_header& h) {
  std::string problem;
  // For each run the walker reports, only the first problem is kept; once problem is set, later
  // runs return at once.
  For_Each_Sprite_Run(e.data(), frame, [&](int, int column, const std::uint8_t* bytes, int n) {
    if (!problem.empty()) return;
    // A run must end inside the picture's width: with a width of 10, a run of 3 at column 8 ends
    // at 11 and fails.
    if (column + n > h.ddx) problem = "run beyond the picture's width";
    for (int i = 0; i < n && problem.empty(); ++i)
      if (bytes[i] == 0) problem = "a 0 byte inside a run";
  });
  return problem;
}

}  // namespace

// On any failure to open, seek, tell or read the whole size, bytes is left empty and false
// returned, so a caller never sees partial contents.
bool Read_File_Bytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
  bytes.clear();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  bool ok = std::fseek(f, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(f) : -1;
  ok = ok && size >= 0 && std::fseek(f, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  std::fclose(f);
  if (!ok) bytes.clear();
  return ok;
}

std::string Check_Picture_Entry(const std::vector<std::uint8_t>& e) {
  // The 8 bytes are the smallest frame table, two offsets for a single frame.
  if (e.size() < PICTURE_HEADER_SIZE + 8) return "shorter than a picture header";
  const s_animation_header h = Picture_Header(e.data());
  if (h.ddx < 0 || h.ddy < 0) return "negative size";
  if (h.total_frames < 1) return "no frames";
  const int kind = h.mask & PICTURE_KIND_MASK;
  if (kind == PICTURE_REFRESH_MASK) return "a refresh mask";
  if (h.current_frame < 0 || h.current_frame >= h.total_frames) return "current frame out of range";
  // The table holds total_frames + 1 offsets, the last marking the end of the final frame; 3
  // frames need 16 bytes after the header.
  const std::size_t table_end = PICTURE_HEADER_SIZE + 4u * (h.total_frames + 1);
  if (table_end > e.size()) return "frame table beyond the entry";
  std::size_t data_start = table_end;
  if (h.mask & PICTURE_OWN_PALETTE) {
    if (table_end + 4 > e.size()) return "palette block beyond the entry";
    // The palette block starts right after the table: a signed 16-bit first colour and count, then
    // 4 bytes per colour. A start of 240 with 16 colours reaches exactly 256 and passes; 17
    // colours fail.
    const int start = static_cast<std::int16_t>(e[table_end] | (e[table_end + 1] << 8));
    const int count = static_cast<std::int16_t>(e[table_end + 2] | (e[table_end + 3] << 8));
    if (start < 0 || count < 0 || start + count > 256) return "palette block beyond 256 colours";
    // Frames may not begin before this point, so none overlaps the header, table or palette.
    data_start = table_end + 4 + 4u * count;
    if (data_start > e.size()) return "palette block beyond the entry";
  }
  if (kind == PICTURE_BACKGROUND && (h.ddx != 640 || h.ddy != 480))
    return "a screen background not 640x480";
  for (int f = 0; f < h.total_frames; ++f) {
    const std::uint32_t begin = Read32(e, PICTURE_HEADER_SIZE + 4u * f);
    const std::uint32_t end = Read32(e, PICTURE_HEADER_SIZE + 4u * (f + 1));
    // Frame f ends where frame f + 1 begins, so consecutive offsets must not go down or past the
    // entry's end.
    if (begin < data_start || end < begin || end > e.size())
      return "frame " + std::to_string(f) + " outside the entry";
    // A bitmap frame stores ddx * ddy bytes at least; extra bytes are accepted.
    if (kind == PICTURE_BITMAP &&
        end - begin < static_cast<std::uint32_t>(h.ddx) * static_cast<std::uint32_t>(h.ddy))
      return "bitmap frame " + std::to_string(f) + " too short";
    if (kind == PICTURE_SPRITE) {
      // Sprite frames must start on an even offset; the writer pads to keep them there.
      if (begin & 1) return "frame " + std::to_string(f) + " at an odd offset";
      std::string problem = Check_Sprite_Frame(e, f, h);
      if (!problem.empty()) return "frame " + std::to_string(f) + ": " + problem;
    }
  }
  return {};
}

// The colours take 4 bytes each (a flag byte and three components), 1024 bytes in all, and the
// pointer images follow them.
std::string Check_Palette_Entry(const std::vector<std::uint8_t>& e) {
  if (e.size() < static_cast<std::size_t>(PALETTE_ENTRY_SIZE))
    return "shorter than 256 colours and 20 pointer images";
  // The entry is also bounded above by a fixed size.
  if (e.size() > 12644) return "longer than the palette block";
  for (int c = 0; c < 256; ++c) {
    if (e[4 * c] != 0) return "colour " + std::to_string(c) + " has its changed flag set";
    for (int k = 1; k < 4; ++k)
      if (e[4 * c + k] > 63) return "colour " + std::to_string(c) + " beyond 6 bits";
  }
  bool arrow = false;
  // Pointer image 1 starts right after the colours; it fails only when every byte of it is 0.
  for (int i = 0; i < POINTER_IMAGE_SIZE * POINTER_IMAGE_SIZE; ++i) arrow |= e[1024 + i] != 0;
  if (!arrow) return "pointer image 1 is blank";
  return {};
}

}  // namespace standin
