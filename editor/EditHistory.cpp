// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/EditHistory.h"

#include <utility>

namespace equilo {

// Added and removed steps take their list from the value through listOf. The stored index fits
// only when all earlier steps are in effect.
void redoStep(MatchState &state, const EditStep &step)
{
    if (const auto *added = std::get_if<ObjectAdded>(&step))
        insertObject(state, added->index, added->value);
    else if (const auto *removed = std::get_if<ObjectRemoved>(&step))
        removeObject(state, listOf(removed->value), removed->index);
    else if (const auto *changed = std::get_if<ObjectChanged>(&step))
        writeObject(state, changed->index, changed->after);
    else
        writeLevelFrame(state, std::get<FrameChanged>(step).after);
}

// Mirrors redoStep with insertion and removal swapped and before in place of after, so steps must
// be undone newest first.
void undoStep(MatchState &state, const EditStep &step)
{
    if (const auto *added = std::get_if<ObjectAdded>(&step))
        removeObject(state, listOf(added->value), added->index);
    else if (const auto *removed = std::get_if<ObjectRemoved>(&step))
        insertObject(state, removed->index, removed->value);
    else if (const auto *changed = std::get_if<ObjectChanged>(&step))
        writeObject(state, changed->index, changed->before);
    else
        writeLevelFrame(state, std::get<FrameChanged>(step).before);
}

void EditHistory::reset()
{
    steps_.clear();
    done_ = 0;
    clean_ = 0;
}

// Saved at 5 and undone to 3, clean_ becomes -1 here; otherwise two new edits would bring done_
// back to 5 and a different level would pass as saved.
void EditHistory::record(EditStep step)
{
    // The saved level was among the steps dropped: no undo can reach it now.
    if (clean_ > std::ptrdiff_t(done_))
        clean_ = -1;
    steps_.erase(steps_.begin() + std::ptrdiff_t(done_), steps_.end());
    steps_.push_back(std::move(step));
    ++done_;
    if (steps_.size() > limit_) {
        steps_.pop_front();
        --done_;
        // Losing the oldest step shifts positions down: a clean_ of 3 becomes 2, while 0 becomes
        // -1 because the state before that step is gone.
        clean_ = clean_ > 0 ? clean_ - 1 : -1;
    }
}

bool EditHistory::undo(MatchState &state)
{
    if (!canUndo())
        return false;
    // done_ moves only after undoStep returns, so a throw keeps both in agreement.
    undoStep(state, steps_[done_ - 1]);
    --done_;
    return true;
}

bool EditHistory::redo(MatchState &state)
{
    if (!canRedo())
        return false;
    redoStep(state, steps_[done_]);
    ++done_;
    return true;
}

} // namespace equilo
