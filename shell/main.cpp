// Start-up of the game. For now it opens a window showing what the drawing
// layer can draw; the main menu replaces it.
#include "platform/Surface.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Эквило"));
    equilo::Surface surface(632, 453, equilo::rgb(0, 0, 0));
    surface.fillRect(5, 100, 627, 373, equilo::rgb(40, 90, 40));
    surface.ellipse(100, 150, 200, 250, equilo::rgb(220, 30, 30));
    surface.rectangle(250, 150, 350, 250, equilo::rgb(30, 200, 60));
    surface.textOut(10, 10, "Эквило", {"Impact", 48, 0, 400}, equilo::rgb(255, 255, 0), 0);
    QImage image(surface.width(), surface.height(), QImage::Format_RGB32);
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const auto c = surface.pixel(x, y);
            image.setPixel(x, y, qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)));
        }
    QLabel label;
    label.setPixmap(QPixmap::fromImage(image));
    label.show();
    return QApplication::exec();
}
