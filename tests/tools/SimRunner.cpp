// SPDX-License-Identifier: GPL-3.0-or-later
#include "SimRunner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

namespace equilo::test {
// Runs equilo-sim through the shell and hands its exit status and output back as values. Every
// path carries the process id and the current test's name, so these helpers work only inside a
// running test.
std::string tempPath(const std::string &name)
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps two test runs on one machine apart.
    return ::testing::TempDir() + "sim-" + std::to_string(::getpid()) + "-" + info->name() + "-" + name;
}

std::string writeFile(const std::string &name, const std::string &text)
{
    const std::string path = tempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<std::string> readLines(const std::string &path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    // An unopened file gives no lines, just like an empty one.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

SimResult runSim(const std::string &args)
{
    // Each run in a test overwrites these two files, so their lines are copied into the result
    // before returning.
    const std::string out = tempPath("stdout"), err = tempPath("stderr");
    const std::string command = std::string("'") + EQUILO_SIM + "' " + args + " >'" + out + "' 2>'" +
                                err + "'";
    const int raw = std::system(command.c_str());
    SimResult r;
    // std::system returns a wait status, not the exit code; -1 marks a run that did not exit
    // normally.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = readLines(out);
    r.err = readLines(err);
    return r;
}

// The --help text, its lines joined by spaces.
std::string helpText()
{
    const SimResult help = runSim("--help");
    EXPECT_EQ(help.status, 0);
    std::string text;
    for (const auto &line : help.out)
        text += line + " ";
    return text;
}
} // namespace equilo::test
