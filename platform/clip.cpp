/*
 * Loads a clip file whole into memory, checks its header, then gives the bytes to FFmpeg's smk
 * demuxer through a custom read-only I/O context. At open, every packet is read: the video packets
 * are kept, and the first sound track may be decoded into a RIFF/WAVE image for the audio kit.
 * Frames are then decoded one at a time. A Clip record owns every FFmpeg object through deleters
 * that call the global entry-point table, which is loaded before any of those objects exist. The
 * caller's order is open, to_buffer, then per frame wait, do_frame, next_rect until false, and
 * next_frame; the first do_frame starts the frame clock and the sound.
 */
#include "platform/clip.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/ffmpeg.h"
#include "platform/fs.h"

namespace plat::clip {
namespace {

// FFmpeg's entry points, loaded by the first clip that gets as far as the
// decoder; every FFmpeg object below was made through them.
const ffmpeg::Api* ff = nullptr;

}  // namespace

// Owners of FFmpeg's objects, and the file's bytes as FFmpeg reads them: the
// clip record holds them, so they are named as it is.
struct Io_Free {
  void operator()(AVIOContext* io) const {
    if (io == nullptr) return;
    // avio_context_free does not free the context's buffer, so it is released first; av_freep also
    // sets the field to null.
    ff->av_freep(&io->buffer);
    ff->avio_context_free(&io);
  }
};
struct Format_Free {
  // With AVFMT_FLAG_CUSTOM_IO set in open, closing the format context leaves the I/O context for
  // Io_Free.
  void operator()(AVFormatContext* format) const { ff->avformat_close_input(&format); }
};
struct Codec_Free {
  void operator()(AVCodecContext* codec) const { ff->avcodec_free_context(&codec); }
};
struct Frame_Free {
  void operator()(AVFrame* frame) const { ff->av_frame_free(&frame); }
};
struct Packet_Free {
  void operator()(AVPacket* packet) const { ff->av_packet_free(&packet); }
};
using Io_Ptr = std::unique_ptr<AVIOContext, Io_Free>;
using Format_Ptr = std::unique_ptr<AVFormatContext, Format_Free>;
using Codec_Ptr = std::unique_ptr<AVCodecContext, Codec_Free>;
using Frame_Ptr = std::unique_ptr<AVFrame, Frame_Free>;
using Packet_Ptr = std::unique_ptr<AVPacket, Packet_Free>;
// The whole file, and the read position that FFmpeg's callbacks move; Read_Source and Seek_Source
// keep at within 0..bytes.size().
struct Source {
  std::vector<std::uint8_t> bytes;
  std::size_t at = 0;
};

namespace {

// The fixed header of a clip file.
constexpr std::size_t kHeaderSize = 104;
// The 32-bit size of the tree data at 0x34, and the four 32-bit tree table sizes starting at 0x38,
// each checked against kMaxTreeTable.
constexpr std::size_t kOffsetTreesSize = 0x34;
constexpr std::size_t kOffsetTreeTables = 0x38;
// A tree of 16-bit values needs at most 4 x 131,074 bytes of table; larger
// claims only make the decoder allocate.
constexpr std::uint32_t kMaxTreeTable = 4 << 20;
// Sound beyond this many samples (six minutes of 22,050 Hz stereo) is left
// out.
constexpr std::size_t kMaxSoundSamples = 16 << 20;
// This header flag adds one frame to the frame tables beyond the frame count.
constexpr std::uint32_t kFlagRingFrame = 0x01;
// Larger files are not clips the game plays.
constexpr std::int64_t kMaxFileBytes = 256 << 20;
constexpr int kIoBufferBytes = 32768;
constexpr int kPaletteColors = 256;
// A pause longer than this restarts the frame clock from now.
constexpr std::uint64_t kResyncUs = 500000;
// Used when the header's rate is 0: 100000 us, ten frames a second.
constexpr int kDefaultFrameUs = 100000;

// Reads four bytes little-endian. The top byte is widened to uint32 before its shift, so a byte of
// 0x80 or more stays out of an int's sign bit; bytes 10 00 00 80 give 0x80000010.
std::uint32_t u32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)) |
         static_cast<std::uint32_t>(p[3]) << 24;
}

