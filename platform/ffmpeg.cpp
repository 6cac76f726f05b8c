/*
 * Looks up FFmpeg's entry points at run time instead of linking them. load() opens the avutil,
 * avcodec and avformat shared libraries with dlopen, each only once the one before it has opened,
 * and fills the single Api table with dlsym. The state goes from Untried to Loaded or Missing on
 * the first call and never changes after that. So the libraries are opened once, and a failure is
 * reported on stderr once.
 */
#include "platform/ffmpeg.h"

#include <dlfcn.h>

#include <cstdio>

namespace plat::ffmpeg {
namespace {

// The shared libraries of the major versions whose headers the program was
// built with.
#define ASTRARCH_SONAME(lib, major) "lib" lib ".so." AV_STRINGIFY(major)
// Adjacent string literals join into one name of the form lib<name>.so.<major>.
constexpr const char* kUtil = ASTRARCH_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kCodec = ASTRARCH_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kFormat = ASTRARCH_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR);
#undef ASTRARCH_SONAME

enum class State { Untried, Loaded, Missing };
State state = State::Untried;
Api api;

// Opens one library; nullptr (said on stderr) when it cannot be. The
// libraries stay loaded until the program ends.
void* Open_Library(const char* soname) {
  // RTLD_NOW binds every symbol now, so an unmet dependency fails here rather than at a later
  // call; RTLD_LOCAL keeps the symbols out of the global namespace.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) std::fprintf(stderr, "astrarch: clip decoder: %s\n", dlerror());
  return handle;
}

template <typename Function>
bool Look_Up(void* library, const char* name, Function* to) {
  *to = reinterpret_cast<Function>(dlsym(library, name));
  if (*to != nullptr) return true;
  std::fprintf(stderr, "astrarch: clip decoder: FFmpeg lacks %s\n", name);
  return false;
}

bool Load_All() {
  void* util = Open_Library(kUtil);
  void* codec = util != nullptr ? Open_Library(kCodec) : nullptr;
  void* format = codec != nullptr ? Open_Library(kFormat) : nullptr;
  // A null format means one of the three failed; the libraries that did open stay open.
  if (format == nullptr) return false;
  bool ok = true;
// The lookup comes before && ok, so it still runs after an earlier failure and every missing name
// gets reported.
#define ASTRARCH_LOOK_UP(library, name) ok = Look_Up(library, #name, &api.name) && ok
  ASTRARCH_LOOK_UP(util, av_frame_alloc);
  ASTRARCH_LOOK_UP(util, av_frame_free);
  ASTRARCH_LOOK_UP(util, av_frame_unref);
  ASTRARCH_LOOK_UP(util, av_free);
  ASTRARCH_LOOK_UP(util, av_freep);
  ASTRARCH_LOOK_UP(util, av_get_packed_sample_fmt);
  ASTRARCH_LOOK_UP(util, av_log_set_level);
  ASTRARCH_LOOK_UP(util, av_malloc);
  ASTRARCH_LOOK_UP(util, av_sample_fmt_is_planar);
  ASTRARCH_LOOK_UP(codec, av_packet_alloc);
  ASTRARCH_LOOK_UP(codec, av_packet_free);
  ASTRARCH_LOOK_UP(codec, av_packet_move_ref);
  ASTRARCH_LOOK_UP(codec, av_packet_unref);
  ASTRARCH_LOOK_UP(codec, avcodec_alloc_context3);
  ASTRARCH_LOOK_UP(codec, avcodec_find_decoder);
  ASTRARCH_LOOK_UP(codec, avcodec_free_context);
  ASTRARCH_LOOK_UP(codec, avcodec_open2);
  ASTRARCH_LOOK_UP(codec, avcodec_parameters_to_context);
  ASTRARCH_LOOK_UP(codec, avcodec_receive_frame);
  ASTRARCH_LOOK_UP(codec, avcodec_send_packet);
  ASTRARCH_LOOK_UP(format, av_find_input_format);
  ASTRARCH_LOOK_UP(format, av_read_frame);
  ASTRARCH_LOOK_UP(format, avformat_alloc_context);
  ASTRARCH_LOOK_UP(format, avformat_close_input);
  ASTRARCH_LOOK_UP(format, avformat_open_input);
  ASTRARCH_LOOK_UP(format, avio_alloc_context);
  ASTRARCH_LOOK_UP(format, avio_context_free);
#undef ASTRARCH_LOOK_UP
  return ok;
}

}  // namespace

const Api* load() {
  if (state == State::Untried) state = Load_All() ? State::Loaded : State::Missing;
  return state == State::Loaded ? &api : nullptr;
}

// Unlike load(), this never triggers loading.
bool loaded() {
  return state == State::Loaded;
}

}  // namespace plat::ffmpeg
