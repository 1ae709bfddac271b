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

QString firstInstalled(const std::array<const char *, 3> &families)
{
    for (const char *family : families)
        if (family && QFontDatabase::hasFamily(QString::fromLatin1(family)))
            return QString::fromLatin1(family);
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

using FontKey = std::tuple<std::string, int, int, int, bool, bool>;

FontKey keyOf(const FontSpec &fontSpec)
{
    return {fontSpec.face,   fontSpec.height, fontSpec.averageWidth,
            fontSpec.weight, fontSpec.italic, fontSpec.underline};
}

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

TextFont buildFont(const FontSpec &fontSpec)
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

    // Height 0 asks for the default size; a negative one for the em height.
    const int height = fontSpec.height == 0 ? 16 : fontSpec.height;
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

    const QFontMetrics metrics(font);
    TextFont result;
    result.font = font;
    result.ascent = metrics.ascent();
    result.cellHeight = height > 0 ? height : metrics.height();
    return result;
}

} // namespace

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
    static std::mutex mutex;
    static std::map<FontKey, TextFont> cache;
    FontKey key = keyOf(fontSpec);
    {
        const std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end())
            return it->second;
    }
    TextFont font = buildFont(fontSpec);
    const std::lock_guard lock(mutex);
    // std::map never moves its elements, so the reference stays valid.
    return cache.try_emplace(std::move(key), std::move(font)).first->second;
}

QFont makeFont(const FontSpec &fontSpec)
{
    if (!ensureTextRendering())
        return QFont();
    return textFont(fontSpec).font;
}

} // namespace equilo
