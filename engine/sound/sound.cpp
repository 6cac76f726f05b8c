/*
 * Plays sound effects, one streamed sound and volume fades through the platform audio kit. Effects
 * are read from the sound archive into a block the caller supplies, which soundIndices carves into
 * a doubly linked list of cached blocks headed by descriptor 0; a descriptor's state is 0 when
 * free, -1 when loaded but silent, and otherwise the number of handles playing it. A stream reads
 * a wave from a file into two buffers that Sound_Update refills, and that same update applies
 * fades and repeats, so it has to be called regularly. The music entry points do nothing.
 */
#include "engine/sound/sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "engine/allocate/allocate.h"
#include "engine/init/init.h"
#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "engine/lbx/lbx_file.h"
#include "platform/audio.h"
#include "platform/fs.h"
#include "platform/platform.h"

namespace kit = plat::audio;

// samples maps a handle 1..SOUND_HANDLES-1 to the kit's sample; slot 0 stays unused.
int samples[SOUND_HANDLES];
std::uint8_t* soundBuffer;
std::int32_t soundBufferSize;
SoundIndex soundIndices[SOUND_INDICES];
// Per-handle volume drop applied on each Sound_Update; 0 means no fade.
std::int32_t fades[SOUND_HANDLES];

std::uint8_t globalSoundVolume = 127;
std::uint8_t globalSoundPan = 64;
std::int32_t globalMaxSoundVolume = 127;
std::int32_t global_stream_volume = 100;
std::int32_t globalMusicVolume = 127;

std::int32_t audioInitialized;
std::int32_t soundOn;
std::int32_t streaming_enabled = 1;
std::int32_t musicOn;

char stream_file_name[40] = "stream.lbx";
char default_sound_file_name[40] = "sound.lbx";
char default_music_file_name[40] = "music.lbx";
std::int32_t doubleBufferSize;
std::int32_t doubleBufferEnabled;
std::int32_t doubleBufferSample;
std::int32_t doubleBufferHandle;
std::int32_t doubleBuffering;
std::int32_t doubleBufferDataSize;
std::int32_t doubleBufferLBXentry;
char doubleBufferFilename[80];
std::int32_t doubleBufferLoops;
std::int32_t fadeStreamUp;
// Added to the stream's volume on each update while fadeStreamUp is set.
std::int32_t streamIncVal = -1;

