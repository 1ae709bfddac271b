// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A toolkit for tests and the headless runner: boxes are answered from a queue
// (or with their default button), file dialogs from a queue, every box and
// cue is recorded, and the clock is whatever the caller sets.

#include "platform/Toolkit.h"

#include <deque>
#include <functional>

namespace equilo {

class ScriptedToolkit : public Toolkit {
public:
    BoxAnswer messageBox(const MessageBoxRequest &request) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest &request) override;
    void playCue(std::string_view name) override;
    std::int64_t nowMs() override { return clockMs; }
    std::int64_t calendarSeconds() override { return calendar; }
    std::string programFolder() override { return folder; }

    // Answers for the next boxes, in order. When the queue is empty a YesNo
    // box gets defaultYesNo, a SaveDiscardCancel box Cancel and an OK box Ok.
    std::deque<BoxAnswer> boxAnswers;
    BoxAnswer defaultYesNo = BoxAnswer::Yes;
    // Answers for the next file dialogs, open and save alike; an empty
    // optional (or an empty queue) cancels. A name without an extension gets
    // the request's default extension, as in the real dialogs.
    std::deque<std::optional<std::string>> fileAnswers;

    // Called for each box as it is shown (after it is recorded), e.g. to print it.
    std::function<void(const MessageBoxRequest &)> onBox;
    // The same for each file dialog.
    std::function<void(const FileDialogRequest &)> onFileDialog;

    std::vector<MessageBoxRequest> boxes;
    std::vector<FileDialogRequest> fileDialogs;
    std::vector<std::string> cues;

    std::int64_t clockMs = 0;
    std::int64_t calendar = 0;
    std::string folder = ".";

private:
    std::optional<std::string> nextFileAnswer(const FileDialogRequest &request);
};

} // namespace equilo
