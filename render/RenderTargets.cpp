#include "render/RenderTargets.h"

namespace equilo {

void RenderTargets::createBackBuffer(int clientWidth, int clientHeight)
{
    backBuffer = Surface(clientWidth, clientHeight);
    backBufferReady = true;
}

void RenderTargets::createBlastSave()
{
    blastSave = Surface(kBlastSaveSize, kBlastSaveSize);
    chargeUnderSaved = false;
}

void RenderTargets::release()
{
    blastSave = Surface();
    chargeUnderSaved = false;
    if (backBufferReady)
        backBuffer = Surface();
}

} // namespace equilo
