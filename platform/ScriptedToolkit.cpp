// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScriptedToolkit.h"

namespace equilo {

// Each dialog records its request, runs the caller's hook and only then takes an answer from the
// front of a queue, so a hook can still queue the answer for the dialog it is told about. Both
// file dialogs share one path and one queue, while cues are only recorded.
BoxAnswer ScriptedToolkit::messageBox(const MessageBoxRequest &request)
{
    boxes.push_back(request);
    if (onBox)
        onBox(request);
    BoxAnswer answer = BoxAnswer::Ok;
    if (request.buttons == BoxButtons::YesNo)
        answer = defaultYesNo;
    else if (request.buttons == BoxButtons::SaveDiscardCancel)
        answer = BoxAnswer::Cancel;
    if (!boxAnswers.empty()) {
        answer = boxAnswers.front();
        boxAnswers.pop_front();
    }
    return answer;
}

std::optional<std::string> ScriptedToolkit::nextFileAnswer(const FileDialogRequest &request)
{
    fileDialogs.push_back(request);
    if (onFileDialog)
        onFileDialog(request);
    if (fileAnswers.empty())
        return std::nullopt;
    // A queued cancel uses up an entry like a name does: with an empty optional and then "a"
    // queued, the first dialog cancels and the second gets "a".
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    // Both dialogs add the default extension to a name typed without one.
    if (answer)
        answer = withDefaultExtension(*answer, request.defaultExtension);
    return answer;
}

std::optional<std::string> ScriptedToolkit::openFileDialog(const FileDialogRequest &request)
{
    return nextFileAnswer(request);
}

std::optional<std::string> ScriptedToolkit::saveFileDialog(const FileDialogRequest &request)
{
    return nextFileAnswer(request);
}

void ScriptedToolkit::playCue(std::string_view name) { cues.emplace_back(name); }

} // namespace equilo
