#include "platform/sdl/sdl.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "platform/keys.h"
#include "platform/sdl/audio.h"

namespace plat::sdl {
namespace {

// SDL objects owned: each is destroyed with its owner.
template <class T, void (*Destroy)(T*)>
struct Sdl_Deleter {
  void operator()(T* p) const {
    if (p != nullptr) Destroy(p);
  }
};
using Window_Ptr = std::unique_ptr<SDL_Window, Sdl_Deleter<SDL_Window, SDL_DestroyWindow>>;
using Renderer_Ptr = std::unique_ptr<SDL_Renderer, Sdl_Deleter<SDL_Renderer, SDL_DestroyRenderer>>;
using Texture_Ptr = std::unique_ptr<SDL_Texture, Sdl_Deleter<SDL_Texture, SDL_DestroyTexture>>;

// The video subsystem, held while a window is.
struct Video_Subsystem {
  Video_Subsystem() = default;
  Video_Subsystem(const Video_Subsystem&) = delete;
  Video_Subsystem& operator=(const Video_Subsystem&) = delete;
  ~Video_Subsystem() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

class Window : public plat::Backend {
 public:
  const char* name() const override { return "sdl"; }
  void pump() override;
  void present(const std::uint8_t* page, const std::uint8_t (*dac)[3]) override;
  // Sleeps, waking at once when an event comes (whole milliseconds are slept
  // in SDL's event wait, the rest plainly).
  void sleep_us(std::uint32_t us) override {
    if (us >= 1000 && SDL_WaitEventTimeout(nullptr, static_cast<int>(us / 1000)) != 0) return;
    std::this_thread::sleep_for(std::chrono::microseconds(us % 1000));
  }
  void warp_pointer(int px, int py) override;

  // Declared in the order of making: destroyed texture first, subsystem last.
  std::unique_ptr<Video_Subsystem> subsystem;
  WindowSettings settings;
  Window_Ptr window;
  Renderer_Ptr renderer;
  Texture_Ptr texture;
  std::uint32_t lookup[256] = {};
  std::uint8_t lookup_dac[256][3] = {};
  bool lookup_valid = false;
  // The page last shown: a page shown again unchanged is not drawn again
  // (an idle screen costs nothing), unless the window itself asks for it.
  std::vector<std::uint8_t> shown;
  bool window_dirty = true;
  std::uint8_t lookup_mask = 0xFF;
  // The renderer keeps the window's picture from one frame to the next (the
  // software renderer draws into the window's own surface), so that a frame
  // may draw only what changed.
  bool keeps_window = false;
  int buttons = 0;
  int x = 320, y = 240;
  int scale = 1;

 private:
  void key_down(const SDL_KeyboardEvent& key);
  void post_mouse(Event::Kind kind);
};

Window* g_window = nullptr;

int modifiers_of(Uint16 mod) {
  int m = 0;
  if (mod & KMOD_SHIFT) m |= keys::kShift;
  if (mod & KMOD_CTRL) m |= keys::kCtrl;
  if (mod & KMOD_ALT) m |= keys::kAlt;
  if (mod & KMOD_CAPS) m |= keys::kCapsLock;
  if (mod & KMOD_NUM) m |= keys::kNumLock;
  return m;
}

int button_bit(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      return 0;
  }
}

void Window::key_down(const SDL_KeyboardEvent& key) {
  int mods = modifiers_of(key.keysym.mod);
  if (key.keysym.scancode == SDL_SCANCODE_RETURN && (mods & keys::kAlt)) {
    if (!key.repeat) set_fullscreen(!settings.fullscreen);
    return;
  }
  bool extended = false;
  int scan = pc_scan_code(key.keysym.scancode, &extended);
  if (scan == 0) return;
  std::uint16_t word = keys::key_word(scan, extended, mods);
  if (word == 0) return;
  Event e;
  e.kind = Event::Key;
  e.key_word = word;
  post_event(e);
}

void Window::post_mouse(Event::Kind kind) {
  Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.buttons = buttons;
  post_event(e);
}

// Window coordinates come scaled to the logical 640x480 by SDL; the borders
// of the letterbox lie outside and are held to the screen.
int clamp(int v, int hi) {
  return v < 0 ? 0 : v > hi ? hi : v;
}

void Window::pump() {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    switch (ev.type) {
      case SDL_QUIT: {
        if (settings.exit_on_close) {
          request_quit();
          plat::terminate(0);
        }
        Event e;
        e.kind = Event::Quit;
        post_event(e);
        break;
      }
      case SDL_KEYDOWN:
        key_down(ev.key);
        break;
      case SDL_MOUSEMOTION:
        x = clamp(ev.motion.x, video::kWidth - 1);
        y = clamp(ev.motion.y, video::kHeight - 1);
        post_mouse(Event::MouseMove);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int bit = button_bit(ev.button.button);
        if (bit == 0) break;
        x = clamp(ev.button.x, video::kWidth - 1);
        y = clamp(ev.button.y, video::kHeight - 1);
        if (ev.type == SDL_MOUSEBUTTONDOWN) {
          buttons |= bit;
        } else {
          buttons &= ~bit;
        }
        post_mouse(Event::MouseButton);
        break;
      }
      case SDL_WINDOWEVENT:
        // Exposed, resized, restored: show the frame again.
        window_dirty = true;
        video::mark_changed();
        break;
      default:
        break;
    }
  }
}

