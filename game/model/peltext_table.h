// The battle and race-pick templates ("PELTEXT.LBX" for 0..79,
// "PELTEXT1.LBX" for 80 and above), one row a template: PELTEXT(number, id,
// text). Templates not listed are written empty; every template is shorter
// than 99 characters. No include guard: the includer defines PELTEXT.
// clang-format off
PELTEXT(42, HIT_REPORT, "Report on ")
PELTEXT(43, DRIVE_DAMAGED, "Drive damaged")
PELTEXT(44, SHIELD_DAMAGED, "Shield generator damaged")
PELTEXT(45, DAMAGE, "damage")
PELTEXT(47, NO_DAMAGE, "No damage.")
PELTEXT(48, GROUND_REPORT, "Ground attack on ")
PELTEXT(52, TARGET, "Target: ")
PELTEXT(55, WAITING, "Waiting for the other player...")
PELTEXT(73, NO_FOOD_TRAIT, "A race that needs no food has no farming trait.")
PELTEXT(74, TOO_MANY_NEGATIVE, "No more than 10 picks may come from drawbacks.")
PELTEXT(75, TOO_MANY_PICKS, "You have spent more picks than you have.")
PELTEXT(76, SHIP_CAPTURED, "Captured: ")
PELTEXT(82, NET_DESTROYED_ALL, "The mine net destroyed every attacking ship.")
PELTEXT(83, NET_DAMAGED, "The mine net struck the attacking ships.")
PELTEXT(85, SHOTS, " shots")
PELTEXT(86, OFFICER_ABOARD, "Officer")
PELTEXT(98, BATTLE_AT, "Battle at ")
PELTEXT(104, AND, "and")
