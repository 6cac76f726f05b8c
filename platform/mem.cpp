#include "platform/mem.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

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
  std::uint8_t* pool = nullptr;  // the emulated conventional memory
  std::size_t pool_bytes = 0;
  std::size_t pool_used = 0;

  State() = default;
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() {
    for (void* p : linear_blocks) std::free(p);
    std::free(pool);
  }
};

State& S() {
  static State state;
  return state;
}

void Make_Pool() {
  State& s = S();
  if (s.pool) return;
  s.pool_bytes = static_cast<std::size_t>(s.dos_kb) * 1024;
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
  if (posix_memalign(&p, 16, std::max<std::size_t>(bytes, 1)) != 0) return nullptr;
  s.linear_blocks.insert(p);
  return p;
}

void linear_release(void* block) {
  if (!block) return;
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
  for (void* p : s.linear_blocks) std::free(p);
  s.linear_blocks.clear();
  Drop_Pool();
  s.linear_kb = kDefaultLinearKb;
  s.dos_kb = kDefaultDosKb;
}

}  // namespace plat::mem