namespace {

constexpr int kStreamHeader = 44;  // the wave header of a stream entry
constexpr int kPlayHandles = 15;   // handles 1..15 are handed out for playing

LBX soundLBX;
LBX musicLBX;
std::uint8_t streamLBX[LBX_HEADER_SIZE];
std::uint8_t* sound_block;  // the block given by Set_Audio_Buffer
std::uint8_t* doubleBuffers[2];
// What doubleBuffers point into.
std::unique_ptr<std::uint8_t[]> double_buffer_memory[2];
std::FILE* doubleBufferFile;
int ail_timer = -1;
volatile std::int32_t ail_timer_count;

std::uint32_t le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void copy_name(char* dest, std::size_t size, const char* src) {
  std::snprintf(dest, size, "%s", src);
}

void Ail_Timer() {
  ail_timer_count = ail_timer_count + 1;
}

// The end of an effect: its handle leaves the descriptor's handle list.
void sampleCallback(int sample) {
  // Finds the descriptor listing this sample's handle and drops it by moving the last handle into
  // its place; when the last player ends, the state goes to -1 so the bytes stay cached for
  // replay, not 0, which would mark the block free.
  for (int i = 1; i < SOUND_INDICES; ++i) {
    SoundIndex& d = soundIndices[i];
    for (int j = 0; j < d.state; ++j) {
      if (samples[d.handle[j]] != sample) continue;
      if (d.state > 1) {
        d.state -= 1;
        d.handle[j] = d.handle[d.state];
      } else {
        d.state = -1;
      }
      return;
    }
  }
}

bool valid_handle(int handle) {
  return handle >= 1 && handle < SOUND_HANDLES;
}

// The stream's handle is never handed out, not even in the frame between its
// end and the update that lets it go (an effect there would be cut short by
// the stream's last, empty buffer load).
int getFreeSampleHandle() {
  // kit::deliver() runs first so the statuses are current. Finished samples are preferred over
  // stopped ones, and 0 means none is free.
  kit::deliver();
  for (int h = 1; h <= kPlayHandles; ++h)
    if (h != doubleBufferHandle && kit::sample_status(samples[h]) == kit::kStatusDone) return h;
  for (int h = 1; h <= kPlayHandles; ++h)
    if (h != doubleBufferHandle && kit::sample_status(samples[h]) == kit::kStatusStopped) return h;
  return 0;
}

int getFreeSoundIndex() {
  for (int i = 1; i < SOUND_INDICES; ++i)
    if (soundIndices[i].next == -1 && soundIndices[i].prev == -1) return i;
  return 0;
}

void clear_index(int i) {
  soundIndices[i] = SoundIndex{};
  soundIndices[i].next = -1;
  soundIndices[i].prev = -1;
}

// Descriptor 1 starts as one block spanning the whole buffer. Allocation only splits off new
// descriptors after an existing one, and merges only clear the later of two, so descriptor 1 stays
// first in the list, where merge_blocks starts.
void reset_indices() {
  for (int i = 0; i < SOUND_INDICES; ++i) clear_index(i);
  soundIndices[0].state = SOUND_HEAD_STATE;
  soundIndices[0].soundNum = -1;
  soundIndices[0].next = 1;
  soundIndices[1].length = soundBufferSize;
  soundIndices[1].prev = 0;
}

// Pairwise merging of neighbours that pass the test; the merged block is free.
template <typename Test>
void merge_blocks(Test test) {
  // After a merge the walk jumps past the pair, so three free neighbours A, B, C become A+B and C
  // within one call. A merged block is free, and any sound cached in it is lost.
  int i = 1;
  while (i != -1) {
    int n = soundIndices[i].next;
    if (n == -1) break;
    if (test(soundIndices[i]) && test(soundIndices[n])) {
      SoundIndex& d = soundIndices[i];
      d.length += soundIndices[n].length;
      d.next = soundIndices[n].next;
      if (d.next != -1) soundIndices[d.next].prev = i;
      if (d.state != 0) {
        d.state = 0;
        d.soundNum = 0;
      }
      clear_index(n);
      i = d.next;
    } else {
      i = n;
    }
  }
}

void mergeFreeBlocks() {
  merge_blocks([](const SoundIndex& d) { return d.state == 0; });
}

void mergeDoneBlocks() {
  merge_blocks([](const SoundIndex& d) { return d.state < 1; });
}

// Pass 0 takes the first free block large enough; pass 1 also accepts a silent cached block,
// overwriting its sound; only after that fails are silent neighbours merged for pass 2. The block
// found is cut to size: a free block at 0 of 10000 bytes asked for 3000 becomes [0,3000) for this
// sound, with [3000,10000) in a new descriptor.
std::uint8_t* allocateSoundBlock(int handle, int num, std::int32_t size) {
  if (size > soundBufferSize) return nullptr;
  mergeFreeBlocks();
  int found = -1;
  for (int pass = 0; pass < 3 && found < 0; ++pass) {
    for (int i = soundIndices[0].next; i != -1; i = soundIndices[i].next) {
      const SoundIndex& d = soundIndices[i];
      bool usable = pass == 0 ? d.state == 0 : d.state < 1;
      if (usable && d.length >= size) {
        found = i;
        break;
      }
    }
    if (found < 0 && pass == 1) mergeDoneBlocks();
  }
  if (found < 0) return nullptr;
  int n = getFreeSoundIndex();
  // The split needs a spare descriptor, so a fitting block is still refused when none is left.
  if (n == 0) return nullptr;
  SoundIndex& p = soundIndices[found];
  SoundIndex& rest = soundIndices[n];
  rest = SoundIndex{};
  rest.location = p.location + size;
  rest.length = p.length - size;
  rest.next = p.next;
  rest.prev = found;
  if (rest.next != -1) soundIndices[rest.next].prev = n;
  p.length = size;
  p.state = 1;
  p.handle[0] = static_cast<std::uint8_t>(handle);
  p.soundNum = num;
  p.next = n;
  return soundBuffer + p.location;
}

// Every play starts at the global volume and pan, whatever the handle had before.
void prepare_sample(int handle) {
  int s = samples[handle];
  kit::init_sample(s);
  kit::set_sample_volume(s, globalSoundVolume);
  kit::set_sample_pan(s, globalSoundPan);
}

// True whenever the name exists, even if opening then fails and *out stays null; callers tell the
// two cases apart.
bool open_in_data_dirs(const char* name, std::FILE** out) {
  *out = nullptr;
  if (plat::fs::exists(name)) {
    *out = plat::fs::open(name, "rb");
    return true;
  }
  if (secondary_drive_path[0] != '\0') {
    std::string path = std::string(secondary_drive_path) + name;
    if (plat::fs::exists(path)) {
      *out = plat::fs::open(path, "rb");
      return true;
    }
  }
  return false;
}

void close_stream_file() {
  if (doubleBufferFile != nullptr) std::fclose(doubleBufferFile);
  doubleBufferFile = nullptr;
}

// Forgets the stream's sample and file (the sample itself is stopped first).
void forget_stream() {
  if (doubleBufferSample != 0) kit::stop_sample(doubleBufferSample);
  doubleBuffering = 0;
  close_stream_file();
  doubleBufferSample = 0;
  // Clearing the handle lets getFreeSampleHandle hand it out again.
  doubleBufferHandle = 0;
  streamIncVal = -1;
}

// Tries sizes from the highest multiple of the kit's minimum buffer down, in steps of 2, both
// buffers the same size; failing all of them ends the program. Once buffers exist they are kept,
// so the first caller's size stays for every later stream.
void make_double_buffers(int multiplier_from, int multiplier_to) {
  if (doubleBufferEnabled) return;
  std::int32_t minimum = kit::minimum_sample_buffer_size(kit::kOutputRate, kit::kFormatStereo);
  for (int m = multiplier_from; m >= multiplier_to; m -= 2) {
    std::int32_t size = minimum * m;
    std::unique_ptr<std::uint8_t[]> a(new (std::nothrow) std::uint8_t[size]);
    std::unique_ptr<std::uint8_t[]> b(new (std::nothrow) std::uint8_t[size]);
    if (a != nullptr && b != nullptr) {
      double_buffer_memory[0] = std::move(a);
      double_buffer_memory[1] = std::move(b);
      doubleBuffers[0] = double_buffer_memory[0].get();
      doubleBuffers[1] = double_buffer_memory[1].get();
      doubleBufferSize = size;
      doubleBufferEnabled = 1;
      return;
    }
  }
  Exit_With_Message("Out of memory\n");
}

// The 44-byte wave header of a stream: the layout, and the data size clamped
// to what follows the header (available bytes). False when it is no header.
bool read_stream_header(const std::uint8_t* h, std::int64_t available, int* format, int* rate,
                        std::int32_t* data_size) {
  // The tags are checked at fixed offsets of the plain 44-byte layout. The format and rate default
  // to the kit's stereo output, and are taken from the header only for PCM with 1 or 2 channels, 8
  // or 16 bits and a rate of 1..192000; mono 8-bit gives format 0.
  if (std::memcmp(h, "RIFF", 4) != 0 || std::memcmp(h + 8, "WAVE", 4) != 0 ||
      std::memcmp(h + 36, "data", 4) != 0)
    return false;
  *format = kit::kFormatStereo;
  *rate = kit::kOutputRate;
  if (std::memcmp(h + 12, "fmt ", 4) == 0 && (h[20] | (h[21] << 8)) == 1) {
    int channels = h[22] | (h[23] << 8);
    int bits = h[34] | (h[35] << 8);
    int r = static_cast<int>(le32(h + 24));
    if ((channels == 1 || channels == 2) && (bits == 8 || bits == 16) && r > 0 && r <= 192000) {
      *format = (channels == 2 ? kit::kFormatStereo : 0) | (bits == 16 ? kit::kFormat16Bit : 0);
      *rate = r;
    }
  }
  // A header claiming 1,000,000 data bytes with 600,000 following gives 600,000.
  std::int64_t size = le32(h + 40);
  *data_size = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(size, 0, std::max<std::int64_t>(available, 0)));
  return true;
}

