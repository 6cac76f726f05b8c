// Fitting a new drive into a design.
#pragma once

struct s_ship_design;

// The design takes the drive; its combat speed changes by the difference of
// the two drives' speeds for its hull (its own bonus stays), and with
// set_ftl its FTL speed becomes the new drive's for the player.
void Fit_Drive(s_ship_design* design, int player_index, int drive, bool set_ftl);
