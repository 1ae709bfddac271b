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

std::optional<int> LevelEditor::askInsertNumber(int insertKind)
{
    state_.dialogOpen = true;
    std::optional<int> number = ui_.insertDialog(insertKind);
    state_.dialogOpen = false;
    if (number)
        number = clampInsertNumber(catalogue_, insertKind, *number);
    return number;
}

void LevelEditor::recordInsert(std::int32_t list, std::int32_t index)
{
    changed(ObjectAdded{index, readObject(state_, list, index)});
}

void LevelEditor::outOfMemory()
{
    toolkit_.message("Не хватает памяти!", "ПРОБЛЕМА", BoxIcon::Error);
}

void LevelEditor::InsertDecorClick()
{
    const auto n = askInsertNumber(kDecorList);
    if (!n)
        return;
    if (!makeRoomAt(state_.decors, state_.decorCount))
        return outOfMemory();
    Decor &decor = state_.decors[std::size_t(state_.decorCount)];
    decor.sprite = catalogue_.decorSprite(*n);
    decor.x = state_.pointerX;
    decor.y = state_.pointerY;
    ++state_.decorCount;
    recordInsert(kDecorList, state_.decorCount - 1);
    refreshView();
}

void LevelEditor::InsertBuildingClick()
{
    const auto n = askInsertNumber(kObstacleList);
    if (!n)
        return;
    if (!makeRoomAt(state_.buildings, state_.buildingCount))
        return outOfMemory();
    Building &building = state_.buildings[std::size_t(state_.buildingCount)];
    building.sprite = catalogue_.obstacleSprite(*n);
    building.left = state_.pointerX;
    building.right = wrapAdd(state_.pointerX, building.sprite->width);
    building.top = state_.pointerY;
    building.bottom = wrapAdd(state_.pointerY, building.sprite->height);
    ++state_.buildingCount;
    recordInsert(kObstacleList, state_.buildingCount - 1);
    refreshView();
}

void LevelEditor::InsertPersonClick()
{
    const auto n = askInsertNumber(kSubjectList);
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
    person.setLeft(state_.pointerX);
    person.setRight(wrapAdd(state_.pointerX, kSubjectSize));
    person.setTop(state_.pointerY);
    person.setBottom(wrapAdd(state_.pointerY, kSubjectSize));
    person.kind = *n;
    ++state_.personCount;
    recordInsert(kSubjectList, state_.personCount - 1);
    refreshView();
}

} // namespace equilo
