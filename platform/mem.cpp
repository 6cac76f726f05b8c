#include "platform/mem.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#ifdef ASTRARCH_FUZZ
#include <sanitizer/asan_interface.h>

#include <unordered_map>
#include <utility>
#include <vector>
#endif

namespace plat::mem {
namespace {

constexpr std::int32_t kDefaultLinearKb = 8192;
constexpr std::int32_t kDefaultDosKb = 512;

// Owns every block handed out: what the program never gives back goes when
// the program ends.
struct State {
  std::int32_t linear_kb = kDefaultLinearKb;
  std::int32_t dos_kb = kDefaultDosKb;
  std::unordered_set<void*> linear_blocks;
#ifdef ASTRARCH_FUZZ
  // Blocks a reset gave back, kept for the next input's allocations of the
  // same sizes: a fuzz target makes the same few megabytes for every input,
  // and a fresh mapping of them cost more than most inputs.
  std::vector<std::pair<void*, std::size_t>> spare;
  std::unordered_map<void*, std::size_t> sizes;
  std::uint8_t* spare_pool = nullptr;
  std::size_t spare_pool_bytes = 0;
#endif
  std::uint8_t* pool = nullptr;  // the emulated conventional memory
  std::size_t pool_bytes = 0;
  std::size_t pool_used = 0;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    for (void* p : linear_blocks) std::free(p);
#ifdef ASTRARCH_FUZZ
    for (const auto& [p, bytes] : spare) std::free(p);
    std::free(spare_pool);
#endif
    std::free(pool);
  }
};

State& S() {
  static State state;
  return state;
}

#ifdef ASTRARCH_FUZZ
constexpr std::size_t kMaxSpareBytes = std::size_t{16} << 20;
// The sanitizer's allocator fills the first bytes of a new block with this
// byte and hands out the rest of a large block as fresh, zeroed pages.
constexpr std::uint8_t kFreshFill = 0xBE;
constexpr std::size_t kFreshFillBytes = 4096;

// A kept block is out of bounds until it is handed out again, so that a
// pointer an input kept past its end is caught as a freed block's would be.
void Keep(void* block, std::size_t bytes) {
  ASAN_POISON_MEMORY_REGION(block, bytes);
}

// A kept block handed out again, its bytes made as a fresh allocation gives
// them, so that no input sees what an earlier one left.
void Fresh_Fill(void* block, std::size_t bytes) {
  ASAN_UNPOISON_MEMORY_REGION(block, bytes);
  auto* p = static_cast<std::uint8_t*>(block);
  const std::size_t filled = std::min(bytes, kFreshFillBytes);
  std::memset(p, kFreshFill, filled);
  std::memset(p + filled, 0, bytes - filled);
}

// A kept block of exactly this size, or nullptr.
void* Take_Spare(std::size_t bytes) {
  State& s = S();
  for (auto it = s.spare.begin(); it != s.spare.end(); ++it) {
    if (it->second != bytes) continue;
    void* p = it->first;
    s.spare.erase(it);
    Fresh_Fill(p, bytes);
    return p;
  }
  return nullptr;
}
#endif

void Make_Pool() {
  State& s = S();
  if (s.pool) return;
  s.pool_bytes = static_cast<std::size_t>(s.dos_kb) * 1024;
#ifdef ASTRARCH_FUZZ
  if (s.spare_pool && s.spare_pool_bytes == s.pool_bytes) {
    s.pool = s.spare_pool;
    s.spare_pool = nullptr;
    Fresh_Fill(s.pool, std::max<std::size_t>(s.pool_bytes, 16));
    s.pool_used = 0;
    return;
  }
#endif
  s.pool =
      static_cast<std::uint8_t*>(std::aligned_alloc(16, std::max<std::size_t>(s.pool_bytes, 16)));
  s.pool_used = 0;
}

void Drop_Pool() {
  State& s = S();
  std::free(s.pool);
  s.pool = nullptr;
  s.pool_bytes = 0;
  s.pool_used = 0;
}

}  // namespace

