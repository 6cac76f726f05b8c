// Taking a leader off its post. A leader and its post name each other: the
// leader's location is its ship or star, and the ship's officer field or the
// star's leader byte of its owner names the leader; both sides change
// together.
#pragma once

// The leader leaves its post (unless marooned or without one) for its
// employer's pool: status 0, arrived, no location; the colonies of a colony
// leader's owner are recomputed.
void Move_Officer_To_Pool(int leader);
// The leader dies (status 254); its post is cleared and the colonies of a
// colony leader's owner are recomputed. The owner stays.
void Kill_Officer(int leader);
