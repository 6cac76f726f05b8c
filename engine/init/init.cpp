#include "engine/init/init.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/animate/file_animation.h"
#include "engine/fields/fields.h"
#include "engine/fonts/fonts.h"
#include "engine/graphics/glass.h"
#include "engine/init/reset.h"
#include "engine/keybdjoy/keyboard.h"
#include "engine/mouse/mouse.h"
#include "engine/palette/palette.h"
#include "engine/sound/sound.h"
#include "engine/video/video.h"
#include "platform/audio.h"
#include "platform/mem.h"
#include "platform/platform.h"

std::uint8_t* io_buffer;
std::uint32_t io_buffer_seg;
std::uint16_t io_buffer_selector;
std::int32_t re_entrant_reset_system_flag;
std::int16_t release_flag;

namespace {
void No_Net_Uninit() {}

bool exit_routine_registered = false;

void Reset_System_At_Exit() {
  Reset_System();
}

void Reset_Init() {
  io_buffer = nullptr;
  io_buffer_seg = 0;
  io_buffer_selector = 0;
  re_entrant_reset_system_flag = 0;
  release_flag = 0;
  net_uninit_hook = No_Net_Uninit;
}
Module_Reset_Registration reset_init("init", Reset_Init);
}  // namespace

void (*net_uninit_hook)() = No_Net_Uninit;

void Create_IO_Buffer() {
  std::uint8_t* block = Allocate_Dos_Space(IO_BUFFER_SIZE);
  // The buffer starts on the paragraph just below the address handed back,
  // over the block header, which is never used.
  io_buffer_seg = plat::mem::dos_segment(block);
  io_buffer = static_cast<std::uint8_t*>(plat::mem::dos_address(io_buffer_seg));
  io_buffer_selector = static_cast<std::uint16_t>(io_buffer_seg);
  std::memset(io_buffer, 0, IO_BUFFER_SIZE);
}

void Init_Drivers(std::int16_t video_mode, const char* font_file) {
  // The order matters where one device needs another: the transfer buffer
  // before the video mode, audio before the font, the exit routine before the
  // mouse driver.
  Create_IO_Buffer();
  Init_Video_Drivers(video_mode);
  Sort_Palette_List();
  Init_Keyboard();
  Init_Mouse_Keyboard();
  Audio_Init();
  if (font_file && font_file[0] != '\0') {
    Load_Font_File(font_file);
  } else {
    Load_System_Font();
  }
  Reset_File_Animation_Buffer();
  if (!exit_routine_registered) {
    std::atexit(Reset_System_At_Exit);
    exit_routine_registered = true;
  }
  Vsync_Speed_Test();
  Init_Mouse_Driver();
}

void Reset_System() {
  if (re_entrant_reset_system_flag != 0) return;
  // Raised first, so that a shut-down step ending the program through the
  // fatal exit does not start the shut-down over again.
  re_entrant_reset_system_flag = 1;
  Reset_System_Mouse();
  Reset_Video();
  Disable_Keyboard();
  Audio_Uninit();
  net_uninit_hook();
}

void Exit_With_Message(const char* text, int exit_code) {
  Reset_System();
  // A failure is told on the standard error, the word of a sound end on the
  // standard output.
  std::fflush(stdout);
  std::fprintf(exit_code != 0 ? stderr : stdout, "%s\n", text);
  plat::terminate(exit_code);
}

void Exit_With_Size() {
  Reset_System();
  std::fflush(stdout);
  std::fprintf(stderr, "Linear Free = %dk   Dos Free = %dk\n", Linear_Free(), Dos_Free());
  plat::terminate(1);
}

void Exit_With_Value(std::int32_t value) {
  Reset_System();
  std::fflush(stdout);
  std::fprintf(stderr, "%d\n", value);
  plat::terminate(1);
}

void Release_Version() {
  release_flag = 1;
}

std::int16_t Check_Release_Version() {
  return release_flag;
}

const std::uint8_t* Beep_Wave(std::int32_t* size) {
  // A square wave at a moderate level, each period of kRate / BEEP_HZ
  // samples high for its first half.
  constexpr int kRate = 22050;
  constexpr int kSamples = kRate * BEEP_MS / 1000;
  constexpr std::int16_t kLevel = 8000;
  static const std::vector<std::uint8_t> wave = [] {
    std::vector<std::int16_t> samples(kSamples);
    for (int i = 0; i < kSamples; ++i)
      samples[static_cast<std::size_t>(i)] =
          (2 * i * BEEP_HZ / kRate) % 2 == 0 ? kLevel : static_cast<std::int16_t>(-kLevel);
    return plat::audio::wave_image(samples, kRate, 1);
  }();
  if (size != nullptr) *size = static_cast<std::int32_t>(wave.size());
  return wave.data();
}

void B_Key() {
  // The speaker's tone is mixed with the other sounds.
  Play_Sound_Buffer(Beep_Wave(nullptr));
}
