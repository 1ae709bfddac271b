// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/BlankLevel.h"

#include "world/Arms.h"

namespace equilo {

// Replaces the level's four lists and their counts with a small fixed scene, so nothing of an
// earlier level's lists remains. The sizes are set first, since the indexed writes below need the
// elements to exist.
void makeBlankLevel(MatchState &state, const ObjectCatalogue &catalogue, const WindowPictures &pictures)
{
    state.level.buildingCount = 1;
    state.level.decorCount = 1;
    state.level.armCount = 2;
    state.level.personCount = 1;
    state.level.buildings.assign(1, Obstacle{});
    state.level.decors.assign(1, Decoration{});
    // Allocates room for the editor to add subjects; personCount stays 1, for the player alone.
    state.level.persons.assign(kEditorSubjectCapacity, Subject{});
    state.level.arms.assign(2, GrenadeSlot{});

    // The police station at (50, 30), 120 x 50.
    state.level.buildings[0] = {50, 30, 170, 80, catalogue.obstacleSprite(0)};
    // The small stone at the origin.
    state.level.decors[0] = {0, 0, catalogue.decorSprite(0)};

    Subject &player = state.level.persons[0];
    // Edges, not sizes: 15 to 47 and 20 to 52 make a 32 by 32 box.
    player.setLeft(15);
    player.setTop(20);
    player.setRight(47);
    player.setBottom(52);
    player.kind = SubjectKind::Policeman;
    player.active = true;

    state.level.arms[0].stock = 4;
    state.level.arms[1].stock = 0;
    setupArms(state, pictures);
}

} // namespace equilo