// Starts the stream sample on handle over the open file, positioned at the
// wave data.
void start_stream_sample(int handle, int format, int rate) {
  // The stream's data is not loaded here: the following Sound_Update fills the buffers from the
  // file, already placed at the wave data.
  doubleBuffering = 1;
  doubleBufferHandle = handle;
  doubleBufferSample = samples[handle];
  kit::init_sample(doubleBufferSample);
  kit::set_sample_type(doubleBufferSample, format, 0);
  kit::set_sample_playback_rate(doubleBufferSample, rate);
}

void reset_sound_module() {
  // Runs on module reset: the kit handles, timer, stream file, buffers and archives are let go
  // before the values are restored.
  close_stream_file();
  // The kit's handles and timer go back to it when the kit is still running.
  for (int h = 1; h < SOUND_HANDLES; ++h)
    if (samples[h] != 0) kit::release_sample_handle(samples[h]);
  if (ail_timer >= 0) kit::release_timer(ail_timer);
  for (auto& memory : double_buffer_memory) memory.reset();
  if (soundLBX.f != nullptr) LBX_uninit(&soundLBX);
  if (musicLBX.f != nullptr) LBX_uninit(&musicLBX);
  ail_timer_count = 0;
}

// The resources go first, then every value goes back to its definition's,
// then the cache's index list is laid out anew.
const Module_Reset_Registration sound_reset("sound", reset_sound_module);
const Initial_Values initial_sound{doubleBuffers,
                                   samples,
                                   soundBuffer,
                                   soundBufferSize,
                                   sound_block,
                                   fades,
                                   globalSoundVolume,
                                   globalSoundPan,
                                   globalMaxSoundVolume,
                                   global_stream_volume,
                                   globalMusicVolume,
                                   audioInitialized,
                                   soundOn,
                                   streaming_enabled,
                                   musicOn,
                                   stream_file_name,
                                   default_sound_file_name,
                                   default_music_file_name,
                                   doubleBufferSize,
                                   doubleBufferEnabled,
                                   doubleBufferSample,
                                   doubleBufferHandle,
                                   doubleBuffering,
                                   doubleBufferDataSize,
                                   doubleBufferLBXentry,
                                   doubleBufferFilename,
                                   doubleBufferLoops,
                                   fadeStreamUp,
                                   streamIncVal,
                                   soundLBX,
                                   musicLBX,
                                   streamLBX,
                                   ail_timer};