// A log line for a clip refused or damaged.
void Complain(const std::string& name, const char* what) {
  std::fprintf(stderr, "astrarch: clip %s: %s\n", name.c_str(), what);
}

// FFmpeg's read callback copies up to size bytes from the position and advances it. A negative
// size counts as 0, and when nothing is left it reports AVERROR_EOF rather than 0; with 100 bytes
// left and size 32768, 100 bytes are copied.
int Read_Source(void* opaque, std::uint8_t* to, int size) {
  Source* s = static_cast<Source*>(opaque);
  const std::size_t n =
      std::min(static_cast<std::size_t>(std::max(size, 0)), s->bytes.size() - s->at);
  if (n == 0) return AVERROR_EOF;
  std::memcpy(to, s->bytes.data() + s->at, n);
  s->at += n;
  return static_cast<int>(n);
}

// AVSEEK_FORCE is masked off, so a forced seek is handled as a plain one, and AVSEEK_SIZE reports
// the size without moving. A target before 0 or past the end returns -1 and keeps the position; a
// seek exactly to the end is allowed, and the next read then reports EOF.
std::int64_t Seek_Source(void* opaque, std::int64_t offset, int whence) {
  Source* s = static_cast<Source*>(opaque);
  const auto size = static_cast<std::int64_t>(s->bytes.size());
  std::int64_t to;
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return size;
    case SEEK_SET:
      to = offset;
      break;
    case SEEK_CUR:
      to = static_cast<std::int64_t>(s->at) + offset;
      break;
    case SEEK_END:
      to = size + offset;
      break;
    default:
      return -1;
  }
  if (to < 0 || to > size) return -1;
  s->at = static_cast<std::size_t>(to);
  return to;
}

// What the header promises, checked before FFmpeg sees the file; "" when
// the clip may be opened.
const char* Check_Header(const std::vector<std::uint8_t>& f, int* frame_us) {
  if (f.size() < kHeaderSize) return "shorter than a clip header";
  if (std::memcmp(f.data(), "SMK2", 4) != 0 && std::memcmp(f.data(), "SMK4", 4) != 0)
    return "not a clip";
  // After the four-byte tag, the width, height, frame count, rate and flags sit at bytes 4, 8, 12,
  // 16 and 20.
  const std::uint32_t w = u32(f.data() + 4), h = u32(f.data() + 8);
  const std::uint32_t frames = u32(f.data() + 12);
  const auto rate = static_cast<std::int32_t>(u32(f.data() + 16));
  const std::uint32_t flags = u32(f.data() + 20);
  // The bounds come from clip.h; a width or height of 0 is refused, so the pixel buffers made at
  // open are never empty.
  if (w < 1 || w > kMaxWidth || h < 1 || h > kMaxHeight) return "larger than 640x480 or empty";
  // all is 64-bit, so the flag's extra frame cannot wrap the count; the tables below are sized by
  // all, not by frames.
  const std::uint64_t all = frames + ((flags & kFlagRingFrame) != 0 ? 1 : 0);
  if (frames < 1 || all > kMaxFrames) return "no frames, or more than 32767";
  const std::uint64_t trees = u32(f.data() + kOffsetTreesSize);
  // Five bytes of tables per frame plus the tree data must fit before any of them is read. For
  // example, 10 frames and 2000 bytes of trees need 104 + 50 + 2000 = 2154 bytes.
  if (kHeaderSize + 5 * all + trees > f.size()) return "cut short";
  for (int t = 0; t < 4; ++t)
    if (u32(f.data() + kOffsetTreeTables + 4 * t) > kMaxTreeTable) return "tree tables too large";
  // Every frame lies inside the file.
  std::uint64_t end = kHeaderSize + 5 * all + trees;
  // Each 4-byte frame size has its low two bits masked off before it is added. The 64-bit sum of
  // up to 32768 sizes cannot wrap.
  for (std::uint64_t i = 0; i < all; ++i) end += u32(f.data() + kHeaderSize + 4 * i) & ~3u;
  if (end > f.size()) return "cut short";
  // Positive: milliseconds; negative: tens of microseconds; 0: ten a second.
  if (rate > 0 && rate <= 60000)
    *frame_us = rate * 1000;
  else if (rate < 0 && rate >= -6000000)
    *frame_us = -rate * 10;
  else if (rate == 0)
    *frame_us = kDefaultFrameUs;
  else
    return "frame rate out of range";
  // Only reached with frame_us set. Rate 40 gives 40000 us and rate -6667 gives 66670 us; rate
  // 60001 or -6000001 is refused.
  return "";
}

