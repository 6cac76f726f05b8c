// The floating damage numbers of the battle: a queue of up to 35 messages,
// each rising (and drifting left or right) for nine frames from where the
// damage struck, the hull's damage, the shields' and the biological
// weapons' toll in colours of their own that fade with age.
#pragma once
#include <cstdint>

constexpr int MAX_DAMAGE_MESSAGES = 35;
constexpr int DAMAGE_MESSAGE_FRAMES = 9;
// The columns of a message: the hull's damage, the shields' and the
// biological toll.
constexpr int DAMAGE_MESSAGE_COLUMNS = 3;
// The colours of each column by age: its shadow, its letters and their edge.
inline constexpr std::uint8_t
    DAMAGE_MESSAGE_COLORS[DAMAGE_MESSAGE_FRAMES][DAMAGE_MESSAGE_COLUMNS][3] = {
        {{176, 185, 186}, {192, 204, 197}, {80, 87, 87}},
        {{176, 184, 185}, {192, 204, 197}, {80, 86, 87}},
        {{176, 183, 184}, {192, 204, 197}, {80, 85, 86}},
        {{176, 182, 183}, {192, 196, 204}, {80, 84, 85}},
        {{176, 181, 182}, {192, 203, 196}, {80, 83, 84}},
        {{176, 180, 181}, {192, 195, 203}, {80, 82, 83}},
        {{176, 179, 180}, {192, 195, 203}, {80, 81, 82}},
        {{176, 178, 179}, {192, 202, 195}, {80, 80, 81}},
        {{176, 177, 178}, {192, 194, 202}, {80, 80, 80}},
};

#pragma pack(push, 1)
struct s_damage_message {
  std::int16_t x, y;
  std::int16_t first;   // damage to the hull
  std::int16_t second;  // damage to the shields
  std::int16_t third;   // biological weapons' toll
  std::int16_t age;
  std::uint8_t drift_right;
};
#pragma pack(pop)
static_assert(sizeof(s_damage_message) == 13);

extern s_damage_message msg_queue[MAX_DAMAGE_MESSAGES];
extern std::int16_t n_damage_msgs;

// Appends a message of age 0; dropped when the queue is full or no value is
// above 0.
void Add_Damage_Message_To_Queue(int x, int y, int first, int second, int third, int drift_right);
// From a combatant's top-left (x, y): its centre, 8 pixels a size class up
// and to the side it drifts.
void Add_Damage_Indicator_For_Ship(int x, int y, int slot, int drift_right, int hull, int shields);
void Add_Damage_Indicator_For_Missile(int x, int y, int drift_right, int value);
void Add_Damage_Indicator_For_Biological(int x, int y, int drift_right, int value);
// Draws every message once and ages it; those of age 9 leave the queue.
void Draw_Damage_Message_Queue();
bool Done_Drawing_Damage_Message_Queue();
// Frames of the battle and the queue until it is empty (at least one).
void Draw_Damage_Message_Queue_Until_Done();
