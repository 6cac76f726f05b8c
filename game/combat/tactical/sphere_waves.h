// The waves of the sphere devices and of exploding ships: how far each
// reaches and which picture shows it. The reach is a rule of its own; the
// pictures are drawn twice as wide as it, centred on the wave's source.
#pragma once

// Kinds of the sphere wave: the three sphere devices and the two kinds of
// exploding ship (a drive blown apart, a self-destruct device).
constexpr int SPHERE_KIND_0 = 0;
constexpr int SPHERE_KIND_1 = 1;
constexpr int SPHERE_KIND_2 = 2;
constexpr int SPHERE_KIND_DRIVE_BLAST = 3;
constexpr int SPHERE_KIND_SELF_DESTRUCT = 4;
constexpr int NUM_SPHERE_KINDS = 5;

// Radius of each kind's wave, in battlefield pixels.
inline constexpr int SPHERE_WAVE_RADIUS[NUM_SPHERE_KINDS] = {60, 60, 40, 50, 70};

// The waves of exploding ships play in this many frames; their front at
// each frame is a fixed table of radii.
constexpr int SPHERE_BLAST_FRAMES = 25;

struct s_wave_picture {
  const char* archive;
  int entry;
};
// The animation of each kind's wave.
inline constexpr s_wave_picture SPHERE_WAVE_PICTURE[NUM_SPHERE_KINDS] = {{"CMBTSFX.LBX", 52},
                                                                         {"CMBTSFX.LBX", 52},
                                                                         {"CMBTSFX.LBX", 6},
                                                                         {"SPHERSFX.LBX", 0},
                                                                         {"SPHERSFX.LBX", 1}};
