// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The window toolkit services the game logic calls: message boxes, file
// dialogs, sound cues, the clock and the program's folder. The Qt realisation
// shows real windows; the scripted one answers from a queue for tests and the
// headless runner.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace equilo {

enum class BoxIcon { None, Error, Warning, Question, Information };
// SaveDiscardCancel: "Сохранить" / "Не сохранять" / "Отмена", for leaving
// with unsaved work.
enum class BoxButtons { Ok, YesNo, SaveDiscardCancel };
enum class BoxAnswer { Ok, Yes, No, Save, Discard, Cancel };

struct MessageBoxRequest {
    std::string text;    // UTF-8
    std::string caption; // UTF-8
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
};

struct FileFilter {
    std::string description; // "Уровни Эквило"
    std::string pattern;     // "*.eqv"
};

struct FileDialogRequest {
    std::string title;
    std::vector<FileFilter> filters;
    std::string defaultExtension; // without the dot; added when a chosen name has none
                                  // (when opening, only if nothing has the name as given)
    std::string initialFolder;
    std::string initialName;
    bool overwritePrompt = false;    // save: ask before replacing an existing file
    bool mustExist = false;          // open: only existing files
    std::vector<std::string> places; // folders added to the dialog's side bar
};

// Work running on another thread that a caller waits for (a club's answer).
class Awaited {
public:
    virtual ~Awaited() = default;
    virtual bool finished() const = 0;
    // wake is called once, on any thread, when the work finishes (at once
    // when it already has).
    virtual void whenFinished(std::function<void()> wake) = 0;
};

class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Modal; returns Yes or No for YesNo boxes, Save, Discard or Cancel for
    // SaveDiscardCancel boxes (closing the box is Cancel), Ok otherwise.
    virtual BoxAnswer messageBox(const MessageBoxRequest &request) = 0;

    // Full path of the chosen file, or nothing when the dialog was cancelled.
    virtual std::optional<std::string> openFileDialog(const FileDialogRequest &request) = 0;
    virtual std::optional<std::string> saveFileDialog(const FileDialogRequest &request) = 0;

    // Starts the named cue ("boom", "capture", ...) and returns at once.
    virtual void playCue(std::string_view name) = 0;

    // Milliseconds on a clock that only moves forward; used for spans.
    virtual std::int64_t nowMs() = 0;
    // Calendar time in whole seconds, used to seed the random generator.
    virtual std::int64_t calendarSeconds() = 0;

    // The folder of the program's own file.
    virtual std::string programFolder() = 0;

    // Waits until awaited finishes. The Qt realisation keeps the windows'
    // events going meanwhile (timers, painting) and, after a moment, shows
    // `what` with a button to stop waiting; false when the player stopped
    // waiting, and the work then finishes unwatched. This one blocks.
    virtual bool waitFor(std::string_view what, Awaited &awaited);

    // Convenience for the common boxes.
    BoxAnswer message(std::string text, std::string caption, BoxIcon icon,
                      BoxButtons buttons = BoxButtons::Ok)
    {
        return messageBox({std::move(text), std::move(caption), icon, buttons});
    }
};

// Appends the default extension when the file name part has none.
std::string withDefaultExtension(const std::string &path, const std::string &extension);

// The path an open dialog gives for a typed name: the name as given when
// something is there, or else with the default extension added.
std::string openDialogPath(const std::string &path, const std::string &extension);

// Why a file dialog refuses the chosen file and asks again.
enum class FileChoiceProblem {
    None,
    NotFound,       // open: nothing there
    NotAFile,       // open: a folder, named pipe or device
    FolderMissing,  // save: the folder does not exist
    WriteProtected, // save: the file exists but may not be written
};

// An open dialog takes only an existing regular file.
FileChoiceProblem openChoiceProblem(const std::string &path);
// A save dialog takes a name in an existing folder, and an existing file only
// when it may be written.
FileChoiceProblem saveChoiceProblem(const std::string &path);
// The text of the box that says so (UTF-8).
std::string fileChoiceMessage(FileChoiceProblem problem, const std::string &path);

} // namespace equilo
