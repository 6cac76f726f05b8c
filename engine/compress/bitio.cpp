/*
 * Packs and unpacks bits most significant bit first, either into a memory buffer of fixed room or
 * through a stdio file. Each stream keeps a rack holding the current byte and a mask naming the
 * next bit. The mask starts at 0x80 and moves down; when it runs out, an output byte is stored,
 * and on input the mask's return to 0x80 fetches the next byte. Output must end with its close
 * call, which writes a partly filled last byte. fatal_error formats a message and passes it to the
 * fatal exit.
 */
#include "engine/compress/bitio.h"

#include <cstdarg>
#include <string>

#include "engine/init/init.h"
#include "platform/fs.h"

BIT_BUFFER OpenOutputBitBuffer(std::uint8_t* buffer, std::int32_t room) {
  BIT_BUFFER b;
  b.buffer = buffer;
  b.room = room;
  return b;
}

BIT_BUFFER OpenInputBitBuffer(const std::uint8_t* buffer, std::int32_t length) {
  BIT_BUFFER b;
  b.input = buffer;
  b.room = length;
  return b;
}

namespace {
// The rack is stored only while the position is inside room. Past it the byte is counted in
// overflow, but the position still advances, so the close call reports the length the whole output
// would have needed.
void Put_Byte(BIT_BUFFER* b) {
  if (b->pacifier_counter < b->room) {
    b->buffer[b->pacifier_counter] = static_cast<std::uint8_t>(b->rack);
  } else {
    ++b->overflow;
  }
  ++b->pacifier_counter;
}
}  // namespace

void BufferOutputBit(BIT_BUFFER* b, int bit) {
  if (bit != 0) b->rack |= b->mask;
  b->mask >>= 1;
  if (b->mask == 0) {
    Put_Byte(b);
    b->rack = 0;
    b->mask = 0x80;
  }
}

// The mask starts at bit count-1 of code and moves down to bit 0, so code 5 with count 3 sends 1,
// 0, 1.
void BufferOutputBits(BIT_BUFFER* b, std::uint32_t code, int count) {
  for (std::uint32_t mask = 1u << (count - 1); mask != 0; mask >>= 1) {
    BufferOutputBit(b, (code & mask) != 0 ? 1 : 0);
  }
}

int BufferInputBit(BIT_BUFFER* b) {
  // A mask of 0x80 means the previous byte is used up. The next byte is fetched, or, past the end,
  // a zero byte whose eight bits are added to bits_past_end.
  if (b->mask == 0x80) {
    if (b->pacifier_counter < b->room) {
      b->rack = b->input[b->pacifier_counter];
    } else {
      b->rack = 0;
      b->bits_past_end += 8;
    }
    ++b->pacifier_counter;
  }
  int value = (b->rack & b->mask) != 0 ? 1 : 0;
  b->mask >>= 1;
  if (b->mask == 0) b->mask = 0x80;
  return value;
}

std::uint32_t BufferInputBits(BIT_BUFFER* b, int count) {
  std::uint32_t value = 0;
  for (std::uint32_t mask = 1u << (count - 1); mask != 0; mask >>= 1) {
    if (BufferInputBit(b) != 0) value |= mask;
  }
  return value;
}

std::int32_t CloseOutputBitBuffer(BIT_BUFFER* b) {
  // A mask other than 0x80 means bits are waiting to be written; the unused low bits of that byte
  // stay 0.
  if (b->mask != 0x80) {
    Put_Byte(b);
    b->rack = 0;
    b->mask = 0x80;
  }
  return b->pacifier_counter;
}

void CloseInputBitBuffer(BIT_BUFFER* b) {
  b->input = nullptr;
}

bool OpenOutputBitFile(BIT_FILE* f, const char* name) {
  *f = BIT_FILE{};
  f->file = plat::fs::open(name, "wb");
  return f->file != nullptr;
}

bool OpenInputBitFile(BIT_FILE* f, const char* name) {
  *f = BIT_FILE{};
  f->file = plat::fs::open(name, "rb");
  return f->file != nullptr;
}

void CloseOutputBitFile(BIT_FILE* f) {
  bool ok = true;
  // putc returns the byte it wrote, and rack holds 0..255 here, so the comparison shows whether
  // the write worked. The file is closed even when this write failed.
  if (f->mask != 0x80) ok = std::putc(f->rack, f->file) == f->rack;
  ok = std::fclose(f->file) == 0 && ok;
  f->file = nullptr;
  if (!ok) fatal_error("Fatal error in CloseBitFile!\n");
}

void CloseInputBitFile(BIT_FILE* f) {
  std::fclose(f->file);
  f->file = nullptr;
}

void OutputBit(BIT_FILE* f, int bit) {
  if (bit != 0) f->rack |= f->mask;
  f->mask >>= 1;
  if (f->mask == 0) {
    if (std::putc(f->rack, f->file) != f->rack) fatal_error("Fatal error in OutputBit!\n");
    ++f->pacifier_counter;
    f->rack = 0;
    f->mask = 0x80;
  }
}

void OutputBits(BIT_FILE* f, std::uint32_t code, int count) {
  for (std::uint32_t mask = 1u << (count - 1); mask != 0; mask >>= 1) {
    OutputBit(f, (code & mask) != 0 ? 1 : 0);
  }
}

int InputBit(BIT_FILE* f) {
  if (f->mask == 0x80) {
    // rack is an int, so EOF stays distinct from byte 255.
    f->rack = std::getc(f->file);
    if (f->rack == EOF) fatal_error("Fatal error in InputBit!\n");
    ++f->pacifier_counter;
  }
  int value = (f->rack & f->mask) != 0 ? 1 : 0;
  f->mask >>= 1;
  if (f->mask == 0) f->mask = 0x80;
  return value;
}

std::uint32_t InputBits(BIT_FILE* f, int count) {
  std::uint32_t value = 0;
  for (std::uint32_t mask = 1u << (count - 1); mask != 0; mask >>= 1) {
    if (InputBit(f) != 0) value |= mask;
  }
  return value;
}

void FilePrintBinary(std::FILE* file, std::uint32_t code, int bits) {
  for (std::uint32_t mask = 1u << (bits - 1); mask != 0; mask >>= 1) {
    std::putc((code & mask) != 0 ? '1' : '0', file);
  }
}

void fatal_error(const char* format, ...) {
  char text[256];
  std::va_list args;
  va_start(args, format);
  // The message is cut at 255 characters before "Fatal error: " is put in front of it.
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::string message = "Fatal error: ";
  message += text;
  Exit_With_Message(message.c_str());
}
