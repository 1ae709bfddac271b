// SPDX-License-Identifier: GPL-3.0-or-later
// The popup menu's insert commands: a decoration, an obstacle or a subject
// with its top-left corner at the insertion point (the last right release).

#include "editor/LevelEditor.h"

#include "platform/Texts.h"

#include "editor/InsertChoice.h"
#include "editor/ObjectPicking.h"
#include "gamewindow/ReentryGuard.h"
#include "world/WrapInt.h"

#include <new>

namespace equilo {

namespace {

// Makes element `count` of the array usable; false when memory ran out, with
// the array as it was.
template <typename T>
bool makeRoomAt(std::vector<T> &array, std::int32_t count)
{
    try {
        // count is the number of objects in use and so also the index of the next slot. With count
        // 5, an array of 5 grows to 6, while one of 25 stays as it is. Growing may move the
        // elements, so callers take their reference to the slot only afterwards.
        if (array.size() <= std::size_t(count))
            array.resize(std::size_t(count) + 1);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace

std::optional<int> LevelEditor::askInsertNumber(InsertList insertKind)
{
    std::optional<int> number;
    {
        // The flag is raised for this block only, so it is released before the caller changes the
        // level or shows a box of its own.
        const ReentryGuard dialog(modal_.dialogOpen);
        number = ui_.insertDialog(insertKind);
    }
    // The callers use the number for a sprite lookup or a cast to SubjectKind without checking it
    // again. A cancelled dialog stays empty.
    if (number)
        number = clampInsertNumber(catalogue_, insertKind, *number);
    return number;
}

void LevelEditor::recordInsert(InsertList list, std::int32_t index)
{
    // The object is read back from the level, so its fields must be filled in and the list's count
    // raised before this call.
    changed(ObjectAdded{index, readObject(state_, list, index)});
}

void LevelEditor::outOfMemory()
{
    // Callers return straight after this box, so a failed insertion raises no count and records no
    // step.
    toolkit_.message(translated("LevelEditor", "Не хватает памяти!"),
                     translated("LevelEditor", "ПРОБЛЕМА"), BoxIcon::Error);
}

void LevelEditor::insertDecoration()
{
    const auto n = askInsertNumber(InsertList::Decoration);
    if (!n)
        return;
    if (!makeRoomAt(state_.level.decorationStorage, state_.level.decorationCount))
        return outOfMemory();
    Decoration &decor = state_.level.decorationStorage[std::size_t(state_.level.decorationCount)];
    decor.sprite = catalogue_.decorSprite(*n);
    // selection_ holds world coordinates here, already converted by pointerUp(), so they go into
    // the object unchanged.
    decor.x = selection_.pointerX;
    decor.y = selection_.pointerY;
    // With 7 decorations the new one fills slot 7, the count becomes 8, and 8 - 1 = 7 is the index
    // recorded.
    ++state_.level.decorationCount;
    recordInsert(InsertList::Decoration, state_.level.decorationCount - 1);
    refreshView();
}

void LevelEditor::insertObstacle()
{
    const auto n = askInsertNumber(InsertList::Obstacle);
    if (!n)
        return;
    if (!makeRoomAt(state_.level.obstacleStorage, state_.level.obstacleCount))
        return outOfMemory();
    Obstacle &building = state_.level.obstacleStorage[std::size_t(state_.level.obstacleCount)];
    // The sprite has to be set first, as the right and bottom edges come from its size: at x 200 a
    // sprite 60 wide gives left 200 and right 260.
    building.sprite = catalogue_.obstacleSprite(*n);
    building.left = selection_.pointerX;
    building.right = wrapAdd(selection_.pointerX, building.sprite->width);
    building.top = selection_.pointerY;
    building.bottom = wrapAdd(selection_.pointerY, building.sprite->height);
    ++state_.level.obstacleCount;
    recordInsert(InsertList::Obstacle, state_.level.obstacleCount - 1);
    refreshView();
}

void LevelEditor::insertSubject()
{
    const auto n = askInsertNumber(InsertList::Subject);
    if (!n)
        return;
    // Tested before makeRoomAt(), which knows no limit and would simply grow the array. The player
    // is subject 0 and counts towards the limit too.
    if (state_.level.subjectCount >= kSubjectLimit) {
        toolkit_.message(
            fillIn(translated("LevelEditor",
                              "Извини, число субъектов\nпрограммно ограничено до %1.\nБольше "
                              "добавить никого нельзя :-(\nЕсли тебя это утешит, то можешь\n"
                              "вместо этого добавить зданий\nили декораций."),
                   {std::to_string(kSubjectLimit)}),
            translated("LevelEditor", "Не могу добавить субъекта"), BoxIcon::Warning);
        return;
    }
    // An editing run's array already holds 25 constructed subjects; this only
    // guards a level set up with fewer.
    if (!makeRoomAt(state_.level.subjectStorage, state_.level.subjectCount))
        return outOfMemory();
    Subject &person = state_.level.subjectStorage[std::size_t(state_.level.subjectCount)];
    person.setLeft(selection_.pointerX);
    // A subject's box is a square of kSubjectSize whatever its kind, unlike an obstacle's, which
    // follows the sprite.
    person.setRight(wrapAdd(selection_.pointerX, kSubjectSize));
    person.setTop(selection_.pointerY);
    person.setBottom(wrapAdd(selection_.pointerY, kSubjectSize));
    person.kind = SubjectKind(*n);
    ++state_.level.subjectCount;
    recordInsert(InsertList::Subject, state_.level.subjectCount - 1);
    refreshView();
}

} // namespace equilo
