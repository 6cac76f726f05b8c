// The audio kit: sample handles mixed to one 22,050 Hz stereo output.
//
// A sample plays a RIFF/WAVE PCM image given whole, or a stream fed through
// two rotating buffers. Volumes and pans are 0..127 (pan 64 = centre). The
// voices are mixed by an output device (the SDL audio callback, or the
// headless device that advances them with the clock in poll()); the mixer
// never calls the program: a sample that ends is noticed and its status and
// end-of-sample callback reach the program only in deliver(), which poll()
// runs and which the program may also run before it reads its own state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace plat::audio {

constexpr int kOutputRate = 22050;
constexpr int kMaxSamples = 32;

// Sample status as the program sees it.
constexpr int kStatusFree = 1;  // not allocated
constexpr int kStatusDone = 2;  // initialised, ended or never started
constexpr int kStatusPlaying = 4;
constexpr int kStatusStopped = 8;  // stopped, may be resumed

// Sample formats of set_sample_type.
constexpr int kFormat16Bit = 1;   // bit 0: 16-bit signed, else 8-bit unsigned
constexpr int kFormatStereo = 2;  // bit 1: two interleaved channels

// What produces the sound. Exactly one is in use; without one (or when
// open() fails) the kit has no digital driver and every sample stays silent.
class Device {
 public:
  virtual ~Device() = default;
  virtual const char* name() const = 0;
  virtual bool open() = 0;  // start output; false: no device
  virtual void close() = 0;
  // Called from poll() on the main thread (the headless device mixes here).
  virtual void service() {}
  // Every call of the program is recorded in call_log().
  virtual bool records_calls() const { return false; }
};
void set_device(Device* device);  // owned by the caller
Device* device();

// Kit start-up and shut-down. startup() registers the poll hook.
void startup();
void shutdown();
bool started();

// Opens the device; true when a digital driver is installed.
bool install_digital_driver();
bool digital_driver();

// The kit's timer: the callback runs in deliver() once per period passed.
using TimerCallback = void (*)();
int register_timer(TimerCallback callback);  // -1 when none is free
void set_timer_frequency(int timer, int hz);
void start_timer(int timer);
void release_timer(int timer);

// Sample handles: 1..kMaxSamples - 1, 0 = none.
int allocate_sample_handle();
void release_sample_handle(int sample);
// Stops the sample and resets volume 127, pan 64, loop count 1, rate 22,050,
// format 8-bit mono, no callback, no data; status done.
void init_sample(int sample);
// A RIFF/WAVE PCM image (8 or 16-bit, mono or stereo). size bounds the image
// (-1: unknown, the header's sizes are trusted up to 16 MB). The data are
// copied. False when the image is not one the kit plays.
bool set_sample_file(int sample, const void* image, std::int32_t size);
void set_sample_type(int sample, int format, int flags);
void set_sample_playback_rate(int sample, int rate);
int sample_playback_rate(int sample);
void start_sample(int sample);   // from the beginning
void stop_sample(int sample);    // playing -> stopped
void resume_sample(int sample);  // stopped -> playing
void end_sample(int sample);     // -> done, no callback
int sample_status(int sample);
void set_sample_volume(int sample, int volume);
int sample_volume(int sample);
void set_sample_pan(int sample, int pan);
int sample_pan(int sample);
// 0 = endless, n = play n times.
void set_sample_loop_count(int sample, int count);
int sample_loop_count(int sample);
using EndOfSample = void (*)(int sample);
void register_end_of_sample_callback(int sample, EndOfSample callback);

// The layout of a RIFF/WAVE PCM image (as set_sample_file reads it): false
// when the kit would not play it.
struct Wave_Info {
  int format = 0;
  int rate = 0;
  std::uint32_t bytes = 0;  // sample bytes, within size
};
bool wave_info(const void* image, std::int32_t size, Wave_Info* info);
// A RIFF/WAVE image of interleaved 16-bit samples.
std::vector<std::uint8_t> wave_image(const std::vector<std::int16_t>& samples, int rate,
                                     int channels);

// Streaming: the sample plays buffer 0, 1, 0, ... as they are loaded.
// buffer_ready: the buffer to load next (0 or 1), or -1 when both hold data
// not yet played, or the end was marked. Loading 0 bytes marks the end: the
// sample ends once what was loaded has played. A stream that runs dry
// without an end plays silence until the next load.
int sample_buffer_ready(int sample);
void load_sample_buffer(int sample, int buffer, const void* data, std::uint32_t bytes);
std::int32_t minimum_sample_buffer_size(int rate, int format);

// Runs what the mixer noticed: status changes, end-of-sample callbacks (each
// once, never for a sample initialised or started again since), timer ticks.
void deliver();

// Mixes frames of interleaved stereo 16-bit output (the device's work).
void mix(std::int16_t* out, int frames);
// Mixes and discards (the headless device's work).
void advance(int frames);

// Tests: the calls the program made, one line each ("start 3", ...).
const std::vector<std::string>& call_log();
void clear_call_log();
// Tests: bytes of the sample's data played so far.
std::uint32_t sample_position(int sample);

// Tests: everything back to the load state (the device stays set).
void reset();

}  // namespace plat::audio
