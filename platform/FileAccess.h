// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Questions about a file's place on disk that the file dialogs and the level
// files ask before they open or replace it. Paths are UTF-8.

#include <optional>
#include <string>

namespace equilo {

// The file a path finally names once every symbolic link in its last part is
// followed (relative links from the link's own folder). A path that is no
// link comes back unchanged; a dangling link gives the path it points to.
// Nothing after 40 links, or when a link cannot be read.
std::optional<std::string> followLinks(const std::string &path);

// The path names an existing file (links followed) that must not be replaced:
// the user may not write it, or it carries no write permission at all (which
// the superuser would otherwise ignore).
bool isWriteProtected(const std::string &path);

// The path names an existing regular file (links followed); a folder, a
// named pipe or a device does not count.
bool isRegularFile(const std::string &path);

// What stands at a path a file is about to be saved to. A save replaces
// only a regular file, or the link to one (the link itself, not followed),
// or makes a new one; anything else is refused by what it is.
enum class SaveTarget {
    New,          // nothing there yet
    RegularFile,  // a regular file, or a symbolic link to one
    Folder,       // a folder (or a link to one)
    Device,       // a character or block device (or a link to one)
    NamedPipe,    // a FIFO (or a link to one)
    Socket,       // a Unix socket (or a link to one)
    DanglingLink, // a link to nothing, or to a loop of links
    Unknown,      // the path cannot be examined (no search permission, too long)
};
SaveTarget saveTargetOf(const std::string &path);
// Why a refused target is refused, in English for logs and tools ("a
// device, not a file"); empty for an accepted one.
std::string saveTargetRefusal(SaveTarget target);
inline bool saveTargetAccepted(SaveTarget target)
{
    return target == SaveTarget::New || target == SaveTarget::RegularFile;
}

// The last part of a path: the file's name without its folder.
std::string fileNameOf(const std::string &path);

// The folder part of a path ("." for a bare name, "/" for the root).
std::string folderOf(const std::string &path);

// The folder part of the path exists and is a folder (links followed).
bool folderExists(const std::string &path);

} // namespace equilo
