// Neutral bodies until the module lands.
#include "engine/sound/sound.h"

// Defines every variable the sound header declares, each zero-initialised, and gives every
// function a body that does nothing. Functions returning int return 0, which the header reads as
// handle 0 ("nothing was played") for the Play calls and as not playing, zero volume or zero pan
// for the queries. No body here reads or writes the shared state, so the flags, volumes and cache
// keep their zero values for the whole run, whatever order callers use.
int samples[SOUND_HANDLES]{};
std::uint8_t* soundBuffer{};
std::int32_t soundBufferSize{};
// Zero-initialised, each descriptor reads as free (state 0) with length 0, and no function here
// changes that.
SoundIndex soundIndices[SOUND_INDICES]{};
std::int32_t fades[SOUND_HANDLES]{};
std::uint8_t globalSoundVolume{};
std::uint8_t globalSoundPan{};
std::int32_t globalMaxSoundVolume{};
std::int32_t global_stream_volume{};
std::int32_t globalMusicVolume{};
std::int32_t audioInitialized{};
std::int32_t soundOn{};
std::int32_t streaming_enabled{};
std::int32_t musicOn{};
// The three name buffers start as empty strings, and Set_Sound_File, Set_Music_File and
// Set_Stream_Filename leave them so.
char stream_file_name[40]{};
char default_sound_file_name[40]{};
char default_music_file_name[40]{};
std::int32_t doubleBufferSize{};
std::int32_t doubleBufferEnabled{};
std::int32_t doubleBufferSample{};
std::int32_t doubleBufferHandle{};
std::int32_t doubleBuffering{};
std::int32_t doubleBufferDataSize{};
std::int32_t doubleBufferLBXentry{};
char doubleBufferFilename[80]{};
std::int32_t doubleBufferLoops{};
std::int32_t fadeStreamUp{};
std::int32_t streamIncVal{};
void Audio_Init() {}
void Audio_Uninit() {}
void Set_Audio_Buffer(std::uint8_t* /*block*/) {}
void Set_Sound_File(const char* /*name*/) {}
void Set_Music_File(const char* /*name*/) {}
void Sound_On() {}
void Sound_Off() {}
void Stream_On() {}
void Stream_Off() {}
void Audio_Clear_Cache() {}
// Gives 0 for any num, the header's value for no handle, so callers must treat 0 as a play that
// did not happen.
int Play_Sound(int /*num*/) {
  return {};
}
int Play_Sound_Buffer(std::uint8_t* /*data*/) {
  return {};
}
void Stop_Sound(int /*handle*/) {}
void Stop_All_Sounds() {}
void Resume_Sound(int /*handle*/) {}
void Resume_All_Sounds() {}
void Restart_Sound(int /*handle*/) {}
int Is_Sound_Playing(int /*handle*/) {
  return {};
}
int Get_Sound_Volume(int /*handle*/) {
  return {};
}
void Set_Sound_Volume(int /*handle*/, int /*volume*/) {}
void Set_Sound_Volume_All(int /*volume*/) {}
int Get_Sound_Pan(int /*handle*/) {
  return {};
}
void Set_Sound_Pan(int /*handle*/, int /*pan*/) {}
void Set_Sound_Pan_All(int /*pan*/) {}
int Get_Sound_Max_Volume() {
  return {};
}
void Set_Sound_Max_Volume(int /*percent*/) {}
void Loop_Sound(int /*handle*/, int /*num_loops*/) {}
void Fadeout_Sound(int /*handle*/, int /*dec_val*/) {}
void Pitch_Bend_Sound(int /*handle*/, int /*bend*/) {}
void Set_Stream_Filename(const char* /*filename*/) {}
int Play_Stream(int /*num*/) {
  return {};
}
int Play_Stream_Vol(int /*num*/, int /*vol*/) {
  return {};
}
int Play_Sound_File(const char* /*filename*/) {
  return {};
}
void Stop_Stream() {}
void Set_Stream_Volume(int /*percent*/) {}
int Get_Stream_Volume() {
  return {};
}
void Set_Stream_Max_Volume(int /*percent*/) {}
int Get_Stream_Max_Volume() {
  return {};
}
void Loop_Stream(int /*num_loops*/) {}
void Loop_Sound_File(int /*num_loops*/) {}
int Is_Stream_Playing() {
  return {};
}
void Fade_Stream_Down(int /*dec_val*/) {}
void Fade_Stream_Up(int /*inc_val*/) {}
// Empty, so calling it once a frame advances no fade, refill or restart.
void Sound_Update() {}
int Play_Music(int /*num*/) {
  return {};
}
int Play_Music_Buffer(std::uint8_t* /*data*/) {
  return {};
}
void Stop_Music() {}
void Resume_Music() {}
void Set_Music_Volume(int /*volume*/) {}
int Get_Music_Volume() {
  return {};
}
void Loop_Music(int /*num_loops*/) {}
void Fade_Music_Down(int /*seconds*/) {}
void Fade_Music_Up(int /*seconds*/) {}
int Is_Music_Playing() {
  return {};
}
// The callback is neither stored nor called.
void Register_Music_Callback(void (*)(int)) {}
void Music_On() {}
void Music_Off() {}
