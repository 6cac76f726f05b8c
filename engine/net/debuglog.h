// The link's debug log, "lownet.log" in the game directory: what the link
// could not do (a port that would not open, no free station id, a peer lost
// and the message dropped with it). The first line of a run creates the file
// afresh; every line reaches the disk at once. The file never grows past
// NET_LOG_LIMIT bytes: the line that would pass it is replaced by a last
// line saying the log is full. A log that cannot be written is given up:
// the link goes on without it.
#pragma once
#include <cstddef>

constexpr const char* NET_LOG_FILE = "lownet.log";
constexpr std::size_t NET_LOG_LIMIT = 65536;

// printf-style; a line end is the caller's.
void OutputDebugString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Forgets the log of this run: the next line starts a new file.
void Reset_Net_Log();
