// Bit-level I/O over memory buffers and files, most significant bit first.
// The memory forms know their room: a write past it is not made (the buffer
// records the overflow), and a read past the input's end gives zero bits and
// counts them, so that a decoder can refuse a cut stream. No progress mark
// is printed every 2,048 bytes: the game has no console to show it, and the
// standard output of the game runner is its report, whose lines it would
// break.
#pragma once
#include <cstdint>
#include <cstdio>

struct BIT_BUFFER {
  std::uint8_t* buffer = nullptr;       // output: the bytes written
  const std::uint8_t* input = nullptr;  // input: the bytes read
  std::uint8_t mask = 0x80;             // bit position inside the current byte
  std::int32_t rack = 0;                // the byte being assembled or read
  std::int32_t pacifier_counter = 0;    // position of the next byte
  std::int32_t room = 0;                // bytes the buffer holds (output) or has (input)
  std::int32_t overflow = 0;            // output: bytes that did not fit
  std::int32_t bits_past_end = 0;       // input: bits read beyond the end
};

BIT_BUFFER OpenOutputBitBuffer(std::uint8_t* buffer, std::int32_t room);
BIT_BUFFER OpenInputBitBuffer(const std::uint8_t* buffer, std::int32_t length);
void BufferOutputBit(BIT_BUFFER* bit_buffer, int bit);
// The lowest count bits of code, most significant first.
void BufferOutputBits(BIT_BUFFER* bit_buffer, std::uint32_t code, int count);
int BufferInputBit(BIT_BUFFER* bit_buffer);
std::uint32_t BufferInputBits(BIT_BUFFER* bit_buffer, int count);
// Writes a partly filled last byte; the number of bytes written.
std::int32_t CloseOutputBitBuffer(BIT_BUFFER* bit_buffer);
void CloseInputBitBuffer(BIT_BUFFER* bit_buffer);

// The same over an open file. A failed write or a read past the end of the
// file ends the program.
struct BIT_FILE {
  std::FILE* file = nullptr;
  std::uint8_t mask = 0x80;
  std::int32_t rack = 0;
  std::int32_t pacifier_counter = 0;
};

// "wb" / "rb"; false when the file cannot be opened.
bool OpenOutputBitFile(BIT_FILE* bit_file, const char* name);
bool OpenInputBitFile(BIT_FILE* bit_file, const char* name);
void CloseOutputBitFile(BIT_FILE* bit_file);
void CloseInputBitFile(BIT_FILE* bit_file);
void OutputBit(BIT_FILE* bit_file, int bit);
void OutputBits(BIT_FILE* bit_file, std::uint32_t code, int count);
int InputBit(BIT_FILE* bit_file);
std::uint32_t InputBits(BIT_FILE* bit_file, int count);
// Prints the lowest bits of code as '1' and '0' characters.
void FilePrintBinary(std::FILE* file, std::uint32_t code, int bits);

// "Fatal error: " and the formatted text, through the fatal exit.
[[noreturn]] void fatal_error(const char* format, ...) __attribute__((format(printf, 1, 2)));
