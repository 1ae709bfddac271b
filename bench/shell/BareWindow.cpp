// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the game's start-up: a bare Qt Widgets program that
// shows one window with four buttons, as the main menu does, and nothing
// else. Timed beside the game with bench/shell/startup.sh.
#include <QApplication>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    auto *layout = new QVBoxLayout(&window);
    for (const char *caption : {"Играть", "Редактор", "Рекорды", "Выход"})
        layout->addWidget(new QPushButton(QString::fromUtf8(caption), &window));
    window.show();
    return QApplication::exec();
}
