// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/BlankLevel.h"

#include "world/GrenadeSlots.h"

namespace equilo {

// Replaces the level in state with a small fixed one: the counts and storages are set first, then
// the entries are filled in by index, and setupGrenadeSlots runs last, once both stocks are in
// place.
void makeBlankLevel(MatchState &state, const ObjectCatalogue &catalogue)
{
    state.level.obstacleCount = 1;
    state.level.decorationCount = 1;
    state.level.grenadeSlotCount = 2;
    state.level.subjectCount = 1;
    state.level.obstacleStorage.assign(1, Obstacle{});
    state.level.decorationStorage.assign(1, Decoration{});
    // Room for the editor's full number of subjects is made at once, while subjectCount says that
    // only the first is in use.
    state.level.subjectStorage.assign(kEditorSubjectCapacity, Subject{});
    state.level.grenadeSlotStorage.assign(2, GrenadeSlot{});

    // The police station at (50, 30), 120 x 50.
    state.level.obstacleStorage[0] = {50, 30, 170, 80, catalogue.obstacleSprite(0)};
    // The small stone at the origin.
    state.level.decorationStorage[0] = {0, 0, catalogue.decorSprite(0)};

    Subject &player = state.level.subjectStorage[0];
    // The edges make a box of 32 x 32: 47 - 15 and 52 - 20.
    player.setLeft(15);
    player.setTop(20);
    player.setRight(47);
    player.setBottom(52);
    player.kind = SubjectKind::Policeman;
    player.active = true;

    state.level.grenadeSlotStorage[0].stock = 4;
    state.level.grenadeSlotStorage[1].stock = 0;
    setupGrenadeSlots(state);
}

} // namespace equilo
