// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/ReplayFileWatch.h"

#include "platform/PrintableText.h"
#include "platform/Texts.h"
#include "shell/GameWindow.h"
#include "shell/ReplayCheckRun.h"
#include "shell/ReplayFileOpen.h"

namespace equilo {

std::string replayFailsCheckMessage(const std::string &path, const std::string &mismatch)
{
    // The reason is the check's own line (English, as in the logs): it
    // names what differs in figures a player can follow.
    return fillIn(translated("ReplayFileWatch",
                             "Повтор %1 не прошёл проверку: итог этого матча не засчитали бы.\n"
                             "Причина: %2"),
                  {path, mismatch});
}

ReplayVerdict watchThenCheckReplay(GameWindow &window, Toolkit &toolkit, const Replay &replay,
                                   const std::string &path, std::ostream &log)
{
    window.watchReplay(replay);
    // After the playback: the check and a playback share the process's
    // random generator.
    ReplayVerdict verdict = checkReplayShowingProgress(&window, replay, window.core().catalogue(),
                                                       window.core().pictures());
    if (!verdict.holds) {
        log << "equilo: " << printableText(path)
            << ": the replay does not check out: " << printableText(verdict.mismatch) << '\n';
        toolkit.message(replayFailsCheckMessage(path, verdict.mismatch), replayFileBoxCaption(),
                        BoxIcon::Warning);
    }
    return verdict;
}

} // namespace equilo
