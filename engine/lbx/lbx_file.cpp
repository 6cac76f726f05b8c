#include "engine/lbx/lbx_file.h"

#include <cstring>
#include <string>

#include "engine/init/init.h"
#include "engine/lbx/lbx.h"

void LBX_init(LBX* lbx, const char* filename) {
  (void)filename;
  std::memset(lbx, 0, sizeof *lbx);
}

void LBX_uninit(LBX* lbx) {
  if (lbx->f) std::fclose(lbx->f);
  std::memset(lbx, 0, sizeof *lbx);
}

void LBX_readRecord(LBX*, std::int32_t, void*, std::int32_t) {}
void LBX_readPartialRecord(LBX*, std::int32_t, void*, std::int32_t, std::int32_t) {}
std::int32_t LBX_getRecordLength(const LBX*, std::int32_t) {
  return 0;
}
std::int32_t LBX_getRecordLocation(const LBX*, std::int32_t) {
  return 0;
}
void LBX_writeRecord(LBX*, std::int32_t, const void*, std::int32_t) {}
void LBX_appendRecord(LBX*, std::int32_t, const void*, std::int32_t) {}
void LBX_deleteRecord(LBX*, std::int32_t) {}
void LBX_create(const char*) {}
std::int32_t File_Size(std::FILE*) {
  return 0;
}
int fileExists(const char*) {
  return 0;
}
