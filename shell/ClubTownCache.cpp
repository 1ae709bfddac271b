// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ClubTownCache.h"

#include "championship/ClubLevels.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/Texts.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <system_error>

namespace equilo {

namespace {

// The kept file's bytes, or nothing when it is missing or too large for a
// club's town.
std::optional<std::string> readKept(const std::filesystem::path &path)
{
    // The error_code overloads report a missing or unreadable file as a value instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    // The size is checked before reading, so an oversized file is never loaded into memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kClubMaxLevelBytes)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The iterators read the stream's buffer directly; a file that could not be opened has its
    // fail flag set and ends here.
    if (!in.good() && !in.eof())
        return std::nullopt;
    return bytes;
}

// Whether bytes are the town identity names.
bool isTown(const std::string &bytes, const LevelIdentity &identity, const LevelIdentifier &identify)
{
    // Without an identifier nothing counts as the town, so keep() accepts neither a kept file nor
    // a fetched body.
    if (!identify)
        return false;
    try {
        const std::optional<LevelIdentity> found = identify(bytes);
        return found && *found == identity;
    } catch (const std::exception &) {
        return false; // no hash library: nothing can be checked
    }
}

} // namespace

bool keepableTownIdentity(const std::string &identity)
{
    // The allowed characters include no slash or dot, so the name fileOf builds stays directly
    // inside the folder. Uppercase digits are refused, which gives a town one spelling only.
    return identity.size() == 64 && std::all_of(identity.begin(), identity.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

ClubTownCache::ClubTownCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ClubTownCache::defaultFolder() { return gameDataFolder() / "club-towns"; }

std::filesystem::path ClubTownCache::fileOf(const LevelIdentity &identity) const
{
    // Does not check identity; keep() does so before calling this.
    return folder_ / (identity + ".eqv");
}

std::string ClubTownCache::keep(const LevelIdentity &identity, const BodyFetch &fetch,
                                const LevelIdentifier &identify) const
{
    // The identity becomes a file's name: nothing else may.
    if (!keepableTownIdentity(identity))
        return translated("ClubTownCache", "Клуб назвал город неверно");
    const std::filesystem::path path = fileOf(identity);
    // A kept file that no longer matches its identity is not an error: it is fetched again and
    // replaced below.
    if (const std::optional<std::string> kept = readKept(path);
        kept && isTown(*kept, identity, identify))
        return {};
    // An unset fetch is treated like a club that sent nothing.
    const std::optional<std::string> body = fetch ? fetch() : std::nullopt;
    if (!body)
        return translated("ClubTownCache", "Клуб не прислал файл города");
    // Size comes first, so an oversized body is not identified at all. The limit is the one
    // readKept applies, so whatever is written here can be read back.
    if (body->size() > kClubMaxLevelBytes || !isTown(*body, identity, identify))
        return translated("ClubTownCache", "Клуб прислал другой город");
    std::filesystem::path failed;
    // A true result means failure, and the folder is made only once there is a checked body to put
    // in it.
    if (makePrivateFolders(folder_, failed))
        return translated("ClubTownCache", "Файл города негде сохранить");
    ReplacementOptions options;
    options.mode = 0600; // the player's own, like the rest of his data folder
    if (replaceFileAtomically(path.string(), *body, options).error != 0)
        return translated("ClubTownCache", "Файл города негде сохранить");
    return {};
}

} // namespace equilo
