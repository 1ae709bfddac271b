// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's undo history, without Qt so that the editor stays testable and
// replayable without a display: every change to the level (an insert, a
// delete, a drag, new properties) is one step that can be undone and redone,
// and a clean mark tells whether the level differs from the one opened or
// last saved.

#include "editor/LevelEdits.h"

#include <cstddef>
#include <deque>
#include <variant>

namespace equilo {

// value was put at index of its list.
struct ObjectAdded {
    std::int32_t index = 0;
    ObjectValue value;
};

// value was taken out of index of its list.
struct ObjectRemoved {
    std::int32_t index = 0;
    ObjectValue value;
};

// The object at index of its list changed from before to after (a drag).
struct ObjectChanged {
    std::int32_t index = 0;
    ObjectValue before;
    ObjectValue after;
};

// The properties dialog changed the level's frame.
struct FrameChanged {
    LevelFrame before;
    LevelFrame after;
};

using EditStep = std::variant<ObjectAdded, ObjectRemoved, ObjectChanged, FrameChanged>;

// Makes the step's change again (redo) or takes it back (undo). Throws only
// std::bad_alloc, and then leaves the state as it was.
void redoStep(MatchState &state, const EditStep &step);
void undoStep(MatchState &state, const EditStep &step);

class EditHistory {
public:
    // The oldest steps are forgotten beyond this many.
    static constexpr std::size_t kDefaultLimit = 1000;

    explicit EditHistory(std::size_t limit = kDefaultLimit) : limit_(limit < 1 ? 1 : limit) {}

    // A new level: no steps, and clean.
    void reset();

    // A change already made to the level. Drops the steps that could have
    // been redone.
    void record(EditStep step);

    bool canUndo() const { return done_ > 0; }
    bool canRedo() const { return done_ < steps_.size(); }

    // Take back the last change or make the next undone one again; false when
    // there is none. If the change throws, the history stays where it was.
    bool undo(MatchState &state);
    bool redo(MatchState &state);

    // The level as it stands is the saved one.
    void markClean() { clean_ = std::ptrdiff_t(done_); }
    // The level differs from the one opened or last saved.
    bool modified() const { return clean_ != std::ptrdiff_t(done_); }

    std::size_t undoCount() const { return done_; }
    std::size_t redoCount() const { return steps_.size() - done_; }

private:
    std::size_t limit_;
    std::deque<EditStep> steps_;
    std::size_t done_ = 0;     // steps_[0 .. done_) are in effect
    std::ptrdiff_t clean_ = 0; // done_ at the last save; -1 once out of reach
};

} // namespace equilo
