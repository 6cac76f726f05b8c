// What a shown battle plays while it is fought: the beam volleys of a
// firing combatant with the shield and reflection hits they light and the
// damage numbers they raise, fighters' beams, and a shield hit by itself.
// Every effect draws whole frames of the battle until it has ended and
// leaves the game's random sequence as it found it; a battle that is not
// drawn (not shown, fast mode, or no screen open) plays none of them.
#pragma once
#include <cstdint>
#include <string>

constexpr int MAX_BEAM_SHOTS = 16;

// A frame of an effect: begun with the battle drawn and clipped to the
// battlefield, shown with the damage messages over it.
void Begin_Effect_Frame();
void Present_Effect_Frame();

#pragma pack(push, 1)
// The shots one mount fired in a volley, as the fire rules leave them for
// the display.
struct s_beam_shot_record {
  std::int16_t weapon;      // weapon row; 0 or less ends the list
  std::int16_t shots;       // shots fired
  std::int16_t shield_hit;  // 1: a shot met working shields
  std::int16_t damage_hit;  // 1: a shot did damage
  std::int16_t damage;      // damage done (a group: units destroyed); -1 once shown
  std::int16_t absorbed;    // damage absorbed by shields; -1 once shown
  std::uint16_t mods;       // the mount's modification bits
  std::uint8_t backfire;    // 1: the damage a reflection field sent back onto the firer
};
#pragma pack(pop)
static_assert(sizeof(s_beam_shot_record) == 15);

// Hit animation states: 0 none, 1 building up, 2 lasting, 3 fading.
extern std::int16_t shield_display_status, g_f_ctr;
extern std::int16_t reflection_field_display_status, g_refl_f_ctr;
// 0 none; 1 the beam in flight will be reflected; 2 a reflected beam is
// being drawn.
extern std::int16_t g_reflection_state_flag;
extern std::int32_t g_shield_sfx_handle, g_reflection_field_sfx_handle;

// Told after every frame of a volley: each channel's record (-1 idle,
// -1000 waiting for a reflected beam) and frame.
extern void (*volley_frame_observer)(const int record[2], const int frame[2]);

// Whether the battle is drawn now.
bool Battle_Is_Drawn();

// Plays a volley from the shooter at (sx, sy) to the target at (tx, ty),
// top-left pixels relative to the view (a group target: its own position
// and group_flag 1). Returns once every shot, hit and number has been shown.
void Beam_SFX(int shooter, int sx, int sy, int target, int tx, int ty, s_beam_shot_record* list,
              int group_flag);
// A missed beam's offset from the target's centre on one axis for a scatter
// of size s: Random(s) - s / 2; a size of 0 draws nothing and scatters
// nothing.
int Aim_Scatter(int s);
// One frame of the beams of a fighter group ({x, y} pairs); 1 while the
// frame is below the beams' frame count.
int Draw_Fighter_Beam(const std::int16_t* positions, int count, int tx, int ty, int row, int frame);
// One frame of the hit on combatant slot's bubble, its top-left at (x, y),
// struck from direction 0..15 (nothing while no hit is shown): the bubble
// lit in its translucent colours over the combatant, brightened under it.
void Draw_Shield_Hit(int x, int y, int slot, int pierced, int all_facings, int direction,
                     int frame);
