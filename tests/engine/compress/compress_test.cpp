#include "engine/compress/compress.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/init/reset.h"
#include "platform/fs.h"
#include "tests/support/fatal.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::int32_t kRoom = 32768;

class CompressTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset_All_Modules(); }
};

Bytes Compress(const Bytes& in, std::int32_t room = 2 * kRoom) {
  Bytes out(static_cast<std::size_t>(room));
  std::int32_t length = -1;
  EXPECT_EQ(
      Compress_Data(in.data(), static_cast<std::int32_t>(in.size()), out.data(), &length, room), 1);
  out.resize(static_cast<std::size_t>(std::max(length, 0)));
  return out;
}

// Decoding result and bytes.
struct Decoded {
  int result;
  Bytes bytes;
};
Decoded Uncompress(const Bytes& in, std::int32_t room = kRoom) {
  Bytes out(static_cast<std::size_t>(room) + 1, 0xEE);
  std::int32_t length = -7;
  int result =
      Uncompress_Data(in.data(), static_cast<std::int32_t>(in.size()), out.data(), &length, room);
  EXPECT_EQ(out[static_cast<std::size_t>(room)], 0xEE) << "wrote past its room";
  if (result != 1) {
    EXPECT_EQ(length, -7) << "a failed decoding reports no length";
    return {result, {}};
  }
  out.resize(static_cast<std::size_t>(length));
  return {result, out};
}

Bytes Random_Bytes(std::size_t n, unsigned seed, int modulo = 256) {
  std::mt19937 rng(seed);
  Bytes b(n);
  for (auto& x : b) x = static_cast<std::uint8_t>(rng() % static_cast<unsigned>(modulo));
  return b;
}

TEST_F(CompressTest, RoundTrips) {
  Bytes all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  Bytes every_pair;  // every byte after every byte: each context escapes 256 times
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 64; ++b) {
      every_pair.push_back(static_cast<std::uint8_t>(a));
      every_pair.push_back(static_cast<std::uint8_t>((a + b * 4) & 0xFF));
    }
  }
  const struct {
    const char* name;
    Bytes input;
  } cases[] = {
      {"one byte", {0x41}},
      {"255 bytes", Random_Bytes(255, 1, 16)},
      {"256 bytes", Random_Bytes(256, 2, 16)},
      {"257 bytes", Random_Bytes(257, 3, 16)},
      {"every byte value", all},
      {"every byte value after every other", every_pair},
      {"32768 random bytes", Random_Bytes(32768, 4)},
      {"32768 bytes of few values", Random_Bytes(32768, 5, 3)},
      {"32768 zero bytes", Bytes(32768, 0)},
      {"32768 bytes of 0xFF", Bytes(32768, 0xFF)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes packed = Compress(c.input);
    ASSERT_FALSE(packed.empty());
    Decoded back = Uncompress(packed);
    ASSERT_EQ(back.result, 1);
    EXPECT_EQ(back.bytes, c.input);
  }
  // Constant bytes shrink to very little; random ones grow (each first
  // sight of a pair costs an escape), past a 32,768-byte room.
  EXPECT_LT(Compress(Bytes(32768, 0)).size(), 200u);
  EXPECT_GT(Compress(Random_Bytes(32768, 4)).size(), 32768u);
}

TEST_F(CompressTest, OneByteHandWorked) {
  // 'A': ESCAPE in context 0 takes the whole window (no bits), 'A' in the
  // escape context gives 0100000; ESCAPE in context 'A', then END_OF_STREAM
  // in the escape context gives 101111100; the flush gives 0 and one
  // underflow 1, then 16 zero bits, padded with zeros to whole bytes.
  EXPECT_EQ(Compress({0x41}), (Bytes{0x41, 0x7C, 0x40, 0x00, 0x00}));
  EXPECT_EQ(Uncompress({0x41, 0x7C, 0x40, 0x00, 0x00}).bytes, Bytes{0x41});
}

TEST_F(CompressTest, EmptyInputWritesNothing) {
  std::uint8_t out[4] = {9, 9, 9, 9};
  std::int32_t length = 77;
  EXPECT_EQ(Compress_Data(out, 0, out, &length, 4), 1);
  EXPECT_EQ(length, 77);
  EXPECT_EQ(Uncompress_Data(out, 0, out, &length, 4), 1);
  EXPECT_EQ(length, 77);
  EXPECT_EQ(out[0], 9);
}

