// Colony notices (turn messages of type 0) sent to a colony's owner.
#pragma once
#include <cstdint>

#include "game/model/messages.h"

// Notice kinds.
constexpr std::uint8_t NOTICE_PRODUCT_FINISHED = 1;
constexpr std::uint8_t NOTICE_GENOCIDE = 2;
constexpr std::uint8_t NOTICE_ASSIMILATION = 3;
constexpr std::uint8_t NOTICE_STARVATION = 4;
constexpr std::uint8_t NOTICE_NO_ROOM_FOR_ANDROID = 10;
constexpr std::uint8_t NOTICE_ANDROID_TOOK_ROOM = 11;

// A notice about the colony's planet (its low byte at byte 2), kind at 3.
s_msg Colony_Notice(int colony_index, std::uint8_t kind);
void Send_Colony_Notice(int colony_index, const s_msg& msg);
