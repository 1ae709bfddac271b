// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's Qt windows: the insert dialog's spinner, the properties
// dialog's edits, and the popup menu's items.

#include "editor/QtEditorUi.h"
#include "platform/ScriptedToolkit.h"

#include "EditorFixture.h"

#include <QAction>
#include <QListWidget>
#include <QLocale>
#include <QTimer>
#include <QtTest>

namespace equilo {

// Drives the editor's Qt dialogs and popup menu through their widgets and checks what the caller
// gets back. The calls that show a window block in a nested event loop, so a test first queues its
// clicks and checks with whenShown() or a zero timer and then makes the call. Code written above
// such a call therefore runs inside it. The insert dialog keeps its number from one choose() to
// the next, so the order of calls within a test matters. Qt Test runs each private slot as a test,
// and they share just the catalogue.
class EditorDialogsTest : public QObject {
    Q_OBJECT

private:
    ObjectCatalogue catalogue; // lastObstacleId and lastDecorId; no pictures needed

    // Runs action once the dialog's modal loop has started. An action that
    // left the dialog open (a failed check returns early) closes it, so that
    // the failure is reported instead of the test waiting.
    static void whenShown(QDialog *dialog, std::function<void()> action)
    {
        // The zero timer fires when an event loop next runs, which is the dialog's own loop. With
        // the dialog as context object the timer dies with it. The lambda holds a copy of action,
        // but whatever action captured by reference must live until the blocking call returns.
        QTimer::singleShot(0, dialog, [dialog, action] {
            action();
            if (dialog->isVisible())
                dialog->reject();
        });
    }

private slots:
    // The three choose() calls form a chain on one form: 40 is stored, then clamped to 31 in the
    // obstacle list, then to 3 in the subject list. Reordering them changes the expected numbers.
    void insertFormKeepsAndClampsItsNumber()
    {
        InsertObjectDialog form(catalogue);
        whenShown(&form, [&] {
            QCOMPARE(form.objectKindField->text(), QStringLiteral("декорация"));
            QCOMPARE(form.objectNumberField->maximum(), 42);
            form.objectNumberField->setValue(40);
            form.okButton->click();
        });
        QCOMPARE(form.choose(InsertList::Decoration), std::optional<int>(40));

        // The position is kept, clamped into the obstacles' range.
        whenShown(&form, [&] {
            QCOMPARE(form.objectKindField->text(), QStringLiteral("препятствие"));
            QCOMPARE(form.objectNumberField->value(), 31);
            form.okButton->click();
        });
        QCOMPARE(form.choose(InsertList::Obstacle), std::optional<int>(31));

        // Typing past the range is not taken; Cancel inserts nothing.
        whenShown(&form, [&] {
            QCOMPARE(form.objectNumberField->value(), 3);
            form.objectNumberField->selectAll();
            QTest::keyClicks(form.objectNumberField, QStringLiteral("9"));
            // Makes the spin box turn its pending text into a value at once instead of waiting for
            // Enter or a loss of focus. Without it value() could still be the old 3 and the check
            // would prove nothing.
            form.objectNumberField->interpretText();
            QVERIFY(form.objectNumberField->value() <= 3);
            form.cancelButton->click();
        });
        QCOMPARE(form.choose(InsertList::Subject), std::nullopt);
        QVERIFY(!form.accepted);
    }