TEST_F(CompressTest, ModelCountsEscapesAndHalves) {
  initialize_model();
  SYMBOL s;
  // A fresh context codes only ESCAPE.
  EXPECT_EQ(convert_int_to_symbol('x', 5, &s), 1);
  EXPECT_EQ(s.low_count, 0);
  EXPECT_EQ(s.high_count, 1);
  EXPECT_EQ(s.scale, 1);
  EXPECT_EQ(convert_int_to_symbol(COMPRESS_END_OF_STREAM, 5, &s), 1);
  // The escape context codes everything at count 1 of 258.
  EXPECT_EQ(convert_int_to_symbol(COMPRESS_END_OF_STREAM, COMPRESS_ESCAPE_CONTEXT, &s), 0);
  EXPECT_EQ(s.low_count, 257);
  EXPECT_EQ(s.scale, 258);
  update_model('x', 5);
  EXPECT_EQ(convert_int_to_symbol('x', 5, &s), 0);
  EXPECT_EQ(s.high_count - s.low_count, 1);
  // Count one symbol up to a total of 16,383: the context halves at once.
  for (int i = 0; i < 16381; ++i) update_model('x', 5);
  ASSERT_EQ(model_total(5, 258), 16382 / 2 + 2);
  EXPECT_EQ(model_total(5, 'x' + 1) - model_total(5, 'x'), 16382 / 2);
  EXPECT_EQ(model_total(5, COMPRESS_END_OF_STREAM) - model_total(5, COMPRESS_ESCAPE), 1);
  EXPECT_EQ(model_total(5, 258) - model_total(5, COMPRESS_END_OF_STREAM), 1);
  // After halving END_OF_STREAM is coded in the context itself.
  EXPECT_EQ(convert_int_to_symbol(COMPRESS_END_OF_STREAM, 5, &s), 0);
  EXPECT_EQ(convert_symbol_to_int(s.low_count, 5, &s), COMPRESS_END_OF_STREAM);
  EXPECT_EQ(convert_symbol_to_int(model_total(5, 258), 5, &s), -1);
  uninit_model();
}

TEST_F(CompressTest, CompressRespectsItsRoom) {
  Bytes random = Random_Bytes(2000, 9);
  Bytes out(1000, 0xEE);
  out.push_back(0x5A);
  std::int32_t length = 123;
  EXPECT_EQ(Compress_Data(random.data(), 2000, out.data(), &length, 1000), 0);
  EXPECT_EQ(length, 123);
  EXPECT_EQ(out[1000], 0x5A);
  // Exactly the room it needs is enough.
  Bytes packed = Compress(random);
  Bytes exact(packed.size());
  EXPECT_EQ(Compress_Data(random.data(), 2000, exact.data(), &length,
                          static_cast<std::int32_t>(exact.size())),
            1);
  EXPECT_EQ(exact, packed);
}

// A stream of the given symbols (context, symbol pairs) coded by hand.
Bytes Hand_Stream(const std::vector<std::pair<int, int>>& symbols) {
  Bytes out(64);
  BIT_BUFFER stream = OpenOutputBitBuffer(out.data(), 64);
  initialize_model();
  initialize_arithmetic_encoder();
  SYMBOL s;
  for (auto [context, symbol] : symbols) {
    convert_int_to_symbol(symbol, context, &s);
    buffer_encode_symbol(&stream, &s);
  }
  buffer_flush_arithmetic_encoder(&stream);
  out.resize(static_cast<std::size_t>(CloseOutputBitBuffer(&stream)));
  uninit_model();
  return out;
}