const Module_Reset_Registration reset_sound_indices("sound indices", reset_indices);

}  // namespace

void Audio_Init() {
  // Only the first call does anything until Audio_Uninit. Without a digital driver the sound
  // archive and handles are not set up and soundOn stays 0.
  if (audioInitialized) return;
  audioInitialized = 1;
  std::memset(&soundLBX, 0, sizeof soundLBX);
  std::memset(&musicLBX, 0, sizeof musicLBX);
  std::memset(fades, 0, sizeof fades);
  kit::startup();
  ail_timer = kit::register_timer(Ail_Timer);
  if (ail_timer == -1) {
    std::printf("\r\nCould not register timer with AIL.\r\n");
    kit::shutdown();
    plat::terminate(255);
  }
  // Ail_Timer only counts its calls in ail_timer_count.
  kit::set_timer_frequency(ail_timer, 60);
  kit::start_timer(ail_timer);
  if (kit::install_digital_driver()) {
    LBX_init(&soundLBX, default_sound_file_name);
    for (int h = 1; h < SOUND_HANDLES; ++h) {
      samples[h] = kit::allocate_sample_handle();
      kit::init_sample(samples[h]);
    }
    soundOn = 1;
  }
  // The cache gets the block's current remaining space, zeroed, and a fresh index list.
  if (soundBuffer != nullptr) {
    soundBufferSize = Get_Remaining_Block_Space(sound_block);
    std::memset(soundBuffer, 0, soundBufferSize);
  }
  reset_indices();
}

void Audio_Uninit() {
  if (!audioInitialized) return;
  audioInitialized = 0;
  Stop_All_Sounds();
  Stop_Music();
  forget_stream();
  LBX_uninit(&soundLBX);
  LBX_uninit(&musicLBX);
  kit::shutdown();
  // Zeroing the handles keeps a later module reset from releasing them a second time.
  std::memset(samples, 0, sizeof samples);
  soundOn = 0;
  musicOn = 0;
}

// A null block, or one with no remaining space, leaves the cache off, and Play_Sound then refuses
// every number.
void Set_Audio_Buffer(std::uint8_t* block) {
  sound_block = nullptr;
  soundBuffer = nullptr;
  soundBufferSize = 0;
  if (block != nullptr) {
    std::int32_t space = Get_Remaining_Block_Space(block);
    if (space > 0) {
      sound_block = block;
      soundBuffer = block;
      soundBufferSize = space;
    }
  }
  Audio_Clear_Cache();
}

void Set_Sound_File(const char* name) {
  copy_name(default_sound_file_name, sizeof default_sound_file_name, name);
}

void Set_Music_File(const char* name) {
  copy_name(default_music_file_name, sizeof default_music_file_name, name);
}

void Sound_On() {
  if (audioInitialized && kit::digital_driver()) soundOn = 1;
}

void Sound_Off() {
  Stop_All_Sounds();
  soundOn = 0;
}