    void propertiesFormShowsExactValuesAndRefusesNonIntegers()
    {
        ScriptedToolkit toolkit;
        LevelPropertiesDialog form(toolkit);
        const LevelPropertyValues values = {-6000, 0, 622, 273, 400, 0, 4};
        whenShown(&form, [&] {
            QCOMPARE(form.areaLeftEdit->text(), QStringLiteral("-6000"));
            QCOMPARE(form.areaWidthEdit->text(), QStringLiteral("622"));
            QCOMPARE(form.grenadesEdit->text(), QStringLiteral("4"));
            form.grenadesEdit->setText(QStringLiteral("много"));
            // OK with a non-number must neither close the dialog nor return a value. The warning
            // goes to the scripted toolkit, which records it, so no real message box blocks the
            // test.
            form.okButton->click();
            QVERIFY(form.isVisible()); // refused, still open
            QCOMPARE(toolkit.boxes.size(), std::size_t(1));
            QCOMPARE(toolkit.boxes[0].icon, BoxIcon::Warning);
            form.grenadesEdit->setText(QStringLiteral("7"));
            // The step starts from the text typed in the field, so 7 becomes 8. The top edge steps
            // from 0 to -1, which shows that it may go negative.
            form.grenadesSpinner->stepBy(1);
            form.areaTopSpinner->stepBy(-1);
            form.okButton->click();
        });
        const auto accepted = form.edit(values);
        QVERIFY(accepted.has_value());
        QCOMPARE((*accepted)[kAreaLeftRow], std::int64_t(-6000)); // kept exactly
        QCOMPARE((*accepted)[kAreaTopRow], std::int64_t(-1));
        QCOMPARE((*accepted)[kGrenadesRow], std::int64_t(8));

        // The same form is opened again with the original values. The changed width must not come
        // back when the dialog is closed without OK.
        whenShown(&form, [&] {
            form.areaWidthEdit->setText(QStringLiteral("5"));
            form.reject(); // the close box
        });
        QCOMPARE(form.edit(values), std::nullopt);
    }

    void propertiesFormShowsTheAreaInScreensAsItIsTyped()
    {
        ScriptedToolkit toolkit;
        LevelPropertiesDialog form(toolkit);
        // The label uses the default locale's decimal sign, so the expected numbers go through
        // QLocale too. A literal 1.5 would fail where the sign is a comma.
        auto number = [](double value, int decimals) {
            return QLocale().toString(value, 'f', decimals);
        };
        auto screens = [&](const QString &across, const QString &down) {
            return QStringLiteral("В экранах: %1 × %2").arg(across, down);
        };
        whenShown(&form, [&] {
            QVERIFY(form.areaScreensLabel->isVisible());
            // The screen size given to edit() below is 622 x 273, the same as the area, so the
            // label starts at 1 × 1. Whole ratios are written without decimals, others with one.
            QCOMPARE(form.areaScreensLabel->text(), screens(number(1, 0), number(1, 0)));
            form.areaWidthEdit->setText(QStringLiteral("933"));
            form.areaHeightEdit->setText(QStringLiteral("546"));
            QCOMPARE(form.areaScreensLabel->text(), screens(number(1.5, 1), number(2, 0)));
            form.areaWidthEdit->setText(QStringLiteral("20")); // as OK takes it: clamped to 50
            // The clamped width counts: 50 / 622 is about 0.08, shown as 0.1. The typed 20 would
            // give about 0.03 and show as 0.0.
            QCOMPARE(form.areaScreensLabel->text(), screens(number(0.1, 1), number(2, 0)));
            form.areaHeightEdit->setText(QStringLiteral("много"));
            QCOMPARE(form.areaScreensLabel->text(), screens(number(0.1, 1), QStringLiteral("—")));
            form.cancelButton->click();
        });
        QCOMPARE(form.edit({0, 0, 622, 273, 0, 0, 4}, ScreenSize{622, 273}), std::nullopt);
    }

    void popupMenuHasTheItemsInOrder()
    {
        QMenu menu;
        buildPopupMenu(menu);
        const QList<QAction *> top = menu.actions();
        // The eight entries include the separators at 3 and 6, which are actions as well, so the
        // indexes below shift when an entry is added or moved.
        QCOMPARE(top.size(), 8);
        QCOMPARE(top[0]->text(), QStringLiteral("Вставить"));
        QVERIFY(top[0]->menu() != nullptr);
        const QList<QAction *> insert = top[0]->menu()->actions();
        QCOMPARE(insert.size(), 3);
        QCOMPARE(insert[0]->text(), QStringLiteral("Декорацию"));
        QCOMPARE(EditorCommand(insert[0]->data().toInt()), EditorCommand::InsertDecoration);
        QCOMPARE(insert[1]->text(), QStringLiteral("Препятствие"));
        QCOMPARE(insert[2]->text(), QStringLiteral("Субъекта"));
        QCOMPARE(top[1]->text(), QStringLiteral("Удалить"));
        QCOMPARE(EditorCommand(top[1]->data().toInt()), EditorCommand::Delete);
        QCOMPARE(top[2]->text(), QStringLiteral("Свойства карты"));
        QVERIFY(top[3]->isSeparator());
        QCOMPARE(top[4]->text(), QStringLiteral("Записать..."));
        QCOMPARE(top[5]->text(), QStringLiteral("Опубликовать в клубе"));
        QCOMPARE(EditorCommand(top[5]->data().toInt()), EditorCommand::PublishToClub);
        QVERIFY(top[6]->isSeparator());
        QCOMPARE(top[7]->text(), QStringLiteral("Выйти"));
        QCOMPARE(EditorCommand(top[7]->data().toInt()), EditorCommand::Exit);
    }