TEST_F(CompressTest, DamagedStreamsAreRefused) {
  Bytes text(3000);
  for (std::size_t i = 0; i < text.size(); ++i) text[i] = static_cast<std::uint8_t>("abcab"[i % 5]);
  Bytes packed = Compress(text);
  // Output past the room.
  EXPECT_EQ(Uncompress(packed, 2999).result, 0);
  EXPECT_EQ(Uncompress(packed, 3000).bytes, text);
  // Cut before its end: the decoder would read past the read-ahead.
  Bytes cut(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  EXPECT_EQ(Uncompress(cut).result, 0);
  // The trailing zero bytes are the read-ahead: a stream without them is
  // still whole.
  Bytes trimmed = packed;
  while (!trimmed.empty() && trimmed.back() == 0) trimmed.pop_back();
  EXPECT_EQ(Uncompress(trimmed).bytes, text);
  // ESCAPE in the escape context never ends a stream.
  Bytes escape_loop = Hand_Stream({{0, COMPRESS_ESCAPE}, {256, COMPRESS_ESCAPE}});
  EXPECT_EQ(Uncompress(escape_loop).result, 0);
  // A hand stream the compressor could have made decodes.
  Bytes two = Hand_Stream(
      {{0, COMPRESS_ESCAPE}, {256, 'z'}, {'z', COMPRESS_ESCAPE}, {256, COMPRESS_END_OF_STREAM}});
  EXPECT_EQ(Uncompress(two).bytes, Bytes{'z'});
  // Noise ends in a refusal or some bytes, never past the room.
  for (unsigned seed = 0; seed < 200; ++seed) {
    Bytes noise = Random_Bytes(1 + seed % 40, seed);
    Decoded d = Uncompress(noise, 64);
    if (d.result == 1) {
      EXPECT_LE(d.bytes.size(), 64u);
    }
  }
}

TEST_F(CompressTest, BitBuffersRunMostSignificantFirst) {
  std::uint8_t out[3] = {0, 0, 0};
  BIT_BUFFER w = OpenOutputBitBuffer(out, 2);
  BufferOutputBit(&w, 1);
  BufferOutputBits(&w, 0x5, 3);            // 101
  BufferOutputBits(&w, 0x1F0F, 13);        // 1 1111 0000 1111
  EXPECT_EQ(CloseOutputBitBuffer(&w), 3);  // 17 bits: a third byte that did not fit
  EXPECT_EQ(w.overflow, 1);
  EXPECT_EQ(out[0], 0xDF);  // 1101 1111
  EXPECT_EQ(out[1], 0x87);  // 1000 0111
  EXPECT_EQ(out[2], 0x00);
  const std::uint8_t in[2] = {0xDF, 0x87};
  BIT_BUFFER r = OpenInputBitBuffer(in, 2);
  EXPECT_EQ(BufferInputBit(&r), 1);
  EXPECT_EQ(BufferInputBits(&r, 3), 0x5u);
  EXPECT_EQ(BufferInputBits(&r, 12), 0xF87u);
  EXPECT_EQ(r.bits_past_end, 0);
  EXPECT_EQ(BufferInputBits(&r, 4), 0u);
  EXPECT_EQ(r.bits_past_end, 8);
  CloseInputBitBuffer(&r);
}

TEST_F(CompressTest, FileFormsRoundTrip) {
  test::TempGameDir dir;
  Bytes text = Random_Bytes(5000, 11, 7);
  dir.Write("plain.bin", std::string(text.begin(), text.end()));
  char arg[] = "extra";
  char* args[] = {arg};
  {
    plat::fs::File_Ptr in = plat::fs::open_owned("plain.bin", "rb");
    BIT_FILE out;
    ASSERT_TRUE(OpenOutputBitFile(&out, "packed.bin"));
    testing::internal::CaptureStdout();
    CompressFile(in.get(), &out, 1, args);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nUnused argument: extra\n");
    CloseOutputBitFile(&out);
  }
  // The file form writes what the memory form writes.
  std::int64_t packed_length = plat::fs::file_length("packed.bin");
  EXPECT_EQ(packed_length, static_cast<std::int64_t>(Compress(text).size()));
  {
    BIT_FILE in;
    ASSERT_TRUE(OpenInputBitFile(&in, "packed.bin"));
    plat::fs::File_Ptr out = plat::fs::open_owned("back.bin", "wb");
    testing::internal::CaptureStdout();
    ExpandFile(&in, out.get(), 0, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n");
    CloseInputBitFile(&in);
  }
  plat::fs::File_Ptr back = plat::fs::open_owned("back.bin", "rb");
  Bytes got(6000);
  got.resize(std::fread(got.data(), 1, got.size(), back.get()));
  EXPECT_EQ(got, text);
  BIT_FILE missing;
  EXPECT_FALSE(OpenInputBitFile(&missing, "missing.bin"));
}

TEST_F(CompressTest, FileFormEndsTheProgramAtTheEndOfItsInput) {
  test::TempGameDir dir;
  dir.Write("short.bin", std::string("\x41", 1));
  EXPECT_FATAL(
      {
        BIT_FILE in;
        OpenInputBitFile(&in, "short.bin");
        std::FILE* sink = std::tmpfile();
        ExpandFile(&in, sink, 0, nullptr);
      },
      1, "Fatal error: Fatal error in InputBit!");
}

}  // namespace