void Stream_On() {
  if (audioInitialized) streaming_enabled = 1;
}

void Stream_Off() {
  Stop_Stream();
  streaming_enabled = 0;
}

void Audio_Clear_Cache() {
  Stop_All_Sounds();
  if (soundBuffer != nullptr) std::memset(soundBuffer, 0, soundBufferSize);
  reset_indices();
}

// A cached copy is replayed first: a silent one takes this handle as its only player, and one
// already playing adds it, so the same bytes sound twice. Otherwise the archive entry is read into
// a newly allocated block.
int Play_Sound(int num) {
  // Sound numbers start at 1; the list head's -1 is never a sound.
  if (!soundOn || num <= 0 || soundBuffer == nullptr) return 0;
  int handle = getFreeSampleHandle();
  if (handle == 0) return 0;
  int sample = samples[handle];
  for (int i = 0; i < SOUND_INDICES; ++i) {
    SoundIndex& d = soundIndices[i];
    if (d.soundNum != num || d.state == 0) continue;
    if (d.state == -1) {
      d.state = 1;
      d.handle[0] = static_cast<std::uint8_t>(handle);
    } else {
      d.handle[d.state] = static_cast<std::uint8_t>(handle);
      d.state += 1;
    }
    prepare_sample(handle);
    kit::register_end_of_sample_callback(sample, sampleCallback);
    kit::set_sample_file(sample, soundBuffer + d.location, d.length);
    kit::start_sample(sample);
    return handle;
  }
  // Entries the archive does not hold are not played.
  if (soundLBX.f == nullptr || num >= soundLBX.entries) return 0;
  std::int32_t length = LBX_getRecordLength(&soundLBX, num);
  if (length <= 0) return 0;
  std::uint8_t* block = allocateSoundBlock(handle, num, length);
  if (block == nullptr) return 0;
  LBX_readRecord(&soundLBX, num, block, length);
  prepare_sample(handle);
  if (!kit::set_sample_file(sample, block, length)) {
    // Not a wave the kit plays: the block goes back to the cache unused.
    for (int i = 1; i < SOUND_INDICES; ++i) {
      SoundIndex& d = soundIndices[i];
      if (d.state > 0 && d.soundNum == num && soundBuffer + d.location == block) {
        d.state = 0;
        d.soundNum = 0;
        std::memset(d.handle, 0, sizeof d.handle);
      }
    }
    return 0;
  }
  kit::register_end_of_sample_callback(sample, sampleCallback);
  kit::start_sample(sample);
  return handle;
}

// The buffer is not tracked in soundIndices, so Is_Sound_Playing reports 0 for its handle.
int Play_Sound_Buffer(const std::uint8_t* data) {
  if (!soundOn || data == nullptr) return 0;
  int handle = getFreeSampleHandle();
  if (handle == 0) return 0;
  prepare_sample(handle);
  if (!kit::set_sample_file(samples[handle], data, -1)) return 0;
  kit::start_sample(samples[handle]);
  return handle;
}

void Stop_Sound(int handle) {
  if (!soundOn) return;
  if (handle == -1) {
    Stop_All_Sounds();
    return;
  }
  // The stream's handle is left alone here; Stop_Stream ends the stream.
  if (!valid_handle(handle) || handle == doubleBufferHandle) return;
  kit::stop_sample(samples[handle]);
  // Called directly so the descriptor forgets the handle as soon as it is stopped.
  sampleCallback(samples[handle]);
}

void Stop_All_Sounds() {
  for (int h = 1; h < SOUND_HANDLES; ++h) Stop_Sound(h);
}

void Resume_Sound(int handle) {
  if (!soundOn) return;
  if (handle == -1) {
    Resume_All_Sounds();
    return;
  }
  if (valid_handle(handle)) kit::resume_sample(samples[handle]);
}

void Resume_All_Sounds() {
  for (int h = 1; h < SOUND_HANDLES; ++h) Resume_Sound(h);
}

void Restart_Sound(int handle) {
  if (soundOn && valid_handle(handle)) kit::start_sample(samples[handle]);
}

// Answers from the descriptors' handle lists kept by sampleCallback, not from the kit's status.
int Is_Sound_Playing(int handle) {
  if (!soundOn || handle == 0) return 0;
  kit::deliver();
  for (int i = 1; i < SOUND_INDICES; ++i) {
    const SoundIndex& d = soundIndices[i];
    for (int j = 0; j < d.state; ++j)
      if (d.handle[j] == handle) return 1;
  }
  return 0;
}

