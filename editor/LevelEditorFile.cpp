// SPDX-License-Identifier: GPL-3.0-or-later
// The level properties command, saving the level and leaving the editor.

#include "editor/LevelEditor.h"

#include "gamewindow/ReentryGuard.h"
#include "platform/Texts.h"
#include "render/WorldView.h"
#include "world/LevelWriter.h"

#include <algorithm>
#include <filesystem>
#include <span>

namespace equilo {

namespace {

bool holdsRedCircle(const MatchState &state)
{
    const std::span<const Subject> subjects = state.level.subjects();
    return std::any_of(subjects.begin(), subjects.end(),
                       [](const Subject &subject) { return subject.kind == SubjectKind::RedCircle; });
}

} // namespace

void LevelEditor::editLevelProperties()
{
    std::optional<LevelPropertyValues> values;
    {
        const ReentryGuard dialog(modal_.dialogOpen);
        values = ui_.levelPropertiesDialog(readLevelProperties(state_),
                                           ScreenSize{viewWidth(state_), viewHeight(state_)});
    }
    if (!values)
        return;
    const LevelFrame before = readLevelFrame(state_);
    applyLevelProperties(state_, *values);
    const LevelFrame after = readLevelFrame(state_);
    if (after != before)
        changed(FrameChanged{before, after});
    // The new area border and start field show at once; the window's own
    // repaint would not come where a dialog closing exposes nothing.
    refreshView();
}

void LevelEditor::saveLevelAs() { saveLevel(); }

bool LevelEditor::saveLevel()
{
    FileDialogRequest request;
    request.title = translated("LevelEditor", "Запись уровня");
    request.filters = {{translated("LevelEditor", "Уровень Эквило"), "*.eqv"},
                       {translated("LevelEditor", "Текстовый файл"), "*.txt"}};
    request.defaultExtension = "eqv";
    request.initialName = offeredSaveName();
    request.overwritePrompt = true;
    if (levelFolders_) {
        // The player's own folder, never the installed levels, which are read-only.
        if (levelFolders_->preparePlayerFolder())
            request.initialFolder = levelFolders_->player();
        request.initialName = levelFolders_->saveSuggestion(lastSaveName_, levelFile_);
        request.places = levelFolders_->places();
    }

    std::optional<std::string> chosen;
    {
        const ReentryGuard dialog(modal_.dialogOpen);
        chosen = toolkit_.saveFileDialog(request);
    }
    if (!chosen)
        return false;
    const std::string path = withDefaultExtension(*chosen, request.defaultExtension);
    lastSaveName_ = path;
    if (levelFolders_)
        levelFolders_->remember(path);
    if (!writeLevel(state_, catalogue_, path)) {
        // A failed save is reported: keeping quiet would let the user leave
        // the editor believing the town was kept.
        toolkit_.message(
            fillIn(translated("LevelEditor", "Не удалось записать уровень в файл\n%1\nПроверьте, "
                                             "что папка существует и доступна для записи."),
                   {path}),
            translated("LevelEditor", "ОШИБКА записи"), BoxIcon::Error);
        return false;
    }
    levelFile_ = path;
    history_.markClean();
    showTitle();
    // Saved all the same: a level may be under construction. Played, it is
    // won at the first tick, a victory that counts for nobody.
    if (!holdsRedCircle(state_))
        toolkit_.message(
            translated("LevelEditor", "В уровне нет ни одного смутьяна: победа будет засчитана сразу."),
            translated("LevelEditor", "Запись уровня"), BoxIcon::Warning);
    return true;
}

void LevelEditor::publishToClub()
{
    if (!publisher_ || !publisher_->canPublish())
        return;
    // The club gets the town as it is kept in its file, so that what others
    // play is what the player can open again.
    if (modified() || levelFile_.empty()) {
        BoxAnswer answer = BoxAnswer::No;
        {
            const ReentryGuard asking(modal_.dialogOpen);
            answer = toolkit_.message(
                translated("LevelEditor",
                           "Опубликовать можно только записанный уровень.\nЗаписать его сейчас?"),
                translated("LevelEditor", "Опубликовать в клубе"), BoxIcon::Question, BoxButtons::YesNo);
        }
        if (answer != BoxAnswer::Yes || !saveLevel())
            return;
    }
    const std::optional<std::string> text = levelText(state_, catalogue_);
    if (!text)
        return;
    const ReentryGuard publishing(modal_.dialogOpen);
    publisher_->publish(std::filesystem::path(levelFile_).stem().string(), *text);
}

void LevelEditor::confirmLeave()
{
    if (modified())
        return confirmLeaveUnsaved();
    const BoxAnswer answer = toolkit_.message(
        translated("LevelEditor", "Вы и правда хотите\nзавершить редактирование?"),
        translated("LevelEditor", "Сохранили ли Вы уровень перед выходом?"), BoxIcon::Question,
        BoxButtons::YesNo);
    if (answer == BoxAnswer::Yes)
        closeGameWindow_();
}

void LevelEditor::confirmLeaveUnsaved()
{
    BoxAnswer answer = BoxAnswer::Cancel;
    {
        const ReentryGuard asking(modal_.leaveQuestion);
        answer = toolkit_.message(translated("LevelEditor", "Сохранить изменения в уровне?"),
                                  translated("LevelEditor", "Выход из редактора"), BoxIcon::Question,
                                  BoxButtons::SaveDiscardCancel);
    }
    // A save that is cancelled or fails keeps the editor open: the changes
    // are still only here.
    if (answer == BoxAnswer::Discard || (answer == BoxAnswer::Save && saveLevel()))
        closeGameWindow_();
}

} // namespace equilo
