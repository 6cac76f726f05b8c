// Memory services standing in for the DOS extender's DPMI host.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::mem {

// Extended (linear) memory, 16-byte aligned. nullptr when the request cannot
// be met (more than the configured free figure in one request, or the host
// refuses). Blocks are never given back while the program runs, except the
// few the engine frees on purpose (the archive cache) with linear_release.
void* linear_alloc(std::size_t bytes);
void linear_release(void* block);

// Conventional memory below 1 MB, from an emulated pool of dos_kb bytes.
// nullptr when the pool is exhausted. Blocks start on a paragraph (16-byte)
// boundary and are never given back.
void* dos_alloc(std::size_t bytes);
// The real-mode segment of an address inside the pool, and back. The pool
// stands where conventional memory would (segment kDosPoolSegment onwards).
constexpr std::uint32_t kDosPoolSegment = 0x1000;
std::uint32_t dos_segment(const void* address);
void* dos_address(std::uint32_t segment);

// Free-memory figures, in KB, so that reports are deterministic: the linear
// figure is the configured constant (default 8,192); the conventional figure
// is what is left of the emulated pool (default 512 KB in all).
std::int32_t linear_free_kb();
std::int32_t dos_free_kb();
// What is left of the conventional pool in paragraphs of 16 bytes (the
// largest request dos_alloc can still meet).
std::int32_t dos_free_paragraphs();
void configure(std::int32_t linear_kb, std::int32_t dos_kb);

// Linear blocks handed out and not given back (tests count them).
std::size_t linear_blocks_held();

// Tests only: forget every block handed out and restore the defaults.
void reset();

}  // namespace plat::mem