// The "BEAMS.LBX" entry of a struck bubble of shield size 0..7 (4.. the
// planets'), and how the stored picture of a direction is mirrored (0 none,
// 1 left to right, 2 both ways, 3 top to bottom).
int Shield_Hit_Entry(int size, int direction, int pierced, int all_facings);
int Shield_Hit_Mirroring(int direction);
// A complete shield hit on combatant slot, centred at (cx, cy), struck from
// direction 0..15, with the damage numbers.
void Draw_Shield_Hit_Once_Through(int slot, int direction, int cx, int cy);
// The direction (0..15) of combatant a seen from combatant b.
int Get_SFX_Draw_Shield_Facing2(int a, int b);
// The hit-state step of a frame: the frame counter advances and the state
// follows whether the bubble is struck now.
void Adjust_Shield_Display_Status(std::int16_t* frame);
void Adjust_Reflection_Field_Display_Status(std::int16_t* frame);
// A frame of the battle as it stands (a launch, a missile pass).
void Show_Battle_Frame();
// A frame of a combatant moving or turning, drawn at its pixel position
// (battlefield pixels) with the groups closing on it.
void Show_Moving_Ship(int slot, int px, int py);
// The looping engine sound of a move.
void Start_Ship_Engine_SFX();
void End_Ship_Engine_SFX();
// The launch sound of a group's weapon row.
void Play_Launch_Sound(int weapon);
// A retreat: the view brought to the ship before it turns away, then the
// ship sliding off into the flash at the battle's edge (the frames it takes
// to slide its width, and the pixels of each).
void Bring_Retreating_Ship_Into_View(int slot);
void Draw_Retreating_Ship(int slot);
int Retreat_Frames(int width, bool attacker);
int Retreat_Step(int frame, bool attacker);
// The teleporter's jump to square (x, y): out at the old place, in at the
// new one.
void Draw_Teleporting_Ship(int slot, int x, int y);
// A combatant's destruction at battlefield pixel (x, y): an explosion by its
// size, or a monster's own death.
void Destroy_Ship_FX(int slot, int x, int y, int kind);
// The explosion sounds by size class (the draw is the display's own).
void Play_Ship_Explosion_SFX(int size);
// A monster's own death at battlefield pixel (x, y); false (nothing shown)
// for a combatant that is no monster.
bool Show_Monster_Death(int slot, int x, int y);
// The archive of the pictures laid over ships (stasis balls, plasma webs)
// and of the monsters' deaths.
const char* Ship_Effects_Archive();
// Picture frames an effect advances a drawn frame: two at double speed or in
// a network battle.
int Effect_Frame_Step();

// The special devices shown as they fire (each only while the battle is
// drawn): the stasis beam and ball, the gyro destabiliser turning its
// target from its facing before by half a round and then by spin, the
// plasma ball and web, the stellar converter, the tractor beam and the
// black hole generator's beam.
void Draw_Stasis_Beam(int holder, int target);
void Draw_Gyro_Special_Effect(int attacker, int target, int facing_before, int spin);
// The frames a gyro destabiliser's turning takes on screen (one a frame).
int Gyro_Display_Frames(int spin);
// The gyro destabiliser's damage on its target, played out; then its
// sounds fade.
void Show_Gyro_Damage(int target, int damage);
void Show_Plasma_Web(int attacker, int target);
// The view brought to a ship the computer is about to command.
void Show_Computer_Ship(int slot);
// The battle as it stands after the computer tried one of a ship's mounts.
void Show_Computer_Pass();
// The damage a burning web did to its ship this turn, with the view brought
// to the ship.
void Show_Web_Burn(int slot, int hull, int shields);
void Show_Stellar_Converter(int attacker, int target);
void Show_Tractor_Beam(int attacker, int target);
void Show_Black_Hole_Beam(int firer, int target);

// What a ship's state lays over it, centred on its screen centre (cx, cy):
// the stasis ball turned to its facing, the burning web, the black hole, the
// absorbed energy's glow; under the picture (under) or over it.
void Draw_Ship_Overlays(int slot, int x, int y, bool under);
void Draw_Stasis_Ball(int slot, int cx, int cy);
void Draw_Plasma_Web(int slot, int cx, int cy);
void Draw_BHG(int slot, int cx, int cy);
void Draw_Energy_Absorber(int slot, int cx, int cy);
// A cloak's shimmer: the ship bitmap dimmed by level (mode 0..5 and phase as
// the fade runs); whether the ship's cloak shimmers now.
int Plasma_Darken_Level(int phase, int mode);
void Plasma_Darken(std::uint8_t* bitmap, int phase, int mode);
bool Cloak_Shimmers(int slot);
// The tractor beam from a holder to the ship it holds (frame of its
// picture), and every held ship's beam as the screen is drawn.
void Draw_Tractor_Beam_Between(int holder, int held, int frame);
void Draw_Tractor_Beam_Points(int x1, int y1, int x2, int y2, int frame);
void Draw_Continuing_Tractors();
// One holder's beam to the ship it holds (when both are in the battle and
// either is in view).
void Draw_Continuing_Tractor(int holder);
// The beams a combatant moving or turning pulls along, drawn from (or to)
// its battlefield pixel position (px, py).
void Draw_Moving_Tractor(int slot, int px, int py);

