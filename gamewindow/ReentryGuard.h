// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A handler that can run a nested event loop (a message box, a dialog) may be
// entered again from inside it; its busy flag says so. The guard raises the
// flag for its scope and lowers it however the scope is left.

namespace equilo {

class ReentryGuard {
public:
    explicit ReentryGuard(bool &busy) : busy_(busy) { busy_ = true; }
    ~ReentryGuard() { busy_ = false; }
    ReentryGuard(const ReentryGuard &) = delete;
    ReentryGuard &operator=(const ReentryGuard &) = delete;

private:
    bool &busy_;
};

} // namespace equilo
