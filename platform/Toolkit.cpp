// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Toolkit.h"

#include "platform/Texts.h"

#include "platform/FileAccess.h"

#include <sys/stat.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace equilo {

// Blocks a caller until work on another thread ends, and settles which path a file dialog yields
// or why it is refused. The path functions share no state: the extension helpers turn a typed name
// into a path, the two checks turn a path into a FileChoiceProblem, and fileChoiceMessage turns
// that value into text. What they learn from the file system holds only for the moment of the
// call.
bool Toolkit::waitFor(std::string_view what, Awaited &awaited)
{
    (void)what;
    struct Signal {
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
    };
    // Shared with the wake, which may run after this returns.
    auto signal = std::make_shared<Signal>();
    // Registered before the mutex is taken: wake may run at once on this very thread, and locking
    // a mutex this thread already holds would hang it.
    awaited.whenFinished([signal] {
        const std::lock_guard lock(signal->mutex);
        signal->done = true;
        signal->changed.notify_all();
    });
    std::unique_lock lock(signal->mutex);
    // Testing done covers both a wake that came before the wait began and a wait that returns
    // without a notification.
    signal->changed.wait(lock, [&] { return signal->done; });
    return true;
}

std::string withDefaultExtension(const std::string &path, const std::string &extension)
{
    if (extension.empty() || path.empty())
        return path;
    // Only the name part is searched, so a dot in a folder's name does not count. Any dot in the
    // name does: "level" with "eqv" becomes "level.eqv", while "level.old" stays as it is.
    const std::string name = fileNameOf(path);
    if (name.empty() || name.find('.') != std::string::npos)
        return path;
    return path + "." + extension;
}

std::string openDialogPath(const std::string &path, const std::string &extension)
{
    struct stat info {};
    // Anything found under the name counts, a folder too, so openChoiceProblem can then answer
    // NotAFile for it.
    if (!path.empty() && ::stat(path.c_str(), &info) == 0)
        return path;
    return withDefaultExtension(path, extension);
}

FileChoiceProblem openChoiceProblem(const std::string &path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file is judged as that file.
    if (::stat(path.c_str(), &info) != 0)
        return FileChoiceProblem::NotFound;
    return S_ISREG(info.st_mode) ? FileChoiceProblem::None : FileChoiceProblem::NotAFile;
}

FileChoiceProblem saveChoiceProblem(const std::string &path)
{
    if (!folderExists(path))
        return FileChoiceProblem::FolderMissing;
    if (isWriteProtected(path))
        return FileChoiceProblem::WriteProtected;
    return FileChoiceProblem::None;
}

std::string fileChoiceMessage(FileChoiceProblem problem, const std::string &path)
{
    const std::string name = fileNameOf(path);
    switch (problem) {
    case FileChoiceProblem::None: break;
    case FileChoiceProblem::NotFound:
        return fillIn(translated("Toolkit", "Файл «%1» не найден."), {name});
    case FileChoiceProblem::NotAFile:
        return fillIn(translated("Toolkit", "«%1» — не обычный файл, уровень из него не прочитать."),
                      {name});
    case FileChoiceProblem::FolderMissing:
        // The one message that names the folder and not the file.
        return fillIn(translated("Toolkit", "Папка «%1» не существует."), {folderOf(path)});
    case FileChoiceProblem::WriteProtected:
        return fillIn(translated("Toolkit", "Файл «%1» защищён от записи.\nВыберите другое имя."),
                      {name});
    }
    return {};
}

} // namespace equilo
