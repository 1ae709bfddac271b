#include "platform/Fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <mutex>

namespace equilo {

void registerGameFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const char *file : {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"})
            QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    });
}

QString substituteFace(const std::string &face)
{
    const QString f = QString::fromStdString(face).toLower();
    if (f == "impact") return QStringLiteral("PT Sans Narrow");
    if (f == "arial") return QStringLiteral("Liberation Sans");
    if (f == "courier" || f == "courier new") return QStringLiteral("Liberation Mono");
    if (f == "tahoma") return QStringLiteral("Tahoma");
    if (f == "garamond") return QStringLiteral("PT Serif");
    if (f == "ms sans serif") return QStringLiteral("Liberation Sans");
    return QStringLiteral("DejaVu Sans");
}

QFont makeFont(const FontSpec &spec)
{
    registerGameFonts();
    QFont font(substituteFace(spec.face));
    font.setPixelSize(std::max(spec.height, 1));
    font.setWeight(spec.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (spec.averageWidth > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(std::clamp(spec.averageWidth * 100 / natural, 1, 4000));
    }
    return font;
}

} // namespace equilo