int Get_Sound_Volume(int handle) {
  if (!soundOn || !valid_handle(handle)) return 0;
  return kit::sample_volume(samples[handle]);
}

void Set_Sound_Volume(int handle, int volume) {
  if (!soundOn) return;
  if (handle == -1) {
    Set_Sound_Volume_All(volume);
    return;
  }
  // Volumes of 128 and above are ignored.
  if (valid_handle(handle) && volume < 128) kit::set_sample_volume(samples[handle], volume);
}

void Set_Sound_Volume_All(int volume) {
  // 200 is clamped to 127; the stored default is further capped at globalMaxSoundVolume, while
  // handles now sounding get the clamped value.
  int v = std::clamp(volume, 0, 127);
  globalSoundVolume =
      static_cast<std::uint8_t>(std::min(v, static_cast<int>(globalMaxSoundVolume)));
  if (!soundOn) return;
  for (int h = 1; h < SOUND_HANDLES; ++h)
    if (h != doubleBufferHandle) kit::set_sample_volume(samples[h], v);
}

int Get_Sound_Pan(int handle) {
  if (!soundOn || !valid_handle(handle)) return 64;
  return kit::sample_pan(samples[handle]);
}

void Set_Sound_Pan(int handle, int pan) {
  if (!soundOn) return;
  if (handle == -1) {
    Set_Sound_Pan_All(pan);
    return;
  }
  if (valid_handle(handle) && pan < 128) kit::set_sample_pan(samples[handle], pan);
}

void Set_Sound_Pan_All(int pan) {
  int p = std::clamp(pan, 0, 127);
  globalSoundPan = static_cast<std::uint8_t>(p);
  if (!soundOn) return;
  // Unlike the volume, the pan is also set on the stream's handle.
  for (int h = 1; h < SOUND_HANDLES; ++h) kit::set_sample_pan(samples[h], p);
}

int Get_Sound_Max_Volume() {
  // Percent round trips lose a little: 50 sets 50*127/100 = 63, and reading it back gives
  // 63*100/127 = 49.
  return globalMaxSoundVolume * 100 / 127;
}

void Set_Sound_Max_Volume(int percent) {
  int v = std::clamp(percent * 127 / 100, 0, 127);
  globalMaxSoundVolume = v;
  globalSoundVolume = static_cast<std::uint8_t>(v);
  for (int h = 1; h < SOUND_HANDLES; ++h) {
    // Only effects now sounding above the new maximum are turned down.
    if (h == doubleBufferHandle || !Is_Sound_Playing(h)) continue;
    if (kit::sample_volume(samples[h]) > v) kit::set_sample_volume(samples[h], v);
  }
}

void Loop_Sound(int handle, int num_loops) {
  if (!valid_handle(handle) || num_loops == 0 || !soundOn || !Is_Sound_Playing(handle)) return;
  // -1 goes to the kit as a loop count of 0.
  kit::set_sample_loop_count(samples[handle], num_loops == -1 ? 0 : num_loops);
}

void Fadeout_Sound(int handle, int dec_val) {
  if (soundOn && valid_handle(handle)) fades[handle] = dec_val;
}

void Pitch_Bend_Sound(int handle, int bend) {
  if (!soundOn || !valid_handle(handle)) return;
  int s = samples[handle];
  // The rate never drops below 0.
  kit::set_sample_playback_rate(s, std::max(0, kit::sample_playback_rate(s) + bend));
}

void Set_Stream_Filename(const char* filename) {
  if (filename != nullptr && filename[0] != '\0')
    copy_name(stream_file_name, sizeof stream_file_name, filename);
}

int Play_Stream(int num) {
  return Play_Stream_Vol(num, global_stream_volume);
}

