#include "engine/fonts/text_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/init/reset.h"

namespace {

// A map of 64-bit keys (places) to values, open addressed. A clear keeps the
// slots and only moves the stamp that tells the live ones, so that a frame's
// letters, recorded pixel by pixel, cost no allocation each.
template <typename V>
class Place_Map {
 public:
  V* find(std::uint64_t key) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.stamp != stamp_) return nullptr;
      if (slot.key == key) return &slot.value;
    }
  }
  // The value of KEY, value-initialised when it is new; whether it is new.
  std::pair<V*, bool> insert(std::uint64_t key) {
    if ((live_ + 1) * 2 > slots_.size()) Grow();
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      Slot& slot = slots_[i];
      if (slot.stamp == stamp_) {
        if (slot.key == key) return {&slot.value, false};
        continue;
      }
      slot = Slot{key, stamp_, V{}};
      ++live_;
      return {&slot.value, true};
    }
  }
  V& operator[](std::uint64_t key) { return *insert(key).first; }
  void clear() {
    live_ = 0;
    if (++stamp_ != 0) return;
    // The stamps went round: every slot is marked free again.
    for (Slot& slot : slots_) slot.stamp = 0;
    stamp_ = 1;
  }

 private:
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t stamp = 0;
    V value{};
  };
  static constexpr std::size_t kFirstSlots = 1024;

  std::size_t Home(std::uint64_t key) const {
    // The places differ mostly in their low bits: mixed over the whole word.
    key ^= key >> 30;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 27;
    key *= 0x94d049bb133111ebull;
    key ^= key >> 31;
    return static_cast<std::size_t>(key) & (slots_.size() - 1);
  }
  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, Slot{});
    const std::uint32_t was = stamp_;
    stamp_ = 1;
    live_ = 0;
    for (const Slot& slot : old) {
      if (slot.stamp == was) *insert(slot.key).first = slot.value;
    }
  }

  std::vector<Slot> slots_;
  std::size_t live_ = 0;
  std::uint32_t stamp_ = 1;
};

// A letter pixel: its colour, the colour the text found there, and the
// colour of the text's own shadow or outline under it (kNoShadow: none).
struct Pixel {
  std::int16_t x, y;
  std::uint8_t color, covered;
  std::int16_t shadow;
  // Drawn over by something else before another text came there.
  bool erased;
};
constexpr std::int16_t kNoShadow = -1;