void* linear_alloc(std::size_t bytes) {
  State& s = S();
  if (bytes > static_cast<std::size_t>(s.linear_kb) * 1024) return nullptr;
  // Exactly the bytes asked for, so that the sanitizers catch a read past
  // the end of a block.
  void* p = nullptr;
#ifdef ASTRARCH_FUZZ
  p = Take_Spare(bytes);
  if (!p && posix_memalign(&p, 16, std::max<std::size_t>(bytes, 1)) != 0) return nullptr;
  s.sizes[p] = bytes;
#else
  if (posix_memalign(&p, 16, std::max<std::size_t>(bytes, 1)) != 0) return nullptr;
#endif
  s.linear_blocks.insert(p);
  return p;
}

void linear_release(void* block) {
  if (!block) return;
#ifdef ASTRARCH_FUZZ
  S().sizes.erase(block);
#endif
  if (S().linear_blocks.erase(block)) std::free(block);
}

void* dos_alloc(std::size_t bytes) {
  Make_Pool();
  State& s = S();
  if (!s.pool) return nullptr;
  std::size_t rounded = (bytes + 15) & ~static_cast<std::size_t>(15);
  if (rounded > s.pool_bytes - s.pool_used) return nullptr;
  std::uint8_t* p = s.pool + s.pool_used;
  s.pool_used += rounded;
  return p;
}

std::uint32_t dos_segment(const void* address) {
  State& s = S();
  auto* a = static_cast<const std::uint8_t*>(address);
  if (!s.pool || a < s.pool || a > s.pool + s.pool_bytes) return 0;
  return kDosPoolSegment + static_cast<std::uint32_t>((a - s.pool) / 16);
}

void* dos_address(std::uint32_t segment) {
  Make_Pool();
  State& s = S();
  if (segment < kDosPoolSegment) return nullptr;
  std::size_t offset = static_cast<std::size_t>(segment - kDosPoolSegment) * 16;
  if (!s.pool || offset > s.pool_bytes) return nullptr;
  return s.pool + offset;
}

std::int32_t linear_free_kb() {
  return S().linear_kb;
}

std::int32_t dos_free_kb() {
  State& s = S();
  if (!s.pool) return s.dos_kb;
  return static_cast<std::int32_t>((s.pool_bytes - s.pool_used) / 1024);
}

std::int32_t dos_free_paragraphs() {
  State& s = S();
  if (!s.pool) return s.dos_kb * 64;
  return static_cast<std::int32_t>((s.pool_bytes - s.pool_used) / 16);
}

std::size_t linear_blocks_held() {
  return S().linear_blocks.size();
}

void configure(std::int32_t linear_kb, std::int32_t dos_kb) {
  State& s = S();
  s.linear_kb = std::max(linear_kb, 0);
  // The pool is only remade while nothing has been taken from it.
  std::int32_t kb = std::max(dos_kb, 0);
  if (kb != s.dos_kb && s.pool_used == 0) Drop_Pool();
  if (!s.pool) s.dos_kb = kb;
}

void reset() {
  State& s = S();
#ifdef ASTRARCH_FUZZ
  // Blocks the input just ended did not ask for go; its own are kept.
  for (const auto& [p, bytes] : s.spare) std::free(p);
  s.spare.clear();
  std::size_t kept = 0;
  for (void* p : s.linear_blocks) {
    const std::size_t bytes = s.sizes[p];
    if (kept + bytes <= kMaxSpareBytes) {
      Keep(p, bytes);
      s.spare.emplace_back(p, bytes);
      kept += bytes;
    } else {
      std::free(p);
    }
  }
  s.sizes.clear();
  if (s.pool) {
    std::free(s.spare_pool);
    Keep(s.pool, std::max<std::size_t>(s.pool_bytes, 16));
    s.spare_pool = s.pool;
    s.spare_pool_bytes = s.pool_bytes;
    s.pool = nullptr;
    s.pool_bytes = 0;
    s.pool_used = 0;
  }
#else
  for (void* p : s.linear_blocks) std::free(p);
#endif
  s.linear_blocks.clear();
  Drop_Pool();
  s.linear_kb = kDefaultLinearKb;
  s.dos_kb = kDefaultDosKb;
}

}  // namespace plat::mem
