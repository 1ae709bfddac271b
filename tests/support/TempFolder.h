// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A fresh folder per test, removed with everything in it afterwards. Its
// name is unique (mkdtemp), so tests running side by side never share one.

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace equilo::testing {

// Creates a new, empty folder "<prefix>-XXXXXX" in the system's temporary
// folder, readable by this user alone, and returns it; the caller removes
// it. Raises when it cannot.
inline std::filesystem::path makeTempFolder(std::string_view prefix = "equilo-test")
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

class TempFolder {
public:
    explicit TempFolder(std::string_view prefix = "equilo-test") : path_(makeTempFolder(prefix)) {}
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;
    const std::filesystem::path &path() const { return path_; }
    // A file or folder inside this one.
    std::filesystem::path operator/(const std::filesystem::path &name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

} // namespace equilo::testing
