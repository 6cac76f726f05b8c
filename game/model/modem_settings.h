// The modem layer's set-up records. They are stored inside the settings
// record (bytes 32..48 and 49..179) and copied into the connection record when
// a modem or null-modem game starts; their default values are a service of
// multiplayer (game/services/multiplayer.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/modem/records.h"

// The settings record holds them byte for byte.
static_assert(sizeof(s_modem_comm) == 17);
static_assert(offsetof(s_modem_comm, baud_rate) == 4);
static_assert(offsetof(s_modem_comm, parity) == 8);
static_assert(offsetof(s_modem_comm, word_length) == 9);
static_assert(offsetof(s_modem_comm, stop_bits) == 13);
static_assert(sizeof(s_modem_init_string) == 131);
static_assert(offsetof(s_modem_init_string, init) == 30);
static_assert(offsetof(s_modem_init_string, hang_up) == 60);
static_assert(offsetof(s_modem_init_string, number) == 90);
static_assert(offsetof(s_modem_init_string, tone_dialing) == 130);