    void popupOffersDeleteOnlyOnAnObjectAndTheTitleComesBack()
    {
        QWidget gameWindow;
        gameWindow.setWindowTitle(QStringLiteral("Эквило"));
        InsertObjectDialog insertObjectDialog(catalogue);
        ScriptedToolkit toolkit;
        LevelPropertiesDialog levelPropertiesDialog(toolkit);
        QtEditorUi ui(&gameWindow, insertObjectDialog, levelPropertiesDialog);
        QAction *remove = ui.editorMenu.findChild<QAction *>(QStringLiteral("DeleteObject"));
        QAction *publish = ui.editorMenu.findChild<QAction *>(QStringLiteral("PublishToClub"));
        QVERIFY(remove != nullptr);
        QVERIFY(publish != nullptr);
        // The two flags are opposites in both rounds. If popupMenu() mixed them up, or an action
        // followed the wrong one, the checks would fail; equal flags would hide that.
        for (const bool onObject : {true, false}) {
            // popupMenu() blocks until the menu closes, so the closing is queued first. A menu
            // closed without a choice must give None.
            QTimer::singleShot(0, &ui.editorMenu, [&] { ui.editorMenu.close(); });
            QCOMPARE(ui.popupMenu(10, 10, onObject, !onObject), EditorCommand::None);
            QCOMPARE(remove->isEnabled(), onObject);
            QCOMPARE(publish->isEnabled(), !onObject);
        }
        ui.setWindowTitle("town.eqv* — Эквило");
        QCOMPARE(gameWindow.windowTitle(), QStringLiteral("town.eqv* — Эквило"));
        // An empty title brings back the one the window had before the first call.
        ui.setWindowTitle({});
        QCOMPARE(gameWindow.windowTitle(), QStringLiteral("Эквило"));
    }

    void insertFormShowsTheChosenKindsPictureAndName()
    {
        ObjectCatalogue named;
        test::fillPlainCatalogue(named);
        // fillPlainCatalogue() sets pictures but no names, so the names are added here. Obstacles
        // start at entry 0 and subjects at kSubjectEntryBase.
        for (int k = 0; k < kObstacleKindCount; ++k)
            named.objectNames[std::size_t(k)] = kObstacleKinds[std::size_t(k)].name;
        for (int k = 0; k < kSubjectKindCount; ++k)
            named.objectNames[std::size_t(kSubjectEntryBase + k)] = kSubjectKinds[std::size_t(k)].name;
        InsertObjectDialog form(named);
        // A failed QCOMPARE returns from shows and not from its caller, so the later steps still
        // run and the cancel button is still clicked.
        auto shows = [&](int entry) {
            QCOMPARE(form.KindName->text(),
                     QString::fromStdString(named.objectNames[std::size_t(entry)]));
            const QPixmap picture = form.KindPicture->pixmap();
            QCOMPARE(picture.size(), QSize(named.sprites[std::size_t(entry)].width,
                                           named.sprites[std::size_t(entry)].height));
        };
        whenShown(&form, [&] {
            shows(0);
            form.objectNumberField->setValue(3);
            shows(3);
            form.objectNumberField->setValue(18); // a tall house, 32 x 120
            shows(18);
            form.cancelButton->click();
        });
        // The result is ignored because the checks run inside the call. Cancel drops the choice,
        // but the field keeps 18 for the next run.
        form.choose(InsertList::Obstacle);
        whenShown(&form, [&] {
            shows(kSubjectEntryBase + 3); // the number 18 clamped to the last subject kind
            form.cancelButton->click();
        });
        form.choose(InsertList::Subject);
    }

