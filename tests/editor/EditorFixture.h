// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A game window in editor mode without Qt: a 632 x 453 window surface, a back
// buffer, a catalogue of plain pictures of the right sizes, a scripted
// toolkit and a scripted editor UI.

#include "editor/EditorUi.h"
#include "editor/LevelEditor.h"
#include "platform/ScriptedToolkit.h"
#include "render/RenderTargets.h"
#include "world/Catalogue.h"
#include "world/MatchState.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace equilo::test {

// Builds a small editor session in memory, with scripted answers in place of windows. A test
// queues answers in ScriptedEditorUi, EditorFixture hands that object to its LevelEditor, and each
// menu or dialog call takes the next answer and records its arguments for later checks. An empty
// queue answers like a cancelled dialog or a menu closed without a choice. EditorFixture fills the
// catalogue first and then the view and level, and the editor works on the same state, window and
// UI that the test reads.
class ScriptedEditorUi : public EditorUi {
public:
    EditorCommand popupMenu(int windowX, int windowY, bool onObject, bool canPublish) override
    {
        popups.push_back({windowX, windowY});
        popupOnObject.push_back(onObject);
        popupCanPublish.push_back(canPublish);
        return take(commands, EditorCommand::None);
    }
    std::optional<int> insertDialog(InsertList insertKind) override
    {
        insertKinds.push_back(insertKind);
        noteModal();
        return take(insertAnswers, std::optional<int>{});
    }
    std::optional<LevelPropertyValues> levelPropertiesDialog(const LevelPropertyValues &values,
                                                             ScreenSize screen) override
    {
        shownProperties.push_back(values);
        shownScreens.push_back(screen);
        noteModal();
        return take(propertyAnswers, std::optional<LevelPropertyValues>{});
    }
    void setWindowTitle(const std::string &title) override { titles.push_back(title); }

    // When set, each dialog notes whether the window's dialog flag was up
    // while it was shown.
    const ModalFlags *watched = nullptr;
    std::vector<bool> dialogFlagWhileShown;
    // Reads the flag while the dialog call is running, since it may be down again once the test
    // gets control back. popupMenu() does not call this.
    void noteModal()
    {
        if (watched)
            dialogFlagWhileShown.push_back(watched->dialogOpen);
    }

    std::deque<EditorCommand> commands;
    std::deque<std::optional<int>> insertAnswers;
    std::deque<std::optional<LevelPropertyValues>> propertyAnswers;

    // Each popupMenu() call adds one entry to this list and the next two, so equal indexes belong
    // to the same call.
    std::vector<Point> popups;
    std::vector<bool> popupOnObject;
    std::vector<bool> popupCanPublish;
    std::vector<std::string> titles;
    std::vector<InsertList> insertKinds;
    std::vector<LevelPropertyValues> shownProperties;
    std::vector<ScreenSize> shownScreens;

private:
    template <typename T>
    static T take(std::deque<T> &queue, T fallback)
    {
        if (queue.empty())
            return fallback;
        T value = queue.front();
        queue.pop_front();
        return value;
    }
};

// Every catalogue entry a plain, non-black picture of its kind's size.
inline void fillPlainCatalogue(ObjectCatalogue &catalogue)
{
    auto put = [&](int entry, const KindInfo &kind, Colour colour) {
        catalogue.sprites[std::size_t(entry)] = Sprite{Surface(kind.width, kind.height, colour),
                                                       kind.width, kind.height};
    };
    // The blue part carries the kind, so obstacle kind 0 is rgb(200, 100, 40), the colour the
    // pointer tests look for on the window.
    for (int k = 0; k < kObstacleKindCount; ++k)
        put(k, kObstacleKinds[std::size_t(k)], rgb(200, 100, 40 + k));
    for (int k = 0; k < kDecorKindCount; ++k)
        put(kDecorEntryBase + k, kDecorKinds[std::size_t(k)], rgb(20, 160, 40 + k));
    for (int k = 0; k < kSubjectKindCount; ++k)
        put(kSubjectEntryBase + k, kSubjectKinds[std::size_t(k)], rgb(250, 250, 10 + k));
}

struct EditorFixture {
    EditorFixture()
    {
        fillPlainCatalogue(catalogue);
        state.run.editorMode = true;
        // The view is 627 - 5 = 622 wide and 373 - 100 = 273 high, the size of the area, so at
        // zoom 2 one page shows all of it.
        state.view.screenWidth = 632;
        state.view.screenHeight = 453;
        state.view.viewLeft = 5;
        state.view.viewTop = 100;
        state.view.viewRight = 627;
        state.view.viewBottom = 373;
        state.level.areaRight = 622;
        state.level.areaBottom = 273;
        state.view.zoom = 2;
        // The blank editor level, built by hand so that the editor's tests do
        // not depend on the level sources.
        state.level.obstacleStorage = {Obstacle{50, 30, 170, 80, catalogue.obstacleSprite(0)}};
        state.level.obstacleCount = 1;
        state.level.decorationStorage = {Decoration{0, 0, catalogue.decorSprite(0)}};
        state.level.decorationCount = 1;
        // The storage has room past subjectCount, so a test can fill slot 1 with placePerson() and
        // then raise the count.
        state.level.subjectStorage.resize(kEditorSubjectCapacity);
        state.level.subjectCount = 1;
        placePerson(0, 15, 20, SubjectKind::Policeman);
        state.level.grenadeSlotStorage.resize(2);
        state.level.grenadeSlotCount = 2;
        state.level.grenadeSlotStorage[0].stock = 4;
        // Points at this fixture's own member, so a copied fixture would still refer to the first
        // one's window.
        targets.window = &window;
        targets.createBackBuffer(632, 453);
        targets.backBufferReady = true;
    }

    // The index i must lie within subjectStorage, and subjectCount is left as it is. The box is 32
    // x 32: (15, 20) gives right 47 and bottom 52.
    void placePerson(int i, int x, int y, SubjectKind kind)
    {
        Subject &p = state.level.subjectStorage[std::size_t(i)];
        p.setLeft(x);
        p.setTop(y);
        p.setRight(x + 32);
        p.setBottom(y + 32);
        p.kind = kind;
    }

    // The window point over world point (wx, wy) at zoom 2, page (0, 0).
    static int windowX(int wx) { return wx + 5; }
    // At another zoom the offset is scaled to wx * 2 / zoom, so at zoom 4 world x 60 lies at 5 +
    // 30 = 35.
    static int windowY(int wy) { return wy + 100; }

    ObjectCatalogue catalogue;
    MatchState state;
    Surface window{632, 453};
    RenderTargets targets;
    ScriptedToolkit toolkit;
    ScriptedEditorUi ui;
    int closes = 0;
    ModalFlags modal;
    // Declared last because members are built in order of declaration and the editor is handed the
    // ones above. The constructor body fills them in afterwards.
    LevelEditor editor{state, catalogue, targets, toolkit, ui, modal, [this] { ++closes; }};
};

} // namespace equilo::test