// Converts decoded sound to interleaved 16-bit samples; false for a sample
// format the kit does not take.
bool Append_Sound(const AVFrame* frame, int channels, std::vector<std::int16_t>* out) {
  // Planar formats keep each channel in its own plane, indexed by sample. Packed formats
  // interleave the channels in plane 0, at i * channels + c; in packed stereo, sample 3 of channel
  // 1 is element 7.
  const int n = frame->nb_samples;
  const auto format = static_cast<AVSampleFormat>(frame->format);
  const bool planar = ff->av_sample_fmt_is_planar(format) != 0;
  for (int i = 0; i < n; ++i) {
    for (int c = 0; c < channels; ++c) {
      const int plane = planar ? c : 0, index = planar ? i : i * channels + c;
      const std::uint8_t* data = frame->extended_data[plane];
      std::int16_t v;
      // The conversion is chosen by the packed form of the format, so planar and packed variants
      // share a case. U8 is recentred on 128 and scaled by 256; floats are clamped to -1..1 and
      // scaled by 32767.
      switch (ff->av_get_packed_sample_fmt(format)) {
        case AV_SAMPLE_FMT_U8:
          v = static_cast<std::int16_t>((data[index] - 128) * 256);
          break;
        case AV_SAMPLE_FMT_S16:
          std::memcpy(&v, data + 2 * index, 2);
          break;
        case AV_SAMPLE_FMT_FLT: {
          float f;
          std::memcpy(&f, data + 4 * index, 4);
          v = static_cast<std::int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
          break;
        }
        default:
          // Any other format returns false, possibly with some of this frame's samples already
          // appended; Read_Packets then clears them all.
          return false;
      }
      out->push_back(v);
    }
  }
  return true;
}

}  // namespace

struct Clip {
  std::string name;
  int w = 0, h = 0;
  std::int32_t frame_us = kDefaultFrameUs;
  // Declared before the demuxer, so that the demuxer goes first.
  Source source;
  // Freed after format, which reads through it, and before source, whose bytes it reads.
  Io_Ptr io;
  Format_Ptr format;
  Codec_Ptr video;
  Frame_Ptr picture;
  // Set by Read_Packets to the first video stream in the file.
  int video_stream = -1;
  // The video packets of every frame, read at open.
  std::vector<Packet_Ptr> packets;

  int frame = 0;                       // the current frame
  std::vector<std::uint8_t> image;     // the current frame's pixels
  std::vector<std::uint8_t> previous;  // the frame before's
  // The current palette as 6-bit red, green and blue triples. previous_colors holds the palette
  // before it, so the two can be compared to set new_palette.
  std::uint8_t colors[kPaletteColors * 3] = {};
  std::uint8_t previous_colors[kPaletteColors * 3] = {};
  bool new_palette = true;
  std::vector<Rect> rects;  // what the current frame changed
  // next_rect's cursor into rects; Decode_Current and do_frame reset it to 0.
  std::size_t next_rect = 0;
  bool damaged = false;  // a frame failed to decode (said once)

