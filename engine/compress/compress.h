// "Adaptive order 1 model with arithmetic coding": an order-1 context model
// whose unseen symbols escape to a uniform order-0 context, driving a 16-bit
// integer arithmetic coder. The serial link compresses its long messages
// with it; the file forms run the same model between files.
#pragma once
#include <cstdint>
#include <cstdio>

#include "engine/compress/bitio.h"

constexpr int COMPRESS_ESCAPE = 256;
constexpr int COMPRESS_END_OF_STREAM = 257;
// Context 256 is the escape context; contexts 0..255 follow the previous byte.
constexpr int COMPRESS_ESCAPE_CONTEXT = 256;
constexpr int COMPRESS_CONTEXTS = 257;
constexpr int COMPRESS_TOTALS = 259;
// A context whose total reaches this is halved.
constexpr std::int32_t COMPRESS_MAX_SCALE = 16383;

struct SYMBOL {
  std::uint16_t low_count;
  std::uint16_t high_count;
  std::uint16_t scale;
};

// Compresses length bytes into output, which holds room bytes, and stores
// the bytes written. 1 on success; 0 when the compressed form does not fit
// (output_length untouched). A length of 0 writes nothing and leaves
// output_length untouched.
int Compress_Data(const std::uint8_t* input, std::int32_t length, std::uint8_t* output,
                  std::int32_t* output_length, std::int32_t room);
// Decodes until END_OF_STREAM and stores the bytes produced. 0 (and
// output_length untouched) for a stream that is not one Compress_Data
// makes: output past room, input read past its end beyond the coder's
// read-ahead, an escape inside the escape context, a count outside the
// coder's window. A length of 0 does nothing (result 1).
int Uncompress_Data(const std::uint8_t* input, std::int32_t length, std::uint8_t* output,
                    std::int32_t* output_length, std::int32_t room);

// The model: 257 context tables of cumulative counts.
void initialize_model();
void uninit_model();
void update_model(int symbol, int context);
// 1 when the symbol cannot be coded in the context: the interval is ESCAPE's.
int convert_int_to_symbol(int symbol, int context, SYMBOL* s);
void get_symbol_scale(int context, SYMBOL* s);
// The symbol whose interval holds count, or -1 when none does.
int convert_symbol_to_int(int count, int context, SYMBOL* s);
// The cumulative count of symbol in context (tests look at the model).
std::int32_t model_total(int context, int symbol);

// The coder over a bit buffer.
void initialize_arithmetic_encoder();
void buffer_encode_symbol(BIT_BUFFER* stream, const SYMBOL* s);
void buffer_flush_arithmetic_encoder(BIT_BUFFER* stream);
void buffer_initialize_arithmetic_decoder(BIT_BUFFER* stream);
// The count the next symbol's interval must hold; -1 when the coder's window
// no longer holds its code (a damaged stream).
int get_current_count(const SYMBOL* s);
void buffer_remove_symbol_from_stream(BIT_BUFFER* stream, const SYMBOL* s);

// The coder over a bit file.
void encode_symbol(BIT_FILE* stream, const SYMBOL* s);
void flush_arithmetic_encoder(BIT_FILE* stream);
void initialize_arithmetic_decoder(BIT_FILE* stream);
void remove_symbol_from_stream(BIT_FILE* stream, const SYMBOL* s);

// The file forms: compress or expand an open input into an open output, then
// a line end and "Unused argument: %s\n" for each of the argc arguments left
// (on standard output). A damaged compressed file ends the program.
void CompressFile(std::FILE* input, BIT_FILE* output, int argc, char* argv[]);
void ExpandFile(BIT_FILE* input, std::FILE* output, int argc, char* argv[]);
