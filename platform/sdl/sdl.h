// The SDL2 back end: a resizable window of 640x480 times a whole scale (by
// default the largest that fits the desktop), the picture scaled and
// letterboxed in it, Alt+Enter toggling full screen; the
// shown page converted through the DAC; keys as BIOS key words and the mouse
// in 640x480 coordinates, all delivered through poll().
#pragma once
#include <cstdint>

#include "platform/platform.h"

namespace plat::sdl {

struct WindowSettings {
  int scale = 0;                 // window size 640x480 times this; 0: the largest that fits
  bool fullscreen = false;       // fullscreen at the desktop's resolution
  bool integer_scaling = false;  // only whole multiples of 640x480
  bool exit_on_close = true;     // closing the window ends the program (code 0)
};

// Opens the window and installs the back end (with the real clock); false
// (with a message on standard error) when SDL's video cannot start.
bool install(const WindowSettings& settings = {});
void uninstall();
bool installed();
// The SDL_Renderer of the window (tests read the presented frame from it).
void* renderer();

// Window-layer settings, also while the window is open (Alt+Enter toggles
// fullscreen).
void set_fullscreen(bool on);
bool fullscreen();
void set_integer_scaling(bool on);
// The whole scale the window was opened at.
int window_scale();

// Whether an OpenGL renderer string (GL_RENDERER) names a rasterizer that
// runs on the processor, without a GPU (Mesa's llvmpipe, softpipe and
// swrast, the system fall-backs of other platforms).
bool software_gl(const char* gl_renderer);

// The largest whole scale (at least 1) at which a 640x480 picture and the
// window's frame (border_w, border_h) fit a usable desktop area.
int fitting_scale(int usable_w, int usable_h, int border_w = 0, int border_h = 0);

// The PC scan code (set 1) of an SDL scan code, and whether it is one of the
// gray keys of the enhanced keyboard; 0 for keys the BIOS does not know.
// `sdl_scancode` is an SDL_Scancode.
int pc_scan_code(int sdl_scancode, bool* extended);

}  // namespace plat::sdl
