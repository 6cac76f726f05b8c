// Memory services standing in for the DOS extender's DPMI host.
#pragma once
#include <cstddef>
#include <cstdint>

namespace plat::mem {

// Extended (linear) memory. Blocks are never given back while the program
// runs; nullptr when the request cannot be met.
void* linear_alloc(std::size_t bytes);

// Conventional memory below 1 MB, from an emulated pool of dos_kb bytes.
// nullptr when the pool is exhausted.
void* dos_alloc(std::size_t bytes);

// Free-memory figures, in KB, answered from configured constants so that
// reports are deterministic (defaults: 8,192 linear, 512 conventional).
std::int32_t linear_free_kb();
std::int32_t dos_free_kb();
void configure(std::int32_t linear_kb, std::int32_t dos_kb);

// Tests only: forget every block handed out and restore the defaults.
void reset();

}  // namespace plat::mem
