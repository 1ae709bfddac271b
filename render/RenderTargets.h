// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display resources of one run of the game window: the back buffer in
// which the view is composed, the area kept under a charge or blast picture,
// and the window surface that stands for the game window itself.

#include "platform/Surface.h"

#include <cstddef>
#include <vector>

namespace equilo {

constexpr int kBlastSaveSize = 128;
constexpr int kSubjectBackgroundSize = 64;

// What lies on the back buffer under a subject's picture, put back by erase,
// and how far the picture of a subject out of play has gone (windDownPicture).
struct SubjectSaveUnder {
    Surface background{kSubjectBackgroundSize, kSubjectBackgroundSize};
    bool saved = false;
    // The picture is drawn at the subject's place; it is erased there while shown.
    bool drawn = true;
    bool shown = true;
};

struct RenderTargets {
    // Everything drawn "onto the window" goes here (frame, counter, view
    // copies, end screens, outlines); the widget only copies it to the screen.
    // Owned by the window; must outlive the run.
    Surface *window = nullptr;

    // The back buffer: view coordinates, (0, 0) is the view's top-left corner.
    // The window's client size.
    Surface backBuffer;
    bool backBufferReady = false;

    // Keeps the area under the laid charge, then the area under the blast.
    Surface blastSave;
    // The charge picture is on the back buffer and blastSave holds what lies
    // under it. A full redraw wipes the picture, and with it this claim.
    bool chargeUnderSaved = false;
    // The blast picture is on the back buffer at blastPlace and blastSave
    // holds what lies under it. A full redraw wipes it, and this claim.
    bool blastShown = false;
    struct Place {
        int left = 0, top = 0, width = 0, height = 0;
    } blastPlace;

    // The save-under of each subject, by its index among the level's subjects.
    std::vector<SubjectSaveUnder> subjectSaveUnders;

    // The save-under of subject index, made (not saved) when first asked for.
    SubjectSaveUnder &saveUnderOf(std::size_t index);
    // Whether subject index's picture is still drawn and shown; true for a
    // subject whose save-under has not been made.
    bool pictureDrawn(std::size_t index) const;
    bool pictureShown(std::size_t index) const;
    // A full redraw wiped every subject's picture: no save-under is kept.
    void forgetSaveUnders();

    // First paint: the back buffer of the window's client size.
    void createBackBuffer(int clientWidth, int clientHeight);
    // First paint, after the level: the 128 x 128 blastSave.
    void createBlastSave();
    // Window close. backBufferReady stays as it is until the next showing
    // resets it, as the run's other flags do.
    void release();
};

} // namespace equilo
