#include "editor/QtEditorUi.h"

namespace equilo {

namespace {

void addCommand(QMenu &menu, const char *objectName, const QString &caption, EditorCommand command)
{
    QAction *action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(objectName));
    action->setData(int(command));
}

} // namespace

void buildPopupMenu(QMenu &menu)
{
    menu.clear();
    QMenu *insert = menu.addMenu(QStringLiteral("Вставить"));
    insert->setObjectName(QStringLiteral("N1"));
    addCommand(*insert, "InsertDecor", QStringLiteral("Декорацию"), EditorCommand::InsertDecor);
    addCommand(*insert, "InsertBuilding", QStringLiteral("Препятствие"), EditorCommand::InsertBuilding);
    addCommand(*insert, "InsertPerson", QStringLiteral("Субъекта"), EditorCommand::InsertPerson);
    addCommand(menu, "DeleteObject", QStringLiteral("Удалить"), EditorCommand::Delete);
    addCommand(menu, "MapProperties", QStringLiteral("Свойства карты"), EditorCommand::MapProperties);
    menu.addSeparator()->setObjectName(QStringLiteral("N2"));
    addCommand(menu, "SaveAs", QStringLiteral("Записать..."), EditorCommand::SaveAs);
    menu.addSeparator()->setObjectName(QStringLiteral("N3"));
    addCommand(menu, "N4", QStringLiteral("Выйти"), EditorCommand::Exit);
}

QtEditorUi::QtEditorUi(QWidget *gameWindow, TInsertForm &insertForm, TMapPropForm &mapPropForm)
    : gameWindow_(gameWindow), insertForm_(insertForm), mapPropForm_(mapPropForm),
      ownTitle_(gameWindow ? gameWindow->windowTitle() : QString())
{
    PopupMenu1.setObjectName(QStringLiteral("PopupMenu1"));
    buildPopupMenu(PopupMenu1);
}

EditorCommand QtEditorUi::popupMenu(int windowX, int windowY, bool onObject)
{
    if (QAction *remove = PopupMenu1.findChild<QAction *>(QStringLiteral("DeleteObject")))
        remove->setEnabled(onObject);
    QPoint at(windowX, windowY);
    if (surfaceToScreen)
        at = surfaceToScreen(windowX, windowY);
    else if (gameWindow_)
        at = gameWindow_->mapToGlobal(at);
    const QAction *chosen = PopupMenu1.exec(at);
    return chosen ? EditorCommand(chosen->data().toInt()) : EditorCommand::None;
}

std::optional<int> QtEditorUi::insertDialog(InsertList insertKind) { return insertForm_.choose(insertKind); }

std::optional<LevelPropertyValues> QtEditorUi::mapPropertiesDialog(const LevelPropertyValues &values)
{
    return mapPropForm_.edit(values);
}

void QtEditorUi::setWindowTitle(const std::string &title)
{
    if (gameWindow_)
        gameWindow_->setWindowTitle(title.empty() ? ownTitle_ : QString::fromStdString(title));
}

} // namespace equilo
