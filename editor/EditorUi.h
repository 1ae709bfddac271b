// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the editor needs from the windows around it: the popup menu at the
// pointer and the insert and level properties dialogs. The Qt forms realise
// it; tests script it.

#include "editor/InsertList.h"
#include "editor/LevelProperties.h"

#include <optional>
#include <string>

namespace equilo {

// The popup menu's commands (editorMenu), or None when it was dismissed.
enum class EditorCommand {
    None,
    InsertDecoration, // "Вставить" / "Декорацию"
    InsertObstacle,   // "Вставить" / "Препятствие"
    InsertSubject,    // "Вставить" / "Субъекта"
    Delete,           // "Удалить": the object where the menu was opened
    LevelProperties,  // "Свойства карты"
    SaveAs,           // "Записать..."
    PublishToClub,    // "Опубликовать в клубе"
    Exit,             // "Выйти"
};

class EditorUi {
public:
    virtual ~EditorUi() = default;

    // Opens editorMenu at the window point (x, y) and returns the chosen item.
    // "Удалить" is enabled only when onObject, "Опубликовать в клубе" only
    // when canPublish.
    virtual EditorCommand popupMenu(int windowX, int windowY, bool onObject, bool canPublish) = 0;

    // InsertObjectDialog, modal, for the list insertKind: the accepted number, already inside the row's
    // range, or nothing when the dialog was not closed with its OK button.
    virtual std::optional<int> insertDialog(InsertList insertKind) = 0;

    // LevelPropertiesDialog, modal, filled with values, the area's size also
    // shown in screens of the given size: the accepted values, or nothing
    // when it was cancelled or closed.
    virtual std::optional<LevelPropertyValues> levelPropertiesDialog(const LevelPropertyValues &values,
                                                                     ScreenSize screen) = 0;

    // The game window's title during an editing run; an empty text gives the
    // window back its own name.
    virtual void setWindowTitle(const std::string &title) = 0;
};

} // namespace equilo
