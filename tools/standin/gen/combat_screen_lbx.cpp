// The battle screen's archives. "COMBAT.LBX": the lower panel with its
// labelled boxes, the order and option buttons, the option panel and its
// lights, the three cursors, the status background, the star layers (a
// nebula's far layer tinted violet), the small planets of the reduced map
// and the owners' lights on the battle's planet by banner and size.
// "CMBTSHP.LBX": per banner colour the ships by hull and variant, the three
// stations and the largest hull, each in five facings of four engine
// frames, painted in the ship colours 32..63, and the banner's ship palette
// for those colours. The interface keeps off the colours the battle
// repaints: the sides' ship ramps (32..63, 96..127) and the beam channels'
// (144..175).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/combat/tactical/screen/combat_art.h"
#include "game/combat/tactical/screen/planet_art.h"
#include "tools/standin/font_builder.h"
#include "tools/standin/gen/battle_colors.h"
#include "tools/standin/gen/combat_planets.h"
#include "tools/standin/lbx_writer.h"
#include "tools/standin/palette_builder.h"
#include "tools/standin/picture_writer.h"
#include "tools/standin/registry.h"
#include "tools/standin/text_stamp.h"

namespace standin {
namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr std::uint8_t kPanelFace = Steady(color::RAMP_CYAN, 2);
constexpr std::uint8_t kPanelEdge = Steady(color::RAMP_CYAN, 10);
constexpr std::uint8_t kWell = color::BLACK;
constexpr std::uint8_t kCaption = Steady(color::RAMP_GRAY, 13);
// The ship colours: a hull ramp of 16 shades and a trim and engine ramp.
constexpr int kHullColor = ATTACKER_SHIP_COLORS;
constexpr int kTrimColor = ATTACKER_SHIP_COLORS + 16;

const FontStyleImage& Style(int s) {
  static const std::vector<FontStyleImage> styles = Stand_In_Font_Styles();
  return styles[static_cast<std::size_t>(s)];
}

void Well(Grid& g, int x1, int y1, int x2, int y2, const std::string& caption) {
  Fill(g, x1, y1, x2, y2, kWell);
  Frame(g, x1 - 1, y1 - 1, x2 + 1, y2 + 1, kPanelEdge);
  if (!caption.empty()) Stamp_Centered(g, Style(0), (x1 + x2) / 2, y1 - 9, caption, kCaption);
}

// The panel lies at (0, 351); its wells are placed in screen coordinates.
Bytes Panel() {
  constexpr int kTop = PANEL_TOP_Y;
  Grid g(640, 480 - kTop, kPanelFace);
  Frame(g, 0, 0, 639, 480 - kTop - 1, kPanelEdge);
  Well(g, 15, 379 - kTop, 102, 453 - kTop, "");
  Stamp_Centered(g, Style(0), 58, 364 - kTop, "ACTING", kCaption);
  Well(g, 114, 378 - kTop, 263, 466 - kTop, "");
  Well(g, 401, 379 - kTop, 488, 467 - kTop, "");
  Stamp_Centered(g, Style(0), 445, 352 - kTop, "TARGET", kCaption);
  Well(g, 500, 364 - kTop, 620, 465 - kTop, "");
  Stamp_Centered(g, Style(0), 560, 353 - kTop, "BATTLEFIELD", kCaption);
  Fill(g, 268, 360 - kTop, 396, 472 - kTop, Steady(color::RAMP_CYAN, 1));
  return Write_Sprite(g);
}

// A button of two frames (up, pressed or on) with its label.
Bytes Button(const std::string& label, int w, int h, int ramp) {
  Picture_Desc d;
  for (int pressed = 0; pressed < 2; ++pressed) {
    // Shade 7 up: the lists' lit letters take shade 6 of two ramps.
    Grid g(w, h, Steady(ramp, pressed ? 11 : 7));
    Frame(g, 0, 0, w - 1, h - 1, Steady(color::RAMP_GRAY, pressed ? 6 : 14));
    const FontStyleImage& f = h < 18 ? Style(0) : Style(1);
    Stamp_Centered(g, f, w / 2 + pressed, (h - f.base_height) / 2 + pressed, label,
                   Ink_On(Steady(ramp, pressed ? 11 : 7)));
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

constexpr const char* kOptionNames[NUM_OPTION_LIGHTS] = {"Impact warning", "Double speed",
                                                         "Legal moves", "Shield arcs", "Grid"};

// The option panel at (248, 298): the done button's place on top, the five
// labelled lights, the self-destruct button's place.
Bytes Option_Panel() {
  Grid g(OPTION_PANEL_WIDTH, OPTION_PANEL_HEIGHT, kPanelFace);
  Frame(g, 0, 0, OPTION_PANEL_WIDTH - 1, OPTION_PANEL_HEIGHT - 1, kPanelEdge);
  Stamp_Centered(g, Style(1), OPTION_PANEL_WIDTH / 2, 30, "OPTIONS", kCaption);
  for (int i = 0; i < NUM_OPTION_LIGHTS; ++i) {
    const int y = 386 + 16 * i - 298;
    Stamp_Text(g, Style(0), 267 - 248 + 16, y + 1, kOptionNames[i], color::WHITE);
  }
  return Write_Sprite(g);
}

Bytes Option_Light() {
  Picture_Desc d;
  for (int on = 0; on < 2; ++on) {
    Grid g(11, 9, Steady(color::RAMP_GRAY, 4));
    Fill(g, 1, 1, 9, 7, on ? Steady(color::RAMP_LIME, 14) : Steady(color::RAMP_GRAY, 2));
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

// Corner brackets around a square of n pixels, pulsing over four frames.
Bytes Cursor(int n) {
  Picture_Desc d;
  d.key_interval = 1;
  const int w = n;
  const int arm = std::max(4, n / 4);
  for (int f = 0; f < 4; ++f) {
    Grid g(w, w, 0);
    const std::uint8_t c = Steady(color::RAMP_YELLOW, 9 + 2 * (f < 2 ? f : 4 - f));
    for (int k = 0; k < arm; ++k) {
      for (int t = 0; t < 2; ++t) {
        g.at(k, t) = g.at(t, k) = c;
        g.at(w - 1 - k, t) = g.at(w - 1 - t, k) = c;
        g.at(k, w - 1 - t) = g.at(t, w - 1 - k) = c;
        g.at(w - 1 - k, w - 1 - t) = g.at(w - 1 - t, w - 1 - k) = c;
      }
    }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

// A 640 x 480 layer of stars: the far one opaque (black space, optionally
// with a violet nebula haze), the others only their stars.
Bytes Layer(std::uint32_t seed, int stars, int brightness, bool opaque, bool nebula) {
  Grid g(640, 480, opaque ? color::BLACK : 0);
  if (nebula) {
    for (int y = 0; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) {
        const double v = std::sin(x * 0.021) + std::cos(y * 0.027) + std::sin((x + y) * 0.013);
        if (v > 0.6) g.at(x, y) = Steady(color::RAMP_VIOLET, std::min(5, 1 + int(v * 2)));
      }
    }
  }
  for (int i = 0; i < stars; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int x = static_cast<int>((seed >> 8) % 640);
    seed = seed * 1103515245u + 12345u;
    const int y = static_cast<int>((seed >> 8) % 480);
    const int shade = std::min(15, brightness + static_cast<int>(seed % 4));
    g.at(x, y) = Steady(color::RAMP_GRAY, shade);
    if (brightness >= 12 && (seed >> 4) % 3 == 0 && x + 1 < 640) {
      g.at(x + 1, y) = Steady(color::RAMP_GRAY, shade - 4);
    }
  }
  return Write_Sprite(g);
}

Bytes Status_Background() {
  Grid g(88, 89, kWell);
  for (int y = 0; y < 89; y += 11) {
    for (int x = 0; x < 88; ++x) g.at(x, y) = Steady(color::RAMP_CYAN, 3);
  }
  return Write_Sprite(g);
}

Bytes Reduced_Planet(int size) {
  const int n = 2 * (size + 6);
  Grid g(n, n, 0);
  const double r = n / 2.0;
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double dx = x + 0.5 - r, dy = y + 0.5 - r;
      if (dx * dx + dy * dy <= r * r)
        g.at(x, y) = Steady(color::RAMP_CYAN, std::clamp(int(10 - dx - dy), 4, 14));
    }
  }
  return Write_Sprite(g);
}

// The boarding popup at (150, 100): a framed box with the room of the
// message, the three counts, the bar and the buttons.
Bytes Board_Popup_Box() {
  Grid g(290, 206, kPanelFace);
  Frame(g, 0, 0, 289, 205, kPanelEdge);
  Frame(g, 2, 2, 287, 203, kPanelEdge);
  Stamp_Centered(g, Style(2), 145, 14, "BOARDING PARTY", kCaption);
  Fill(g, 186 - 150 - 2, 241 - 100 - 2, 186 - 150 + 216 + 1, 241 - 100 + 6, kWell);
  return Write_Sprite(g);
}

Bytes Arrow_Button(bool right) {
  Picture_Desc d;
  for (int pressed = 0; pressed < 2; ++pressed) {
    Grid g(16, 12, Steady(color::RAMP_GRAY, pressed ? 11 : 7));
    Frame(g, 0, 0, 15, 11, Steady(color::RAMP_GRAY, 14));
    for (int y = 2; y <= 9; ++y) {
      const int half = 3 - std::abs(y - 5) + (y > 5 ? 1 : 0);
      for (int k = 0; k <= half; ++k) g.at(right ? 5 + k : 10 - k, y) = color::BLACK;
    }
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

// The missile-impact warning over the reduced map's place (500, 363): a
// flashing red frame with its caption; and at (529, 407) the box that a
// click turns into a move regardless.
Bytes Missile_Warning_Anim() {
  Picture_Desc d;
  for (int f = 0; f < 2; ++f) {
    Grid g(121, 102, color::BLACK);
    const std::uint8_t lit = Steady(color::RAMP_ORANGE, f == 0 ? 15 : 9);
    Frame(g, 0, 0, 120, 101, lit);
    Frame(g, 1, 1, 119, 100, lit);
    Stamp_Centered(g, Style(1), 60, 8, "IMPACT", lit);
    Stamp_Centered(g, Style(1), 60, 22, "WARNING", lit);
    d.frames.push_back(g);
  }
  return Write_Picture(d);
}

Bytes Missile_Warning_Box() {
  // A dark ground the battle's palette leaves dark: the red ramp's dark
  // shades are the ships' and figures', or the panel lines' the palette
  // lights.
  Grid g(86, 40, Steady(color::RAMP_BROWN, 2));
  Frame(g, 0, 0, 85, 39, Steady(color::RAMP_ORANGE, 15));
  Stamp_Centered(g, Style(0), 43, 5, "Missiles ahead:", color::WHITE);
  Stamp_Centered(g, Style(0), 43, 15, "click here to", color::WHITE);
  Stamp_Centered(g, Style(0), 43, 25, "move on", color::WHITE);
  return Write_Sprite(g);
}

// The ship data window, centred on (329, 249).
Bytes Data_Window() {
  constexpr int w = DATA_WINDOW_WIDTH, h = DATA_WINDOW_HEIGHT;
  Grid g(w, h, Steady(color::RAMP_CYAN, 1));
  Frame(g, 0, 0, w - 1, h - 1, kPanelEdge);
  Frame(g, 2, 2, w - 3, h - 3, kPanelEdge);
  Fill(g, 12, 26, 85, 99, kWell);
  Frame(g, 11, 25, 86, 100, kPanelEdge);
  // The officer's portrait or the race's icon.
  Frame(g, DATA_WINDOW_ICON_X - 1, DATA_WINDOW_ICON_Y - 1,
        DATA_WINDOW_ICON_X + DATA_WINDOW_ICON_WIDTH, DATA_WINDOW_ICON_Y + DATA_WINDOW_ICON_HEIGHT,
        kPanelEdge);
  Stamp_Text(g, Style(0), 12, h - 14, "Click anywhere to close", kCaption);
  return Write_Sprite(g);
}

// The ship colours a data window over another screen finds the nearest of:
// a strip of the 32 ship colours in its own palette block from colour 32,
// a steel hull ramp and the windows' and flames' ramp of orange to white.
Bytes View_Ship_Colors() {
  Picture_Desc d;
  Grid g(SHIP_PALETTE_COLORS * 2, 6);
  for (int i = 0; i < SHIP_PALETTE_COLORS; ++i) {
    for (int y = 0; y < 6; ++y) {
      for (int x = 0; x < 2; ++x)
        g.at(2 * i + x, y) = static_cast<std::uint8_t>(ATTACKER_SHIP_COLORS + i);
    }
  }
  d.frames.push_back(g);
  d.palette_start = ATTACKER_SHIP_COLORS;
  for (int i = 0; i < 16; ++i) {
    const int v = 8 + 3 * i;
    d.palette.push_back({static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v + 2),
                         static_cast<std::uint8_t>(std::min(63, v + 8))});
  }
  for (int i = 0; i < 16; ++i) {
    d.palette.push_back({static_cast<std::uint8_t>(std::min(63, 30 + 2 * i)),
                         static_cast<std::uint8_t>(std::min(63, 12 + 3 * i)),
                         static_cast<std::uint8_t>(std::min(63, 4 * i))});
  }
  return Write_Picture(d);
}

void Write_Combat_Archive(const std::string& outdir) {
  std::vector<Bytes> e(COMBAT_ENTRIES);
  e[COMBAT_PANEL] = Panel();
  e[COMBAT_AUTO_BUTTON] = Button("Auto", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_LIME);
  e[COMBAT_SCAN_BUTTON] = Button("Scan", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_CYAN);
  e[COMBAT_BOARD_BUTTON] =
      Button("Board", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_CYAN);
  e[COMBAT_RETREAT_BUTTON] =
      Button("Retreat", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_BROWN);
  e[COMBAT_WAIT_BUTTON] =
      Button("Wait", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_YELLOW);
  e[COMBAT_DONE_BUTTON] =
      Button("Done", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_YELLOW);
  e[COMBAT_OPTIONS_BUTTON] =
      Button("Options", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_GRAY);
  e[COMBAT_WEAPONS_BUTTON] =
      Button("Weapons", LIST_BUTTON_WIDTH, LIST_BUTTON_HEIGHT, color::RAMP_GRAY);
  e[COMBAT_SPECIALS_BUTTON] =
      Button("Specials", LIST_BUTTON_WIDTH, LIST_BUTTON_HEIGHT, color::RAMP_GRAY);
  e[COMBAT_SELF_DESTRUCT_BUTTON] = Button("Self-destruct", 90, 20, color::RAMP_MAGENTA);
  e[COMBAT_OPTIONS_DONE_BUTTON] =
      Button("Orders", ORDER_BUTTON_WIDTH, ORDER_BUTTON_HEIGHT, color::RAMP_GRAY);
  e[COMBAT_OPTION_PANEL] = Option_Panel();
  e[COMBAT_OPTION_LIGHT] = Option_Light();
  e[COMBAT_CURSORS] = Cursor(26);
  e[COMBAT_CURSORS + 1] = Cursor(50);
  e[COMBAT_CURSORS + 2] = Cursor(76);
  e[COMBAT_FAR_LAYER] = Layer(7u, 900, 3, true, false);
  e[COMBAT_FAR_NEBULA_LAYER] = Layer(7u, 900, 3, true, true);
  e[COMBAT_MIDDLE_LAYER] = Layer(11u, 260, 7, false, false);
  e[COMBAT_NEAR_LAYER] = Layer(13u, 70, 12, false, false);
  e[COMBAT_STATUS_BACKGROUND] = Status_Background();
  e[COMBAT_BOARD_POPUP] = Board_Popup_Box();
  e[COMBAT_BOARD_LEFT] = Arrow_Button(false);
  e[COMBAT_BOARD_RIGHT] = Arrow_Button(true);
  e[COMBAT_BOARD_RAID] = Button("Raid", 80, 20, color::RAMP_BROWN);
  e[COMBAT_BOARD_CAPTURE] = Button("Capture", 80, 20, color::RAMP_MAGENTA);
  e[COMBAT_DATA_WINDOW] = Data_Window();
  e[COMBAT_VIEW_SHIP_COLORS] = View_Ship_Colors();
  e[COMBAT_MISSILE_WARNING_ANIM] = Missile_Warning_Anim();
  e[COMBAT_MISSILE_WARNING] = Missile_Warning_Box();
  for (int s = 1; s <= NUM_REDUCED_PLANETS; ++s)
    e[COMBAT_REDUCED_PLANETS + s - 1] = Reduced_Planet(s);
  for (int b = 0; b < 8; ++b) {
    for (int s = 1; s <= NUM_REDUCED_PLANETS; ++s)
      e[static_cast<std::size_t>(Combat_Planet_Remap_Entry(b, s))] = Combat_Planet_Lights(b, s);
  }
  Write_Lbx(outdir + "/" + COMBAT_ARCHIVE, e);
}

// --- Ships ---

// The hull's half width at u (-1 the stern .. 1 the bow) by hull and
// variant; 0 outside.
double Hull_Half_Width(int hull, int variant, double u) {
  if (u < -1 || u > 1) return 0;
  // A body that narrows to the bow, broader for the even variants.
  const double body = 0.34 + 0.06 * (variant % 3) + 0.02 * hull;
  const double bow = u > 0.2 ? (1 - u) / 0.8 : 1.0;
  double w = body * std::sqrt(std::max(0.0, bow));
  // Swept wings: on the larger hulls always, on the odd variants of the
  // small ones.
  if ((hull >= 2 || variant % 2 == 1) && u > -0.85 && u < 0.25) {
    const double span = (0.62 + 0.06 * hull) * (variant % 4 == 3 ? 0.75 : 1.0);
    w = std::max(w, span * (0.25 - u) / 1.1);
  }
  // Twin engine pods at the stern of the large hulls.
  if (hull >= 4 && u < -0.55) w = std::max(w, body + 0.12);
  return w;
}

// One frame of a ship: the hull (length by hull size) turned to the angle,
// lit from above left, its engines burning by the engine frame.
Grid Ship_Frame(int hull, int variant, bool station, double angle, int engine) {
  Grid g(SHIP_PICTURE_WIDTH, SHIP_PICTURE_HEIGHT, 0);
  static constexpr double kLengths[6] = {19, 34, 38, 48, 52, 56};
  const double half = (station ? 40 + 4 * variant : kLengths[std::clamp(hull, 0, 5)]) / 2;
  const double ca = std::cos(angle), sa = std::sin(angle);
  const double cx = SHIP_PICTURE_CENTER_X + 0.5, cy = SHIP_PICTURE_CENTER_Y + 0.5;
  for (int y = 0; y < SHIP_PICTURE_HEIGHT; ++y) {
    for (int x = 0; x < SHIP_PICTURE_WIDTH; ++x) {
      // Ship coordinates: u along the bow, v to port (screen y points down).
      const double px = x + 0.5 - cx, py = cy - (y + 0.5);
      const double u = (px * ca + py * sa) / half;
      const double v = (-px * sa + py * ca) / half;
      int c = -1;
      if (station) {
        const double r = std::sqrt(u * u + v * v);
        if (r <= 1.0) {
          const double a = std::atan2(v, u);
          const bool spoke = std::fmod(a + 2 * kPi, kPi / 2) < 0.25;
          if (r > 0.82) {
            c = kHullColor + 6 + static_cast<int>(6 * (1 - r / 1.0) * 5);
          } else if (r < 0.3) {
            c = kTrimColor + 8 + engine;
          } else if (spoke) {
            c = kHullColor + 12;
          } else if (r > 0.5 && r < 0.62) {
            c = kHullColor + 9;
          }
          if (r <= 1.0 && r > 0.95) c = kHullColor + 4;
          if (u > 0.6 && std::abs(v) < 0.12) c = kTrimColor + 14;  // the bow mark
        }
      } else {
        const double w = Hull_Half_Width(hull, variant, u);
        if (w > 0 && std::abs(v) <= w) {
          const double light = 0.5 + 0.5 * (v / std::max(w, 0.01));
          c = kHullColor + std::clamp(static_cast<int>(5 + 9 * light), 3, 15);
          if (std::abs(v) > w - 0.07) c = kHullColor + 3;
          if (u > 0.45 && u < 0.6 && std::abs(v) < 0.06) c = kTrimColor + 15;  // the bridge
        } else if (u < -1 && u > -1.0 - 0.12 * (1 + engine) && std::abs(v) < 0.09) {
          c = kTrimColor + 15 - 3 * std::abs(engine - 1);  // the engine flame
        }
      }
      if (c >= 0) g.at(x, y) = static_cast<std::uint8_t>(c);
    }
  }
  return g;
}

Bytes Ship_Picture(int picture) {
  const bool station = picture >= COMBAT_STATION_PICTURE && picture < COMBAT_LARGEST_PICTURE;
  const int hull = picture == COMBAT_LARGEST_PICTURE ? 5 : picture / COMBAT_SHIP_VARIANTS;
  const int variant = station ? picture - COMBAT_STATION_PICTURE : picture % COMBAT_SHIP_VARIANTS;
  Picture_Desc d;
  d.key_interval = 1;
  for (int f = 0; f < SHIP_PICTURE_FACINGS; ++f) {
    for (int a = 0; a < SHIP_ENGINE_FRAMES; ++a) {
      d.frames.push_back(Ship_Frame(hull, variant, station, f * kPi / 8, a));
    }
  }
  return Write_Picture(d);
}

// The banner colours' hull hues (6-bit) and the trim and engine colours.
constexpr int kBannerHue[8][3] = {{63, 56, 10}, {14, 60, 14}, {10, 56, 63}, {63, 16, 12},
                                  {63, 36, 8},  {28, 44, 63}, {60, 18, 60}, {40, 63, 10}};

Bytes Ship_Palette(int banner) {
  Bytes out;
  for (int i = 0; i < 16; ++i) {
    for (int k = 0; k < 3; ++k)
      out.push_back(static_cast<std::uint8_t>(kBannerHue[banner][k] * (i + 2) / 17));
  }
  for (int i = 0; i < 16; ++i) {
    // From dark orange to white: windows and engine flames.
    out.push_back(static_cast<std::uint8_t>(std::min(63, 30 + 2 * i)));
    out.push_back(static_cast<std::uint8_t>(std::min(63, 12 + 3 * i)));
    out.push_back(static_cast<std::uint8_t>(std::min(63, 4 * i)));
  }
  return out;
}

void Write_Ship_Archive(const std::string& outdir) {
  std::vector<Bytes> pictures;
  for (int p = 0; p < COMBAT_SHIP_PALETTE; ++p) pictures.push_back(Ship_Picture(p));
  LbxWriter w;
  for (int banner = 0; banner < 8; ++banner) {
    for (int p = 0; p < COMBAT_SHIP_PALETTE; ++p) w.Add(pictures[static_cast<std::size_t>(p)]);
    w.Add(Ship_Palette(banner));
  }
  w.Write(outdir + "/" + COMBAT_SHIPS_ARCHIVE);
}

void Write_Combat_Screen_Archives(const std::string& outdir) {
  Write_Combat_Archive(outdir);
  Write_Ship_Archive(outdir);
}

GeneratorRegistration combat_screen_generator("combat_screen", 40, Write_Combat_Screen_Archives);

std::vector<ManifestRow> Combat_Screen_Rows() {
  std::vector<ManifestRow> rows = {
      {COMBAT_ARCHIVE, COMBAT_PANEL, COMBAT_PANEL, Kind::Picture, "battle screen's lower panel"},
      {COMBAT_ARCHIVE, COMBAT_AUTO_BUTTON, COMBAT_RETREAT_BUTTON, Kind::Picture,
       "order buttons: automatic combat, scan, board, retreat"},
      {COMBAT_ARCHIVE, COMBAT_DATA_WINDOW, COMBAT_BOARD_LEFT, Kind::Picture,
       "ship data window; boarding popup's left button"},
      {COMBAT_ARCHIVE, COMBAT_VIEW_SHIP_COLORS, COMBAT_VIEW_SHIP_COLORS, Kind::Picture,
       "ship colours the data window finds the nearest of over other screens"},
      {COMBAT_ARCHIVE, COMBAT_BOARD_POPUP, COMBAT_BOARD_POPUP, Kind::Picture, "boarding popup"},
      {COMBAT_ARCHIVE, COMBAT_MISSILE_WARNING_ANIM, COMBAT_MISSILE_WARNING, Kind::Picture,
       "missile-impact warning: flashing frame and the box a click moves on from"},
      {COMBAT_ARCHIVE, COMBAT_BOARD_RAID, COMBAT_BOARD_CAPTURE, Kind::Picture,
       "boarding popup's raid, right and capture buttons"},
      {COMBAT_ARCHIVE, COMBAT_WAIT_BUTTON, COMBAT_OPTIONS_BUTTON, Kind::Picture,
       "wait and done buttons, option panel, options button"},
      {COMBAT_ARCHIVE, COMBAT_WEAPONS_BUTTON, COMBAT_OPTION_LIGHT, Kind::Picture,
       "weapons, specials, self-destruct and orders buttons, option light"},
      {COMBAT_ARCHIVE, COMBAT_CURSORS, COMBAT_FAR_NEBULA_LAYER, Kind::Picture,
       "acting ship's cursors by size; far star layer in a nebula"},
      {COMBAT_ARCHIVE, COMBAT_STATUS_BACKGROUND, COMBAT_NEAR_LAYER, Kind::Picture,
       "status background; far, middle and near star layers"},
      {COMBAT_ARCHIVE, COMBAT_REDUCED_PLANETS, COMBAT_REDUCED_PLANETS + NUM_REDUCED_PLANETS - 1,
       Kind::Picture, "planets of the reduced battle map by size"},
  };
  for (int b = 0; b < 8; ++b) {
    const int first = b * COMBAT_SHIP_BLOCK;
    rows.push_back({COMBAT_SHIPS_ARCHIVE, first, first + COMBAT_SHIP_PALETTE - 1, Kind::Picture,
                    "battle ships of banner " + std::to_string(b) + " by picture and facing"});
    rows.push_back({COMBAT_SHIPS_ARCHIVE, first + COMBAT_SHIP_PALETTE, first + COMBAT_SHIP_PALETTE,
                    Kind::Any,
                    "ship palette of banner " + std::to_string(b) + " (Load_Combat_Ship_Palette)"});
  }
  return rows;
}

ManifestRegistration combat_screen_manifest(Combat_Screen_Rows);

}  // namespace
}  // namespace standin