// The new handle is taken before the current stream is forgotten, and that stream is stopped even
// when the new one then fails to open. The archive's entry count sits in bytes 0..1, its magic in
// bytes 2..3 and its offsets from byte 8; an entry runs to the next offset, cut at the end of the
// file.
int Play_Stream_Vol(int num, int vol) {
  if (num <= 0 || !streaming_enabled || !soundOn) return 0;
  int handle = getFreeSampleHandle();
  if (handle == 0) return 0;
  make_double_buffers(16, 2);
  forget_stream();
  doubleBufferDataSize = 0;
  doubleBufferLBXentry = num;
  std::memset(doubleBuffers[0], 0, doubleBufferSize);
  std::memset(doubleBuffers[1], 0, doubleBufferSize);
  std::FILE* f = nullptr;
  if (!open_in_data_dirs(stream_file_name, &f) || f == nullptr) return 0;
  // The archive's header and the entry's wave header must be sound.
  std::int64_t file_length = File_Size(f);
  bool ok = std::fread(streamLBX, 1, sizeof streamLBX, f) == sizeof streamLBX &&
            (streamLBX[2] | (streamLBX[3] << 8)) == LBX_MAGIC;
  int entries = static_cast<std::int16_t>(streamLBX[0] | (streamLBX[1] << 8));
  ok = ok && num < entries && entries <= LBX_MAX_ENTRIES;
  std::int64_t start = ok ? static_cast<std::int32_t>(le32(streamLBX + 8 + 4 * num)) : 0;
  std::int64_t end = ok ? static_cast<std::int32_t>(le32(streamLBX + 8 + 4 * (num + 1))) : 0;
  end = std::min(end, file_length);
  ok = ok && start >= LBX_HEADER_SIZE && end - start >= kStreamHeader &&
       std::fseek(f, static_cast<long>(start), SEEK_SET) == 0 &&
       std::fread(doubleBuffers[0], 1, kStreamHeader, f) == kStreamHeader;
  int format = 0, rate = 0;
  std::int32_t size = 0;
  ok = ok &&
       read_stream_header(doubleBuffers[0], end - start - kStreamHeader, &format, &rate, &size);
  if (!ok) {
    std::fclose(f);
    return 0;
  }
  doubleBufferFile = f;
  doubleBufferDataSize = size;
  copy_name(doubleBufferFilename, sizeof doubleBufferFilename, stream_file_name);
  start_stream_sample(handle, format, rate);
  Set_Stream_Volume(vol);
  Sound_Update();
  return handle;
}

// A missing file returns 0, but one that exists yet cannot be opened ends the program. Unlike
// Play_Stream_Vol, no stream volume is set.
int Play_Sound_File(const char* filename) {
  if (filename == nullptr || !streaming_enabled || !soundOn) return 0;
  int handle = getFreeSampleHandle();
  if (handle == 0) return 0;
  make_double_buffers(32, 32);
  forget_stream();
  doubleBufferDataSize = 0;
  // -1 makes a repeat in Sound_Update replay the file by name rather than an archive entry.
  doubleBufferLBXentry = -1;
  std::memset(doubleBuffers[0], 0, doubleBufferSize);
  std::memset(doubleBuffers[1], 0, doubleBufferSize);
  std::string name = filename;
  std::FILE* f = nullptr;
  if (!open_in_data_dirs(name.c_str(), &f)) return 0;
  if (f == nullptr) {
    char text[120];
    std::snprintf(text, sizeof text, "\nError opening %s\n", name.c_str());
    Exit_With_Message(text);
  }
  std::int64_t file_length = File_Size(f);
  int format = 0, rate = 0;
  std::int32_t size = 0;
  bool ok =
      std::fread(doubleBuffers[0], 1, kStreamHeader, f) == kStreamHeader &&
      read_stream_header(doubleBuffers[0], file_length - kStreamHeader, &format, &rate, &size);
  if (!ok) {
    std::fclose(f);
    return 0;
  }
  doubleBufferFile = f;
  doubleBufferDataSize = size;
  copy_name(doubleBufferFilename, sizeof doubleBufferFilename, name.c_str());
  start_stream_sample(handle, format, rate);
  Sound_Update();
  return handle;
}

void Stop_Stream() {
  if (!soundOn || doubleBufferSample == 0) return;
  kit::stop_sample(doubleBufferSample);
  if (valid_handle(doubleBufferHandle)) fades[doubleBufferHandle] = 0;
  forget_stream();
  doubleBufferLoops = 0;
  fadeStreamUp = 0;
}

void Set_Stream_Volume(int percent) {
  if (!soundOn) return;
  // The percent is held to 0..global_stream_volume and mapped to 0..127, so 50 becomes 63.
  int p = std::clamp(percent, 0, static_cast<int>(global_stream_volume));
  if (doubleBufferSample != 0) kit::set_sample_volume(doubleBufferSample, p * 127 / 100);
}

int Get_Stream_Volume() {
  if (doubleBufferSample == 0) return 0;
  return kit::sample_volume(doubleBufferSample) * 100 / 127;
}

void Set_Stream_Max_Volume(int percent) {
  if (percent >= 0 && percent <= 100) global_stream_volume = percent;
}

