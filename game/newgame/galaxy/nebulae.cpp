// Nebulae of a new galaxy: how many, which pictures, and corners far enough
// apart; and the loading of their pictures for the map and for the nebula
// membership tests.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/allocate/allocate.h"
#include "engine/graphics/bitmap.h"
#include "engine/graphics/picture.h"
#include "engine/lbx/lbx.h"
#include "engine/special/random.h"
#include "game/model/gamedata.h"
#include "game/model/map/nebula.h"
#include "game/model/map/scale.h"
#include "game/model/rules/random_draws.h"
#include "game/model/startup.h"
#include "game/newgame/galaxy/galaxy.h"
#include "game/services/newgame.h"

namespace {

constexpr const char* kNebulaArchive = "starbg.lbx";
constexpr int kFirstNebulaEntry = 6;
constexpr int kNebulaSpanX = 165;  // map units
constexpr int kNebulaSpanY = 130;
constexpr int kEdge = 20;
constexpr int kFirstGap = 20;
constexpr int kGapStep = 10;
constexpr int kCandidateListX = 640;
constexpr int kCandidateListY = 480;
constexpr int kCornerMin = 10;
constexpr int kMaxCandidates = 30000;
constexpr int kMaxDistantSet = 10000;
constexpr int kPlacementAttempts = 100;
constexpr int kGapEveryAttempts = 20;

int Nebula_Entry(int picture, int zoom) {
  return kFirstNebulaEntry + 4 * picture + zoom;
}

// Width and height of a picture entry, read from its header.
void Picture_Size(int entry, int* width, int* height) {
  std::int32_t offset = 0;
  std::int32_t length = 0;
  Farload_Open_Entry(kNebulaArchive, entry, &offset, &length);
  s_animation_header header{};
  if (length >= static_cast<std::int32_t>(sizeof header))
    Farload_Read(kNebulaArchive, entry, &header, sizeof header);
  *width = std::max<int>(0, header.ddx);
  *height = std::max<int>(0, header.ddy);
}

int Nebula_Count(int galaxy_size) {
  switch (galaxy_size) {
    case 0:
      return static_cast<int>(Random(2)) - 1;
    case 1:
      return static_cast<int>(Random(2));
    case 2:
      return static_cast<int>(Random(3));
    default:
      return static_cast<int>(Random(3)) + 1;
  }
}

struct Point {
  int x, y;
};

// The values low .. high - 1 in a list of n slots (the rest -1), shuffled.
std::vector<std::int16_t> Shuffled_Axis(int low, int high, int n) {
  std::vector<std::int16_t> list(n, -1);
  for (int v = low, i = 0; v < high && i < n; ++v, ++i) list[i] = static_cast<std::int16_t>(v);
  Randomize_List(list.data(), n, 0);
  return list;
}

void Store_Corner(int n, const Point& p) {
  nebula[n].x = static_cast<std::int16_t>(Get_Up_Scaled_Value(p.x));
  nebula[n].y = static_cast<std::int16_t>(Get_Up_Scaled_Value(p.y));
}

}  // namespace

