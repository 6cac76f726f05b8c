// The sixteen paragraph variables, the flags that connect commands and the
// tab stops: the engine-wide state that outlives one paragraph.
#include <cstring>

#include "engine/init/reset.h"
#include "game/ui/paragraph.h"

// Each slot holds a pointer and a type tag, and Get_Item_Value and Set_Item_Value read and write
// through that pointer, so a bound target must stay alive while the slot points at it.
s_para_global para_global;
s_para_tabs tabs;
// These are the backing cells: a reset slot points at its own entry here, so an unbound slot still
// reads and writes a real int32.
std::int32_t variable[PARA_VARIABLES];
std::uint8_t insert_case;
const std::int16_t font_base_offsets[6] = {5, 7, 10, 11, 14, 19};

namespace {

// Every public entry checks this first and ignores an out-of-range slot: setters do nothing,
// Get_Item_Value gives 0 and Set_Item_Value gives false.
bool Valid_Slot(int slot) {
  return slot >= 0 && slot < PARA_VARIABLES;
}

}  // namespace

void Set_Paragraph_Variable_Pointer(int slot, void* pointer, int type) {
  if (!Valid_Slot(slot)) return;
  // A null pointer or a type outside the STRING..SCHAR range does not leave the old binding in
  // place; the slot falls back to its own int cell, so later reads never go through null.
  if (pointer == nullptr || type < PARA_VAR_STRING || type > PARA_VAR_SCHAR) {
    Reset_A_Paragraph_Variable(slot);
    return;
  }
  para_global.vars[slot].pointer = pointer;
  para_global.vars[slot].type = static_cast<std::uint8_t>(type);
}

void Set_Paragraph_String_Pointer(int slot, const char* text) {
  // The const is cast away only to fit the shared setter, and Set_Item_Value has no STRING case,
  // so a string slot is never written through.
  Set_Paragraph_Variable_Pointer(slot, const_cast<char*>(text), PARA_VAR_STRING);
}
void Set_Paragraph_Integer_Pointer(int slot, std::int32_t* value) {
  Set_Paragraph_Variable_Pointer(slot, value, PARA_VAR_INT);
}
void Set_Paragraph_Uint_Pointer(int slot, std::uint16_t* value) {
  Set_Paragraph_Variable_Pointer(slot, value, PARA_VAR_UINT);
}
void Set_Paragraph_Sint_Pointer(int slot, std::int16_t* value) {
  Set_Paragraph_Variable_Pointer(slot, value, PARA_VAR_SINT);
}
void Set_Paragraph_Char_Pointer(int slot, std::uint8_t* value) {
  Set_Paragraph_Variable_Pointer(slot, value, PARA_VAR_CHAR);
}
void Set_Paragraph_Schar_Pointer(int slot, std::int8_t* value) {
  Set_Paragraph_Variable_Pointer(slot, value, PARA_VAR_SCHAR);
}

void Reset_A_Paragraph_Variable(int slot) {
  if (!Valid_Slot(slot)) return;
  variable[slot] = 0;
  para_global.vars[slot].pointer = &variable[slot];
  para_global.vars[slot].type = PARA_VAR_INT;
}

void Reset_Paragraph_Variables() {
  for (int i = 0; i < PARA_VARIABLES; ++i) Reset_A_Paragraph_Variable(i);
}

// Reads the bound value widened to int32. The same bits 0xFFFF give 65535 from a UINT slot but -1
// from a SINT slot. A STRING slot yields only its first byte, unsigned.
std::int32_t Get_Item_Value(int slot) {
  if (!Valid_Slot(slot)) return 0;
  const s_para_variable& v = para_global.vars[slot];
  switch (v.type) {
    case PARA_VAR_STRING:
      return *static_cast<const std::uint8_t*>(v.pointer);
    case PARA_VAR_INT: {
      std::int32_t n;
      // memcpy is used instead of a typed read, so the pointer need not be aligned for the wider
      // type.
      std::memcpy(&n, v.pointer, sizeof n);
      return n;
    }
    case PARA_VAR_UINT: {
      std::uint16_t n;
      std::memcpy(&n, v.pointer, sizeof n);
      return n;
    }
    case PARA_VAR_SINT: {
      std::int16_t n;
      std::memcpy(&n, v.pointer, sizeof n);
      return n;
    }
    case PARA_VAR_CHAR:
      return *static_cast<const std::uint8_t*>(v.pointer);
    case PARA_VAR_SCHAR:
      return *static_cast<const std::int8_t*>(v.pointer);
    default:
      return 0;
  }
}

// Stores only the slot's width of value, so 70000 in a UINT slot keeps 70000 mod 65536 = 4464.
// STRING and unknown types are refused with false.
bool Set_Item_Value(int slot, std::int32_t value) {
  if (!Valid_Slot(slot)) return false;
  const s_para_variable& v = para_global.vars[slot];
  switch (v.type) {
    case PARA_VAR_INT:
      std::memcpy(v.pointer, &value, sizeof value);
      return true;
    case PARA_VAR_UINT:
    case PARA_VAR_SINT: {
      const auto low = static_cast<std::uint16_t>(value);
      std::memcpy(v.pointer, &low, sizeof low);
      return true;
    }
    case PARA_VAR_CHAR:
    case PARA_VAR_SCHAR:
      *static_cast<std::uint8_t*>(v.pointer) = static_cast<std::uint8_t>(value);
      return true;
    default:
      return false;
  }
}

// Runs at start-up through initial_bindings and again through the module reset, so every slot is
// bound to its own cell before any paragraph reads it.
void Initialize_Formatted_Paragraph_System() {
  tabs = {};
  para_global.test_flag = 0;
  para_global.plural_flag = 0;
  para_global.min_x = para_global.min_y = para_global.max_x = para_global.max_y = 0;
  para_global.assign_variable = 0;
  para_global.user_call = nullptr;
  para_global.user_call_arg = 0;
  insert_case = 0;
  Reset_Paragraph_Variables();
}

void Set_Paragraph_User_Call(Paragraph_User_Call fn) {
  para_global.user_call = fn;
}

namespace {
Module_Reset_Registration reset_paragraph_variables("paragraph variables",
                                                    Initialize_Formatted_Paragraph_System);
// The bindings point at their own cells from the start.
struct Initial_Bindings {
  // The constructor runs during static initialisation, binding the slots before code in other
  // files can call in.
  Initial_Bindings() { Initialize_Formatted_Paragraph_System(); }
} initial_bindings;
}  // namespace
