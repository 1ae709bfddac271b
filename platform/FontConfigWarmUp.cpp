// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

#include <system_error>

namespace equilo {

FontConfigWarmUp::FontConfigWarmUp()
{
    try {
        reader_ = std::thread([] { FcInit(); });
    } catch (const std::system_error &) {
        // No thread: Qt reads the configuration when it first needs it.
    }
}

FontConfigWarmUp::~FontConfigWarmUp()
{
    if (reader_.joinable())
        reader_.join();
}

} // namespace equilo
