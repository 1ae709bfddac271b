// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/RenderTargets.h"

namespace equilo {

// Creates and drops the surfaces of a run and keeps the per-subject save-unders, which grow on
// demand.
void RenderTargets::createBackBuffer(int clientWidth, int clientHeight)
{
    backBuffer = Surface(clientWidth, clientHeight);
    backBufferReady = true;
}

void RenderTargets::createBlastSave()
{
    blastSave = Surface(kBlastSaveSize, kBlastSaveSize);
    chargeUnderSaved = false;
    blastShown = false;
}

SubjectSaveUnder &RenderTargets::saveUnderOf(std::size_t index)
{
    // Growing may move the elements, so a reference from an earlier call must not be kept across
    // one with a larger index.
    if (index >= subjectSaveUnders.size())
        subjectSaveUnders.resize(index + 1);
    return subjectSaveUnders[index];
}

bool RenderTargets::pictureDrawn(std::size_t index) const
{
    // True matches the default of a newly made save-under.
    return index >= subjectSaveUnders.size() || subjectSaveUnders[index].drawn;
}

bool RenderTargets::pictureShown(std::size_t index) const
{
    return index >= subjectSaveUnders.size() || subjectSaveUnders[index].shown;
}

void RenderTargets::forgetSaveUnders()
{
    // Only saved is cleared: drawn and shown record how far a subject's picture has wound down,
    // which a redraw must not undo.
    for (SubjectSaveUnder &under : subjectSaveUnders)
        under.saved = false;
}

void RenderTargets::release()
{
    subjectSaveUnders.clear();
    blastSave = Surface();
    chargeUnderSaved = false;
    blastShown = false;
    if (backBufferReady)
        backBuffer = Surface();
}

} // namespace equilo
