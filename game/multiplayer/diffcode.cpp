/*
 * Keeps one previous game image per machine, in memory or in a disk file, behind stdio-like seek,
 * getc, read and write calls, and codes or decodes a new image as differences against it.
 * Open_Modem_File prepares the shared store and Write_Modem_File fills it. Make_Difference_Buffer
 * and Decode_Difference_Buffer each rewind the store and read it once from the start, in step with
 * the image or the codes. A memory copy outlives Close_Modem_File and any reopen with size 0 or
 * the same size, so only a size change or the module reset drops it.
 */
#include "game/multiplayer/diffcode.h"

#include <algorithm>
#include <cstring>

#include "engine/init/reset.h"
#include "game/model/startup.h"
#include "game/model/string_ids.h"
#include "game/model/texts.h"

// The one store that Open_Modem_File and the reset act on; the other calls work on whichever store
// they are given.
Modem_File secret_modem_file;
std::uint32_t modem_file_memory_limit;

namespace {

// Only the first letter counts: "r" or "rb" reads, and anything else, null included, writes.
bool Reading(const char* mode) {
  return mode != nullptr && mode[0] == 'r';
}

}  // namespace

bool Open_Modem_File(const char* mode, std::int32_t size) {
  Qov_Update();
  Modem_File& s = secret_modem_file;
  s.position = 0;
  if (s.kind == MODEM_FILE_DISK) s.file.reset();
  // A memory copy of another size is dropped; size 0 keeps any memory copy, so a read-open after a
  // write sees the same bytes.
  if (s.kind == MODEM_FILE_MEMORY && size != 0 &&
      s.memory.size() != static_cast<std::size_t>(size)) {
    // Swapping with an empty vector gives the block back, which clear() would not.
    std::vector<std::uint8_t>().swap(s.memory);
    s.kind = MODEM_FILE_CLOSED;
  }
  if (s.kind == MODEM_FILE_MEMORY) return true;
  s.kind = MODEM_FILE_CLOSED;
  // A positive size within the limit gets a zeroed memory block; size 0, a negative size or one
  // over the limit goes to the disk file instead.
  if (size > 0 && (modem_file_memory_limit == 0 ||
                   static_cast<std::uint32_t>(size) <= modem_file_memory_limit)) {
    s.memory.assign(static_cast<std::size_t>(size), 0);
    s.kind = MODEM_FILE_MEMORY;
    return true;
  }
  s.file = plat::fs::open_owned(MODEM_FILE_NAME, Reading(mode) ? "rb" : "wb");
  if (!s.file) return false;
  s.kind = MODEM_FILE_DISK;
  return true;
}

bool Write_Modem_File(Modem_File* store, const std::uint8_t* data, std::int32_t length) {
  // Rewinds first so the image lands at offset 0; a short write on either kind of store gives
  // false.
  if (length < 0 || fseek_modem_file(store, 0, SEEK_SET) != 0) return false;
  return fwrite_modem_file(data, 1, static_cast<std::size_t>(length), store) ==
         static_cast<std::size_t>(length);
}

bool Close_Modem_File(Modem_File* store) {
  if (store->kind != MODEM_FILE_DISK) return true;
  const bool closed = std::fclose(store->file.release()) == 0;
  store->kind = MODEM_FILE_CLOSED;
  return closed;
}

int fseek_modem_file(Modem_File* store, std::int32_t offset, int origin) {
  if (store->kind == MODEM_FILE_DISK) return std::fseek(store->file.get(), offset, origin);
  if (store->kind != MODEM_FILE_MEMORY) return -1;
  // Memory seeks take SEEK_SET or SEEK_CUR only, and the target may reach the end but not pass it:
  // with 10 bytes at position 8, +2 gives 10, while +3 gives -1 and keeps the position.
  const std::int64_t base = origin == SEEK_CUR ? store->position : 0;
  const std::int64_t to = base + offset;
  if (origin == SEEK_END || to < 0 || to > static_cast<std::int64_t>(store->memory.size())) {
    return -1;
  }
  store->position = static_cast<std::uint32_t>(to);
  return 0;
}

