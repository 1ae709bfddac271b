// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The toolkit on real Qt widgets: message boxes and file dialogs with Russian
// texts, cues through a CuePlayer, the steady clock and the calendar. Needs a
// QApplication; everything runs on the user-interface thread.

#include "platform/CuePlayer.h"
#include "platform/Toolkit.h"

namespace equilo {

class QtToolkit : public Toolkit {
public:
    // `cues` may be null: the game then stays silent.
    explicit QtToolkit(CuePlayer *cues = nullptr);

    BoxAnswer messageBox(const MessageBoxRequest &request) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest &request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest &request) override;
    void playCue(std::string_view name) override;
    std::int64_t nowMs() override;
    std::int64_t calendarSeconds() override;
    std::string programFolder() override;
    // A small window "Ждём клуб..." with the text and a button to stop
    // waiting, shown only when the wait lasts longer than showAfterMs;
    // before then the player's input is dropped, so that nothing starts
    // twice.
    bool waitFor(std::string_view what, Awaited &awaited) override;
    void setWaitWindowDelay(int showAfterMs) { waitWindowDelayMs_ = showAfterMs; }

private:
    std::optional<std::string> runFileDialog(const FileDialogRequest &request, bool saving);
    CuePlayer *cues_;
    int waitWindowDelayMs_ = 100;
};

// The "Description (*.eqv *.txt)" lines a file dialog shows for the filters;
// Windows-style ";" separated patterns become space separated.
std::vector<std::string> fileDialogFilters(const std::vector<FileFilter> &filters);

} // namespace equilo
