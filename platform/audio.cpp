/*
 * Keeps one table of voices and four timers that program calls change under a single mutex, while
 * the output device's mix() or advance() renders each running voice into a shared sum. Each voice
 * steps through its data in 16.16 fixed point, so its playback rate is independent of the output
 * rate. The renderer only sets flags when a voice ends; deliver(), run by the poll hook or by the
 * program, turns those flags into status changes and end callbacks outside the lock, then runs due
 * timer ticks. A streamed voice alternates between two buffers that the program refills. Handle 0
 * is never handed out.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/platform.h"

namespace plat::audio {
namespace {

// full is set by a load and cleared by at_end once the buffer has been played, which frees it for
// sample_buffer_ready.
struct StreamBuffer {
  std::vector<std::uint8_t> data;
  bool full = false;
};

struct Voice {
  bool allocated = false;
  int status = kStatusFree;  // what the program sees
  bool running = false;      // the mixer plays it
  bool ended = false;        // the mixer reached its end; not yet delivered
  int volume = 127;
  int pan = 64;
  int loop_count = 1;
  // Plays remaining, including the current one; start_sample and set_sample_loop_count reset it to
  // loop_count.
  int loops_left = 1;
  int rate = kOutputRate;
  int format = 0;
  EndOfSample callback = nullptr;
  // Whole sample.
  std::vector<std::uint8_t> data;
  // Stream.
  bool streaming = false;
  // play_buffer is the one being rendered, and next_load is the one sample_buffer_ready offers
  // next; both flip between 0 and 1.
  StreamBuffer buffers[2];
  int play_buffer = 0;
  int next_load = 0;
  // Set by a zero-byte load. From then on sample_buffer_ready returns -1, and a stream that runs
  // dry ends instead of waiting.
  bool end_marked = false;
  // Position in frames of the data (or of the buffer playing) and its fraction.
  std::uint64_t pos = 0;
  std::uint32_t frac = 0;  // 1/65536 of a frame
  // Counts bytes passed over across loops and stream buffers; start_sample clears it.
  std::uint32_t played_bytes = 0;
};

struct Timer {
  bool used = false;
  bool running = false;
  int hz = 60;
  TimerCallback callback = nullptr;
  // ticks counts the callbacks run since start_us.
  std::uint64_t start_us = 0;
  std::uint64_t ticks = 0;
};

// Taken by every sample call, by mix and by advance, so the device thread never renders a voice
// while the program changes it.
std::mutex mutex;
Device* current_device = nullptr;
bool kit_started = false;
// True only after the current device's open() succeeded.
bool driver = false;
// -1 while no poll hook is registered.
int hook_id = -1;
Voice voices[kMaxSamples];
Timer timers[4];
std::vector<std::string> log_lines;

bool logging = false;

void note(const std::string& line) {
  if (log_lines.size() < 100000) log_lines.push_back(line);
}

// Records a call for tests; the text is built only while recording.
#define NOTE(text)           \
  do {                       \
    if (logging) note(text); \
  } while (false)

// Accepts only handles 1..kMaxSamples-1 that are allocated; slot 0 is never used.
bool valid(int s) {
  return s > 0 && s < kMaxSamples && voices[s].allocated;
}

// For example, 16-bit stereo gives 2 * 2 = 4 bytes and 8-bit mono gives 1.
int bytes_per_frame(int format) {
  return ((format & kFormat16Bit) ? 2 : 1) * ((format & kFormatStereo) ? 2 : 1);
}

const std::vector<std::uint8_t>& playing_data(const Voice& v) {
  return v.streaming ? v.buffers[v.play_buffer].data : v.data;
}

std::uint64_t frames_in(const Voice& v) {
  // An unfilled stream buffer counts as empty, so render treats it as already at its end.
  if (v.streaming && !v.buffers[v.play_buffer].full) return 0;
  return playing_data(v).size() / bytes_per_frame(v.format);
}

// Brings both widths to the signed 16-bit range. Unsigned 8-bit is centred on 128, so 255 gives
// 127 << 8 = 32512 and 0 gives -32768.
int read_channel(const std::uint8_t* p, int format) {
  if (format & kFormat16Bit) return static_cast<std::int16_t>(p[0] | (p[1] << 8));
  return (static_cast<int>(p[0]) - 128) << 8;
}

// The voice reached the end of what it holds: loop, switch buffers, starve or end.
// Returns false when the voice stops producing sound for now.
bool at_end(Voice& v) {
  // The finished buffer is emptied and handed back for loading, and play moves to the other
  // buffer. render then checks whether that buffer is full.
  if (v.streaming) {
    v.buffers[v.play_buffer].full = false;
    v.buffers[v.play_buffer].data.clear();
    v.play_buffer ^= 1;
    v.pos = 0;
    v.frac = 0;
    return true;
  }
  // A loop count of 0 repeats forever. Otherwise loops_left counts down: with count 3, the first
  // two ends rewind and the third ends the voice. Empty data returns false so render cannot rewind
  // in place forever.
  if (v.loop_count == 0 || v.loops_left > 1) {
    if (v.loop_count != 0) --v.loops_left;
    v.pos = 0;
    v.frac = 0;
    return !v.data.empty();
  }
  v.running = false;
  // Left for deliver() to turn into status done and the callback.
  v.ended = true;
  return false;
}

void render(Voice& v, std::int32_t* out, int frames) {
  // Source frames per output frame in 1/65536 steps: rate 11025 gives 32768 (half a frame), and
  // 44100 gives 131072 (two frames).
  const std::uint32_t step =
      static_cast<std::uint32_t>((static_cast<std::uint64_t>(v.rate) << 16) / kOutputRate);
  const int bpf = bytes_per_frame(v.format);
  const bool stereo = (v.format & kFormatStereo) != 0;
  // Pan 64 gives both sides full volume. Pan 0 silences the right side, and 127 silences the left.
  // With pan 32 and volume 127, lgain is 127 and rgain is 127 * 32 / 63 = 64.
  const int lgain = v.volume * (v.pan <= 64 ? 64 : 127 - v.pan) / 64;
  const int rgain = v.volume * (v.pan >= 64 ? 63 : v.pan) / 63;
  int done = 0;
  while (done < frames && v.running) {
    // Returning leaves a running stream running, so it resumes at the next load; only a marked end
    // stops it.
    if (v.streaming && !v.buffers[v.play_buffer].full) {
      if (v.end_marked) {
        v.running = false;
        v.ended = true;
      }
      return;  // dry: silence until the next load
    }
    std::uint64_t total = frames_in(v);
    if (v.pos >= total) {
      if (!at_end(v)) return;
      continue;
    }
    // Rate 0 is allowed by set_sample_playback_rate, but it would never advance pos, so the loop
    // would not finish.
    if (step == 0) return;
    const std::uint8_t* base = playing_data(v).data();
    if (out == nullptr) {
      // Jump: how many output frames fit before the data's end.
      std::uint64_t left = ((total - v.pos) << 16) - v.frac;
      std::uint64_t can = (left + step - 1) / step;
      std::uint64_t n = std::min<std::uint64_t>(can, frames - done);
      std::uint64_t adv = static_cast<std::uint64_t>(v.frac) + n * step;
      std::uint64_t before = v.pos;
      v.pos += adv >> 16;
      v.frac = adv & 0xFFFF;
      // pos may overshoot total, so only the bytes up to the end are counted.
      v.played_bytes += static_cast<std::uint32_t>((std::min(v.pos, total) - before) * bpf);
      done += static_cast<int>(n);
      continue;
    }
    // Takes the frame at pos without interpolation. The right channel sits half a frame further
    // on, and mono feeds both sides. Results are added, so voices sum.
    while (done < frames && v.pos < total) {
      const std::uint8_t* p = base + v.pos * bpf;
      int l = read_channel(p, v.format);
      int r = stereo ? read_channel(p + bpf / 2, v.format) : l;
      out[2 * done] += l * lgain / 127;
      out[2 * done + 1] += r * rgain / 127;
      ++done;
      std::uint32_t f = v.frac + step;
      std::uint64_t before = v.pos;
      v.pos += f >> 16;
      v.frac = f & 0xFFFF;
      v.played_bytes += static_cast<std::uint32_t>((std::min(v.pos, total) - before) * bpf);
    }
  }
}

// The caller holds the mutex.
void mix_locked(std::int32_t* acc, int frames) {
  for (int s = 1; s < kMaxSamples; ++s) {
    Voice& v = voices[s];
    if (v.allocated && v.running) render(v, acc, frames);
  }
}

void poll_hook() {
  // The headless device mixes inside service(), so the voices advance before deliver() reports
  // their ends.
  if (current_device != nullptr && driver) current_device->service();
  deliver();
}

// Keeps the allocation and gives done or free to match it.
void reset_voice(Voice& v) {
  bool allocated = v.allocated;
  v = Voice{};
  v.allocated = allocated;
  v.status = allocated ? kStatusDone : kStatusFree;
}

struct Wave {
  int format = 0;
  int rate = 0;
  // Points into the caller's image; set_sample_file copies from it.
  const std::uint8_t* data = nullptr;
  std::uint32_t bytes = 0;
};

std::uint32_t le32(const std::uint8_t* p) {
  // p[3] is widened before the 24-bit shift so a high byte does not shift into an int's sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Walks the chunks after the 12-byte RIFF header. It accepts only PCM tag 1, 1 or 2 channels, 8 or
// 16 bits and rates 1..192000, and fmt must come before data.
bool parse_wave(const std::uint8_t* p, std::uint64_t size, Wave* w) {
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
    return false;
  std::uint64_t at = 12;
  bool have_fmt = false;
  while (at + 8 <= size) {
    const std::uint8_t* c = p + at;
    std::uint64_t len = le32(c + 4);
    std::uint64_t body = at + 8;
    if (std::memcmp(c, "fmt ", 4) == 0) {
      if (len < 16 || body + 16 > size) return false;
      int tag = le16(p + body);
      int channels = le16(p + body + 2);
      w->rate = static_cast<int>(le32(p + body + 4));
      int bits = le16(p + body + 14);
      if (tag != 1 || channels < 1 || channels > 2 || (bits != 8 && bits != 16) || w->rate <= 0 ||
          w->rate > 192000)
        return false;
      w->format = (bits == 16 ? kFormat16Bit : 0) | (channels == 2 ? kFormatStereo : 0);
      have_fmt = true;
    } else if (std::memcmp(c, "data", 4) == 0) {
      if (!have_fmt) return false;
      w->data = p + body;
      w->bytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(len, size - body));
      // Clipped to the image and cut to whole frames: 1023 bytes of 16-bit stereo keep 1020.
      w->bytes -= w->bytes % bytes_per_frame(w->format);
      return true;
    }
    // Chunks of odd length are followed by one pad byte.
    at = body + len + (len & 1);
  }
  return false;
}

}  // namespace

void set_device(Device* device) {
  // Only an opened device is closed, and only when the device changes. Setting the same device
  // again keeps the driver.
  if (driver && current_device != nullptr && device != current_device) {
    // The old device goes; the voices stay, silent until a driver is installed.
    current_device->close();
    driver = false;
  }
  std::lock_guard<std::mutex> lock(mutex);
  current_device = device;
  logging = device != nullptr && device->records_calls();
}
Device* device() {
  return current_device;
}

// Repeated calls do nothing, and the poll hook is registered once.
void startup() {
  if (kit_started) return;
  kit_started = true;
  NOTE("startup");
  if (hook_id < 0) hook_id = plat::add_poll_hook(poll_hook);
}

void shutdown() {
  if (!kit_started) return;
  NOTE("shutdown");
  if (driver && current_device != nullptr) current_device->close();
  {
    std::lock_guard<std::mutex> lock(mutex);
    driver = false;
    for (Voice& v : voices) v = Voice{};
    for (Timer& t : timers) t = Timer{};
  }
  kit_started = false;
  if (hook_id >= 0) plat::remove_poll_hook(hook_id);
  hook_id = -1;
}

bool started() {
  return kit_started;
}

bool install_digital_driver() {
  if (!kit_started) return false;
  // A second call returns true without reopening the device.
  if (driver) return true;
  driver = current_device != nullptr && current_device->open();
  // Refreshed here as well, since the device's recording choice is read again after open().
  logging = current_device != nullptr && current_device->records_calls();
  NOTE(std::string("driver ") + (driver ? current_device->name() : "none"));
  return driver;
}

bool digital_driver() {
  return driver;
}

// Four slots; a new timer runs at 60 Hz until set_timer_frequency changes it, and it stays idle
// until start_timer.
int register_timer(TimerCallback callback) {
  for (int i = 0; i < 4; ++i) {
    if (!timers[i].used) {
      timers[i] = Timer{};
      timers[i].used = true;
      timers[i].callback = callback;
      return i;
    }
  }
  return -1;
}

void set_timer_frequency(int timer, int hz) {
  // Bad handles and rates of zero or less are ignored.
  if (timer >= 0 && timer < 4 && hz > 0) timers[timer].hz = hz;
}

void start_timer(int timer) {
  if (timer < 0 || timer >= 4 || !timers[timer].used) return;
  timers[timer].running = true;
  // Ticks count from this moment; earlier time does not run callbacks.
  timers[timer].start_us = plat::clock::now_us();
  timers[timer].ticks = 0;
}

void release_timer(int timer) {
  if (timer >= 0 && timer < 4) timers[timer] = Timer{};
}

int allocate_sample_handle() {
  std::lock_guard<std::mutex> lock(mutex);
  // Searches from 1 for the first free slot. When all kMaxSamples - 1 slots are taken it returns
  // 0.
  for (int s = 1; s < kMaxSamples; ++s) {
    if (!voices[s].allocated) {
      voices[s] = Voice{};
      voices[s].allocated = true;
      voices[s].status = kStatusDone;
      NOTE("allocate " + std::to_string(s));
      return s;
    }
  }
  return 0;
}

void release_sample_handle(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  // Clears every field, so the handle reads as free again.
  voices[sample] = Voice{};
  NOTE("release " + std::to_string(sample));
}

void init_sample(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  reset_voice(voices[sample]);
  NOTE("init " + std::to_string(sample));
}

bool set_sample_file(int sample, const void* image, std::int32_t size) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return false;
  Wave w;
  // A negative size bounds the parse at 16 << 20 = 16777216 bytes.
  std::uint64_t limit = size < 0 ? (16u << 20) : static_cast<std::uint64_t>(size);
  bool ok = image != nullptr && parse_wave(static_cast<const std::uint8_t*>(image), limit, &w);
  NOTE("file " + std::to_string(sample) + (ok ? " ok" : " bad"));
  if (!ok) return false;
  Voice& v = voices[sample];
  v.running = false;
  v.ended = false;
  v.streaming = false;
  v.format = w.format;
  v.rate = w.rate;
  // Copied, so the caller's image may go afterwards. Volume, pan, loop count and callback are
  // kept.
  v.data.assign(w.data, w.data + w.bytes);
  v.pos = 0;
  v.frac = 0;
  v.status = kStatusDone;
  return true;
}

void set_sample_type(int sample, int format, int flags) {
  (void)flags;
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  // Only the 16-bit and stereo bits are kept; flags are ignored.
  voices[sample].format = format & 3;
  NOTE("type " + std::to_string(sample) + " " + std::to_string(format & 3));
}

void set_sample_playback_rate(int sample, int rate) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  // 0 is allowed and makes render produce nothing.
  voices[sample].rate = std::clamp(rate, 0, 192000);
  NOTE("rate " + std::to_string(sample) + " " + std::to_string(voices[sample].rate));
}

int sample_playback_rate(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  return valid(sample) ? voices[sample].rate : 0;
}

void start_sample(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  Voice& v = voices[sample];
  v.pos = 0;
  v.frac = 0;
  v.played_bytes = 0;
  v.loops_left = v.loop_count;
  // Clearing ended drops an end from an earlier play that deliver() has not yet reported.
  v.ended = false;
  v.running = true;
  v.status = kStatusPlaying;
  NOTE("start " + std::to_string(sample));
}

void stop_sample(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  Voice& v = voices[sample];
  // A pending end is dropped even when the sample was not playing; only a playing sample becomes
  // stopped.
  v.ended = false;
  if (v.status == kStatusPlaying) {
    v.running = false;
    v.status = kStatusStopped;
  }
  NOTE("stop " + std::to_string(sample));
}

void resume_sample(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  Voice& v = voices[sample];
  // Only a stopped sample resumes; any other status is left as it is.
  if (v.status == kStatusStopped) {
    v.running = true;
    v.status = kStatusPlaying;
  }
  NOTE("resume " + std::to_string(sample));
}

void end_sample(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  Voice& v = voices[sample];
  v.running = false;
  // Clearing ended means this end never reaches the callback.
  v.ended = false;
  v.status = kStatusDone;
  NOTE("end " + std::to_string(sample));
}

int sample_status(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  return valid(sample) ? voices[sample].status : kStatusFree;
}

void set_sample_volume(int sample, int volume) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  voices[sample].volume = std::clamp(volume, 0, 127);
  NOTE("volume " + std::to_string(sample) + " " + std::to_string(voices[sample].volume));
}

int sample_volume(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  return valid(sample) ? voices[sample].volume : 0;
}

void set_sample_pan(int sample, int pan) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  voices[sample].pan = std::clamp(pan, 0, 127);
  NOTE("pan " + std::to_string(sample) + " " + std::to_string(voices[sample].pan));
}

int sample_pan(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  return valid(sample) ? voices[sample].pan : 64;
}

void set_sample_loop_count(int sample, int count) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return;
  Voice& v = voices[sample];
  v.loop_count = std::max(count, 0);
  v.loops_left = v.loop_count;
  NOTE("loops " + std::to_string(sample) + " " + std::to_string(v.loop_count));
}

int sample_loop_count(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  return valid(sample) ? voices[sample].loop_count : 0;
}

void register_end_of_sample_callback(int sample, EndOfSample callback) {
  std::lock_guard<std::mutex> lock(mutex);
  if (valid(sample)) voices[sample].callback = callback;
}

int sample_buffer_ready(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample)) return -1;
  Voice& v = voices[sample];
  // The buffer to load is offered only while it is empty and no end is marked.
  if (v.end_marked || v.buffers[v.next_load].full) return -1;
  return v.next_load;
}

void load_sample_buffer(int sample, int buffer, const void* data, std::uint32_t bytes) {
  std::lock_guard<std::mutex> lock(mutex);
  if (!valid(sample) || buffer < 0 || buffer > 1) return;
  Voice& v = voices[sample];
  NOTE("load " + std::to_string(sample) + " " + std::to_string(buffer) + " " +
       std::to_string(bytes));
  // The first load turns the voice into a stream. It drops any whole-sample data and plays from
  // the buffer just loaded.
  if (!v.streaming) {
    v.streaming = true;
    v.data.clear();
    v.play_buffer = buffer;
    v.pos = 0;
    v.frac = 0;
  }
  if (bytes == 0 || data == nullptr) {
    v.end_marked = true;
    // If nothing is left to play, a playing stream ends at once; deliver() reports it later.
    if (!v.buffers[v.play_buffer].full && v.status == kStatusPlaying) {
      v.running = false;
      v.ended = true;
    }
    return;
  }
  const auto* p = static_cast<const std::uint8_t*>(data);
  v.buffers[buffer].data.assign(p, p + bytes);
  v.buffers[buffer].full = true;
  v.next_load = buffer ^ 1;
  // Loading into a done sample starts it, so a stream needs no start_sample call.
  if (v.status == kStatusDone && !v.end_marked) {
    v.running = true;
    v.ended = false;
    v.status = kStatusPlaying;
  }
}

// At 22,050 Hz 16-bit stereo: 1102 * 4 = 4408 bytes. At 8,000 Hz 8-bit mono, 400 is raised to 512.
std::int32_t minimum_sample_buffer_size(int rate, int format) {
  // About a 20th of a second, in whole frames, at least 512 bytes.
  std::int32_t bytes = rate / 20 * bytes_per_frame(format);
  return std::max<std::int32_t>(512, bytes);
}

void deliver() {
  struct Call {
    EndOfSample fn;
    int sample;
  };
  // Callbacks are gathered under the lock and run after it is released. A callback may call back
  // into the kit, which takes the same non-recursive mutex.
  Call calls[kMaxSamples];
  int n = 0;
  {
    std::lock_guard<std::mutex> lock(mutex);
    for (int s = 1; s < kMaxSamples; ++s) {
      Voice& v = voices[s];
      if (!v.allocated || !v.ended) continue;
      v.ended = false;
      v.status = kStatusDone;
      if (v.callback != nullptr) {
        calls[n++] = {v.callback, s};
        NOTE("callback " + std::to_string(s));
      }
    }
  }
  for (int i = 0; i < n; ++i) calls[i].fn(calls[i].sample);
  if (!kit_started) return;
  std::uint64_t now = plat::clock::now_us();
  for (Timer& t : timers) {
    if (!t.used || !t.running || t.callback == nullptr) continue;
    // Ticks owed since start: at 60 Hz after 0.5 s, due is 30. After a 5 s pause with ticks 0, due
    // is 300, ticks jumps to 240 and 60 callbacks run.
    std::uint64_t due = (now - std::min(now, t.start_us)) * t.hz / 1000000;
    // A long pause runs at most a second's worth of ticks.
    if (due > t.ticks + static_cast<std::uint64_t>(t.hz)) t.ticks = due - t.hz;
    while (t.ticks < due) {
      ++t.ticks;
      t.callback();
    }
  }
}

void mix(std::int16_t* out, int frames) {
  // 32-bit sums hold many voices without overflow before the clamp. The buffer is reused on each
  // thread.
  static thread_local std::vector<std::int32_t> acc;
  acc.assign(static_cast<std::size_t>(frames) * 2, 0);
  {
    std::lock_guard<std::mutex> lock(mutex);
    mix_locked(acc.data(), frames);
  }
  for (std::size_t i = 0; i < acc.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::clamp(acc[i], -32768, 32767));
}

// Changes the voices exactly as mix does, including loops, buffer switches and ends, but writes no
// output.
void advance(int frames) {
  std::lock_guard<std::mutex> lock(mutex);
  for (int s = 1; s < kMaxSamples; ++s) {
    Voice& v = voices[s];
    if (v.allocated && v.running) render(v, nullptr, frames);
  }
}

// Builds a 44-byte header, then the samples. The RIFF size is 36 + bytes, and the byte rate is
// rate * channels * 2: 22050 mono gives 44100.
std::vector<std::uint8_t> wave_image(const std::vector<std::int16_t>& samples, int rate,
                                     int channels) {
  constexpr std::size_t kHeaderBytes = 44;
  const auto bytes = static_cast<std::uint32_t>(2 * samples.size());
  // Made at its whole size first and filled in place.
  std::vector<std::uint8_t> w(kHeaderBytes + bytes);
  std::size_t at = 0;
  auto tag = [&w, &at](const char* t) {
    std::memcpy(w.data() + at, t, 4);
    at += 4;
  };
  auto put = [&w, &at](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) w[at++] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  tag("RIFF");
  put(36 + bytes, 4);
  tag("WAVE");
  tag("fmt ");
  put(16, 4);
  put(1, 2);  // PCM
  put(static_cast<std::uint32_t>(channels), 2);
  put(static_cast<std::uint32_t>(rate), 4);
  put(static_cast<std::uint32_t>(rate * channels * 2), 4);
  put(static_cast<std::uint32_t>(channels * 2), 2);
  put(16, 2);
  tag("data");
  put(bytes, 4);
  if (bytes != 0) std::memcpy(w.data() + kHeaderBytes, samples.data(), bytes);
  return w;
}

bool wave_info(const void* image, std::int32_t size, Wave_Info* info) {
  Wave w;
  // Unlike set_sample_file, a negative size is refused rather than read as unknown.
  if (image == nullptr || size < 0 ||
      !parse_wave(static_cast<const std::uint8_t*>(image), static_cast<std::uint64_t>(size), &w))
    return false;
  info->format = w.format;
  info->rate = w.rate;
  info->bytes = w.bytes;
  return true;
}

const std::vector<std::string>& call_log() {
  return log_lines;
}
void clear_call_log() {
  log_lines.clear();
}

std::uint32_t sample_position(int sample) {
  std::lock_guard<std::mutex> lock(mutex);
  return valid(sample) ? voices[sample].played_bytes : 0;
}

void reset() {
  shutdown();
  // shutdown() returns early when the kit was not started, so the clears are repeated here for
  // that case; the log is also emptied.
  std::lock_guard<std::mutex> lock(mutex);
  for (Voice& v : voices) v = Voice{};
  for (Timer& t : timers) t = Timer{};
  log_lines.clear();
}

#undef NOTE

}  // namespace plat::audio