  bool started = false;
  // When the current frame is due, in plat::clock microseconds. It is set by the first do_frame
  // and advanced by frame_us in next_frame.
  std::uint64_t due_us = 0;
  // Set by to_buffer and not owned here; while it is nullptr, do_frame copies nothing.
  std::uint8_t* buffer = nullptr;
  int x = 0, y = 0, pitch = 0, buffer_height = 0;

  // set_sample_file is given a pointer into this vector, which lives as long as the clip.
  std::vector<std::uint8_t> wave;
  std::int32_t sound_ms = 0;
  int sample = 0;  // the audio kit's sample playing the sound, 0 none

  Clip() = default;
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;
  ~Clip() {
    // The sample is stopped and released here, before the members, and so before wave's bytes are
    // freed.
    if (sample == 0) return;
    plat::audio::end_sample(sample);
    plat::audio::release_sample_handle(sample);
  }
};

namespace {

// Decodes the current frame's packet into image and colours, and lists what
// it changed; false when it does not decode (the picture stays).
bool Decode_Current(Clip* c) {
  // The outgoing picture and palette are saved first, so the row comparison below sees what the
  // buffer last held. A failed decode still saves them, which leaves previous equal to image.
  std::copy(c->image.begin(), c->image.end(), c->previous.begin());
  std::memcpy(c->previous_colors, c->colors, sizeof c->colors);
  c->rects.clear();
  c->next_rect = 0;
  AVFrame* pic = c->picture.get();
  // Unreferencing clears the last decoded picture, so the frame can receive a fresh one.
  ff->av_frame_unref(pic);
  // One packet goes in and one picture must come out. A picture with another format or size, or
  // without a pixel plane or palette plane, counts as a failure.
  if (ff->avcodec_send_packet(c->video.get(),
                              c->packets[static_cast<std::size_t>(c->frame)].get()) < 0 ||
      ff->avcodec_receive_frame(c->video.get(), pic) < 0 || pic->format != AV_PIX_FMT_PAL8 ||
      pic->width != c->w || pic->height != c->h || pic->data[0] == nullptr ||
      pic->data[1] == nullptr || pic->linesize[0] < c->w) {
    // Only the first failure after frame 0 is logged here, because open logs frame 0's failure
    // itself. The image stays as it was, and only frame 0 lists the whole clip.
    if (!c->damaged && c->frame > 0)
      Complain(c->name, "a frame does not decode; the picture stays");
    c->damaged = true;
    c->new_palette = c->frame == 0;
    if (c->frame == 0) c->rects.push_back(Rect{0, 0, c->w, c->h});
    return false;
  }
  // Only whole 4x4 blocks are coded; the columns and rows beyond stay 0.
  const int coded_w = c->w / 4 * 4, coded_h = c->h / 4 * 4;
  // Rows are copied one at a time, because the decoder's linesize may be wider than w while image
  // is packed w bytes per row.
  for (int row = 0; row < coded_h; ++row)
    std::memcpy(c->image.data() + static_cast<std::size_t>(row) * c->w,
                pic->data[0] + static_cast<std::ptrdiff_t>(row) * pic->linesize[0],
                static_cast<std::size_t>(coded_w));
  for (int i = 0; i < kPaletteColors; ++i) {
    std::uint32_t argb;
    // PAL8's second plane holds 256 native-endian 32-bit ARGB entries; memcpy reads each one
    // without assuming alignment.
    std::memcpy(&argb, pic->data[1] + 4 * i, 4);
    // 8-bit components widened from 6 bits: the top six are the original.
    c->colors[3 * i] = static_cast<std::uint8_t>((argb >> 16 & 0xFF) >> 2);
    c->colors[3 * i + 1] = static_cast<std::uint8_t>((argb >> 8 & 0xFF) >> 2);
    c->colors[3 * i + 2] = static_cast<std::uint8_t>((argb & 0xFF) >> 2);
  }
  // Frame 0 always brings a palette; a later frame does when any of the 768 bytes differs. Either
  // way the whole clip is listed.
  c->new_palette =
      c->frame == 0 || std::memcmp(c->colors, c->previous_colors, sizeof c->colors) != 0;
  if (c->new_palette) {
    c->rects.push_back(Rect{0, 0, c->w, c->h});
    return true;
  }
  // The changed span of each row; rows with the same span make one rectangle.
  Rect open{};
  // The loop runs to row h, where the empty row flushes the last open rectangle. Rows 5 to 7
  // changed in columns 10..19 make Rect{10, 5, 10, 3}; a row 8 changed in 10..20 then closes it
  // and opens Rect{10, 8, 11, 1}.
  for (int row = 0; row <= c->h; ++row) {
    int first = -1, last = -1;
    if (row < c->h) {
      const std::uint8_t* now = c->image.data() + static_cast<std::size_t>(row) * c->w;
      const std::uint8_t* before = c->previous.data() + static_cast<std::size_t>(row) * c->w;
      for (int x = 0; x < c->w; ++x)
        if (now[x] != before[x]) {
          if (first < 0) first = x;
          last = x;
        }
    }
    // A row joins only with the same first and last changed columns. An unchanged row, whose first
    // is -1, never joins, because open.x is at least 0.
    const bool same = open.height > 0 && first == open.x && last - first + 1 == open.width;
    if (same) {
      ++open.height;
      continue;
    }
    if (open.height > 0) c->rects.push_back(open);
    open = first < 0 ? Rect{} : Rect{first, row, last - first + 1, 1};
  }
  return true;
}

// Reads every packet: the video packets are kept, the first sound track is
// decoded when wanted. False when the clip cannot be played.
bool Read_Packets(Clip* c, bool sound) {
  AVFormatContext* fmt = c->format.get();
  int audio_stream = -1;
  // Only the first video stream and the first audio stream are used; packets of any other stream
  // are read and dropped.
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    const AVCodecParameters* par = fmt->streams[i]->codecpar;
    if (par->codec_type == AVMEDIA_TYPE_VIDEO && c->video_stream < 0)
      c->video_stream = static_cast<int>(i);
    if (par->codec_type == AVMEDIA_TYPE_AUDIO && audio_stream < 0)
      audio_stream = static_cast<int>(i);
  }
  if (c->video_stream < 0) return false;
  Codec_Ptr audio;
  int channels = 0, rate = 0;
  if (sound && audio_stream >= 0) {
    const AVCodecParameters* par = fmt->streams[audio_stream]->codecpar;
    const AVCodec* codec = ff->avcodec_find_decoder(par->codec_id);
    channels = par->ch_layout.nb_channels;
    rate = par->sample_rate;
    // The kit takes one or two channels at 1000 to 96000 Hz; any other sound, or one without a
    // decoder, leaves audio null, and the clip plays without sound.
    if (codec != nullptr && channels >= 1 && channels <= 2 && rate >= 1000 && rate <= 96000) {
      audio.reset(ff->avcodec_alloc_context3(codec));
      if (audio == nullptr || ff->avcodec_parameters_to_context(audio.get(), par) < 0) {
        audio.reset();
      } else {
        audio->thread_count = 1;
        if (ff->avcodec_open2(audio.get(), codec, nullptr) < 0) audio.reset();
      }
    }
    if (audio == nullptr) Complain(c->name, "its sound is not one the kit plays");
  }
  Packet_Ptr packet(ff->av_packet_alloc());
  Frame_Ptr decoded(ff->av_frame_alloc());
  if (packet == nullptr || decoded == nullptr) return false;
  std::vector<std::int16_t> samples;
  for (;;) {
    const int got = ff->av_read_frame(fmt, packet.get());
    // EOF ends reading normally; any other read error refuses the whole clip.
    if (got == AVERROR_EOF) break;
    if (got < 0) {
      Complain(c->name, "damaged");
      return false;
    }
    if (packet->stream_index == c->video_stream) {
      // Reading stops once kMaxFrames video packets are kept, so sound after that point is left
      // out as well.
      if (static_cast<int>(c->packets.size()) >= kMaxFrames) break;
      Packet_Ptr kept(ff->av_packet_alloc());
      if (kept == nullptr) return false;
      // The packet's data moves into kept, which leaves packet empty for the next read.
      ff->av_packet_move_ref(kept.get(), packet.get());
      c->packets.push_back(std::move(kept));
    } else if (packet->stream_index == audio_stream && audio != nullptr) {
      if (ff->avcodec_send_packet(audio.get(), packet.get()) >= 0) {
        while (ff->avcodec_receive_frame(audio.get(), decoded.get()) >= 0) {
          // A change in channel count, an unconvertible format or too many samples drops all the
          // sound gathered so far. audio is reset, so later audio packets are skipped.
          if (decoded->ch_layout.nb_channels != channels ||
              !Append_Sound(decoded.get(), channels, &samples) ||
              samples.size() > kMaxSoundSamples) {
            Complain(c->name, "its sound is too long or changes form; it is left out");
            audio.reset();
            samples.clear();
            break;
          }
        }
      }
    }
    ff->av_packet_unref(packet.get());
  }
  // sound_ms is the number of values over rate times channels, in ms: 441000 values of 22050 Hz
  // stereo give 441000 * 1000 / 44100 = 10000 ms.
  if (!samples.empty()) {
    c->wave = plat::audio::wave_image(samples, rate, channels);
    c->sound_ms = static_cast<std::int32_t>(static_cast<std::int64_t>(samples.size()) * 1000 /
                                            (static_cast<std::int64_t>(rate) * channels));
  }
  return !c->packets.empty();
}