int Get_Stream_Max_Volume() {
  return global_stream_volume;
}

void Loop_Stream(int num_loops) {
  doubleBufferLoops = num_loops;
}

void Loop_Sound_File(int num_loops) {
  doubleBufferLoops = num_loops;
}

int Is_Stream_Playing() {
  if (doubleBufferSample == 0) return 0;
  kit::deliver();
  return kit::sample_status(doubleBufferSample) == kit::kStatusPlaying ? 1 : 0;
}

void Fade_Stream_Down(int dec_val) {
  if (!soundOn || !valid_handle(doubleBufferHandle)) return;
  fadeStreamUp = 0;
  fades[doubleBufferHandle] = dec_val;
}

void Fade_Stream_Up(int inc_val) {
  if (valid_handle(doubleBufferHandle)) fades[doubleBufferHandle] = 0;
  // Each update then adds inc_val to the volume read back, which rounds down: set to 10, it reads
  // back as 9.
  streamIncVal = inc_val;
  fadeStreamUp = 1;
}

// Fades run first on handles 1..15, and a handle faded to 0 has its fade cleared. Then the stream:
// at most one ready buffer is refilled per call. With 10,000 bytes left and 8192-byte buffers, one
// call loads 8192, the next loads 1808, and the one after loads 0 bytes.
void Sound_Update() {
  if (!soundOn) return;
  kit::deliver();
  for (int h = 1; h <= kPlayHandles; ++h) {
    if (fades[h] == 0) continue;
    int v = kit::sample_volume(samples[h]) - fades[h];
    if (v <= 0) v = 0;
    kit::set_sample_volume(samples[h], v);
    if (v == 0) {
      Stop_Sound(h);
      fades[h] = 0;
    }
  }
  if (!doubleBuffering || doubleBufferSample == 0) return;
  if (fadeStreamUp) {
    int v = Get_Stream_Volume() + streamIncVal;
    if (v >= global_stream_volume) {
      v = global_stream_volume;
      fadeStreamUp = 0;
    }
    Set_Stream_Volume(v);
  }
  int ready = kit::sample_buffer_ready(doubleBufferSample);
  if (ready == 0 || ready == 1) {
    std::int32_t want = std::min(doubleBufferSize, doubleBufferDataSize);
    std::size_t got = 0;
    if (want > 0 && doubleBufferFile != nullptr)
      got = std::fread(doubleBuffers[ready], 1, static_cast<std::size_t>(want), doubleBufferFile);
    // A file cut short ends the stream where it ends.
    doubleBufferDataSize = static_cast<std::int32_t>(got) < want ? 0 : doubleBufferDataSize - want;
    kit::load_sample_buffer(doubleBufferSample, ready, doubleBuffers[ready],
                            static_cast<std::uint32_t>(got));
    return;
  }
  // A ready value other than 0, 1 or -1 ends the program.
  if (ready != -1) Exit_With_Message("AIL error\n");
  if (kit::sample_status(doubleBufferSample) != kit::kStatusDone) return;
  int volume = Get_Stream_Volume();
  forget_stream();
  // The stream replays at the volume it ended with. A positive count is used up one repeat at a
  // time; a negative count is never decremented, so it repeats until stopped.
  if (doubleBufferLoops == 0) return;
  if (doubleBufferLBXentry > 0)
    Play_Stream_Vol(doubleBufferLBXentry, volume);
  else
    Play_Sound_File(doubleBufferFilename);
  if (doubleBufferLoops > 0) doubleBufferLoops -= 1;
}

// Music is not played: these calls do nothing, and no code in this file sets musicOn, which
// Get_Music_Volume reads.
int Play_Music(int num) {
  (void)num;
  return 0;
}
int Play_Music_Buffer(std::uint8_t* data) {
  (void)data;
  return 0;
}
void Stop_Music() {}
void Resume_Music() {}
void Set_Music_Volume(int volume) {
  (void)volume;
}
int Get_Music_Volume() {
  return musicOn ? globalMusicVolume : 0;
}
void Loop_Music(int num_loops) {
  (void)num_loops;
}
void Fade_Music_Down(int seconds) {
  (void)seconds;
}
void Fade_Music_Up(int seconds) {
  (void)seconds;
}
int Is_Music_Playing() {
  return 0;
}
void Register_Music_Callback(void (*callback)(int)) {
  (void)callback;
}
void Music_On() {}  // no sequence driver is ever installed
void Music_Off() {
  musicOn = 0;
}
