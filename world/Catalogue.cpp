#include "world/Catalogue.h"

#include "platform/Pictures.h"

namespace equilo {

const std::array<KindInfo, kObstacleKindCount> kObstacleKinds = {{
    {"полиц. участок", 120, 50},
    {"пивная", 120, 50},
    {"бар", 120, 50},
    {"баня", 120, 50},
    {"шалаш-1", 64, 64},
    {"шалаш-2", 64, 64},
    {"шалаш-3", 64, 64},
    {"шалаш-4", 64, 64},
    {"дом-1", 90, 48},
    {"дом-2", 90, 48},
    {"повреждённый дом", 90, 48},
    {"повреждённый дом с лампой", 90, 48},
    {"куча мусора-1", 24, 16},
    {"куча мусора-2", 32, 16},
    {"мусорка", 48, 24},
    {"школа1", 117, 54},
    {"школа1, часть окон погашена", 117, 54},
    {"школа1, большая часть окон погашена", 117, 54},
    {"высотка1", 32, 120},
    {"высотка1, некоторые окна светятся", 32, 120},
    {"высотка1, почти все окна светятся", 32, 120},
    {"высотка4", 32, 120},
    {"высотка4, два окна светятся", 32, 120},
    {"высотка4, многие окна светятся", 32, 120},
    {"высотка4, почти все окна светятся", 32, 120},
    {"высотка с магазином COLA", 96, 120},
    {"высотка с магазином BEER", 96, 120},
    {"высотка10, некоторые окна светятся", 96, 120},
    {"высотка с CASINO", 96, 120},
    {"супермаркет1", 80, 70},
    {"ларёк Warez", 64, 64},
    {"фабрика", 67, 90},
}};

const std::array<KindInfo, kDecorKindCount> kDecorKinds = {{
    {"маленький камень", 8, 8},
    {"дерево1", 32, 64},
    {"дерево2", 32, 64},
    {"дерево3", 64, 64},
    {"дерево сухое", 64, 64},
    {"лампа-1 (светит влево)", 8, 48},
    {"лампа-2 (вправо)", 8, 48},
    {"лампа-3 (в обе стороны)", 16, 48},
    {"верт. фрагм. дороги", 64, 16},
    {"STOP нижний", 64, 16},
    {"STOP верхний", 64, 16},
    {"гор. фрагм. дороги", 16, 48},
    {"STOP лев.", 16, 48},
    {"STOP прав.", 16, 48},
    {"перекрёсток", 64, 48},
    {"перекрёсток без верх.", 64, 48},
    {"перекрёсток без ниж.", 64, 48},
    {"перекрёсток без лев.", 64, 48},
    {"перекрёсток без прав.", 64, 48},
    {"дерево4", 61, 100},
    {"дерево5", 61, 100},
    {"крупный гор. фрагм. дороги", 48, 48},
    {"крупный верт. фрагм. дороги", 64, 48},
    {"знак «кирпич»", 16, 32},
    {"знак «стоянка запрещ.»", 16, 32},
    {"знак «остановка запрещ.»", 16, 32},
    {"знак «макс. скор. 30»", 16, 32},
    {"знак «мин. скор. 10»", 16, 32},
    {"знак «стоянка»", 16, 32},
    {"тыльная сторона квадратного знака", 16, 32},
    {"тыльная сторона круглого знака", 16, 32},
    {"верт. дорога / конец полосы, верх.-прав.", 64, 48},
    {"верт. дорога / конец полосы, ниж.-прав.", 64, 48},
    {"верт. дорога / конец полосы, ниж.-лев.", 64, 48},
    {"верт. дорога / конец полосы, верх.-лев.", 64, 48},
    {"верт. дорога / примык. полосы, справа", 64, 48},
    {"верт. дорога / примык. полосы, слева", 64, 48},
    {"верт. дорога / примык. стоянки справа", 64, 48},
    {"верт. дорога / примык. стоянки слева", 64, 48},
    {"верт. дорога / стоянка справа", 64, 48},
    {"верт. дорога / стоянка слева", 64, 48},
    {"верт. дорога: двойн. разд. линия", 8, 48},
    {"гориз. дорога: двойн. разд. линия", 48, 8},
}};

const std::array<KindInfo, kSubjectKindCount> kSubjectKinds = {{
    {"полицейский", 32, 32},
    {"красный круг", 32, 32},
    {"жёлтый эллипс", 32, 32},
    {"зелёный квадрат", 32, 32},
}};

std::string catalogueBitmapPath(int bitmapId)
{
    return ":/bitmaps/" + std::to_string(bitmapId) + ".png";
}

namespace {

// The size a kind's picture must have; pictures beyond the tables (a last id
// raised without new rows) have none.
const KindInfo *kindFor(int entry)
{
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

void loadEntry(ObjectCatalogue &catalogue, int entry, int bitmapId)
{
    if (entry < 0 || entry >= kCatalogueSize)
        return;
    Sprite &sprite = catalogue.sprites[std::size_t(entry)];
    sprite.bitmap = loadPicture(catalogueBitmapPath(bitmapId));
    if (sprite.bitmap.isNull()) {
        // Keep the kind usable with its proper size: a grey box (grey, not
        // black, which would be transparent).
        catalogue.missingBitmaps.push_back(bitmapId);
        const KindInfo *kind = kindFor(entry);
        if (kind)
            sprite.bitmap = Surface(kind->width, kind->height, rgb(128, 128, 128));
    }
    sprite.width = sprite.bitmap.width();
    sprite.height = sprite.bitmap.height();
}

} // namespace

void ObjectCatalogue::loadSprites()
{
    missingBitmaps.clear();
    for (int id = kObstacleBitmapBase; id <= lastObstacleId; ++id)
        loadEntry(*this, id - kObstacleBitmapBase, id);
    for (int id = kDecorBitmapBase; id <= lastDecorId; ++id)
        loadEntry(*this, kDecorEntryBase + id - kDecorBitmapBase, id);
    for (int k = 0; k < kSubjectKindCount; ++k)
        loadEntry(*this, kSubjectEntryBase + k, kSubjectBitmapBase + k);
}

void ObjectCatalogue::releaseSprites()
{
    for (Sprite &sprite : sprites)
        sprite = Sprite{};
}

void ObjectCatalogue::fill()
{
    lastObstacleId = kObstacleBitmapBase + kObstacleKindCount - 1;
    lastDecorId = kDecorBitmapBase + kDecorKindCount - 1;
    loadSprites();
    for (std::string &name : objectNames)
        name.clear();
    for (int k = 0; k < kObstacleKindCount; ++k)
        objectNames[std::size_t(k)] = kObstacleKinds[std::size_t(k)].name;
    for (int k = 0; k < kDecorKindCount; ++k)
        objectNames[std::size_t(kDecorEntryBase + k)] = kDecorKinds[std::size_t(k)].name;
    for (int k = 0; k < kSubjectKindCount; ++k)
        objectNames[std::size_t(kSubjectEntryBase + k)] = kSubjectKinds[std::size_t(k)].name;
}

int ObjectCatalogue::entryOf(const Sprite *sprite) const
{
    // Compare addresses as integers: pointer subtraction is only defined
    // within one array, and the argument may come from anywhere.
    const auto first = reinterpret_cast<std::uintptr_t>(sprites.data());
    const auto address = reinterpret_cast<std::uintptr_t>(sprite);
    if (address < first || address >= first + sizeof(Sprite) * sprites.size())
        return -1;
    if ((address - first) % sizeof(Sprite) != 0)
        return -1;
    return int((address - first) / sizeof(Sprite));
}

int ObjectCatalogue::obstacleKindOf(const Sprite *sprite) const
{
    const int entry = entryOf(sprite);
    return isObstacleKind(entry) ? entry : -1;
}

int ObjectCatalogue::decorKindOf(const Sprite *sprite) const
{
    const int kind = entryOf(sprite) - kDecorEntryBase;
    return isDecorKind(kind) ? kind : -1;
}

} // namespace equilo