int fgetc_modem_file(Modem_File* store) {
  if (store->kind == MODEM_FILE_DISK) return std::fgetc(store->file.get());
  if (store->kind != MODEM_FILE_MEMORY || store->position >= store->memory.size()) return -1;
  return store->memory[store->position++];
}

std::size_t fread_modem_file(void* dst, std::size_t size, std::size_t count, Modem_File* store) {
  if (store->kind == MODEM_FILE_DISK) return std::fread(dst, size, count, store->file.get());
  if (store->kind != MODEM_FILE_MEMORY || size == 0) return 0;
  // Only whole elements are copied: with 5 bytes left, size 2 and count 3, n is 2 and 4 bytes
  // move, leaving the last byte for a later call.
  const std::size_t left = store->memory.size() - store->position;
  const std::size_t n = std::min(count, left / size);
  if (n == 0) return 0;
  std::memcpy(dst, store->memory.data() + store->position, n * size);
  store->position += static_cast<std::uint32_t>(n * size);
  return n;
}

std::size_t fwrite_modem_file(const void* src, std::size_t size, std::size_t count,
                              Modem_File* store) {
  if (size == 0 || count == 0) return 0;  // an empty image may have no bytes at all
  if (store->kind == MODEM_FILE_DISK) return std::fwrite(src, size, count, store->file.get());
  if (store->kind != MODEM_FILE_MEMORY) return 0;
  const std::size_t left = store->memory.size() - store->position;
  const std::size_t n = std::min(count, left / size);
  if (n == 0) return 0;
  std::memcpy(store->memory.data() + store->position, src, n * size);
  store->position += static_cast<std::uint32_t>(n * size);
  return n;
}

namespace {

// The coder's output: every write checked against the room.
struct Codes {
  std::uint8_t* out;
  std::int32_t room;
  std::int32_t used = 0;
  bool full = false;
  // Once full, further codes are dropped and full stays set, so the coder checks it once after
  // each step.
  void Put(std::uint8_t code) {
    if (used >= room) {
      full = true;
      return;
    }
    out[used++] = code;
  }
  void Literal(const std::uint8_t* bytes, int n) {
    Put(static_cast<std::uint8_t>(DIFF_FIRST_LITERAL + n));
    for (int i = 0; i < n; ++i) Put(bytes[i]);
  }
};

// FRESH waits for a run's first byte; LITERAL_MATCHED is a literal run whose last byte matched the
// previous image.
enum Coder_State { FRESH, COPY_RUN, LITERAL_RUN, LITERAL_MATCHED, DONE };

constexpr std::int32_t kUpdateEvery = 256;

}  // namespace

// Example: previous "ABCD" and new "AXCD" give the codes 1, 246, 'X', 2, 255 (copy A, take X over
// B, copy CD, end), and the result is 5.
std::int32_t Make_Difference_Buffer(Modem_File* store, const std::uint8_t* image,
                                    std::int32_t length, std::uint8_t* out, std::int32_t room) {
  if (length < 0 || fseek_modem_file(store, 0, SEEK_SET) != 0) return IMAGE_FAULT_STORE;
  Codes codes{out, room};
  Coder_State state = FRESH;
  int n = 0;
  // One step past the last position flushes the run in progress: there the
  // previous image ends too (a longer one is refused after the codes).
  for (std::int32_t i = 0; i <= length && state != DONE; ++i) {
    const int c = i < length ? fgetc_modem_file(store) : -1;
    if (c == -1 && i < length) return IMAGE_FAULT_STORE;
    const int b = i < length ? image[i] : -1;
    switch (state) {
      case FRESH:
        if (c == -1) {
          state = DONE;
        } else {
          n = 1;
          state = c == b ? COPY_RUN : LITERAL_RUN;
        }
        break;
      case COPY_RUN:
        if (c != -1 && c == b) {
          // A copy run that reaches 244 is written at once, and the next byte starts a fresh run.
          if (++n == DIFF_MAX_COPY) {
            codes.Put(DIFF_MAX_COPY);
            state = FRESH;
          }
        } else {
          codes.Put(static_cast<std::uint8_t>(n));
          if (c == -1) {
            state = DONE;
          } else {
            state = LITERAL_RUN;
            n = 1;
          }
        }
        break;
      case LITERAL_RUN:
      case LITERAL_MATCHED:
        if (c == -1) {
          codes.Literal(image + i - n, n);
          state = DONE;
        } else if (state == LITERAL_MATCHED && c == b) {
          // A second match in a row: the matched byte starts a copy run.
          codes.Literal(image + i - n, n - 1);
          state = COPY_RUN;
          n = 2;
        } else if (++n == DIFF_MAX_LITERAL) {
          codes.Literal(image + i - n + 1, n);
          state = FRESH;
        } else {
          // A single matching byte stays inside the literal: splitting there would spend a copy
          // code and a new literal code on a byte the literal carries for one.
          state = c == b ? LITERAL_MATCHED : LITERAL_RUN;
        }
        break;
      case DONE:
        break;
    }
    if (codes.full) return IMAGE_FAULT_ROOM;
    if ((i + 1) % kUpdateEvery == 0) Qov_Update();
  }
  // A previous image longer than the new one is not this game's.
  if (fgetc_modem_file(store) != -1) return IMAGE_FAULT_STORE;
  // The end code counts in the result and can itself run out of room.
  codes.Put(DIFF_END);
  return codes.full ? IMAGE_FAULT_ROOM : codes.used;
}

