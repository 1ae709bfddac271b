// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/QtEditorUi.h"

#include "platform/FollowLanguage.h"

#include <QCoreApplication>

namespace equilo {

namespace {

// Fills the editor's popup menu, opens it at the pointer and turns the picked action back into an
// EditorCommand; dialog requests pass straight to the two borrowed dialogs. addCommand stores each
// command as an int in its action's data, and popupMenu casts that int back, so both ends must
// keep the same encoding. Actions are found again by object name, because captions change with the
// language.
void addCommand(QMenu &menu, const char *objectName, const QString &caption, EditorCommand command)
{
    QAction *action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setData(int(command));
}

} // namespace

void buildPopupMenu(QMenu &menu)
{
    // Clearing first lets the same menu be filled again without doubled entries.
    menu.clear();
    QMenu *insert = menu.addMenu(QCoreApplication::translate("QtEditorUi", "Вставить"));
    insert->setObjectName(QStringLiteral("insertMenu"));
    addCommand(*insert, "InsertDecoration", QCoreApplication::translate("QtEditorUi", "Декорацию"),
               EditorCommand::InsertDecoration);
    addCommand(*insert, "InsertObstacle", QCoreApplication::translate("QtEditorUi", "Препятствие"),
               EditorCommand::InsertObstacle);
    addCommand(*insert, "InsertSubject", QCoreApplication::translate("QtEditorUi", "Субъекта"),
               EditorCommand::InsertSubject);
    addCommand(menu, "DeleteObject", QCoreApplication::translate("QtEditorUi", "Удалить"),
               EditorCommand::Delete);
    addCommand(menu, "LevelProperties", QCoreApplication::translate("QtEditorUi", "Свойства карты"),
               EditorCommand::LevelProperties);
    menu.addSeparator()->setObjectName(QStringLiteral("propertiesSeparator"));
    addCommand(menu, "SaveAs", QCoreApplication::translate("QtEditorUi", "Записать..."),
               EditorCommand::SaveAs);
    addCommand(menu, "PublishToClub", QCoreApplication::translate("QtEditorUi", "Опубликовать в клубе"),
               EditorCommand::PublishToClub);
    menu.addSeparator()->setObjectName(QStringLiteral("exitSeparator"));
    addCommand(menu, "Exit", QCoreApplication::translate("QtEditorUi", "Выйти"), EditorCommand::Exit);
}

QtEditorUi::QtEditorUi(QWidget *gameWindow, InsertObjectDialog &insertObjectDialog,
                       LevelPropertiesDialog &levelPropertiesDialog)
    : gameWindow_(gameWindow), insertObjectDialog_(insertObjectDialog),
      levelPropertiesDialog_(levelPropertiesDialog)
{
    editorMenu.setObjectName(QStringLiteral("editorMenu"));
    followLanguage(&editorMenu, [this] { buildPopupMenu(editorMenu); });
}

EditorCommand QtEditorUi::popupMenu(int windowX, int windowY, bool onObject, bool canPublish)
{
    // Looked up at each opening, since a refill replaces the actions and a kept pointer would
    // dangle. New actions also start enabled, so both states are set again here.
    if (QAction *remove = editorMenu.findChild<QAction *>(QStringLiteral("DeleteObject")))
        remove->setEnabled(onObject);
    if (QAction *publish = editorMenu.findChild<QAction *>(QStringLiteral("PublishToClub")))
        publish->setEnabled(canPublish);
    // surfaceToScreen wins when set, then the widget's own mapping. With neither, the window point
    // serves as the screen point unchanged: (40, 25) stays (40, 25).
    QPoint at(windowX, windowY);
    if (surfaceToScreen)
        at = surfaceToScreen(windowX, windowY);
    else if (gameWindow_)
        at = gameWindow_->mapToGlobal(at);
    // exec blocks until the menu closes and returns null when it is dismissed without a choice,
    // which becomes EditorCommand::None.
    const QAction *chosen = editorMenu.exec(at);
    return chosen ? EditorCommand(chosen->data().toInt()) : EditorCommand::None;
}

std::optional<int> QtEditorUi::insertDialog(InsertList insertKind)
{
    return insertObjectDialog_.choose(insertKind);
}

std::optional<LevelPropertyValues> QtEditorUi::levelPropertiesDialog(const LevelPropertyValues &values,
                                                                     ScreenSize screen)
{
    return levelPropertiesDialog_.edit(values, screen);
}

void QtEditorUi::setWindowTitle(const std::string &title)
{
    // gameWindow_ is a QPointer, so it reads null once the widget is destroyed and the call then
    // does nothing. An empty title falls back to the translated default, looked up in the game
    // window's own translation context.
    if (gameWindow_)
        gameWindow_->setWindowTitle(title.empty()
                                        ? QCoreApplication::translate("equilo::GameWindow", "Эквило")
                                        : QString::fromStdString(title));
}

} // namespace equilo
