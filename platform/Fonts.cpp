// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>

namespace equilo {

namespace {

struct Substitution {
    const char *face;                     // lower-case requested face
    std::array<const char *, 3> families; // installed stand-ins, best first
    bool heavy;                           // the face exists only in a heavy weight
};

// Each list ends with a face from fonts-dejavu-core, which every set-up installs.
constexpr std::array kSubstitutions{
    Substitution{"impact", {"PT Sans Narrow", "DejaVu Sans Condensed", "DejaVu Sans"}, true},
    Substitution{"arial", {"Liberation Sans", "DejaVu Sans", nullptr}, false},
    Substitution{"courier", {"Liberation Mono", "DejaVu Sans Mono", nullptr}, false},
    Substitution{"courier new", {"Liberation Mono", "DejaVu Sans Mono", nullptr}, false},
    // PT Sans sets Cyrillic evenly at every size the forms use; the stand-in
    // used before left wide holes in bold words ("Вы йти").
    Substitution{"tahoma", {"PT Sans", "DejaVu Sans", nullptr}, false},
    Substitution{"garamond", {"PT Serif", "DejaVu Serif", nullptr}, false},
    Substitution{"ms sans serif", {"PT Sans", "Liberation Sans", "DejaVu Sans"}, false},
};

const Substitution *findSubstitution(const std::string &face)
{
    const std::string lower = QString::fromStdString(face).trimmed().toLower().toStdString();
    for (const Substitution &s : kSubstitutions)
        if (lower == s.face)
            return &s;
    return nullptr;
}

// Whether the font database has the family. A name it lists as it is needs
// no alias resolution, which asks fontconfig each time; any other goes
// through hasFamily.
bool installed(const QString &family)
{
    static const QStringList listed = QFontDatabase::families();
    return listed.contains(family, Qt::CaseInsensitive) || QFontDatabase::hasFamily(family);
}

QString firstInstalled(const std::array<const char *, 3> &families)
{
    for (const char *family : families)
        if (family && installed(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

using FontKey = std::tuple<std::string, int, int, int, bool, bool>;

FontKey keyOf(const FontSpec &fontSpec)
{
    return {fontSpec.face,   fontSpec.height, fontSpec.averageWidth,
            fontSpec.weight, fontSpec.italic, fontSpec.underline};
}

// Height 0 asks for the default size; a negative one for the em height.
int requestedHeight(const FontSpec &fontSpec) { return fontSpec.height == 0 ? 16 : fontSpec.height; }

// The pixel size whose cell (ascent + descent) is as high as possible
// without exceeding the wanted height.
int pixelSizeForCell(QFont font, int cellHeight)
{
    font.setPixelSize(cellHeight);
    const qreal natural = QFontMetricsF(font).height();
    int size = natural > 0 ? std::max(1, int(std::lround(cellHeight * cellHeight / natural)))
                           : cellHeight;
    for (int tries = 0; tries < 4 && size > 1; ++tries) {
        font.setPixelSize(size);
        if (QFontMetrics(font).height() <= cellHeight)
            break;
        --size;
    }
    return size;
}

// The font of a request. Only a cell height or an average width needs the
// face measured here; an em height is set as it is.
QFont buildFont(const FontSpec &fontSpec)
{
    const Substitution *substitution = findSubstitution(fontSpec.face);
    QFont font(substituteFace(fontSpec.face));
    // Unhinted grey-scale glyphs look the same whatever the machine's
    // fontconfig settings say.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setItalic(fontSpec.italic);
    font.setUnderline(fontSpec.underline);
    int weight = fontSpec.weight <= 0 ? 400 : std::clamp(fontSpec.weight, 100, 900);
    if (substitution && substitution->heavy)
        weight = std::max(weight, 700);
    font.setWeight(QFont::Weight(weight));

    const int height = requestedHeight(fontSpec);
    if (height < 0)
        font.setPixelSize(std::min(-height, 4000));
    else
        font.setPixelSize(pixelSizeForCell(font, std::min(height, 4000)));

    if (fontSpec.averageWidth > 0) {
        // A face's own width (narrow faces are already stretched) is the
        // reference for Qt's stretch, so measure at 100 and scale from there.
        font.setStretch(100);
        const qreal atHundred = QFontMetricsF(font).averageCharWidth();
        if (atHundred > 0)
            font.setStretch(
                std::clamp(int(std::lround(100.0 * fontSpec.averageWidth / atHundred)), 1, 4000));
    }
    return font;
}

// The font with its ascent and cell, which loads the face: drawing needs
// them, a widget does not until it is painted.
TextFont measuredFont(const QFont &font, const FontSpec &fontSpec)
{
    const QFontMetrics metrics(font);
    const int height = requestedHeight(fontSpec);
    TextFont result;
    result.font = font;
    result.ascent = metrics.ascent();
    result.cellHeight = height > 0 ? height : metrics.height();
    return result;
}

// Each distinct request's font, built once; measured at the first textFont.
struct CachedFont {
    TextFont text;
    bool measured = false;
};

std::mutex cacheMutex;
std::map<FontKey, CachedFont> fontCache;

} // namespace

bool textRenderingAvailable()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr;
}

bool ensureTextRendering()
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return true;
    if (QCoreApplication::instance())
        return false;
    // The process-wide application of a headless run; it lives until exit.
    static int argc = 1;
    static char name[] = "equilo";
    static char *argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    return application != nullptr;
}

QString substituteFace(const std::string &face)
{
    static std::mutex mutex;
    static std::map<std::string, QString> resolved;
    const std::lock_guard lock(mutex);
    auto it = resolved.find(face);
    if (it == resolved.end()) {
        const Substitution *substitution = findSubstitution(face);
        const QString family = substitution ? firstInstalled(substitution->families)
                                            : firstInstalled({"DejaVu Sans", nullptr, nullptr});
        it = resolved.emplace(face, family).first;
    }
    return it->second;
}

const TextFont &textFont(const FontSpec &fontSpec)
{
    FontKey key = keyOf(fontSpec);
    std::optional<QFont> built;
    {
        const std::lock_guard lock(cacheMutex);
        if (auto it = fontCache.find(key); it != fontCache.end()) {
            if (it->second.measured)
                return it->second.text;
            built = it->second.text.font;
        }
    }
    if (!built)
        built = buildFont(fontSpec);
    TextFont measured = measuredFont(*built, fontSpec);
    const std::lock_guard lock(cacheMutex);
    // std::map never moves its elements, so the reference stays valid; an
    // entry once measured is never written again.
    CachedFont &entry = fontCache[std::move(key)];
    if (!entry.measured) {
        entry.text = std::move(measured);
        entry.measured = true;
    }
    return entry.text;
}

QFont makeFont(const FontSpec &fontSpec)
{
    if (!textRenderingAvailable())
        return QFont();
    FontKey key = keyOf(fontSpec);
    {
        const std::lock_guard lock(cacheMutex);
        if (auto it = fontCache.find(key); it != fontCache.end())
            return it->second.text.font;
    }
    const QFont font = buildFont(fontSpec);
    const std::lock_guard lock(cacheMutex);
    return fontCache.try_emplace(std::move(key), CachedFont{TextFont{font}, false})
        .first->second.text.font;
}

} // namespace equilo
