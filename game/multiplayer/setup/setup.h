// Making several machines into one game: the set-up host of a new or a
// loaded game opens the link, waits for the joiners, hands out the seats,
// grants the races and banner colours and sends every machine the whole
// game; a joiner opens the link, takes its seat from the header (or picks
// one of a loaded game), chooses its race and receives the game. Every wait
// is bounded; a set-up that fails closes what it opened and goes back to the
// multiplayer menu.
#pragma once
#include <cstdint>

#include "game/model/modem_settings.h"

struct s_player;

// The limit of each set-up wait for another machine (seconds): the lobby
// filling, a header, the race choices, a seat claim, the game image.
extern std::uint32_t net_setup_wait_seconds;
// Where no input can come: the set-up host starts a new game once the lobby
// holds this many machines (0: the game's player count), and the host of a
// loaded game once this many are seated (0: every human seat).
extern int net_setup_start_users;
// The modem's wait for a carrier after dialling or answering (clock ticks
// of 1/100 s).
constexpr std::uint32_t NET_CARRIER_WAIT_TICKS = 9000;

// The link of net.link_kind opened for a set-up: the lobby game created
// (host) or joined (joiner), the modem dialled (host) or answered (joiner),
// the cable's ends told apart. 1 when open (net.my_net_id set, the host's
// setup_host_id and nebulae flag too); 0 after the reason was shown, the
// link closed where it was opened.
int Open_Net_Link(bool setup_host);
// The modem's call: 1 when a carrier came within the wait; else the reason
// is shown, the link closed and the result 0.
int Do_Dial(const s_modem_init_string* strings);
int Do_Answer();

// The set-up host of a loaded game offers its seats to one machine:
// NUM_PLAYERS and every player record.
void Send_Pick_Your_Position(std::int16_t net_id);

// A joiner of a new game after the header: its race, its record to the
// set-up host and the whole game. 1 when the game runs here.
int Net_Select_Race();
// A joiner of a loaded game after the seats arrived: its seat claimed and
// the whole game received. 0 when it gave up (the claim withdrawn) or the
// game did not come.
int Net_Pick_Position();

// Every player of the new game without a colour gets one that no player
// holds: the players from the last down, each free colour (counted from 7
// down) replacing the choice with chance 1/k for the k-th.
void Draw_Free_Banners();

// The race, emperor name and banner of this machine's human, granted by the
// set-up host: the race screens where a human can answer them, else the
// first race and the first colour the host grants. False when the race
// screens' archives cannot give the races (refused with a warning that
// names the archive): the set-up is left.
bool Net_Choose_Race(s_player* record);

// The set-up messages (header, records, seats, races, banners, nebulae);
// true when the id is one of them (handled or ignored).
bool Setup_Receive_Message(int player_index, std::uint16_t sender, std::uint16_t id,
                           std::uint16_t length, const std::uint8_t* data);
// A set-up is running on this machine (its messages are taken).
extern bool net_setting_up;