bool Open_Video(Clip* c) {
  // Runs after Read_Packets has set video_stream. The stream must report the header's size, so
  // that decoded pictures can be checked against w and h.
  const AVCodecParameters* par = c->format->streams[c->video_stream]->codecpar;
  const AVCodec* codec = ff->avcodec_find_decoder(par->codec_id);
  if (codec == nullptr || par->width != c->w || par->height != c->h) return false;
  c->video.reset(ff->avcodec_alloc_context3(codec));
  if (c->video == nullptr || ff->avcodec_parameters_to_context(c->video.get(), par) < 0)
    return false;
  c->video->thread_count = 1;
  if (ff->avcodec_open2(c->video.get(), codec, nullptr) < 0) return false;
  c->picture.reset(ff->av_frame_alloc());
  return c->picture != nullptr;
}

}  // namespace

Clip* open(const std::string& name, bool sound) {
  if (name.empty() || plat::fs::is_directory(name)) return nullptr;
  plat::fs::File_Ptr f = plat::fs::open_owned(name, "rb");
  if (f == nullptr) return nullptr;
  auto c = std::make_unique<Clip>();
  c->name = name;
  // The length comes from seeking to the end. A failed ftell gives -1 and is refused along with
  // the over-size case.
  std::fseek(f.get(), 0, SEEK_END);
  const long length = std::ftell(f.get());
  std::fseek(f.get(), 0, SEEK_SET);
  if (length < 0 || length > kMaxFileBytes) {
    Complain(name, "too large to be a clip");
    return nullptr;
  }
  // Check_Header and FFmpeg's callbacks both read source.bytes, so the file handle can be closed
  // as soon as the bytes are read.
  c->source.bytes.resize(static_cast<std::size_t>(length));
  if (length > 0 && std::fread(c->source.bytes.data(), 1, c->source.bytes.size(), f.get()) !=
                        c->source.bytes.size()) {
    Complain(name, "cannot be read");
    return nullptr;
  }
  f.reset();
  // The header is checked before FFmpeg is loaded, so a file that is not a clip never loads the
  // libraries.
  if (const char* wrong = Check_Header(c->source.bytes, &c->frame_us); *wrong != '\0') {
    Complain(name, wrong);
    return nullptr;
  }
  // Check_Header has already bounded these values to 1..640 and 1..480.
  c->w = static_cast<int>(u32(c->source.bytes.data() + 4));
  c->h = static_cast<int>(u32(c->source.bytes.data() + 8));

  ff = ffmpeg::load();
  if (ff == nullptr) {
    Complain(name, "no decoder: FFmpeg's libraries cannot be loaded");
    return nullptr;
  }
  // FFmpeg's own log is silenced, so only Complain's lines reach stderr.
  ff->av_log_set_level(AV_LOG_QUIET);
  // The buffer must come from av_malloc, because FFmpeg may replace it and Io_Free releases it
  // with av_freep.
  auto* io_buffer = static_cast<std::uint8_t*>(ff->av_malloc(kIoBufferBytes));
  if (io_buffer == nullptr) return nullptr;
  // With write flag 0 and no write callback, the context only reads from c->source, through
  // Read_Source and Seek_Source.
  c->io.reset(ff->avio_alloc_context(io_buffer, kIoBufferBytes, 0, &c->source, Read_Source, nullptr,
                                     Seek_Source));
  // Until the context exists, nothing owns the buffer, so it is freed here.
  if (c->io == nullptr) {
    ff->av_free(io_buffer);
    return nullptr;
  }
  AVFormatContext* fmt = ff->avformat_alloc_context();
  if (fmt == nullptr) return nullptr;
  // With pb preset and AVFMT_FLAG_CUSTOM_IO set, the demuxer reads through this context and does
  // not close it.
  fmt->pb = c->io.get();
  fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
  // Only the clip demuxer reads it: no probing, no other files or protocols.
  const AVInputFormat* smk = ff->av_find_input_format("smk");
  if (smk == nullptr || ff->avformat_open_input(&fmt, nullptr, smk, nullptr) < 0) {
    // A failed open frees the context.
    Complain(name, "the decoder refuses it");
    return nullptr;
  }
  // From here on, the Clip owns the format context, and any later return frees it through c's
  // destructor.
  c->format.reset(fmt);
  // Sound is decoded only when it is asked for and the audio kit has a digital driver; otherwise
  // wave stays empty and no sample is allocated.
  const bool with_sound = sound && plat::audio::digital_driver();
  if (!Read_Packets(c.get(), with_sound) || !Open_Video(c.get())) {
    Complain(name, "the decoder refuses it");
    return nullptr;
  }
  // Both buffers start at 0; uncoded edge columns and rows keep that value, and frame 0's
  // comparison starts from it.
  const std::size_t pixels = static_cast<std::size_t>(c->w) * c->h;
  c->image.assign(pixels, 0);
  c->previous.assign(pixels, 0);
  if (!Decode_Current(c.get())) {
    Complain(name, "its first frame does not decode");
    return nullptr;
  }
  if (!c->wave.empty()) {
    c->sample = plat::audio::allocate_sample_handle();
    // A handle of 0 means the kit gave none, and the clip still opens without sound.
    if (c->sample != 0) {
      plat::audio::init_sample(c->sample);
      if (!plat::audio::set_sample_file(c->sample, c->wave.data(),
                                        static_cast<std::int32_t>(c->wave.size()))) {
        plat::audio::release_sample_handle(c->sample);
        c->sample = 0;
      }
    }
  }
  // Ownership passes to the caller, who ends it with close or through a Clip_Ptr.
  return c.release();
}

