// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The editor's windows in Qt: editorMenu opened at the pointer over the game
// window, and the two dialogs created at start-up.

#include "editor/EditorUi.h"
#include "editor/InsertObjectDialog.h"
#include "editor/LevelPropertiesDialog.h"

#include <QMenu>
#include <QPointer>

#include <functional>

namespace equilo {

// Fills menu with the popup's items (insertMenu "Вставить" with its three entries,
// "Удалить", "Свойства карты", "Записать...", "Опубликовать в клубе", "Выйти");
// each action carries
// its EditorCommand as an int in its data.
void buildPopupMenu(QMenu &menu);

class QtEditorUi : public EditorUi {
public:
    // gameWindow: the widget whose client points the popup is opened at. All
    // three are borrowed.
    QtEditorUi(QWidget *gameWindow, InsertObjectDialog &insertObjectDialog,
               LevelPropertiesDialog &levelPropertiesDialog);

    EditorCommand popupMenu(int windowX, int windowY, bool onObject, bool canPublish) override;
    std::optional<int> insertDialog(InsertList insertKind) override;
    std::optional<LevelPropertyValues> levelPropertiesDialog(const LevelPropertyValues &values,
                                                             ScreenSize screen) override;
    void setWindowTitle(const std::string &title) override;

    QMenu editorMenu;
    // Where a point of the game window's picture lies on the screen, for a
    // window that shows its picture scaled; unset, the widget's own point.
    std::function<QPoint(int windowX, int windowY)> surfaceToScreen;

private:
    QPointer<QWidget> gameWindow_;
    InsertObjectDialog &insertObjectDialog_;
    LevelPropertiesDialog &levelPropertiesDialog_;
};

} // namespace equilo