std::int32_t Decode_Difference_Buffer(Modem_File* store, std::uint8_t* out, std::int32_t room,
                                      const std::uint8_t* codes, std::int32_t codes_length) {
  if (room < 0 || codes_length < 0) return IMAGE_FAULT_LIMIT;
  if (fseek_modem_file(store, 0, SEEK_SET) != 0) return IMAGE_FAULT_SEEK;
  std::int32_t at = 0;
  std::int32_t made = 0;
  // The store is read in step with the codes: a copy reads t bytes and a literal seeks past n, so
  // the store's position always equals the position in the new image.
  while (at < codes_length) {
    const std::uint8_t t = codes[at++];
    if (t <= DIFF_MAX_COPY) {
      // Example: with room 100, made 90 and t 20, the result is IMAGE_FAULT_LIMIT before anything
      // is read.
      if (t > room - made) return IMAGE_FAULT_LIMIT;
      if (fread_modem_file(out + made, 1, t, store) != static_cast<std::size_t>(t)) {
        return IMAGE_FAULT_READ;
      }
      made += t;
    } else if (t < DIFF_END) {
      const int n = t - DIFF_FIRST_LITERAL;
      if (n > codes_length - at || n > room - made) return IMAGE_FAULT_LIMIT;
      if (fseek_modem_file(store, n, SEEK_CUR) != 0) return IMAGE_FAULT_SKIP;
      std::memcpy(out + made, codes + at, static_cast<std::size_t>(n));
      at += n;
      made += n;
    }
    Qov_Update();
  }
  return made;
}

// Store and room faults read from the game's strings; the decoder's faults have fixed texts, and
// REFUSED or any other value gives the general decoding text.
const char* Image_Fault_Text(Image_Fault fault) {
  switch (fault) {
    case IMAGE_FAULT_NONE:
      return "";
    case IMAGE_FAULT_STORE:
      return Module_String(LS_modem_disk_error);
    case IMAGE_FAULT_ROOM:
      return Module_String(LS_modem_diff_buffer_error);
    case IMAGE_FAULT_SEEK:
      return "fseek modem_file";
    case IMAGE_FAULT_READ:
      return "fread modem_file";
    case IMAGE_FAULT_SKIP:
      return "fseek ahead modem_file";
    case IMAGE_FAULT_LIMIT:
      return "p_limit < p_diff";
    case IMAGE_FAULT_REFUSED:
      break;
  }
  return "error decoding broadcast";
}

namespace {
// Run by the module reset: the file is closed, the memory block is given back and the limit
// returns to 0 (any size).
void Reset_Modem_File() {
  secret_modem_file.file.reset();
  std::vector<std::uint8_t>().swap(secret_modem_file.memory);
  secret_modem_file.kind = MODEM_FILE_CLOSED;
  secret_modem_file.position = 0;
  modem_file_memory_limit = 0;
}
Module_Reset_Registration reset_modem_file("previous game image", Reset_Modem_File);
}  // namespace
