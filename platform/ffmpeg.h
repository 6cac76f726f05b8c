// FFmpeg's entry points the clip kit uses, looked up in FFmpeg's shared
// libraries when the first clip is opened: a program that plays no clip (the
// headless runner, the benchmarks) never maps the libraries and the many
// libraries they bring with them.
#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/mem.h>
}

namespace plat::ffmpeg {

struct Api {
  // libavutil
  decltype(&::av_frame_alloc) av_frame_alloc;
  decltype(&::av_frame_free) av_frame_free;
  decltype(&::av_frame_unref) av_frame_unref;
  decltype(&::av_free) av_free;
  decltype(&::av_freep) av_freep;
  decltype(&::av_get_packed_sample_fmt) av_get_packed_sample_fmt;
  decltype(&::av_log_set_level) av_log_set_level;
  decltype(&::av_malloc) av_malloc;
  decltype(&::av_sample_fmt_is_planar) av_sample_fmt_is_planar;
  // libavcodec
  decltype(&::av_packet_alloc) av_packet_alloc;
  decltype(&::av_packet_free) av_packet_free;
  decltype(&::av_packet_move_ref) av_packet_move_ref;
  decltype(&::av_packet_unref) av_packet_unref;
  decltype(&::avcodec_alloc_context3) avcodec_alloc_context3;
  decltype(&::avcodec_find_decoder) avcodec_find_decoder;
  decltype(&::avcodec_free_context) avcodec_free_context;
  decltype(&::avcodec_open2) avcodec_open2;
  decltype(&::avcodec_parameters_to_context) avcodec_parameters_to_context;
  decltype(&::avcodec_receive_frame) avcodec_receive_frame;
  decltype(&::avcodec_send_packet) avcodec_send_packet;
  // libavformat
  decltype(&::av_find_input_format) av_find_input_format;
  decltype(&::av_read_frame) av_read_frame;
  decltype(&::avformat_alloc_context) avformat_alloc_context;
  decltype(&::avformat_close_input) avformat_close_input;
  decltype(&::avformat_open_input) avformat_open_input;
  decltype(&::avio_alloc_context) avio_alloc_context;
  decltype(&::avio_context_free) avio_context_free;
};

// The entry points, the libraries loaded on the first call (of the major
// versions the program was built against). nullptr when a library or an
// entry point is missing; that is said once on stderr and every later call
// answers nullptr at once.
const Api* load();
// Whether the libraries have been loaded.
bool loaded();

}  // namespace plat::ffmpeg
