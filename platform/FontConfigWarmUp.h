// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads the machine's font configuration (fontconfig's files and caches) on
// a thread of its own, so that the first font the program asks for finds it
// read. fontconfig builds the configuration once per process, for whichever
// thread asks first; the text code must not ask before the warm-up is
// destroyed, or both threads would read it.

#include <thread>

namespace equilo {

class FontConfigWarmUp {
public:
    // Starts reading; without a thread to spare, the first font reads it.
    FontConfigWarmUp();
    // Waits for the reading.
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp &) = delete;
    FontConfigWarmUp &operator=(const FontConfigWarmUp &) = delete;

private:
    std::thread reader_;
};

} // namespace equilo
