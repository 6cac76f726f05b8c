// The sound layer: sound effects from the sound archive on up to 15 sample
// handles, cached in one memory block; music streamed from an archive of
// wave entries through two rotating buffers; volume fades. Nothing runs on
// its own: the game's update hook calls Sound_Update once a frame.
//
// Handles are the numbers 1..16 of the layer's kit samples (0 = none).
#pragma once
#include <cstdint>

// One descriptor of the sound cache.
struct SoundIndex {
  std::int32_t location;    // offset of the block in the sound buffer
  std::int32_t length;      // bytes of the block
  std::int32_t state;       // 0 free; n > 0 playing on n handles; -1 finished, still cached
  std::uint8_t handle[16];  // the handles playing it, places 0 .. state - 1
  std::int32_t soundNum;    // sound entry held (music entries + 512); -1 for the head
  std::int32_t next;        // list links by descriptor index; -1 = none
  std::int32_t prev;
};

constexpr int SOUND_HANDLES = 17;  // index 0 unused
constexpr int SOUND_INDICES = 33;  // descriptor 0 is the list head
constexpr int SOUND_HEAD_STATE = 1000000;

extern int samples[SOUND_HANDLES];  // kit sample of each handle (0 = none)
extern std::uint8_t* soundBuffer;
extern std::int32_t soundBufferSize;
extern SoundIndex soundIndices[SOUND_INDICES];
extern std::int32_t fades[SOUND_HANDLES];

extern std::uint8_t globalSoundVolume;
extern std::uint8_t globalSoundPan;
extern std::int32_t globalMaxSoundVolume;
extern std::int32_t global_stream_volume;
extern std::int32_t globalMusicVolume;

extern std::int32_t audioInitialized;
extern std::int32_t soundOn;
extern std::int32_t streaming_enabled;
extern std::int32_t musicOn;

extern char stream_file_name[40];
extern char default_sound_file_name[40];
extern char default_music_file_name[40];
extern std::int32_t doubleBufferSize;
extern std::int32_t doubleBufferEnabled;
extern std::int32_t doubleBufferSample;
extern std::int32_t doubleBufferHandle;
extern std::int32_t doubleBuffering;
extern std::int32_t doubleBufferDataSize;
extern std::int32_t doubleBufferLBXentry;
extern char doubleBufferFilename[80];
extern std::int32_t doubleBufferLoops;
extern std::int32_t fadeStreamUp;
extern std::int32_t streamIncVal;

// Start-up and shut-down (device start-up and Reset_System).
void Audio_Init();
void Audio_Uninit();

// Configuration.
void Set_Audio_Buffer(std::uint8_t* block);  // a fresh memory block, or nullptr
void Set_Sound_File(const char* name);
void Set_Music_File(const char* name);
void Sound_On();
void Sound_Off();
void Stream_On();
void Stream_Off();
void Audio_Clear_Cache();

// Effects. Results are handles, 0 when nothing was played.
int Play_Sound(int num);
int Play_Sound_Buffer(const std::uint8_t* data);
void Stop_Sound(int handle);  // -1 = all
void Stop_All_Sounds();
void Resume_Sound(int handle);  // -1 = all
void Resume_All_Sounds();
void Restart_Sound(int handle);
int Is_Sound_Playing(int handle);
int Get_Sound_Volume(int handle);
void Set_Sound_Volume(int handle, int volume);  // -1 = all
void Set_Sound_Volume_All(int volume);
int Get_Sound_Pan(int handle);
void Set_Sound_Pan(int handle, int pan);  // -1 = all
void Set_Sound_Pan_All(int pan);
int Get_Sound_Max_Volume();
void Set_Sound_Max_Volume(int percent);
void Loop_Sound(int handle, int num_loops);  // -1 = endless
void Fadeout_Sound(int handle, int dec_val);
void Pitch_Bend_Sound(int handle, int bend);

// Music streams.
void Set_Stream_Filename(const char* filename);
int Play_Stream(int num);
int Play_Stream_Vol(int num, int vol);
int Play_Sound_File(const char* filename);
void Stop_Stream();
void Set_Stream_Volume(int percent);
int Get_Stream_Volume();
void Set_Stream_Max_Volume(int percent);
int Get_Stream_Max_Volume();
void Loop_Stream(int num_loops);
void Loop_Sound_File(int num_loops);
int Is_Stream_Playing();
void Fade_Stream_Down(int dec_val);
void Fade_Stream_Up(int inc_val);

// Per-frame service: fades, stream refills and restarts.
void Sound_Update();

// Sequence music: no sequence driver is ever installed, so these do nothing.
int Play_Music(int num);
int Play_Music_Buffer(std::uint8_t* data);
void Stop_Music();
void Resume_Music();
void Set_Music_Volume(int volume);
int Get_Music_Volume();
void Loop_Music(int num_loops);
void Fade_Music_Down(int seconds);
void Fade_Music_Up(int seconds);
int Is_Music_Playing();
void Register_Music_Callback(void (*callback)(int));
void Music_On();
void Music_Off();
