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
    insert->setObjectName(QStringLiteral("insertMenu"));
    addCommand(*insert, "InsertDecoration", QStringLiteral("Декорацию"),
               EditorCommand::InsertDecoration);
    addCommand(*insert, "InsertObstacle", QStringLiteral("Препятствие"), EditorCommand::InsertObstacle);
    addCommand(*insert, "InsertSubject", QStringLiteral("Субъекта"), EditorCommand::InsertSubject);
    addCommand(menu, "DeleteObject", QStringLiteral("Удалить"), EditorCommand::Delete);
    addCommand(menu, "LevelProperties", QStringLiteral("Свойства карты"),
               EditorCommand::LevelProperties);
    menu.addSeparator()->setObjectName(QStringLiteral("propertiesSeparator"));
    addCommand(menu, "SaveAs", QStringLiteral("Записать..."), EditorCommand::SaveAs);
    menu.addSeparator()->setObjectName(QStringLiteral("exitSeparator"));
    addCommand(menu, "Exit", QStringLiteral("Выйти"), EditorCommand::Exit);
}

QtEditorUi::QtEditorUi(QWidget *gameWindow, InsertObjectDialog &insertObjectDialog,
                       LevelPropertiesDialog &levelPropertiesDialog)
    : gameWindow_(gameWindow), insertObjectDialog_(insertObjectDialog),
      levelPropertiesDialog_(levelPropertiesDialog),
      ownTitle_(gameWindow ? gameWindow->windowTitle() : QString())
{
    editorMenu.setObjectName(QStringLiteral("editorMenu"));
    buildPopupMenu(editorMenu);
}

EditorCommand QtEditorUi::popupMenu(int windowX, int windowY, bool onObject)
{
    if (QAction *remove = editorMenu.findChild<QAction *>(QStringLiteral("DeleteObject")))
        remove->setEnabled(onObject);
    QPoint at(windowX, windowY);
    if (surfaceToScreen)
        at = surfaceToScreen(windowX, windowY);
    else if (gameWindow_)
        at = gameWindow_->mapToGlobal(at);
    const QAction *chosen = editorMenu.exec(at);
    return chosen ? EditorCommand(chosen->data().toInt()) : EditorCommand::None;
}

std::optional<int> QtEditorUi::insertDialog(InsertList insertKind)
{
    return insertObjectDialog_.choose(insertKind);
}

std::optional<LevelPropertyValues> QtEditorUi::levelPropertiesDialog(const LevelPropertyValues &values)
{
    return levelPropertiesDialog_.edit(values);
}

void QtEditorUi::setWindowTitle(const std::string &title)
{
    if (gameWindow_)
        gameWindow_->setWindowTitle(title.empty() ? ownTitle_ : QString::fromStdString(title));
}

} // namespace equilo