void Window::warp_pointer(int px, int py) {
  x = clamp(px, video::kWidth - 1);
  y = clamp(py, video::kHeight - 1);
  if ((SDL_GetWindowFlags(window.get()) & SDL_WINDOW_INPUT_FOCUS) == 0) return;
  int wx = 0, wy = 0;
  SDL_RenderLogicalToWindow(renderer.get(), static_cast<float>(x), static_cast<float>(y), &wx, &wy);
  SDL_WarpMouseInWindow(window.get(), wx, wy);
}

// The smallest rectangle holding every pixel in which the page differs from
// the one shown (a pixel more around it, so that a scale that is not whole
// leaves no seam); false when they are the same.
bool Changed_Rect(const std::uint8_t* shown, const std::uint8_t* page, SDL_Rect* rect) {
  int top = -1, bottom = -1, left = video::kWidth, right = -1;
  for (int row = 0; row < video::kHeight; ++row) {
    const std::uint8_t* a = shown + row * video::kWidth;
    const std::uint8_t* b = page + row * video::kWidth;
    if (std::memcmp(a, b, video::kWidth) == 0) continue;
    if (top < 0) top = row;
    bottom = row;
    int l = 0, r = video::kWidth - 1;
    while (a[l] == b[l]) ++l;
    while (a[r] == b[r]) --r;
    left = std::min(left, l);
    right = std::max(right, r);
  }
  if (top < 0) return false;
  top = std::max(top - 1, 0);
  left = std::max(left - 1, 0);
  bottom = std::min(bottom + 1, video::kHeight - 1);
  right = std::min(right + 1, video::kWidth - 1);
  *rect = SDL_Rect{left, top, right - left + 1, bottom - top + 1};
  return true;
}

void Window::present(const std::uint8_t* page, const std::uint8_t (*dac)[3]) {
  const std::uint8_t mask = dac::pixel_mask();
  const bool same_colors =
      lookup_valid && mask == lookup_mask && std::memcmp(lookup_dac, dac, sizeof lookup_dac) == 0;
  // Only what changed is converted, and, where the renderer keeps the window
  // between frames (the software one), only that is drawn again: an idle
  // screen costs nothing, an animation only its own rectangle.
  SDL_Rect rect{0, 0, video::kWidth, video::kHeight};
  const bool whole = window_dirty || !same_colors || shown.empty();
  if (!whole && !Changed_Rect(shown.data(), page, &rect)) return;
  window_dirty = false;
  if (!same_colors) {
    std::memcpy(lookup_dac, dac, sizeof lookup_dac);
    lookup_mask = mask;
    for (int i = 0; i < 256; ++i) {
      auto up = [](std::uint8_t v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); };
      lookup[i] = 0xFF000000u | up(dac[i][0]) << 16 | up(dac[i][1]) << 8 | up(dac[i][2]);
    }
    lookup_valid = true;
  }
  shown.resize(video::kPageBytes);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture.get(), &rect, &pixels, &pitch) != 0) return;
  for (int row = 0; row < rect.h; ++row) {
    auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + row * pitch);
    const std::size_t at = static_cast<std::size_t>(rect.y + row) * video::kWidth + rect.x;
    const std::uint8_t* in = page + at;
    for (int col = 0; col < rect.w; ++col) out[col] = lookup[in[col] & mask];
    std::memcpy(shown.data() + at, in, static_cast<std::size_t>(rect.w));
  }
  SDL_UnlockTexture(texture.get());
  if (whole || !keeps_window) {
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
  } else {
    SDL_RenderCopy(renderer.get(), texture.get(), &rect, &rect);
  }
  SDL_RenderPresent(renderer.get());
}

