/*
 * Compresses and expands byte streams with an adaptive order-1 model that drives a 16-bit
 * arithmetic coder, writing to a bit buffer or a bit file. Each byte is coded in the context of
 * the byte before it. A byte that context has not seen yet is sent as ESCAPE there, then sent
 * again in the escape context, whose counts stay fixed at one per symbol. The model tables and the
 * coder registers are file-level state, so only one stream runs at a time, and each run sits
 * between initialize_model and uninit_model. Encoder and decoder update the model in the same
 * order, which keeps the two in step.
 */
#include "engine/compress/compress.h"

#include <new>
#include <vector>

#include "engine/init/reset.h"

namespace {

// Every context's cumulative counts, 259 to a context; empty between streams.
std::vector<std::int32_t> totals;

// The coder's registers (one stream at a time).
std::uint16_t code = 0;
std::uint16_t low = 0;
std::uint16_t high = 0;
std::int32_t underflow_bits = 0;

// The lambda empties the tables and zeroes the registers, giving the same state as before any
// stream.
Module_Reset_Registration reset_compress("compress", [] {
  totals.clear();
  totals.shrink_to_fit();
  code = 0;
  low = 0;
  high = 0;
  underflow_bits = 0;
});

// Context c starts at c*259 in the flat table. Entry j holds the total count of all symbols below
// j, so symbol j owns [t[j], t[j+1]) and t[258] is the context's total. The pointer is usable only
// after initialize_model.
std::int32_t* Context(int context) {
  return totals.data() + static_cast<std::size_t>(context) * COMPRESS_TOTALS;
}

// Bits leave through a bit buffer or a bit file alike.
void Put_Bit(BIT_BUFFER* stream, int bit) {
  BufferOutputBit(stream, bit);
}
void Put_Bit(BIT_FILE* stream, int bit) {
  OutputBit(stream, bit);
}
void Put_Bits(BIT_BUFFER* stream, std::uint32_t value, int count) {
  BufferOutputBits(stream, value, count);
}
void Put_Bits(BIT_FILE* stream, std::uint32_t value, int count) {
  OutputBits(stream, value, count);
}
int Get_Bit(BIT_BUFFER* stream) {
  return BufferInputBit(stream);
}
int Get_Bit(BIT_FILE* stream) {
  return InputBit(stream);
}
std::uint32_t Get_Bits(BIT_BUFFER* stream, int count) {
  return BufferInputBits(stream, count);
}
std::uint32_t Get_Bits(BIT_FILE* stream, int count) {
  return InputBits(stream, count);
}

// Narrows the window to the interval (encoder and decoder alike).
void Narrow(const SYMBOL* s) {
  // Example: a window of 0..0xFFFF (range 65536) and an interval [0,1) with scale 2 give high =
  // 32767 and low = 0. The interval's share of the range becomes the new window.
  std::int32_t range = static_cast<std::int32_t>(high - low) + 1;
  high = static_cast<std::uint16_t>(low + range * s->high_count / s->scale - 1);
  low = static_cast<std::uint16_t>(low + range * s->low_count / s->scale);
}

template <class Stream>
void Encode(Stream* stream, const SYMBOL* s) {
  Narrow(s);
  for (;;) {
    // When the top bits of low and high are equal, that bit can no longer change. It is sent,
    // followed by each pending underflow bit as its opposite.
    if ((high & 0x8000) == (low & 0x8000)) {
      int bit = (high & 0x8000) != 0 ? 1 : 0;
      Put_Bit(stream, bit);
      while (underflow_bits > 0) {
        Put_Bit(stream, bit ^ 1);
        --underflow_bits;
      }
    } else if ((low & 0x4000) != 0 && (high & 0x4000) == 0) {
      ++underflow_bits;
      low &= 0x3FFF;
      high |= 0x4000;
    } else {
      return;
    }
    // Each pass doubles the window: a 0 shifts into low and a 1 into high.
    low = static_cast<std::uint16_t>(low << 1);
    high = static_cast<std::uint16_t>((high << 1) | 1);
  }
}

template <class Stream>
void Flush(Stream* stream) {
  // The second bit of low, followed by the pending bits plus one more as its opposite, names a
  // value inside the final window.
  int bit = (low & 0x4000) != 0 ? 1 : 0;
  Put_Bit(stream, bit);
  ++underflow_bits;
  while (underflow_bits > 0) {
    Put_Bit(stream, bit ^ 1);
    --underflow_bits;
  }
  // The decoder reads 16 bits ahead.
  Put_Bits(stream, 0, 16);
}

template <class Stream>
void Start_Decoder(Stream* stream) {
  // The first 16 bits fill code, and the window starts as wide as the encoder's did.
  code = static_cast<std::uint16_t>(Get_Bits(stream, 16));
  low = 0;
  high = 0xFFFF;
}

template <class Stream>
void Remove(Stream* stream, const SYMBOL* s) {
  Narrow(s);
  for (;;) {
    // The branch is empty because equal top bits need only the shift below; that bit is already in
    // code.
    if ((high & 0x8000) == (low & 0x8000)) {
    } else if ((low & 0x4000) != 0 && (high & 0x4000) == 0) {
      // Mirrors the encoder's underflow step on code, so code keeps its place relative to low and
      // high.
      code ^= 0x4000;
      low &= 0x3FFF;
      high |= 0x4000;
    } else {
      return;
    }
    low = static_cast<std::uint16_t>(low << 1);
    high = static_cast<std::uint16_t>((high << 1) | 1);
    // A new bit shifts into code as the window doubles, which keeps code aligned with low and
    // high.
    code = static_cast<std::uint16_t>((code << 1) | Get_Bit(stream));
  }
}

// The symbol source and sink of the two forms.
template <class Read_Byte, class Sink>
void Encode_Stream(Read_Byte&& next_byte, Sink* stream) {
  SYMBOL s;
  int context = 0;
  initialize_arithmetic_encoder();
  for (;;) {
    int c = next_byte();
    // A negative read means the end of input. It is coded as END_OF_STREAM and never added to the
    // model.
    if (c < 0) c = COMPRESS_END_OF_STREAM;
    // The escape is coded first in the byte's context, then the byte itself in the escape context.
    if (convert_int_to_symbol(c, context, &s) != 0) {
      Encode(stream, &s);
      convert_int_to_symbol(c, COMPRESS_ESCAPE_CONTEXT, &s);
    }
    Encode(stream, &s);
    if (c == COMPRESS_END_OF_STREAM) break;
    // The model is updated only after the byte is coded, in the context it was coded in. This
    // matches the decoder's update_model with last_context.
    update_model(c, context);
    context = c;
  }
  Flush(stream);
}

// Decodes into put_byte until END_OF_STREAM; false for a damaged stream or
// when put_byte refuses.
template <class Source, class Put_Byte, class Ok>
bool Decode_Stream(Source* stream, Put_Byte&& put_byte, Ok&& stream_ok) {
  SYMBOL s;
  int context = 0;
  Start_Decoder(stream);
  for (;;) {
    // The previous byte's context is kept because an escape switches context to 256 for the second
    // try.
    int last_context = context;
    int c;
    do {
      get_symbol_scale(context, &s);
      int count = get_current_count(&s);
      if (count < 0) return false;
      c = convert_symbol_to_int(count, context, &s);
      // An escape in the escape context would never end.
      if (c < 0 || (c == COMPRESS_ESCAPE && context == COMPRESS_ESCAPE_CONTEXT)) return false;
      Remove(stream, &s);
      if (!stream_ok()) return false;
      context = c;
    } while (c == COMPRESS_ESCAPE);
    if (c == COMPRESS_END_OF_STREAM) return true;
    if (!put_byte(c)) return false;
    update_model(c, last_context);
  }
}

}  // namespace