void close(Clip* clip) {
  // The destructor stops the sound and frees FFmpeg's objects; deleting nullptr does nothing.
  delete clip;
}

// These accessors return 0, false or nullptr for a null clip.
int width(const Clip* clip) {
  return clip ? clip->w : 0;
}
int height(const Clip* clip) {
  return clip ? clip->h : 0;
}
// The number of video packets kept at open, at most kMaxFrames.
int frame_count(const Clip* clip) {
  return clip ? static_cast<int>(clip->packets.size()) : 0;
}
int current_frame(const Clip* clip) {
  return clip ? clip->frame : 0;
}
bool palette_changed(const Clip* clip) {
  return clip && clip->new_palette;
}
const std::uint8_t* palette(const Clip* clip) {
  return clip ? clip->colors : nullptr;
}
std::int32_t frame_time_us(const Clip* clip) {
  return clip ? clip->frame_us : 0;
}
std::int32_t sound_ms(const Clip* clip) {
  return clip ? clip->sound_ms : 0;
}

const std::uint8_t* sound_image(const Clip* clip, std::int32_t* bytes) {
  *bytes = clip != nullptr ? static_cast<std::int32_t>(clip->wave.size()) : 0;
  return *bytes != 0 ? clip->wave.data() : nullptr;
}

bool wait(Clip* clip) {
  // False before the first do_frame, so the first frame shows at once; after that, true until the
  // clock reaches due_us.
  return clip != nullptr && clip->started && plat::clock::now_us() < clip->due_us;
}