void Generate_Nebulae(int galaxy_size) {
  NUM_NEBULAS = 0;
  if (nebula_screen_seg == nullptr) return;
  const int count = Nebula_Count(galaxy_size);
  if (count <= 0) return;
  int width[NUM_NEBULA_PICTURES];
  int height[NUM_NEBULA_PICTURES];
  for (int p = 0; p < NUM_NEBULA_PICTURES; ++p)
    Picture_Size(Nebula_Entry(p, 0), &width[p], &height[p]);
  for (int n = 0; n < count; ++n)
    nebula[n].picture = static_cast<std::uint8_t>(Random(NUM_NEBULA_PICTURES) - 1);
  NUM_NEBULAS = static_cast<std::uint8_t>(count);
  const int span_x = Get_Scaled_Value(kNebulaSpanX);
  const int span_y = Get_Scaled_Value(kNebulaSpanY);
  int gap = kFirstGap;
  Point first{0, 0};
  for (int attempt = 1; attempt <= kPlacementAttempts; ++attempt) {
    Qov_Update();
    // The first corner keeps the first nebula's own picture inside the map
    // (the others' corners keep a nebula's usual span inside it).
    const int p0 = nebula[0].picture;
    first.x = static_cast<int>(Random(std::max(1, GALAXY_PIXELS_X - width[p0])));
    first.y = static_cast<int>(Random(std::max(1, GALAXY_PIXELS_Y - height[p0])));
    Store_Corner(0, first);
    if (count == 1) return;
    const std::int32_t reach_x = kEdge + span_x + gap, reach_y = kEdge + span_y + gap;
    const std::int32_t d2 = reach_x * reach_x + reach_y * reach_y;
    const std::vector<std::int16_t> xs =
        Shuffled_Axis(kCornerMin, GALAXY_PIXELS_X - span_x, kCandidateListX);
    const std::vector<std::int16_t> ys =
        Shuffled_Axis(kCornerMin, GALAXY_PIXELS_Y - span_y, kCandidateListY);
    // Plain arrays: this search runs over every corner of the map.
    static Point candidates[kMaxCandidates];
    int n_candidates = 0;
    // The rows in their shuffled order (empty slots left out) with their
    // squared distances from the first corner, so that the scan only compares.
    static std::int16_t row_y[kCandidateListY];
    static std::int32_t row_dy2[kCandidateListY];
    int n_rows = 0;
    for (int k = 0; k < kCandidateListY; ++k) {
      const int y = ys[k];
      if (y < 0) continue;
      const std::int32_t dy = y - first.y;
      row_y[n_rows] = static_cast<std::int16_t>(y);
      row_dy2[n_rows++] = dy * dy;
    }
    for (int i = 0; i < kCandidateListX && n_candidates < kMaxCandidates; ++i) {
      const int x = xs[i];
      if (x < 0) continue;
      const std::int32_t dx = x - first.x;
      const std::int32_t row_need = d2 - dx * dx;
      for (int k = 0; k < n_rows; ++k) {
        if (row_dy2[k] >= row_need) {
          candidates[n_candidates++] = Point{x, row_y[k]};
          if (n_candidates >= kMaxCandidates) break;
        }
      }
    }
    Qov_Update();
    if (n_candidates < count) {
      gap -= kGapStep;
      continue;
    }
    static Point distant[kMaxDistantSet];
    int n_distant = 0;
    distant[n_distant++] = first;
    int last_refusal = 0;
    for (int c = 0; c < n_candidates && n_distant < kMaxDistantSet; ++c) {
      const int px = candidates[c].x, py = candidates[c].y;
      // A candidate joins unless it is too close to some member (one equal
      // to it aside); the member that refused the one before is asked first.
      int refusal = -1;
      for (int step = -1; step < n_distant && refusal < 0; ++step) {
        const int m = step < 0 ? last_refusal : step;
        const std::int32_t dx = px - distant[m].x, dy = py - distant[m].y;
        if (dx * dx + dy * dy < d2 && (dx != 0 || dy != 0)) refusal = m;
      }
      if (refusal >= 0) {
        last_refusal = refusal;
        continue;
      }
      distant[n_distant++] = candidates[c];
    }
    if (n_distant >= count) {
      for (int n = 0; n < count; ++n) {
        const int k = static_cast<int>(Random(static_cast<std::uint32_t>(n_distant))) - 1;
        Store_Corner(n, distant[k]);
        for (int m = k; m + 1 < n_distant; ++m) distant[m] = distant[m + 1];
        --n_distant;
      }
      return;
    }
    if (attempt % kGapEveryAttempts == 0) gap -= kGapStep;
  }
  // Placement failed: one nebula at the last corner drawn.
  NUM_NEBULAS = 1;
  Store_Corner(0, first);
}

void Load_Nebula_Pictures() {
  for (auto& row : nebula_pict_seg)
    for (auto& p : row) p = nullptr;
  if (nebula_screen_seg == nullptr || screen_seg == nullptr) return;
  Allocate_First_Block(nebula_screen_seg, 1);
  Push_Block(screen_seg);
  for (int n = 0; n < NUM_NEBULAS && n < MAX_NEBULAS; ++n) {
    const int picture = nebula[n].picture < NUM_NEBULA_PICTURES ? nebula[n].picture : 0;
    for (int z = 0; z < NUM_NEBULA_ZOOMS; ++z) {
      // As a bitmap, whose pixels the membership test reads row by row.
      std::uint8_t* source = Far_Reload_Next(kNebulaArchive, Nebula_Entry(picture, z), screen_seg);
      s_animation_header header;
      std::memcpy(&header, source, sizeof header);
      std::uint8_t* bitmap =
          Allocate_Next_Block(nebula_screen_seg, Get_Bitmap_Size(header.ddx, header.ddy));
      Create_Blank_Bitmap(header.ddx, header.ddy, bitmap);
      Draw_Picture_To_Bitmap(bitmap, source);
      nebula_pict_seg[n][z] = bitmap;
    }
  }
  Pop_Block(screen_seg);
}
