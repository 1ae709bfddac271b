#include "editor/LevelEdits.h"

#include "editor/ObjectPicking.h"

#include <algorithm>
#include <cstddef>

namespace equilo {

namespace {

SubjectValue subjectValue(const Person &p)
{
    return {p.shown, p.fixLeft, p.fixTop, p.fixRight, p.fixBottom,          p.left,   p.top,
            p.right, p.bottom,  p.vx,     p.vy,       std::int32_t(p.kind), p.active, p.drawn};
}

void storeSubject(Person &p, const SubjectValue &v)
{
    p.shown = v.shown;
    p.fixLeft = v.fixLeft;
    p.fixTop = v.fixTop;
    p.fixRight = v.fixRight;
    p.fixBottom = v.fixBottom;
    p.left = v.left;
    p.top = v.top;
    p.right = v.right;
    p.bottom = v.bottom;
    p.vx = v.vx;
    p.vy = v.vy;
    p.kind = PersonKind(v.kind);
    p.active = v.active;
    p.drawn = v.drawn;
}

template <typename T>
void insertAt(std::vector<T> &array, std::int32_t &count, std::int32_t index, const T &value)
{
    array.insert(array.begin() + index, value);
    ++count;
}

template <typename T>
void eraseAt(std::vector<T> &array, std::int32_t &count, std::int32_t index)
{
    array.erase(array.begin() + index);
    --count;
}

} // namespace

bool sameObject(const ObjectValue &a, const ObjectValue &b)
{
    if (a.index() != b.index())
        return false;
    if (const auto *x = std::get_if<Building>(&a)) {
        const auto &y = std::get<Building>(b);
        return x->left == y.left && x->top == y.top && x->right == y.right && x->bottom == y.bottom &&
               x->sprite == y.sprite;
    }
    if (const auto *x = std::get_if<Decor>(&a)) {
        const auto &y = std::get<Decor>(b);
        return x->x == y.x && x->y == y.y && x->sprite == y.sprite;
    }
    return std::get<SubjectValue>(a) == std::get<SubjectValue>(b);
}

InsertList listOf(const ObjectValue &value)
{
    if (std::holds_alternative<Building>(value))
        return InsertList::Obstacle;
    if (std::holds_alternative<Decor>(value))
        return InsertList::Decoration;
    return InsertList::Subject;
}

ObjectValue readObject(const MatchState &state, InsertList list, std::int32_t index)
{
    const auto i = std::size_t(index);
    switch (list) {
    case InsertList::Obstacle: return state.buildings[i];
    case InsertList::Decoration: return state.decors[i];
    default: return subjectValue(state.persons[i]);
    }
}

void writeObject(MatchState &state, std::int32_t index, const ObjectValue &value)
{
    const auto i = std::size_t(index);
    if (const auto *b = std::get_if<Building>(&value))
        state.buildings[i] = *b;
    else if (const auto *d = std::get_if<Decor>(&value))
        state.decors[i] = *d;
    else
        storeSubject(state.persons[i], std::get<SubjectValue>(value));
}

void insertObject(MatchState &state, std::int32_t index, const ObjectValue &value)
{
    if (const auto *b = std::get_if<Building>(&value))
        return insertAt(state.buildings, state.buildingCount, index, *b);
    if (const auto *d = std::get_if<Decor>(&value))
        return insertAt(state.decors, state.decorCount, index, *d);
    // The subject array keeps its spare slots: fill the first unused one and
    // rotate it into place.
    const auto count = std::size_t(state.personCount);
    if (state.persons.size() <= count)
        state.persons.resize(count + 1);
    Person &slot = state.persons[count];
    slot = Person();
    storeSubject(slot, std::get<SubjectValue>(value));
    std::rotate(state.persons.begin() + index, state.persons.begin() + std::ptrdiff_t(count),
                state.persons.begin() + std::ptrdiff_t(count) + 1);
    ++state.personCount;
}

void removeObject(MatchState &state, InsertList list, std::int32_t index)
{
    switch (list) {
    case InsertList::Obstacle: return eraseAt(state.buildings, state.buildingCount, index);
    case InsertList::Decoration: return eraseAt(state.decors, state.decorCount, index);
    default: {
        const auto last = std::ptrdiff_t(state.personCount) - 1;
        std::rotate(state.persons.begin() + index, state.persons.begin() + index + 1,
                    state.persons.begin() + last + 1);
        state.persons[std::size_t(last)] = Person();
        --state.personCount;
    }
    }
}

LevelFrame readLevelFrame(const MatchState &state)
{
    LevelFrame frame{
        state.areaLeft, state.areaTop, state.areaRight, state.areaBottom, state.pageX, state.pageY, 0};
    if (!state.arms.empty())
        frame.grenades = state.arms[0].stock;
    return frame;
}

void writeLevelFrame(MatchState &state, const LevelFrame &frame)
{
    state.areaLeft = frame.areaLeft;
    state.areaTop = frame.areaTop;
    state.areaRight = frame.areaRight;
    state.areaBottom = frame.areaBottom;
    state.pageX = frame.pageX;
    state.pageY = frame.pageY;
    if (!state.arms.empty())
        state.arms[0].stock = frame.grenades;
}

} // namespace equilo