void to_buffer(Clip* clip, int x, int y, int pitch, int buffer_height, std::uint8_t* buffer) {
  if (clip == nullptr) return;
  // Only the target is stored here; x and y may be negative or run past the buffer, and do_frame
  // cuts what falls outside.
  clip->buffer = buffer;
  clip->x = x;
  clip->y = y;
  clip->pitch = pitch;
  clip->buffer_height = buffer_height;
}

void do_frame(Clip* clip) {
  if (clip == nullptr) return;
  if (!clip->started) {
    clip->started = true;
    clip->due_us = plat::clock::now_us();
    if (clip->sample != 0) plat::audio::start_sample(clip->sample);
  }
  // Reset first, so that next_rect hands out this frame's rectangles again even when nothing is
  // copied.
  clip->next_rect = 0;
  if (clip->buffer == nullptr || clip->pitch <= 0) return;
  for (const Rect& q : clip->rects) {
    for (int row = q.y; row < q.y + q.height; ++row) {
      const int ty = clip->y + row;
      if (ty < 0 || ty >= clip->buffer_height) continue;
      // Columns are cut to the pitch. With x = -10, a rectangle over columns 0..99 copies clip
      // columns 10..99 to buffer columns 0..89.
      const int from = std::max(q.x, -clip->x), to = std::min(q.x + q.width, clip->pitch - clip->x);
      if (from >= to) continue;
      std::memcpy(clip->buffer + static_cast<std::size_t>(ty) * clip->pitch + clip->x + from,
                  clip->image.data() + static_cast<std::size_t>(row) * clip->w + from,
                  static_cast<std::size_t>(to - from));
    }
  }
}