void initialize_model() {
  try {
    // In contexts 0..255 only ESCAPE has any width: t[257] = 1 gives it [0,1) with a total of 1.
    // Every byte and END_OF_STREAM have zero width, so each one escapes the first time it is seen.
    totals.assign(static_cast<std::size_t>(COMPRESS_CONTEXTS) * COMPRESS_TOTALS, 0);
  } catch (const std::bad_alloc&) {
    // The contexts are one block: the first of them is the one missing.
    fatal_error("Failure allocating context %d", 0);
  }
  for (int context = 0; context < COMPRESS_ESCAPE_CONTEXT; ++context) {
    std::int32_t* t = Context(context);
    t[COMPRESS_END_OF_STREAM] = 1;
    t[COMPRESS_END_OF_STREAM + 1] = 1;
  }
  std::int32_t* t = Context(COMPRESS_ESCAPE_CONTEXT);
  // t[j] = j gives each of the 258 symbols a width of 1 and a total of 258.
  for (int j = 0; j < COMPRESS_TOTALS; ++j) t[j] = j;
}

void uninit_model() {
  totals.clear();
  totals.shrink_to_fit();
}

void update_model(int symbol, int context) {
  std::int32_t* t = Context(context);
  // Raising every entry above symbol widens its interval by one and the total by one. For example,
  // after 'A' in a fresh context 0, 'A' owns [0,1), ESCAPE owns [1,2), and the total is 2.
  for (int j = symbol + 1; j < COMPRESS_TOTALS; ++j) ++t[j];
  // Keeping the total below 16383 keeps range times a count inside 32 bits.
  if (t[COMPRESS_TOTALS - 1] < COMPRESS_MAX_SCALE) return;
  // Halving can leave a rare byte with zero width, and that byte then escapes again. ESCAPE and
  // END_OF_STREAM are then each reset to a width of 1.
  for (int j = 1; j < COMPRESS_TOTALS; ++j) t[j] /= 2;
  t[COMPRESS_END_OF_STREAM] = t[COMPRESS_ESCAPE] + 1;
  t[COMPRESS_END_OF_STREAM + 1] = t[COMPRESS_END_OF_STREAM] + 1;
}

