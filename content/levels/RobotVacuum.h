#pragma once
// Level 3, robot vacuum: a kitchen floor strewn with crumbs, seen from above
// and behind a little round robot with a face. The player steers the robot
// with the on-screen joystick and it sucks up every crumb it drives over;
// with the click bar full it hops onto its pad by the mop sink, a drain
// lever springs down, and each press of "Drain" lowers the dirty water a
// step. Then a scrub brush comes out and the player scrubs the grimy basin
// clean; the soap bar hops out and the level is done.
#include "content/levels/LevelRoster.h"

namespace spruce {

void buildRobotVacuum(const LevelParts& parts);

}  // namespace spruce
