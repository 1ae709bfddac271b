// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the process writes to its standard error while a piece of code runs:
// descriptor 2 goes to a temporary file for the call and comes back after.

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace equilo::testing {

// Nothing when the descriptor could not be redirected.
inline std::optional<std::string> capturedStderr(const std::function<void()> &run)
{
    std::fflush(stderr);
    const int saved = ::dup(2);
    std::FILE *capture = std::tmpfile();
    if (saved < 0 || !capture) {
        if (saved >= 0)
            ::close(saved);
        if (capture)
            std::fclose(capture);
        return std::nullopt;
    }
    ::dup2(::fileno(capture), 2);
    run();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::rewind(capture);
    std::string said;
    for (int c; (c = std::fgetc(capture)) != EOF;)
        said.push_back(char(c));
    std::fclose(capture);
    return said;
}

} // namespace equilo::testing