int convert_int_to_symbol(int symbol, int context, SYMBOL* s) {
  const std::int32_t* t = Context(context);
  s->scale = static_cast<std::uint16_t>(t[COMPRESS_TOTALS - 1]);
  s->low_count = static_cast<std::uint16_t>(t[symbol]);
  s->high_count = static_cast<std::uint16_t>(t[symbol + 1]);
  // A zero-width interval cannot be coded, so ESCAPE's interval is given instead and 1 is
  // returned.
  if (s->low_count < s->high_count) return 0;
  s->low_count = static_cast<std::uint16_t>(t[COMPRESS_ESCAPE]);
  s->high_count = static_cast<std::uint16_t>(t[COMPRESS_ESCAPE + 1]);
  return 1;
}

void get_symbol_scale(int context, SYMBOL* s) {
  s->scale = static_cast<std::uint16_t>(Context(context)[COMPRESS_TOTALS - 1]);
}

int convert_symbol_to_int(int count, int context, SYMBOL* s) {
  const std::int32_t* t = Context(context);
  for (int c = 0; c < COMPRESS_TOTALS - 1; ++c) {
    // A linear search returns the first symbol whose upper cumulative count is above count.
    if (count < t[c + 1]) {
      s->low_count = static_cast<std::uint16_t>(t[c]);
      s->high_count = static_cast<std::uint16_t>(t[c + 1]);
      return c;
    }
  }
  return -1;
}

std::int32_t model_total(int context, int symbol) {
  return Context(context)[symbol];
}

void initialize_arithmetic_encoder() {
  low = 0;
  high = 0xFFFF;
  underflow_bits = 0;
}

