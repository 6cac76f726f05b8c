#include "engine/dos/dos.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "engine/init/reset.h"
#include "engine/lbx/lbx.h"
#include "platform/fs.h"

std::tm tmbuf{};
std::uint16_t windows_version;

namespace {

// The directory-search record shared by DIR, DIR_DIR, LOF and Time_Stamp.
plat::fs::FindData fileinfo;

void Reset_Dos() {
  fileinfo = plat::fs::FindData{};
  tmbuf = std::tm{};
  windows_version = 0;
}
Module_Reset_Registration reset_dos("dos", Reset_Dos);

// A search step that passes over names too long for a DOS name.
bool Find(const char* match_string, std::uint8_t attrib) {
  bool found = (match_string && *match_string)
                   ? plat::fs::find_first(match_string, attrib, &fileinfo)
                   : plat::fs::find_next(&fileinfo);
  while (found && fileinfo.name.size() >= static_cast<std::size_t>(DOS_NAME_SIZE)) {
    found = plat::fs::find_next(&fileinfo);
  }
  return found;
}

}  // namespace

int DIR(const char* match_string, char* found_file) {
  if (Find(match_string, plat::fs::kAttrNormal)) {
    std::snprintf(found_file, DOS_NAME_SIZE, "%s", fileinfo.name.c_str());
    return 1;
  }
  found_file[0] = '\0';
  return 0;
}

int DIR_DIR(const char* match_string, char* found_file) {
  found_file[0] = '\0';
  if (!Find(match_string, plat::fs::kAttrDirectory)) return 0;
  if (fileinfo.attrib == plat::fs::kAttrDirectory) return 0;
  std::snprintf(found_file, DOS_NAME_SIZE, "%s", fileinfo.name.c_str());
  return 1;
}

std::int32_t LOF(const char* file_name) {
  if (!plat::fs::find_first(file_name, plat::fs::kAttrNormal, &fileinfo)) return 0;
  return static_cast<std::int32_t>(fileinfo.size);
}

std::tm* Time_Stamp(const char* file_name) {
  if (!plat::fs::find_first(file_name, plat::fs::kAttrNormal, &fileinfo)) return nullptr;
  tmbuf = std::tm{};
  tmbuf.tm_year = 1980 + (fileinfo.dos_date >> 9);
  tmbuf.tm_mon = ((fileinfo.dos_date >> 5) & 15) - 1;
  tmbuf.tm_mday = fileinfo.dos_date & 31;
  tmbuf.tm_hour = fileinfo.dos_time >> 11;
  tmbuf.tm_min = (fileinfo.dos_time >> 5) & 63;
  tmbuf.tm_sec = (fileinfo.dos_time & 31) * 2;
  return &tmbuf;
}

std::uint32_t Disk_Free() {
  return plat::fs::disk_free();
}

void Delete_File(const char* filename) {
  plat::fs::remove(filename);
}

void Current_Dir(char* buffer) {
  std::snprintf(buffer, CURRENT_DIR_SIZE, "%s", plat::fs::current_dir().c_str());
}

int File_Exists(const char* filename) {
  // A plain name (no wildcard, no separator at its end) that names a file is
  // what the search would find: asked of the file system at once, without
  // reading the whole folder (screens ask for their archives every frame).
  const std::size_t length = std::strlen(filename);
  if (length > 0 && filename[length - 1] != '/' && filename[length - 1] != '\\' &&
      std::strpbrk(filename, "*?") == nullptr &&
      plat::fs::kind(filename) == plat::fs::Kind::regular) {
    return 1;
  }
  plat::fs::FindData found;
  return plat::fs::find_first(filename, plat::fs::kAttrNormal, &found) ? 1 : 0;
}

std::int32_t Get_Open_File_Count() {
  std::FILE* f = plat::fs::open("fonts.lbx", "rb");
  if (!f && secondary_drive_path[0]) {
    f = plat::fs::open(std::string(secondary_drive_path) + "fonts.lbx", "rb");
  }
  if (!f) return 0;
  // Handles 0..2 are the standard streams; the first file opened gets 3.
  std::int32_t count = fileno(f) - 3;
  std::fclose(f);
  return count;
}

std::uint16_t Drive_Test(std::int16_t drive) {
  return drive == 2 ? 0xFFFF : 0;
}

std::uint16_t Windows_Check() {
  windows_version = 0;
  return windows_version;
}
