// SPDX-License-Identifier: GPL-3.0-or-later
#include "RenderFixture.h"

#include "render/GrenadePictures.h"

#include <gtest/gtest.h>

namespace equilo::test {
namespace {

struct GrenadeWorld : RenderWorld {
    Surface charge = texture(16, 16, 41);
    Surface boom = texture(64, 64, 43);
    GrenadeSlot slot;
    GrenadeWorld()
    {
        charge.fillRect(0, 0, 3, 3, 0); // black is copied too: the pictures are opaque
        boom.fillRect(0, 0, 5, 5, 0);
        slot.width = slot.height = 16;
        texturedTown();
        drawWorld(state, sprites, targets);
    }
};

TEST(GrenadePictures, ChargeIsDrawnOpaqueAndLiftedCleanly)
{
    GrenadeWorld w;
    const Surface town = w.targets.backBuffer;
    layCharge(w.targets, w.slot, w.charge, {200, 100});
    EXPECT_EQ(changedBox(town, w.targets.backBuffer).width(), 16);
    EXPECT_EQ(w.targets.backBuffer.pixel(200, 100), 0u);
    EXPECT_EQ(w.targets.backBuffer.pixel(210, 110), w.charge.pixel(10, 10));
    liftCharge(w.targets, w.slot, {200, 100});
    EXPECT_EQ(w.targets.backBuffer, town);
}

TEST(GrenadePictures, BlastIsCentredOnTheChargeCornerAndRemovedByTheNextTick)
{
    for (Point at : {Point{200, 100}, Point{10, 5} /* clipped at the top left */}) {
        GrenadeWorld w;
        const Surface town = w.targets.backBuffer;
        layCharge(w.targets, w.slot, w.charge, at);
        liftCharge(w.targets, w.slot, at);
        showBlast(w.targets, w.boom, at);
        EXPECT_EQ(w.targets.blastPlace.left, at.x - 32);
        EXPECT_EQ(w.targets.blastPlace.top, at.y - 32);
        EXPECT_EQ(w.targets.blastPlace.width, 64);
        EXPECT_EQ(w.targets.blastPlace.height, 64);
        EXPECT_TRUE(w.targets.blastShown);
        EXPECT_EQ(w.targets.backBuffer.pixel(at.x + 20, at.y + 20), w.boom.pixel(52, 52));
        removeBlast(w.targets);
        EXPECT_FALSE(w.targets.blastShown);
        EXPECT_EQ(w.targets.backBuffer, town);
        removeBlast(w.targets); // nothing shown: nothing happens
        EXPECT_EQ(w.targets.backBuffer, town);
    }
}

TEST(GrenadePictures, SubjectsOverTheBlastAreErasedBeforeItIsRemoved)
{
    // The order of a tick: subjects erased, blast removed, subjects drawn.
    GrenadeWorld w;
    Subject &p = w.addPerson(SubjectKind::RedCircle, 190, 90);
    const Surface town = w.targets.backBuffer;
    showBlast(w.targets, w.boom, {200, 100});
    drawSubject(p, w.under(p), w.state, w.sprites, w.targets.backBuffer);
    RenderWorld::moveTo(p, 300, 90);
    erase(p, w.under(p), w.state, w.targets.backBuffer);
    removeBlast(w.targets);
    EXPECT_EQ(w.targets.backBuffer, town);
}

TEST(GrenadePictures, AFullRedrawDropsTheSavedAreas)
{
    // A page change while a charge lies or a blast is shown: the redraw wiped
    // the pictures, so the areas kept under them are not pasted into the new page.
    GrenadeWorld w;
    layCharge(w.targets, w.slot, w.charge, {200, 100});
    w.state.view.pageX += 400;
    drawWorld(w.state, w.sprites, w.targets);
    const Surface redrawn = w.targets.backBuffer;
    liftCharge(w.targets, w.slot, {200, 100});
    EXPECT_EQ(w.targets.backBuffer, redrawn);

    showBlast(w.targets, w.boom, {200, 100});
    w.state.view.zoom = 1;
    drawWorld(w.state, w.sprites, w.targets);
    EXPECT_FALSE(w.targets.blastShown);
    const Surface zoomed = w.targets.backBuffer;
    removeBlast(w.targets);
    EXPECT_EQ(w.targets.backBuffer, zoomed);
}

} // namespace
} // namespace equilo::test