void buffer_encode_symbol(BIT_BUFFER* stream, const SYMBOL* s) {
  Encode(stream, s);
}
void buffer_flush_arithmetic_encoder(BIT_BUFFER* stream) {
  Flush(stream);
}
void buffer_initialize_arithmetic_decoder(BIT_BUFFER* stream) {
  Start_Decoder(stream);
}
void buffer_remove_symbol_from_stream(BIT_BUFFER* stream, const SYMBOL* s) {
  Remove(stream, s);
}
void encode_symbol(BIT_FILE* stream, const SYMBOL* s) {
  Encode(stream, s);
}
void flush_arithmetic_encoder(BIT_FILE* stream) {
  Flush(stream);
}
void initialize_arithmetic_decoder(BIT_FILE* stream) {
  Start_Decoder(stream);
}
void remove_symbol_from_stream(BIT_FILE* stream, const SYMBOL* s) {
  Remove(stream, s);
}

int get_current_count(const SYMBOL* s) {
  // A code outside the window, or a context with a total of 0, cannot come from a stream this
  // encoder made.
  if (code < low || code > high || s->scale == 0) return -1;
  std::int32_t range = static_cast<std::int32_t>(high - low) + 1;
  // Maps code's place in the window back onto the 0..scale count range, undoing Narrow. A result
  // of scale or more cannot belong to any symbol.
  std::int32_t count = ((static_cast<std::int32_t>(code - low) + 1) * s->scale - 1) / range;
  return count < s->scale ? count : -1;
}

int Compress_Data(const std::uint8_t* input, std::int32_t length, std::uint8_t* output,
                  std::int32_t* output_length, std::int32_t room) {
  // Empty input returns before the model is built.
  if (length <= 0) return 1;
  BIT_BUFFER stream = OpenOutputBitBuffer(output, room);
  initialize_model();
  std::int32_t position = 0;
  Encode_Stream([&] { return position < length ? input[position++] : -1; }, &stream);
  std::int32_t written = CloseOutputBitBuffer(&stream);
  uninit_model();
  // written includes the bytes that overflowed, so whether the output fit is judged by overflow.
  if (stream.overflow != 0) return 0;
  *output_length = written;
  return 1;
}

int Uncompress_Data(const std::uint8_t* input, std::int32_t length, std::uint8_t* output,
                    std::int32_t* output_length, std::int32_t room) {
  if (length <= 0) return 1;
  BIT_BUFFER stream = OpenInputBitBuffer(input, length);
  initialize_model();
  std::int32_t produced = 0;
  bool ok = Decode_Stream(
      &stream,
      [&](int c) {
        if (produced >= room) return false;
        output[produced++] = static_cast<std::uint8_t>(c);
        return true;
      },
      // The 16 bits of read-ahead may run past a stream cut after its end.
      [&] { return stream.bits_past_end <= 16; });
  CloseInputBitBuffer(&stream);
  uninit_model();
  // output_length is set only when decoding succeeds.
  if (!ok) return 0;
  *output_length = produced;
  return 1;
}

namespace {
void Report_Unused(int argc, char* argv[]) {
  std::printf("\n");
  for (int i = 0; i < argc; ++i) std::printf("Unused argument: %s\n", argv[i]);
}
}  // namespace

void CompressFile(std::FILE* input, BIT_FILE* output, int argc, char* argv[]) {
  initialize_model();
  // getc returns EOF, a negative value, at the end of the file, which ends the stream.
  Encode_Stream([&] { return std::getc(input); }, output);
  uninit_model();
  Report_Unused(argc, argv);
}

void ExpandFile(BIT_FILE* input, std::FILE* output, int argc, char* argv[]) {
  initialize_model();
  bool ok = Decode_Stream(
      input, [&](int c) { return std::putc(c, output) == c; }, [] { return true; });
  uninit_model();
  if (!ok) fatal_error("Damaged compressed file\n");
  Report_Unused(argc, argv);
}