// Anti-missile rockets: the rocket flying from its ship to the group, and
// the sparks and count of the units destroyed at the group's battlefield
// pixel (px, py); the frames a flight over a distance takes.
void Draw_Anti_Missile_Rockets(int attacker, int group);
void Show_Rocket_Hits(int px, int py, int destroyed);
int Rocket_Flight_Frames(int distance);
// Bombs falling from the attacker onto the planet, with their explosion and
// the damage they did (brought most of the way by a transporter beam, when
// the attacker has one, to the point of the line from (sx, sy) toward
// (tx, ty) where the planet is within reach); the frames a fall over a
// distance takes.
void Draw_Bombs(int attacker, int target, int weapon, int damage);
void Draw_Transporter_Bomb_Beam(int slot, int x, int y);
void Transporter_Drop_Point(int sx, int sy, int tx, int ty, int reach, int* x, int* y);
int Bomb_Flight_Frames(int distance);
// A cloak shimmering in or out over its frames by mode (1 and 2 the cloak
// fading out and in, 4 into a deep cloak, 5 out of it; 0 frames for others),
// and how a ship is dimmed as it is drawn (the fading one, or a cloaked one
// shimmering).
int Cloak_Frames(int mode);
void Draw_Cloak(int slot, int mode);
bool Ship_Darkening(int slot, int* phase, int* mode);
// The lightning field about a ship striking the missiles of the group that
// reach it.
void Lightning_Field(int target, int group);
// The effects' translucent colours, set when the battle's art loads; the
// screen below's given back when the battle closes.
void Set_Combat_Glass_Colors();
void Restore_Combat_Glass_Colors();

// A salvo's arrival at combatant t: its damage numbers, the struck shield
// lighting when it held some back.
void Show_Missile_Hit(int m, int t, int hull, int shields);
// A fighter group's attack on its target at (x, y): each fighter's beam,
// then the damage.
void Fighter_Combat_SFX(int m, int x, int y, int hull, int shields);

// The wave of a sphere device or an exploding ship (kind as the sphere
// kinds) centred on battlefield pixel (zx, zy) from combatant s: each of
// the n combatants caught (at squared distances from the centre) shakes
// while the front passes it, and a ship that blew up (kinds 3 and 4)
// shrinks and spins until it is gone; then the damage it did to a
// combatant caught in it; the numbers play out after the last one. The
// battle's records and random numbers stay as they were.
void Show_Sphere_Wave(int s, int zx, int zy, int kind, const std::int16_t* caught,
                      const std::int32_t* distance, int n);
// Told after every frame of a wave: the frame and the scale the ship that
// blew up was drawn at (-1 for a sphere device, 1 or less once it is gone).
extern void (*sphere_wave_frame_observer)(int frame, int collapse_scale);
void Show_Sphere_Damage(int slot, int hull, int shields);
void Show_Sphere_Damage_Done();

// Loads the battle's beam and bubble art (with the reflection fields'
// colours when any combatant carries one).
void Load_Combat_Beam_Stuff(int reflection_fields);
// The brightening a lit bubble lays over the combatant it shields, worked
// out from the battle's palette once its colours are all set.
void Load_Shield_Hit();

// What a boarding party met, for its report: the two combatants, the
// marines of each side at the start and lost, the two strengths, and for a
// raid how many of the raiders' hits struck each of the target's systems
// (drive, shield generator, computer, each mount, each special slot).
struct s_boarding_report {
  int boarder = -1, target = -1;
  int boarders = 0, boarders_lost = 0, defenders = 0, defenders_lost = 0;
  int boarder_strength = 0, defender_strength = 0;
  int drive_hits = 0, shield_hits = 0, computer_hits = 0;
  int mount_hits[8] = {};
  int special_hits[8] = {};
};
// The report box of a raid (what the raiders damaged and who was lost) and
// of a capture (the fight, and whether the ship was taken, destroyed or
// held), with the boarding sound. It waits for a click when a human side
// that does not fight automatically took part, else it closes by itself;
// nothing while the battle is not shown.
void Show_Raid_Report(const s_boarding_report& report);
void Show_Capture_Report(const s_boarding_report& report);
// The texts of the two reports (title, body).
void Raid_Report_Text(const s_boarding_report& report, std::string* title, std::string* body);
void Capture_Report_Text(const s_boarding_report& report, std::string* title, std::string* body);
// The box that tells of a ship the crystal seized, with its name; nothing
// while the battle screen is closed.
void Show_Ship_Seized(int slot);
