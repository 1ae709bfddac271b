// The popup menu's insert commands: a decoration, an obstacle or a subject
// with its top-left corner at the insertion point (the last right release).

#include "editor/LevelEditor.h"

#include "editor/InsertChoice.h"
#include "editor/ObjectPicking.h"
#include "match/WrapInt.h"

#include <new>

namespace equilo {

namespace {

// Makes element `count` of the array usable; false when memory ran out, with
// the array as it was.
template <typename T>
bool makeRoomAt(std::vector<T> &array, std::int32_t count)
{
    try {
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
    state_.dialogOpen = true;
    std::optional<int> number = ui_.insertDialog(insertKind);
    state_.dialogOpen = false;
    if (number)
        number = clampInsertNumber(catalogue_, insertKind, *number);
    return number;
}

void LevelEditor::recordInsert(InsertList list, std::int32_t index)
{
    changed(ObjectAdded{index, readObject(state_, list, index)});
}

void LevelEditor::outOfMemory() { toolkit_.message("Не хватает памяти!", "ПРОБЛЕМА", BoxIcon::Error); }

void LevelEditor::insertDecoration()
{
    const auto n = askInsertNumber(InsertList::Decoration);
    if (!n)
        return;
    if (!makeRoomAt(state_.decors, state_.decorCount))
        return outOfMemory();
    Decor &decor = state_.decors[std::size_t(state_.decorCount)];
    decor.sprite = catalogue_.decorSprite(*n);
    decor.x = selection_.pointerX;
    decor.y = selection_.pointerY;
    ++state_.decorCount;
    recordInsert(InsertList::Decoration, state_.decorCount - 1);
    refreshView();
}

void LevelEditor::insertObstacle()
{
    const auto n = askInsertNumber(InsertList::Obstacle);
    if (!n)
        return;
    if (!makeRoomAt(state_.buildings, state_.buildingCount))
        return outOfMemory();
    Building &building = state_.buildings[std::size_t(state_.buildingCount)];
    building.sprite = catalogue_.obstacleSprite(*n);
    building.left = selection_.pointerX;
    building.right = wrapAdd(selection_.pointerX, building.sprite->width);
    building.top = selection_.pointerY;
    building.bottom = wrapAdd(selection_.pointerY, building.sprite->height);
    ++state_.buildingCount;
    recordInsert(InsertList::Obstacle, state_.buildingCount - 1);
    refreshView();
}

void LevelEditor::insertSubject()
{
    const auto n = askInsertNumber(InsertList::Subject);
    if (!n)
        return;
    if (state_.personCount >= kSubjectLimit) {
        toolkit_.message("Извини, число субъектов\nпрограммно ограничено до " +
                             std::to_string(kSubjectLimit) +
                             ".\nБольше добавить никого нельзя :-(\nЕсли тебя это утешит, то можешь\n"
                             "вместо этого добавить зданий\nили декораций.",
                         "Не могу добавить субъекта", BoxIcon::Warning);
        return;
    }
    // An editing run's array already holds 25 constructed subjects; this only
    // guards a level set up with fewer.
    if (!makeRoomAt(state_.persons, state_.personCount))
        return outOfMemory();
    Person &person = state_.persons[std::size_t(state_.personCount)];
    person.setLeft(selection_.pointerX);
    person.setRight(wrapAdd(selection_.pointerX, kSubjectSize));
    person.setTop(selection_.pointerY);
    person.setBottom(wrapAdd(selection_.pointerY, kSubjectSize));
    person.kind = PersonKind(*n);
    ++state_.personCount;
    recordInsert(InsertList::Subject, state_.personCount - 1);
    refreshView();
}

} // namespace equilo
