// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parts of the window surface drawn since the screen last took them, so
// that the copy to the screen can leave out what the screen already shows.
// Anything not known in detail counts as the whole window.

#include <cstdint>
#include <vector>

namespace equilo {

struct WindowRect {
    int x, y, w, h;
};

class WindowChanges {
public:
    // Something drew anywhere on the window.
    void all()
    {
        whole_ = true;
        rects_.clear();
    }
    // The window changed in (x, y, w, h); empty rectangles change nothing.
    void add(int x, int y, int w, int h);

    bool whole() const { return whole_; }
    bool none() const { return !whole_ && rects_.empty(); }
    const std::vector<WindowRect> &rects() const { return rects_; }

    // The screen took the changes.
    void clear()
    {
        whole_ = false;
        rects_.clear();
    }

private:
    bool whole_ = true;
    std::vector<WindowRect> rects_;
};

} // namespace equilo