bool next_rect(Clip* clip, Rect* rect) {
  // Hands out the current frame's rectangles in the order Decode_Current listed them.
  if (clip == nullptr || clip->next_rect >= clip->rects.size()) return false;
  *rect = clip->rects[clip->next_rect++];
  return true;
}

void next_frame(Clip* clip) {
  // At the last frame, neither the frame nor its due time changes.
  if (clip == nullptr || clip->frame + 1 >= frame_count(clip)) return;
  ++clip->frame;
  // A failed decode is ignored here: the picture stays as it was, and the clock still moves on.
  Decode_Current(clip);
  const std::uint64_t now = plat::clock::now_us();
  // The due time is counted from the previous due time rather than from now, so one late frame
  // does not push back the frames after it.
  clip->due_us += static_cast<std::uint64_t>(clip->frame_us);
  // Far behind (a pause): the clock starts afresh from now.
  if (clip->due_us + kResyncUs < now) clip->due_us = now;
}

void volume_pan(Clip* clip, int track, int volume, int pan) {
  // Only track 1 is applied, because the clip has a single sample.
  if (clip == nullptr || clip->sample == 0 || track != 1) return;
  // Volume 0..32768 and pan 0..65535 both map to 0..127; volume 16384 gives 63, and pan 32768
  // gives 64.
  plat::audio::set_sample_volume(clip->sample, std::clamp(volume, 0, 32768) * 127 / 32768);
  plat::audio::set_sample_pan(clip->sample, std::clamp(pan, 0, 65535) * 128 / 65536);
}

bool decoder_loaded() {
  return ffmpeg::loaded();
}

}  // namespace plat::clip