struct Rect {
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

struct Frame {
  Rect rect;
  std::string name;
};

struct Record {
  std::string text;
  const std::uint8_t* target = nullptr;
  bool bitmap = false;
  std::vector<Pixel> pixels;
  int cut = 0;
  // The colour the shadow or outline passes wrote most, or kNoShadow.
  std::int16_t edge = kNoShadow;
  bool framed = false;
  Frame frame;
};

// A text's letters may fall short of the contrast on this share of their
// pixels at most: a letter crossing a line of the picture behind it.
constexpr double kMaxDimShare = 0.2;
// Two prints of one text this close are a shadow drawn by hand.
constexpr int kShadowReach = 2;
// Violations kept at most.
constexpr std::size_t kMaxViolations = 500;

struct State {
  bool on = false;
  Text_Check_Page_Namer namer = nullptr;
  bool recording = false;
  bool shadow_pass = false;
  // Text_Check_Passing scopes open.
  int passing = 0;
  // What the shadow passes of the current text covered, by place, and how
  // often they wrote each colour.
  Place_Map<std::uint8_t> under_shadow;
  std::array<int, 256> shadow_colors{};
  // The letters drawn in this frame, by target and place: their colour, the
  // ground they covered (a text drawn again over itself, as a list lights
  // the line under the pointer, reads against that ground) and whose they
  // are (record and pixel).
  struct Letter {
    std::uint8_t color, covered;
    std::size_t record, pixel;
  };
  Place_Map<Letter> letters;
  // Texts drawn over the letters of an earlier one while they still stood
  // there: (earlier record, later record, the later one's pixel).
  std::vector<std::tuple<std::size_t, std::size_t, std::size_t>> drawn_over;
  // The letters printed on the pages, by target and place, kept over the
  // frames: a screen may print the same text over them again in a later
  // frame (a list lighting its line), or copy those of the back page to the
  // page it draws and print it over them there; the new letters read
  // against the ground the old ones covered, while those still stand.
  const std::uint8_t* back_page = nullptr;
  // A place keeps the last few texts printed there (by a digest of the
  // text), each with its colour and its ground.
  // The texts side by side and their colours apart, so that a place with
  // its key fills one cache line.
  struct Earlier {
    static constexpr std::size_t kKept = 4;
    std::array<std::size_t, kKept> text{};
    std::array<std::uint8_t, kKept> color{}, ground{};
    std::uint8_t count = 0;
  };
  Place_Map<Earlier> page_letters;
  Record current;
  std::size_t current_text = 0;  // the digest of current.text
  std::vector<Record> records;
  // The letter lists of records done with, emptied, for the next texts to
  // fill without growing a list anew.
  std::vector<std::vector<Pixel>> spare_pixels;
  std::vector<Frame> frames;
  std::vector<Text_Check_Violation> violations;
  std::set<std::string> reported;
  // The texts the last shown frame showed.
  std::vector<std::string> frame_texts;
};

State& S() {
  static State state;
  return state;
}

// A record whose letter list is a spare one.
Record Fresh_Record(State& s) {
  Record r;
  if (!s.spare_pixels.empty()) {
    r.pixels = std::move(s.spare_pixels.back());
    s.spare_pixels.pop_back();
  }
  return r;
}

void Retire_Record(State& s, Record& r) {
  r.pixels.clear();
  if (r.pixels.capacity() > 0) s.spare_pixels.push_back(std::move(r.pixels));
}

void Retire_Records(State& s) {
  for (Record& r : s.records) Retire_Record(s, r);
  s.records.clear();
}

void Reset_Text_Check() {
  S() = State{};
}
Module_Reset_Registration reset_text_check("text check", Reset_Text_Check);

// The light of each palette level, worked out once: every letter pixel asks.
double Linear(std::uint8_t six_bit) {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> light{};
    for (std::size_t level = 0; level < light.size(); ++level) {
      const double c = static_cast<double>(level) / 63.0;
      light[level] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return light;
  }();
  return table[six_bit];
}

double Luminance(const std::uint8_t* rgb) {
  return 0.2126 * Linear(rgb[0]) + 0.7152 * Linear(rgb[1]) + 0.0722 * Linear(rgb[2]);
}

std::string Page_Name() {
  return S().namer != nullptr ? S().namer() : std::string();
}

void Report(Text_Check_Violation v) {
  State& s = S();
  char key[64];
  std::snprintf(key, sizeof key, "|%d|%d", v.x1, v.y1);
  if (!s.reported.insert(v.kind + "|" + v.text + key).second) return;
  if (s.violations.size() >= kMaxViolations) return;
  s.violations.push_back(std::move(v));
}

Text_Check_Violation Violation(const char* kind, const std::string& page, const std::string& text,
                               const Rect& r, std::string detail) {
  Text_Check_Violation v;
  v.kind = kind;
  v.page = page;
  v.text = text;
  v.detail = std::move(detail);
  v.x1 = r.x1, v.y1 = r.y1, v.x2 = r.x2, v.y2 = r.y2;
  return v;
}

Rect Bounds(const Record& r) {
  Rect b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (const Pixel& p : r.pixels) {
    b.x1 = std::min<int>(b.x1, p.x), b.y1 = std::min<int>(b.y1, p.y);
    b.x2 = std::max<int>(b.x2, p.x), b.y2 = std::max<int>(b.y2, p.y);
  }
  return b;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
         inner.y2 <= outer.y2;
}

std::string Frame_Detail(const Frame& f) {
  char text[160];
  std::snprintf(text, sizeof text, "outside %s (%d,%d)-(%d,%d)", f.name.c_str(), f.rect.x1,
                f.rect.y1, f.rect.x2, f.rect.y2);
  return text;
}

// The letters against what they cover, through the palette.
void Check_Contrast(const Record& r, const std::vector<bool>& shown, const Rect& bounds,
                    const std::string& page, const std::uint8_t* palette) {
  int counted = 0, dim = 0;
  std::map<std::pair<int, int>, int> dim_pairs;
  for (std::size_t i = 0; i < r.pixels.size(); ++i) {
    const Pixel& p = r.pixels[i];
    if (!shown[i] || p.color == p.covered) continue;
    const std::uint8_t* a = palette + p.color * 4 + 1;
    const std::uint8_t* b = palette + p.covered * 4 + 1;
    // On a bitmap's transparent pixels the ground is whatever the bitmap is
    // drawn over: the letters there read against their own shadow or
    // outline alone, which goes wherever the bitmap goes.
    if (r.bitmap && p.covered == 0) {
      ++counted;
      const double ratio = Text_Check_Contrast(a, palette + p.shadow * 4 + 1);
      if (ratio < TEXT_CHECK_MIN_CONTRAST) {
        ++dim;
        ++dim_pairs[{p.color, p.shadow}];
      }
      continue;
    }
    if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
    ++counted;
    // The letters read against their ground, or against their own shadow
    // or outline where it lies under them. A shadow or outline is a narrow
    // edge of the letters: where it stands out from the ground and the
    // letters from it, the text reads on any ground.
    double ratio = Text_Check_Contrast(a, b);
    if (p.shadow != kNoShadow)
      ratio = std::max(ratio, Text_Check_Contrast(a, palette + p.shadow * 4 + 1));
    if (r.edge != kNoShadow) {
      const std::uint8_t* e = palette + r.edge * 4 + 1;
      ratio = std::max(ratio, std::min(Text_Check_Contrast(e, b), Text_Check_Contrast(a, e)));
    }
    if (ratio < TEXT_CHECK_MIN_CONTRAST) {
      ++dim;
      ++dim_pairs[{p.color, p.covered}];
    }
  }
  if (counted == 0 || dim <= kMaxDimShare * counted) return;
  const auto worst =
      std::max_element(dim_pairs.begin(), dim_pairs.end(),
                       [](const auto& x, const auto& y) { return x.second < y.second; });
  const int c = worst->first.first, under = worst->first.second;
  const std::uint8_t* a = palette + c * 4 + 1;
  const std::uint8_t* b = palette + under * 4 + 1;
  char detail[240];
  int length = std::snprintf(
      detail, sizeof detail, "colour %d (%d,%d,%d) on %d (%d,%d,%d): %.2f:1 on %d of %d pixels", c,
      a[0], a[1], a[2], under, b[0], b[1], b[2], Text_Check_Contrast(a, b), dim, counted);
  if (r.edge != kNoShadow && length > 0 && length < static_cast<int>(sizeof detail)) {
    const std::uint8_t* e = palette + r.edge * 4 + 1;
    std::snprintf(detail + length, sizeof detail - static_cast<std::size_t>(length),
                  ", edged in %d (%d,%d,%d)", r.edge, e[0], e[1], e[2]);
  }
  Text_Check_Violation v = Violation("contrast", page, r.text, bounds, detail);
  v.color = c;
  v.ground = under;
  Report(std::move(v));
}

// Whether record k is the shadow printed by hand just before its text: the
// same text on the same target, a pixel or two away. Only the letters over
// it are read.
bool Hand_Drawn_Shadow(const std::vector<Record>& records, std::size_t k) {
  if (k + 1 >= records.size()) return false;
  const Record& shadow = records[k];
  const Record& text = records[k + 1];
  if (shadow.text != text.text || shadow.target != text.target || shadow.pixels.empty() ||
      text.pixels.empty())
    return false;
  const int dx = shadow.pixels.front().x - text.pixels.front().x;
  const int dy = shadow.pixels.front().y - text.pixels.front().y;
  return (dx != 0 || dy != 0) && std::abs(dx) <= kShadowReach && std::abs(dy) <= kShadowReach;
}

}  // namespace

