// The previous game image every machine keeps, and the difference coding
// against it that carries only what changed after a turn.
//
// A coding is a string of codes: 0..244 copy that many bytes of the
// previous image; 245..254 skip t - 245 bytes of it and take the t - 245
// bytes that follow the code instead; 255 ends it. Copy runs are at most
// 244 bytes and literal runs at most 9.
#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "platform/fs.h"

constexpr std::uint8_t DIFF_MAX_COPY = 244;
constexpr std::uint8_t DIFF_FIRST_LITERAL = 245;
constexpr std::uint8_t DIFF_MAX_LITERAL = 9;
constexpr std::uint8_t DIFF_END = 255;
constexpr const char* MODEM_FILE_NAME = "modem.tmp";

// The store of the previous image: in memory, or in "modem.tmp" when no
// memory block of its size can be had.
enum Modem_File_Kind : std::uint8_t {
  MODEM_FILE_CLOSED = 0,
  MODEM_FILE_DISK = 1,
  MODEM_FILE_MEMORY = 2
};
struct Modem_File {
  Modem_File_Kind kind = MODEM_FILE_CLOSED;
  plat::fs::File_Ptr file;
  std::vector<std::uint8_t> memory;
  std::uint32_t position = 0;
};
extern Modem_File secret_modem_file;
// Tests: the largest memory copy the store may take (0: any size).
extern std::uint32_t modem_file_memory_limit;

// Opens the store for "wb" (with the image's size) or "rb" (size 0: the
// memory copy when there is one, else the file); false when it will not
// open.
bool Open_Modem_File(const char* mode, std::int32_t size);
// The whole image from the start; false when it cannot be written.
bool Write_Modem_File(Modem_File* store, const std::uint8_t* data, std::int32_t length);
// Forgets a file; a memory copy stays. False when a file would not close.
bool Close_Modem_File(Modem_File* store);
int fseek_modem_file(Modem_File* store, std::int32_t offset, int origin);
// The next byte, -1 at the end.
int fgetc_modem_file(Modem_File* store);
std::size_t fread_modem_file(void* dst, std::size_t size, std::size_t count, Modem_File* store);
std::size_t fwrite_modem_file(const void* src, std::size_t size, std::size_t count,
                              Modem_File* store);

// Why an image could not be coded, decoded, stored or taken: the negative
// results of the coder and the decoder, and the image's own.
enum Image_Fault : std::int32_t {
  IMAGE_FAULT_NONE = 0,
  IMAGE_FAULT_STORE = -1,    // the store failed, or the previous image's length differs
  IMAGE_FAULT_ROOM = -2,     // the coding reached the end of its room
  IMAGE_FAULT_SEEK = -3,     // the previous image cannot be read from its start
  IMAGE_FAULT_READ = -4,     // a copy reads past the previous image
  IMAGE_FAULT_SKIP = -5,     // a literal skips past the previous image
  IMAGE_FAULT_LIMIT = -6,    // a literal past the codes' end, or the image past its room
  IMAGE_FAULT_REFUSED = -7,  // nothing decoded, or an image that does not hold
};
// The words the player reads for it.
const char* Image_Fault_Text(Image_Fault fault);

// The coding of the image against the store's previous image into out;
// the bytes written (end code included), or IMAGE_FAULT_ROOM when the room
// is too small, IMAGE_FAULT_STORE when the previous image cannot be read or
// its length differs.
std::int32_t Make_Difference_Buffer(Modem_File* store, const std::uint8_t* image,
                                    std::int32_t length, std::uint8_t* out, std::int32_t room);
// The image a coding gives from the store's previous image, into out; its
// length, or the fault (negative) of a coding that reads past the previous
// image, past its own end or past the room.
std::int32_t Decode_Difference_Buffer(Modem_File* store, std::uint8_t* out, std::int32_t room,
                                      const std::uint8_t* codes, std::int32_t codes_length);
