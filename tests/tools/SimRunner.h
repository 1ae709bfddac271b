// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Running the equilo-sim program from a test: its exit status and its
// output lines, with files in the test's temporary folder.

#include <string>
#include <vector>

namespace equilo::test {

struct SimResult {
    int status = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

// A path in the test's temporary folder, named after the test and the process.
std::string tempPath(const std::string &name);
std::string writeFile(const std::string &name, const std::string &text);
std::vector<std::string> readLines(const std::string &path);
// Runs equilo-sim with the arguments (shell words, quoted by the caller).
SimResult runSim(const std::string &args);
// The --help text, its lines joined by spaces.
std::string helpText();

} // namespace equilo::test
