// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/StoreRefusal.h"

#include "platform/PrintableText.h"

#include <iostream>
#include <string>

namespace equilo {

// Builds the complete line before a single insertion and flush, so it reaches stderr at once; a
// null cause reads "an earlier failure", and what is written unescaped.
void reportStoreRefusal(const std::filesystem::path &file, const char *what, const std::exception *cause)
{
    std::string line = "equilo: " + printableText(file.string()) + " " + what + ": " +
                       (cause ? printableText(cause->what()) : std::string("an earlier failure")) + "\n";
    std::cerr << line << std::flush;
}

} // namespace equilo