    void insertFormOffersTheKindsAsAGridForMouseAndKeys()
    {
        ObjectCatalogue named;
        test::fillPlainCatalogue(named);
        for (int k = 0; k < kDecorKindCount; ++k)
            named.objectNames[std::size_t(kDecorEntryBase + k)] = kDecorKinds[std::size_t(k)].name;
        for (int k = 0; k < kSubjectKindCount; ++k)
            named.objectNames[std::size_t(kSubjectEntryBase + k)] = kSubjectKinds[std::size_t(k)].name;
        InsertObjectDialog form(named);
        KindGrid &grid = *form.kindGrid;
        // visualItemRect() is in viewport coordinates, so the clicks go to grid.viewport() and not
        // to the grid itself.
        auto cellCentre = [&](int row) { return grid.visualItemRect(grid.item(row)).center(); };

        // A click picks the kind, the arrow keys walk the grid, Enter inserts.
        whenShown(&form, [&] {
            QCOMPARE(grid.count(), kDecorKindCount);
            QCOMPARE(grid.item(7)->text(), QStringLiteral("7. лампа-3 (в обе стороны)"));
            // QIcon::pixmap() may return less than the size asked for but does not scale up, so a
            // full square shows that the icon was made at tile size.
            QCOMPARE(grid.item(7)->icon().pixmap(InsertObjectDialog::kTileSize).size(),
                     QSize(InsertObjectDialog::kTileSize, InsertObjectDialog::kTileSize));
            QCOMPARE(grid.currentRow(), 0);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(3));
            QCOMPARE(form.objectNumberField->value(), 3);
            QCOMPARE(form.KindName->text(), QStringLiteral("дерево3"));
            grid.setFocus();
            QTest::keyClick(&grid, Qt::Key_Right);
            QCOMPARE(form.objectNumberField->value(), 4);
            // How many cells fit on a line depends on font and style, so they are counted: those
            // whose top equals the top of cell 0. With 6 on a line, Down takes 4 to 10.
            int perLine = 0; // the cells on the first line
            while (perLine < grid.count() && grid.visualItemRect(grid.item(perLine)).top() ==
                                                 grid.visualItemRect(grid.item(0)).top())
                ++perLine;
            QVERIFY(perLine > 1);
            QTest::keyClick(&grid, Qt::Key_Down);
            QCOMPARE(form.objectNumberField->value(), 4 + perLine);
            QTest::keyClick(&grid, Qt::Key_Return);
        });
        const auto walked = form.choose(InsertList::Decoration);
        QVERIFY(walked.has_value());
        QVERIFY(*walked > 4);
        QCOMPARE(*walked, grid.currentRow());

        // The number field leads the grid; a double click inserts that kind.
        whenShown(&form, [&] {
            form.objectNumberField->setValue(41);
            QCOMPARE(grid.currentRow(), 41);
            QVERIFY(grid.viewport()->rect().intersects(grid.visualItemRect(grid.item(41))));
            // The number comes back from 41 first: a cell scrolled out of view has its rectangle
            // outside the viewport, and the clicks on cell 1 would miss.
            form.objectNumberField->setValue(2);
            QCOMPARE(grid.currentRow(), 2);
            // A double click's first press comes as a press of its own.
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1));
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1));
        });
        QCOMPARE(form.choose(InsertList::Decoration), std::optional<int>(1));

        // Another list brings its own kinds; Esc still inserts nothing.
        whenShown(&form, [&] {
            QCOMPARE(grid.count(), kSubjectKindCount);
            QCOMPARE(grid.item(3)->text(), QStringLiteral("3. зелёный квадрат"));
            QCOMPARE(grid.currentRow(), 1);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2));
            QCOMPARE(form.objectNumberField->value(), 2);
            QTest::keyClick(&grid, Qt::Key_Escape);
        });
        QCOMPARE(form.choose(InsertList::Subject), std::nullopt);
    }
};

} // namespace equilo

// QTEST_MAIN supplies main() with the application object that widgets need. The class is declared
// in a .cpp file, so its moc output has to be included below for the Q_OBJECT parts to link.
QTEST_MAIN(equilo::EditorDialogsTest)
#include "EditorDialogsTest.moc"
