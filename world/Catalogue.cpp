// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/Catalogue.h"

#include "platform/Texts.h"

#include "platform/Pictures.h"

namespace equilo {

// Holds the names and sizes of obstacles, decorations and subjects, and fills one flat sprite
// array from numbered bitmaps. A row's position in its table is the kind's number, so inserting or
// reordering rows changes what existing numbers mean. fill sets the last bitmap ids from the table
// sizes, loads the sprites and then sets the names. The table sizes serve only when a picture
// cannot be loaded; otherwise the picture's own size counts.
const std::array<KindInfo, kObstacleKindCount> kObstacleKinds = {{
    {markedText("Catalogue", "полиц. участок"), 120, 50},
    {markedText("Catalogue", "пивная"), 120, 50},
    {markedText("Catalogue", "бар"), 120, 50},
    {markedText("Catalogue", "баня"), 120, 50},
    {markedText("Catalogue", "шалаш-1"), 64, 64},
    {markedText("Catalogue", "шалаш-2"), 64, 64},
    {markedText("Catalogue", "шалаш-3"), 64, 64},
    {markedText("Catalogue", "шалаш-4"), 64, 64},
    {markedText("Catalogue", "дом-1"), 90, 48},
    {markedText("Catalogue", "дом-2"), 90, 48},
    {markedText("Catalogue", "повреждённый дом"), 90, 48},
    {markedText("Catalogue", "повреждённый дом с лампой"), 90, 48},
    {markedText("Catalogue", "куча мусора-1"), 24, 16},
    {markedText("Catalogue", "куча мусора-2"), 32, 16},
    {markedText("Catalogue", "мусорка"), 48, 24},
    {markedText("Catalogue", "школа1"), 117, 54},
    {markedText("Catalogue", "школа1, часть окон погашена"), 117, 54},
    {markedText("Catalogue", "школа1, большая часть окон погашена"), 117, 54},
    {markedText("Catalogue", "высотка1"), 32, 120},
    {markedText("Catalogue", "высотка1, некоторые окна светятся"), 32, 120},
    {markedText("Catalogue", "высотка1, почти все окна светятся"), 32, 120},
    {markedText("Catalogue", "высотка4"), 32, 120},
    {markedText("Catalogue", "высотка4, два окна светятся"), 32, 120},
    {markedText("Catalogue", "высотка4, многие окна светятся"), 32, 120},
    {markedText("Catalogue", "высотка4, почти все окна светятся"), 32, 120},
    {markedText("Catalogue", "высотка с магазином COLA"), 96, 120},
    {markedText("Catalogue", "высотка с магазином BEER"), 96, 120},
    {markedText("Catalogue", "высотка10, некоторые окна светятся"), 96, 120},
    {markedText("Catalogue", "высотка с CASINO"), 96, 120},
    {markedText("Catalogue", "супермаркет1"), 80, 70},
    {markedText("Catalogue", "ларёк Warez"), 64, 64},
    {markedText("Catalogue", "фабрика"), 67, 90},
}};

// Row k belongs to entry kDecorEntryBase + k and bitmap kDecorBitmapBase + k, so the rows must
// stay in the order of the pictures.
const std::array<KindInfo, kDecorKindCount> kDecorKinds = {{
    {markedText("Catalogue", "маленький камень"), 8, 8},
    {markedText("Catalogue", "дерево1"), 32, 64},
    {markedText("Catalogue", "дерево2"), 32, 64},
    {markedText("Catalogue", "дерево3"), 64, 64},
    {markedText("Catalogue", "дерево сухое"), 64, 64},
    {markedText("Catalogue", "лампа-1 (светит влево)"), 8, 48},
    {markedText("Catalogue", "лампа-2 (вправо)"), 8, 48},
    {markedText("Catalogue", "лампа-3 (в обе стороны)"), 16, 48},
    {markedText("Catalogue", "верт. фрагм. дороги"), 64, 16},
    {markedText("Catalogue", "STOP нижний"), 64, 16},
    {markedText("Catalogue", "STOP верхний"), 64, 16},
    {markedText("Catalogue", "гор. фрагм. дороги"), 16, 48},
    {markedText("Catalogue", "STOP лев."), 16, 48},
    {markedText("Catalogue", "STOP прав."), 16, 48},
    {markedText("Catalogue", "перекрёсток"), 64, 48},
    {markedText("Catalogue", "перекрёсток без верх."), 64, 48},
    {markedText("Catalogue", "перекрёсток без ниж."), 64, 48},
    {markedText("Catalogue", "перекрёсток без лев."), 64, 48},
    {markedText("Catalogue", "перекрёсток без прав."), 64, 48},
    {markedText("Catalogue", "дерево4"), 61, 100},
    {markedText("Catalogue", "дерево5"), 61, 100},
    {markedText("Catalogue", "крупный гор. фрагм. дороги"), 48, 48},
    {markedText("Catalogue", "крупный верт. фрагм. дороги"), 64, 48},
    {markedText("Catalogue", "знак «кирпич»"), 16, 32},
    {markedText("Catalogue", "знак «стоянка запрещ.»"), 16, 32},
    {markedText("Catalogue", "знак «остановка запрещ.»"), 16, 32},
    {markedText("Catalogue", "знак «макс. скор. 30»"), 16, 32},
    {markedText("Catalogue", "знак «мин. скор. 10»"), 16, 32},
    {markedText("Catalogue", "знак «стоянка»"), 16, 32},
    {markedText("Catalogue", "тыльная сторона квадратного знака"), 16, 32},
    {markedText("Catalogue", "тыльная сторона круглого знака"), 16, 32},
    {markedText("Catalogue", "верт. дорога / конец полосы, верх.-прав."), 64, 48},
    {markedText("Catalogue", "верт. дорога / конец полосы, ниж.-прав."), 64, 48},
    {markedText("Catalogue", "верт. дорога / конец полосы, ниж.-лев."), 64, 48},
    {markedText("Catalogue", "верт. дорога / конец полосы, верх.-лев."), 64, 48},
    {markedText("Catalogue", "верт. дорога / примык. полосы, справа"), 64, 48},
    {markedText("Catalogue", "верт. дорога / примык. полосы, слева"), 64, 48},
    {markedText("Catalogue", "верт. дорога / примык. стоянки справа"), 64, 48},
    {markedText("Catalogue", "верт. дорога / примык. стоянки слева"), 64, 48},
    {markedText("Catalogue", "верт. дорога / стоянка справа"), 64, 48},
    {markedText("Catalogue", "верт. дорога / стоянка слева"), 64, 48},
    {markedText("Catalogue", "верт. дорога: двойн. разд. линия"), 8, 48},
    {markedText("Catalogue", "гориз. дорога: двойн. разд. линия"), 48, 8},
}};

// These rows have no adjustable last id: loadSprites walks the whole table by its count.
const std::array<KindInfo, kSubjectKindCount> kSubjectKinds = {{
    {markedText("Catalogue", "полицейский"), 32, 32},
    {markedText("Catalogue", "красный круг"), 32, 32},
    {markedText("Catalogue", "жёлтый эллипс"), 32, 32},
    {markedText("Catalogue", "зелёный квадрат"), 32, 32},
}};

// The ":/" prefix makes this a path into Qt's built-in resources, so the pictures do not depend on
// the working directory.
std::string catalogueBitmapPath(int bitmapId)
{
    return ":/bitmaps/" + std::to_string(bitmapId) + ".png";
}

namespace {

// The size a kind's picture must have; pictures beyond the tables (a last id
// raised without new rows) have none.
const KindInfo *kindFor(int entry)
{
    // Obstacles start at entry 0, so the entry is the row itself. The other two groups subtract
    // their base first; a negative result means the entry lies before that group.
    if (entry >= 0 && entry < kObstacleKindCount)
        return &kObstacleKinds[std::size_t(entry)];
    const int decor = entry - kDecorEntryBase;
    if (decor >= 0 && decor < kDecorKindCount)
        return &kDecorKinds[std::size_t(decor)];
    const int person = entry - kSubjectEntryBase;
    if (person >= 0 && person < kSubjectKindCount)
        return &kSubjectKinds[std::size_t(person)];
    return nullptr;
}

// Loads one bitmap into one entry and sets the sprite's size to match. A failed load is noted in
// missingBitmaps and does not stop the loading of the others.
void loadEntry(ObjectCatalogue &catalogue, int entry, int bitmapId)
{
    // The last ids can be raised, so an id may lead past the array. Such an entry is skipped
    // without being listed as missing.
    if (entry < 0 || entry >= kCatalogueSize)
        return;
    Sprite &sprite = catalogue.sprites[std::size_t(entry)];
    sprite.bitmap = loadPicture(catalogueBitmapPath(bitmapId));
    if (sprite.bitmap.isNull()) {
        // Keep the kind usable with its proper size: a grey box (grey, not
        // black, which would be transparent).
        catalogue.missingBitmaps.push_back(bitmapId);
        // If the picture for entry 15 is missing, row 15 of the obstacles gives a grey box of 117
        // by 54. An entry without a row keeps its null bitmap.
        const KindInfo *kind = kindFor(entry);
        if (kind)
            sprite.bitmap = Surface(kind->width, kind->height, rgb(128, 128, 128));
    }
    // Read from the bitmap after the fallback, so the sprite's size agrees with the surface it
    // holds, whether loaded or grey.
    sprite.width = sprite.bitmap.width();
    sprite.height = sprite.bitmap.height();
}

} // namespace

// Reads lastObstacleId and lastDecorId, so they must be set before the call; fill does that. It
// can be called again after releaseSprites to bring the pictures back without touching the names.
void ObjectCatalogue::loadSprites()
{
    // Cleared first, so the list describes this load alone and does not grow with repeated calls.
    missingBitmaps.clear();
    // The last id is included. The id minus its base is the entry: the base itself fills entry 0,
    // and base + 3 fills entry 3.
    for (int id = kObstacleBitmapBase; id <= lastObstacleId; ++id)
        loadEntry(*this, id - kObstacleBitmapBase, id);
    // The same step as for obstacles, shifted by kDecorEntryBase because all kinds share one
    // array.
    for (int id = kDecorBitmapBase; id <= lastDecorId; ++id)
        loadEntry(*this, kDecorEntryBase + id - kDecorBitmapBase, id);
    for (int k = 0; k < kSubjectKindCount; ++k)
        loadEntry(*this, kSubjectEntryBase + k, kSubjectBitmapBase + k);
}

// Resets the sprites but keeps the names, the last ids and the list of missing bitmaps. The array
// keeps its length, so entry numbers stay valid.
void ObjectCatalogue::releaseSprites()
{
    for (Sprite &sprite : sprites)
        sprite = Sprite{};
}

// Brings the catalogue to its standard contents, and replaces last ids that were changed before
// the call.
void ObjectCatalogue::fill()
{
    // The ids are inclusive, hence the minus one: three kinds from base b end at b + 2. This must
    // come before loadSprites, which uses both ids as loop ends.
    lastObstacleId = kObstacleBitmapBase + kObstacleKindCount - 1;
    lastDecorId = kDecorBitmapBase + kDecorKindCount - 1;
    loadSprites();
    // Entries that no table covers are left with an empty name, even if they had one before.
    for (std::string &name : objectNames)
        name.clear();
    // The three loops use the same entry bases as loadSprites, so a name and its sprite share one
    // index.
    for (int k = 0; k < kObstacleKindCount; ++k)
        objectNames[std::size_t(k)] = kObstacleKinds[std::size_t(k)].name;
    for (int k = 0; k < kDecorKindCount; ++k)
        objectNames[std::size_t(kDecorEntryBase + k)] = kDecorKinds[std::size_t(k)].name;
    for (int k = 0; k < kSubjectKindCount; ++k)
        objectNames[std::size_t(kSubjectEntryBase + k)] = kSubjectKinds[std::size_t(k)].name;
}

} // namespace equilo