// The OpenGL renderer string of an OpenGL renderer's context (null for
// other renderers).
const char* Gl_Renderer_Name(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
      std::strncmp(info.name, "opengl", 6) != 0) {
    return nullptr;
  }
  using Get_String = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get_string = reinterpret_cast<Get_String>(SDL_GL_GetProcAddress("glGetString"));
  return get_string != nullptr ? reinterpret_cast<const char*>(get_string(kGlRenderer)) : nullptr;
}

}  // namespace

bool software_gl(const char* gl_renderer) {
  if (gl_renderer == nullptr) return false;
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "GDI Generic",
                           "Apple Software Renderer"}) {
    if (std::strstr(gl_renderer, name) != nullptr) return true;
  }
  return false;
}

bool install(const WindowSettings& settings) {
  if (g_window != nullptr) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return false;
  }
  auto w = std::make_unique<Window>();
  w->subsystem = std::make_unique<Video_Subsystem>();
  w->settings = settings;
  // Without a scale asked for, the largest that fits the usable desktop
  // (less panels and docks) of the first display.
  SDL_Rect usable{0, 0, video::kWidth, video::kHeight};
  const bool fit = settings.scale < 1;
  if (fit && SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  int scale = fit ? fitting_scale(usable.w, usable.h) : settings.scale;
  w->window.reset(SDL_CreateWindow("Astrarch", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   video::kWidth * scale, video::kHeight * scale,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  int top = 0, left = 0, bottom = 0, right = 0;
  if (fit && w->window != nullptr &&
      SDL_GetWindowBordersSize(w->window.get(), &top, &left, &bottom, &right) == 0) {
    // The title bar and the frame count as well, once the system tells them.
    const int framed = fitting_scale(usable.w, usable.h, left + right, top + bottom);
    if (framed < scale) {
      scale = framed;
      SDL_SetWindowSize(w->window.get(), video::kWidth * scale, video::kHeight * scale);
      SDL_SetWindowPosition(w->window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  w->scale = scale;
  // A software renderer draws into the window's own surface, which then
  // goes to the screen as it is (not through another renderer of its own):
  // a frame that changed a little costs a little.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (w->window != nullptr) w->renderer.reset(SDL_CreateRenderer(w->window.get(), -1, 0));
  // OpenGL drawn by the processor (no GPU) costs more than SDL's own
  // software renderer for every frame: that one then draws, unless the
  // player named a renderer.
  if (w->renderer != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
      software_gl(Gl_Renderer_Name(w->renderer.get()))) {
    w->renderer.reset();
    w->renderer.reset(SDL_CreateRenderer(w->window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (w->renderer != nullptr) {
    w->texture.reset(SDL_CreateTexture(w->renderer.get(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, video::kWidth, video::kHeight));
  }
  if (w->texture == nullptr) {
    std::fprintf(stderr, "SDL window: %s\n", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info{};
  w->keeps_window = SDL_GetRendererInfo(w->renderer.get(), &info) == 0 && info.name != nullptr &&
                    std::strcmp(info.name, "software") == 0;
  SDL_RenderSetLogicalSize(w->renderer.get(), video::kWidth, video::kHeight);
  SDL_RenderSetIntegerScale(w->renderer.get(), settings.integer_scaling ? SDL_TRUE : SDL_FALSE);
  // The engine draws its own pointer.
  SDL_ShowCursor(SDL_DISABLE);
  g_window = w.release();
  if (settings.fullscreen) {
    g_window->settings.fullscreen = false;
    set_fullscreen(true);
  }
  clock::use_virtual(false);
  set_backend(g_window);
  audio::set_device(audio_device());
  video::mark_changed();
  return true;
}

void uninstall() {
  if (g_window == nullptr) return;
  if (backend() == g_window) set_backend(nullptr);
  if (audio::device() == audio_device()) audio::set_device(nullptr);
  delete g_window;
  g_window = nullptr;
}

bool installed() {
  return g_window != nullptr;
}

void* renderer() {
  return g_window ? g_window->renderer.get() : nullptr;
}

void set_fullscreen(bool on) {
  if (g_window == nullptr || g_window->settings.fullscreen == on) return;
  if (SDL_SetWindowFullscreen(g_window->window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) ==
      0) {
    g_window->settings.fullscreen = on;
  }
  g_window->window_dirty = true;
  video::mark_changed();
}

bool fullscreen() {
  return g_window != nullptr && g_window->settings.fullscreen;
}

void set_integer_scaling(bool on) {
  if (g_window == nullptr) return;
  g_window->settings.integer_scaling = on;
  SDL_RenderSetIntegerScale(g_window->renderer.get(), on ? SDL_TRUE : SDL_FALSE);
  g_window->window_dirty = true;
  video::mark_changed();
}

int window_scale() {
  return g_window != nullptr ? g_window->scale : 0;
}

int fitting_scale(int usable_w, int usable_h, int border_w, int border_h) {
  const int across = (usable_w - border_w) / video::kWidth;
  const int down = (usable_h - border_h) / video::kHeight;
  const int scale = across < down ? across : down;
  return scale < 1 ? 1 : scale;
}

int pc_scan_code(int sdl_scancode, bool* extended) {
  *extended = false;
  static constexpr std::uint8_t kLetters[26] = {
      0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
  if (sdl_scancode >= SDL_SCANCODE_A && sdl_scancode <= SDL_SCANCODE_Z) {
    return kLetters[sdl_scancode - SDL_SCANCODE_A];
  }
  if (sdl_scancode >= SDL_SCANCODE_1 && sdl_scancode <= SDL_SCANCODE_0) {
    return 0x02 + (sdl_scancode - SDL_SCANCODE_1);
  }
  if (sdl_scancode >= SDL_SCANCODE_F1 && sdl_scancode <= SDL_SCANCODE_F10) {
    return 0x3B + (sdl_scancode - SDL_SCANCODE_F1);
  }
  struct Pair {
    int sdl, scan;
    bool extended;
  };
  static constexpr Pair kOthers[] = {
      {SDL_SCANCODE_RETURN, 0x1C, false},       {SDL_SCANCODE_ESCAPE, 0x01, false},
      {SDL_SCANCODE_BACKSPACE, 0x0E, false},    {SDL_SCANCODE_TAB, 0x0F, false},
      {SDL_SCANCODE_SPACE, 0x39, false},        {SDL_SCANCODE_MINUS, 0x0C, false},
      {SDL_SCANCODE_EQUALS, 0x0D, false},       {SDL_SCANCODE_LEFTBRACKET, 0x1A, false},
      {SDL_SCANCODE_RIGHTBRACKET, 0x1B, false}, {SDL_SCANCODE_BACKSLASH, 0x2B, false},
      {SDL_SCANCODE_SEMICOLON, 0x27, false},    {SDL_SCANCODE_APOSTROPHE, 0x28, false},
      {SDL_SCANCODE_GRAVE, 0x29, false},        {SDL_SCANCODE_COMMA, 0x33, false},
      {SDL_SCANCODE_PERIOD, 0x34, false},       {SDL_SCANCODE_SLASH, 0x35, false},
      {SDL_SCANCODE_F11, 0x57, false},          {SDL_SCANCODE_F12, 0x58, false},
      {SDL_SCANCODE_INSERT, 0x52, true},        {SDL_SCANCODE_HOME, 0x47, true},
      {SDL_SCANCODE_PAGEUP, 0x49, true},        {SDL_SCANCODE_DELETE, 0x53, true},
      {SDL_SCANCODE_END, 0x4F, true},           {SDL_SCANCODE_PAGEDOWN, 0x51, true},
      {SDL_SCANCODE_RIGHT, 0x4D, true},         {SDL_SCANCODE_LEFT, 0x4B, true},
      {SDL_SCANCODE_DOWN, 0x50, true},          {SDL_SCANCODE_UP, 0x48, true},
      {SDL_SCANCODE_KP_DIVIDE, 0x35, true},     {SDL_SCANCODE_KP_MULTIPLY, 0x37, false},
      {SDL_SCANCODE_KP_MINUS, 0x4A, false},     {SDL_SCANCODE_KP_PLUS, 0x4E, false},
      {SDL_SCANCODE_KP_ENTER, 0x1C, true},      {SDL_SCANCODE_KP_1, 0x4F, false},
      {SDL_SCANCODE_KP_2, 0x50, false},         {SDL_SCANCODE_KP_3, 0x51, false},
      {SDL_SCANCODE_KP_4, 0x4B, false},         {SDL_SCANCODE_KP_5, 0x4C, false},
      {SDL_SCANCODE_KP_6, 0x4D, false},         {SDL_SCANCODE_KP_7, 0x47, false},
      {SDL_SCANCODE_KP_8, 0x48, false},         {SDL_SCANCODE_KP_9, 0x49, false},
      {SDL_SCANCODE_KP_0, 0x52, false},         {SDL_SCANCODE_KP_PERIOD, 0x53, false},
  };
  for (const Pair& p : kOthers) {
    if (p.sdl == sdl_scancode) {
      *extended = p.extended;
      return p.scan;
    }
  }
  return 0;
}

}  // namespace plat::sdl