void Text_Check_Enable(bool on) {
  S().on = on;
  if (!on) {
    S().recording = false;
    S().records.clear();
    S().letters.clear();
    S().drawn_over.clear();
    S().page_letters.clear();
  }
}

bool Text_Check_Enabled() {
  return S().on;
}

void Text_Check_Set_Page_Namer(Text_Check_Page_Namer namer) {
  S().namer = namer;
}

double Text_Check_Contrast(const std::uint8_t* rgb_a, const std::uint8_t* rgb_b) {
  const double la = Luminance(rgb_a), lb = Luminance(rgb_b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Text_Frame::Text_Frame(int x1, int y1, int x2, int y2, const char* name) {
  if (S().on) S().frames.push_back({{x1, y1, x2, y2}, name});
}

Text_Frame::~Text_Frame() {
  if (S().on && !S().frames.empty()) S().frames.pop_back();
}

Text_Check_Passing::Text_Check_Passing() {
  ++S().passing;
}

Text_Check_Passing::~Text_Check_Passing() {
  if (S().passing > 0) --S().passing;
}

void Text_Check_Button(int x1, int y1, int x2, int y2, const char* label) {
  State& s = S();
  if (!s.on || s.frames.empty()) return;
  const Rect r{x1, y1, x2, y2};
  if (Inside(r, s.frames.back().rect)) return;
  Report(Violation("frame", Page_Name(), std::string("button ") + (label != nullptr ? label : ""),
                   r, Frame_Detail(s.frames.back())));
}

void Text_Check_Begin(const char* text, const std::uint8_t* target, bool bitmap) {
  State& s = S();
  if (!s.on || s.passing > 0) return;
  s.recording = true;
  s.shadow_pass = true;
  s.under_shadow.clear();
  s.shadow_colors.fill(0);
  Retire_Record(s, s.current);
  s.current = Fresh_Record(s);
  for (const char* c = text; *c != 0 && s.current.text.size() < 80; ++c) {
    // Control bytes (colours, new lines, tabs) show as blanks.
    s.current.text.push_back(static_cast<unsigned char>(*c) < 32 ? ' ' : *c);
  }
  s.current_text = std::hash<std::string>{}(s.current.text);
  s.current.target = target;
  s.current.bitmap = bitmap;
  if (!s.frames.empty()) {
    s.current.framed = true;
    s.current.frame = s.frames.back();
  }
}

void Text_Check_Letters() {
  State& s = S();
  s.shadow_pass = false;
  const auto most = std::max_element(s.shadow_colors.begin(), s.shadow_colors.end());
  if (*most > 0) s.current.edge = static_cast<std::int16_t>(most - s.shadow_colors.begin());
}

void Text_Check_End() {
  State& s = S();
  if (!s.recording) return;
  s.recording = false;
  s.under_shadow.clear();
  if (!s.current.pixels.empty() || s.current.cut > 0) {
    s.records.push_back(std::move(s.current));
  } else {
    Retire_Record(s, s.current);
  }
  s.current = Record{};
}

void Text_Check_Shadows() {
  if (S().recording) S().shadow_pass = true;
}

bool Text_Check_Recording() {
  return S().recording;
}

namespace {

std::uint64_t Where(const std::uint8_t* target, long at) {
  return reinterpret_cast<std::uintptr_t>(target) * 1000003u + static_cast<std::uint64_t>(at);
}

// Where the same text was printed at the place before in the colour found
// there, the ground it covered.
bool Earlier_Ground(Place_Map<State::Earlier>& kept, std::uint64_t where, std::size_t text,
                    std::uint8_t* covered) {
  const State::Earlier* earlier = kept.find(where);
  if (earlier == nullptr) return false;
  for (std::size_t k = 0; k < earlier->count; ++k) {
    if (earlier->text[k] != text || earlier->color[k] != *covered) continue;
    *covered = earlier->ground[k];
    return true;
  }
  return false;
}

void Keep_Letter(State::Earlier& e, std::size_t text, std::uint8_t color, std::uint8_t ground) {
  for (std::size_t k = 0; k < e.count; ++k) {
    if (e.text[k] != text || e.color[k] != color) continue;
    e.ground[k] = ground;
    return;
  }
  std::size_t at = e.count;
  if (at < State::Earlier::kKept) {
    ++e.count;
  } else {
    // The oldest goes.
    std::rotate(e.text.begin(), e.text.begin() + 1, e.text.end());
    std::rotate(e.color.begin(), e.color.begin() + 1, e.color.end());
    std::rotate(e.ground.begin(), e.ground.begin() + 1, e.ground.end());
    at = State::Earlier::kKept - 1;
  }
  e.text[at] = text;
  e.color[at] = color;
  e.ground[at] = ground;
}

}  // namespace

void Text_Check_Pixel(int x, int y, std::uint8_t color, std::uint8_t covered) {
  State& s = S();
  const long at = static_cast<long>(y) * 65536 + x;
  if (s.shadow_pass) {
    if (const auto [under, made] = s.under_shadow.insert(static_cast<std::uint64_t>(at)); made)
      *under = covered;
    ++s.shadow_colors[color];
    return;
  }
  std::int16_t shadow = kNoShadow;
  if (const std::uint8_t* under = s.under_shadow.find(static_cast<std::uint64_t>(at))) {
    shadow = covered;
    covered = *under;
  }
  const std::uint64_t where = Where(s.current.target, at);
  const std::size_t record = s.records.size(), pixel = s.current.pixels.size();
  bool standing = false;
  if (const State::Letter* found = s.letters.find(where)) {
    const State::Letter& before = *found;
    standing = before.color == covered;
    if (standing) covered = before.covered;
    if (before.record != record) {
      // Over letters still standing the texts overlap; where something was
      // drawn between, the earlier letters were gone.
      if (standing) {
        s.drawn_over.emplace_back(before.record, record, pixel);
      } else {
        s.records[before.record].pixels[before.pixel].erased = true;
      }
    }
  }
  // Where this frame's letters are gone, what replaced them may be this
  // text's own letters again (the back page copied over the page between two
  // draws of one frame): the text reads on the ground those covered.
  if (!standing && !s.current.bitmap) {
    if (!Earlier_Ground(s.page_letters, where, s.current_text, &covered))
      Earlier_Ground(s.page_letters, Where(s.back_page, at), s.current_text, &covered);
  }
  s.letters[where] = {color, covered, record, pixel};
  if (!s.current.bitmap) Keep_Letter(s.page_letters[where], s.current_text, color, covered);
  s.current.pixels.push_back(
      {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), color, covered, shadow, false});
}

void Text_Check_Cut(int pixels) {
  if (!S().shadow_pass) S().current.cut += pixels;
}

void Text_Check_Frame_Shown(const std::uint8_t* off_page, const std::uint8_t* back_page, int pitch,
                            const std::uint8_t* palette) {
  State& s = S();
  if (!s.on) return;
  s.back_page = back_page;
  const std::string page = Page_Name();
  std::vector<Rect> bounds(s.records.size());
  std::vector<std::vector<bool>> shown(s.records.size());
  std::vector<bool> any(s.records.size(), false);
  for (std::size_t k = 0; k < s.records.size(); ++k) {
    const Record& r = s.records[k];
    bounds[k] = Bounds(r);
    // Bitmaps are checked as drawn (a transparent pixel covers nothing
    // known: the letters there are read on their shadow or outline, where
    // they have one); a page's text only where the page still shows it.
    const bool page_text = !r.bitmap && (r.target == off_page || r.target == back_page);
    shown[k].assign(r.pixels.size(), false);
    for (std::size_t i = 0; i < r.pixels.size(); ++i) {
      const Pixel& p = r.pixels[i];
      if (r.bitmap) {
        shown[k][i] = p.covered != 0 || p.shadow != kNoShadow;
      } else if (page_text) {
        shown[k][i] = !p.erased && r.target[static_cast<long>(p.y) * pitch + p.x] == p.color;
      }
      any[k] = any[k] || shown[k][i];
    }
    if (!any[k] && r.cut == 0) continue;
    if (any[k] && !Hand_Drawn_Shadow(s.records, k))
      Check_Contrast(r, shown[k], bounds[k], page, palette);
    if (r.cut > 0) {
      char detail[80];
      std::snprintf(detail, sizeof detail, "%d letter pixels cut away at the side", r.cut);
      Report(Violation("cut", page, r.text, bounds[k], detail));
    }
    if (any[k] && r.framed && !Inside(bounds[k], r.frame.rect))
      Report(Violation("frame", page, r.text, bounds[k], Frame_Detail(r.frame)));
  }
  s.frame_texts.clear();
  for (std::size_t k = 0; k < s.records.size(); ++k)
    if (any[k]) s.frame_texts.push_back(s.records[k].text);
  // A text drawn over the standing letters of another, both still shown.
  std::set<std::pair<std::size_t, std::size_t>> overlapping;
  for (const auto& [a, b, pixel] : s.drawn_over) {
    if (a < s.records.size() && b < s.records.size() && any[a] && shown[b][pixel])
      overlapping.insert({a, b});
  }
  for (const auto& [a, b] : overlapping) {
    const Record& ra = s.records[a];
    const Record& rb = s.records[b];
    const int dx = bounds[a].x1 - bounds[b].x1, dy = bounds[a].y1 - bounds[b].y1;
    if (ra.text == rb.text && std::abs(dx) <= kShadowReach && std::abs(dy) <= kShadowReach)
      continue;
    char detail[200];
    std::snprintf(detail, sizeof detail, "over \"%s\" at (%d,%d)-(%d,%d)", ra.text.c_str(),
                  bounds[a].x1, bounds[a].y1, bounds[a].x2, bounds[a].y2);
    Report(Violation("overlap", page, rb.text, bounds[b], detail));
  }
  Retire_Records(s);
  s.letters.clear();
  s.drawn_over.clear();
}

const std::vector<std::string>& Text_Check_Frame_Texts() {
  return S().frame_texts;
}

const std::vector<Text_Check_Violation>& Text_Check_Violations() {
  return S().violations;
}

void Text_Check_Clear() {
  State& s = S();
  s.frame_texts.clear();
  s.violations.clear();
  s.reported.clear();
  s.records.clear();
  s.letters.clear();
  s.drawn_over.clear();
  s.page_letters.clear();
}

std::string Text_Check_Describe(const Text_Check_Violation& v) {
  char place[64];
  std::snprintf(place, sizeof place, "(%d,%d)-(%d,%d)", v.x1, v.y1, v.x2, v.y2);
  return v.kind + " on page " + (v.page.empty() ? "?" : v.page) + ": \"" + v.text + "\" at " +
         place + ": " + v.detail;
}
