// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu, the login and registration dialogs, the championship table
// and the about box, driven through their widgets as a user would.

#include "ShellFixture.h"

#include "shell/AboutAnimation.h"

#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace equilo {
namespace {

using testing::typeText;
using testing::whenModal;
using ShellWindowsTest = testing::ShellFixture;

// Runs the menu and its dialogs through clicks and typed keys, with the fixture's scripted toolkit
// recording message boxes and sound cues. A click that opens a dialog does not return until the
// dialog is closed, so whenModal() is called first with the steps to take inside it, and the
// results are checked after the click. What was saved is read back through a second store on the
// same file. The animation tests step a plain object without a window, and the last tests use
// makeMenu() alone, to see in what order the menu builds its parts.
TEST_F(ShellWindowsTest, StartsLoggedOutWithThePreface)
{
    start();
    expectLoggedOutLook();
    EXPECT_EQ(menu->windowTitle(), QStringLiteral("Игра"));
    EXPECT_EQ(menu->size(), QSize(544, 342));
    EXPECT_EQ(menu->loginButton->toolTip(), QStringLiteral("Вперёд!"));
    EXPECT_TRUE(menu->titleLabel->isVisible());
    EXPECT_TRUE(menu->aboutButton->isVisible());
    EXPECT_TRUE(menu->championshipButton->isVisible());
    const QStringList preface = menu->prefaceText->toPlainText().split(QLatin1Char('\n'));
    // An ASSERT, because front() and back() below need a list that is not empty.
    ASSERT_EQ(preface.size(), 18);
    EXPECT_EQ(preface.front(), QStringLiteral(" В городе Трёхмерске вспыхнуло восстание "));
    EXPECT_EQ(preface.back(), QStringLiteral("повстанцам."));
    // No account was saved first, so a start on a store without players has to pass without a
    // message.
    EXPECT_TRUE(toolkit.boxes.empty());
}

TEST_F(ShellWindowsTest, ThePointerTakesItsShapesOverTheButtonsOnceTheMenuIsShown)
{
    start();
    // The cursors are read after the waiting events have run, since they take their shapes once
    // the menu is shown. Hidden buttons are checked too: nobody is logged in here.
    QApplication::processEvents();
    const std::pair<QWidget *, Qt::CursorShape> shapes[] = {
        {menu->playFileButton, Qt::PointingHandCursor}, {menu->playRandomButton, Qt::PointingHandCursor},
        {menu->newLevelButton, Qt::PointingHandCursor}, {menu->editLevelButton, Qt::PointingHandCursor},
        {menu->russianButton, Qt::PointingHandCursor},  {menu->englishButton, Qt::PointingHandCursor},
        {menu->aboutButton, Qt::WhatsThisCursor},       {menu->loginButton, Qt::ArrowCursor},
    };
    for (const auto &[widget, shape] : shapes)
        EXPECT_EQ(widget->cursor().shape(), shape) << widget->objectName().toStdString();
}

TEST_F(ShellWindowsTest, LoginFailuresComeInOrderThenTheLoginSucceedsAndLogsOut)
{
    start({{"Alice", "secret"}, {"Bob", "pw"}});
    struct Attempt {
        const char *login;
        const char *password;
        const char *caption;
    };
    // The rows follow the order of the checks: an empty login is reported before the password is
    // looked at, then an empty password, an unknown login and a wrong password. The second row has
    // a password and still gets the message about the login.
    const std::vector<Attempt> attempts = {
        {"", "", "Не указан логин"},
        {"", "secret", "Не указан логин"},
        {"Alice", "", "Не указан пароль"},
        {"alice", "secret", "Нет такого участника!"}, // letter case counts
        {"Alice", "Secret", "Неверный пароль"},
        {"Alice", "pw", "Неверный пароль"}, // Bob's password is no use
    };
    whenModal<LoginDialog>([&](LoginDialog &dialog) {
        for (const Attempt &attempt : attempts) {
            dialog.loginField->clear();
            dialog.passwordField->clear();
            typeText(dialog.loginField, QString::fromUtf8(attempt.login));
            typeText(dialog.passwordField, QString::fromUtf8(attempt.password));
            // Return is sent to the dialog and not to a field, so it works as the default button
            // wherever the focus is.
            QTest::keyClick(&dialog, Qt::Key_Return);
            EXPECT_TRUE(dialog.isVisible()) << attempt.caption;
            ASSERT_FALSE(toolkit.boxes.empty());
            EXPECT_EQ(toolkit.boxes.back().caption, attempt.caption);
            EXPECT_EQ(toolkit.boxes.back().icon, BoxIcon::Warning);
            EXPECT_EQ(dialog.loginField->text(), QString::fromUtf8(attempt.login)); // input stays
            EXPECT_EQ(dialog.passwordField->text(), QString::fromUtf8(attempt.password));
            // After a wrong password it is selected, so that typing replaces it.
            const bool wrongPassword = std::string(attempt.caption) == "Неверный пароль";
            // The other refusals leave nothing selected, so the expected selection is the whole
            // password in the last two rows and empty in the rest.
            EXPECT_EQ(dialog.passwordField->selectedText(),
                      wrongPassword ? QString::fromUtf8(attempt.password) : QString())
                << attempt.caption;
        }
        // The last attempt left Alice in the login field and "pw" selected. Were the text added to
        // the old one, "pwsecret" would be refused and the dialog would stay open.
        typeText(dialog.passwordField, QStringLiteral("secret")); // over the selected "pw"
        QTest::mouseClick(dialog.okButton, Qt::LeftButton);
    });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);

    // Six refused attempts gave six boxes, so the login that succeeded showed none.
    EXPECT_EQ(toolkit.boxes.size(), attempts.size());
    EXPECT_EQ(toolkit.boxes.front().text, "Пожалуйста, сначала введите логин.");
    ASSERT_NE(menu->accounts().current, nullptr);
    EXPECT_EQ(menu->accounts().current->login, "Alice");
    EXPECT_EQ(menu->menuState(), MenuState::Player);
    for (auto *button :
         {menu->playFileButton, menu->playRandomButton, menu->newLevelButton, menu->editLevelButton})
        EXPECT_TRUE(button->isVisible()) << button->text().toStdString();
    EXPECT_FALSE(menu->prefaceText->isVisible());
    EXPECT_EQ(menu->loginButton->text(), QStringLiteral("Выйти"));
    EXPECT_EQ(menu->loginButton->toolTip(), QStringLiteral("Разлогиниться"));
    EXPECT_EQ(toolkit.cues, std::vector<std::string>{"login"});

    // The same button logs out while somebody is logged in, and no dialog opens, so no steps are
    // prepared for one.
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    expectLoggedOutLook();
    // The hint differs from the one at the first start: after a logout the button no longer shows
    // the greeting that the first test expects.
    EXPECT_EQ(menu->loginButton->toolTip(), QStringLiteral("Залогиниться"));
    EXPECT_EQ(menu->accounts().current->login, "Alice"); // a logout keeps the last player
    // Still the one cue of the login: a logout makes no sound.
    EXPECT_EQ(toolkit.cues.size(), 1u);

    // A cancelled login after the logout (Escape) leaves the menu logged out.
    whenModal<LoginDialog>([](LoginDialog &dialog) {
        // Nothing typed survives; the last player's login is offered instead.
        EXPECT_EQ(dialog.loginField->text(), QStringLiteral("Alice"));
        EXPECT_TRUE(dialog.passwordField->text().isEmpty());
        // The offered login is removed first, otherwise the typed name would be added to it.
        dialog.loginField->clear();
        typeText(dialog.loginField, QStringLiteral("Bob"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    expectLoggedOutLook();
    EXPECT_EQ(toolkit.cues.size(), 1u);
}

TEST_F(ShellWindowsTest, RegistrationChecksThenSavesAtOnceAndLogsTheNewPlayerIn)
{
    start({{"Алиса", "secret"}});
    whenModal<LoginDialog>([](LoginDialog &dialog) {
        typeText(dialog.loginField, QStringLiteral("whatever"));
        QTest::mouseClick(dialog.newPlayerButton, Qt::LeftButton);
    });
    // This has to be in place before the menu is clicked as well: the registration opens out of
    // the login dialog, and all of it happens within that one click.
    whenModal<RegistrationDialog>([&](RegistrationDialog &dialog) {
        // Emptying the three fields first makes each attempt depend on its own arguments, not on
        // what the one before it left behind.
        auto attempt = [&](const char *name, const char *password, const char *repeat) {
            for (auto *edit : {dialog.loginField, dialog.passwordField, dialog.repeatedPasswordField})
                edit->clear();
            typeText(dialog.loginField, QString::fromUtf8(name));
            typeText(dialog.passwordField, QString::fromUtf8(password));
            typeText(dialog.repeatedPasswordField, QString::fromUtf8(repeat));
            QTest::keyClick(&dialog, Qt::Key_Return);
        };
        attempt("", "", "");
        attempt("Новичок", "", "");
        attempt("Новичок", "пароль", ""); // an empty repeat is a mismatch
        // The two passwords agree here, so this attempt gets past the earlier checks and reaches
        // the one for a login already taken.
        attempt("Алиса", "пароль", "пароль");
        QTest::keyClick(&dialog, Qt::Key_Escape); // does nothing here
        EXPECT_TRUE(dialog.isVisible());
        attempt("алиса", "пароль", "пароль"); // another letter case is another login
    });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);

    // Five attempts and four boxes: each refusal names the first check that failed, and the fifth
    // attempt is accepted in silence.
    EXPECT_EQ(boxCaptions(), (std::vector<std::string>{"Не указан логин", "Не указан пароль",
                                                       "Вы ошиблись", "Неверный логин"}));
    ASSERT_NE(menu->accounts().current, nullptr);
    EXPECT_EQ(menu->accounts().current->login, "алиса");
    EXPECT_TRUE(menu->accounts().current->checkPassword("пароль"));
    EXPECT_EQ(menu->menuState(), MenuState::Player);
    EXPECT_EQ(toolkit.cues, std::vector<std::string>{"login"});
    // Saved before any match: a fresh start would load the new player.
    EXPECT_EQ(storedLogins(), (std::vector<std::string>{"Алиса", "алиса"}));
    // The dialog object stays alive after it is closed, so the password has to be taken out of its
    // field.
    EXPECT_TRUE(registration->passwordField->text().isEmpty());
}

TEST_F(ShellWindowsTest, CancelledRegistrationChangesAndSavesNothing)
{
    start({{"Alice", "secret"}});
    whenModal<LoginDialog>(
        [](LoginDialog &dialog) { QTest::mouseClick(dialog.newPlayerButton, Qt::LeftButton); });
    whenModal<RegistrationDialog>([](RegistrationDialog &dialog) {
        typeText(dialog.loginField, QStringLiteral("Bob"));
        QTest::mouseClick(dialog.cancelButton, Qt::LeftButton);
    });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    expectLoggedOutLook();
    // The count is the list in memory and the next line is the file: a cancelled registration may
    // leave its player in neither.
    EXPECT_EQ(menu->accounts().accounts.count(), 1);
    EXPECT_EQ(storedLogins(), std::vector<std::string>{"Alice"});
    EXPECT_TRUE(toolkit.cues.empty());
}

TEST_F(ShellWindowsTest, EditorOnlyShowsOnlyTheEditorButtonsWithoutAPlayer)
{
    start({{"Alice", "secret"}});
    // A last player is put in by hand, so that the null expected below shows that the editor's
    // mode clears it. Without this line it would be null from the start. A logout, by contrast,
    // keeps the last player.
    menu->accounts().current = menu->accounts().accounts.at(0);
    whenModal<LoginDialog>(
        [](LoginDialog &dialog) { QTest::mouseClick(dialog.editorOnlyButton, Qt::LeftButton); });
    QTest::mouseClick(menu->loginButton, Qt::LeftButton);

    EXPECT_EQ(menu->menuState(), MenuState::EditorOnly);
    EXPECT_EQ(menu->accounts().current, nullptr);
    EXPECT_FALSE(menu->playFileButton->isVisible());
    EXPECT_FALSE(menu->playRandomButton->isVisible());
    EXPECT_TRUE(menu->newLevelButton->isVisible());
    EXPECT_TRUE(menu->editLevelButton->isVisible());
    EXPECT_FALSE(menu->prefaceText->isVisible());
    EXPECT_EQ(menu->loginButton->text(), QStringLiteral("Выйти"));
    EXPECT_EQ(toolkit.cues, std::vector<std::string>{"login"});

    QTest::mouseClick(menu->loginButton, Qt::LeftButton);
    expectLoggedOutLook();
}

TEST_F(ShellWindowsTest, TheTableIsSortedByScoreAndRebuiltAtEveryShowing)
{
    start({{"A", "a", 5}, {"B", "b", 9}, {"C", "c", 9}});
    auto shownTable = [&] {
        std::vector<std::vector<std::string>> rows;
        // The steps run inside the click below and fill rows by reference, so the local is
        // complete when it is returned. The dialog has to be closed there, or the click would not
        // come back.
        whenModal<ChampionshipDialog>([&](ChampionshipDialog &dialog) {
            for (int row = 0; row < dialog.championshipTable->rowCount(); ++row) {
                std::vector<std::string> cells;
                for (int column = 0; column < dialog.championshipTable->columnCount(); ++column)
                    cells.push_back(dialog.championshipTable->item(row, column)->text().toStdString());
                rows.push_back(cells);
            }
            dialog.close();
        });
        QTest::mouseClick(menu->championshipButton, Qt::LeftButton);
        return rows;
    };
    auto firstColumn = [](const std::vector<std::vector<std::string>> &rows) {
        std::vector<std::string> logins;
        for (const auto &row : rows)
            logins.push_back(row.front());
        return logins;
    };

    const auto rows = shownTable();
    // Scores 5, 9, 9 for A, B, C: the highest come first, and the tied B and C stand in list order
    // here.
    EXPECT_EQ(firstColumn(rows), (std::vector<std::string>{"B", "C", "A"}));
    EXPECT_EQ(rows.back(), (std::vector<std::string>{"A", "5", "0", "0", "0", "0"}));
    EXPECT_EQ(championship->championshipTable->horizontalHeaderItem(5)->text(),
              QStringLiteral("трибуналов"));
    EXPECT_EQ(championship->championshipTable->columnWidth(0), 120);
    EXPECT_EQ(championship->championshipTable->columnWidth(1), 82);

    // A change made while the table was closed shows at the next opening:
    // with championship 2, 1, 2, 3 the exchange sort puts C before A.
    menu->accounts().accounts.at(0)->totals.score = 2;
    // Showing the table left the account list in its own order, so index 1 is still B although B
    // stood first in the table.
    menu->accounts().accounts.at(1)->totals.score = 1;
    menu->accounts().accounts.at(2)->totals.score = 2;
    menu->accounts().accounts.add("D", "d")->totals.score = 3;
    // Scores 2, 1, 2, 3 for A, B, C, D: D changes places with A, giving D, B, C, A; then C with B,
    // giving D, C, B, A; then A with B. A stable sort would put A before C.
    EXPECT_EQ(firstColumn(shownTable()), (std::vector<std::string>{"D", "C", "A", "B"}));
}

// Colours are held with red in the lowest byte and blue in the third. Version colour: 176 + 8 is
// 0xB8, 207 + 3 is 0xD2 and 0 + 16 is 0x10, together 0x10D2B8. The scrolling line takes the
// complement of that, and it moves 3 pixels left at each step.
TEST(AboutAnimationTest, ThreeStepsDriftTheColoursAndScrollTheLine)
{
    AboutAnimation animation;
    struct Step {
        std::int32_t window, version, scroll;
        int left;
    };
    // Blue + 5 on purple; red + 8, green + 3, blue + 16 on RGB(176, 207, 0).
    const Step expected[] = {
        {0x850080, 0x10D2B8, 0x10D2B8 ^ 0xFFFFFF, 332},
        {0x8A0080, 0x20D5C0, 0x20D5C0 ^ 0xFFFFFF, 329},
        {0x8F0080, 0x30D8C8, 0x30D8C8 ^ 0xFFFFFF, 326},
    };
    for (const Step &step : expected) {
        animation.step(1424, 384);
        EXPECT_EQ(animation.windowColour, step.window);
        EXPECT_EQ(animation.versionColour, step.version);
        EXPECT_EQ(animation.scrollColour, step.scroll);
        EXPECT_EQ(animation.scrollLeft, step.left);
    }
}

TEST(AboutAnimationTest, StepsTurnOnlyAfterPassingTheirBoundsAndTheLineReentersWhenGone)
{
    AboutAnimation animation;
    int ticksUp = 0;
    while (animation.backgroundStep > 0) {
        animation.step(1424, 384);
        ++ticksUp;
    }
    // Blue starts at 128 and gains 5 a step: 158 after six steps is within the bound of 160, 163
    // after seven is beyond it, and the step turns.
    EXPECT_EQ(ticksUp, 7);
    EXPECT_EQ(animation.windowColour, 0xA30080);    // one step beyond 0xA0
    // Red goes from 176 by 8: after six steps it is exactly 224, which does not turn it yet, and
    // after seven it is 232.
    EXPECT_EQ(animation.versionColour & 0xFF, 232); // red one step beyond 224 ...
    EXPECT_EQ(animation.redStep, -8);               // ... and turned in the same tick
    animation.step(1424, 384);
    // The first step back undoes the overshoot: 0xA3 less 5 is 0x9E, and red returns from 232 to
    // 224.
    EXPECT_EQ(animation.windowColour, 0x9E0080);
    EXPECT_EQ(animation.versionColour & 0xFF, 224);

    AboutAnimation line;
    line.scrollLeft = -1420; // the right end still at 4
    line.step(1424, 384);
    // The line is 1424 wide, so at -1423 its right end is at 1. The next step would bring the end
    // to -2, and the line starts again from the right.
    EXPECT_EQ(line.scrollLeft, -1423); // one pixel still inside: no jump
    line.step(1424, 384);
    EXPECT_EQ(line.scrollLeft, 384); // gone: re-enters at the box's outer width
}

TEST_F(ShellWindowsTest, AboutBoxShowsTheVersionAndResumesItsAnimation)
{
    start();
    AboutAnimation afterFirstShowing;
    whenModal<AboutDialog>([&](AboutDialog &box) {
        EXPECT_EQ(box.versionLabel()->text(), QStringLiteral("Версия 0.2.1"));
        EXPECT_TRUE(box.timer()->isActive());
        box.timer()->stop(); // the test steps the animation itself
        // Three ticks reach the third row of the animation test: 0x8F0080 is red 0x80, green 0 and
        // blue 0x8F, and the line stands at 326.
        for (int i = 0; i < 3; ++i)
            box.tick();
        EXPECT_EQ(box.palette().color(QPalette::Window), QColor(0x80, 0x00, 0x8F));
        EXPECT_EQ(box.scrollLabel()->x(), 326);
        EXPECT_EQ(box.versionLabel()->palette().color(QPalette::WindowText), QColor(0xC8, 0xD8, 0x30));
        // A copy, since the box keeps its own animation for the next showing.
        afterFirstShowing = box.animation();
        QTest::mouseClick(box.closeButton(), Qt::LeftButton);
    });
    QTest::mouseClick(menu->aboutButton, Qt::LeftButton);
    // A closed box must not go on ticking, or its colours would have moved on by the next showing.
    EXPECT_FALSE(about->timer()->isActive());

    whenModal<AboutDialog>([&](AboutDialog &box) {
        EXPECT_TRUE(box.timer()->isActive());
        box.timer()->stop();
        EXPECT_EQ(box.animation().windowColour, afterFirstShowing.windowColour);
        EXPECT_EQ(box.scrollLabel()->x(), 326);
        box.tick();
        // One tick takes the line from 326 to 323, so the second showing goes on from the first
        // and does not start over.
        EXPECT_EQ(box.scrollLabel()->x(), 323);
        box.close(); // the close box
    });
    QTest::mouseClick(menu->aboutButton, Qt::LeftButton);
    EXPECT_FALSE(about->timer()->isActive());
}

} // namespace
} // namespace equilo

namespace equilo {
namespace {

// The windows the menu opens are built when it first needs one, once: the
// menu shows without them and the dialogs then behave as usual.
TEST_F(ShellWindowsTest, TheMenuBuildsItsWindowsAtTheirFirstNeedOnly)
{
    // makeMenu() and not start(), because start() hands over finished windows and leaves nothing
    // to build.
    makeMenu();
    int builds = 0;
    menu->attachWindowBuilder([&] {
        ++builds;
        // The fixture's pointers are set as well, as start() would set them; the windows belong to
        // the menu, which is their parent.
        about = new AboutDialog(menu->programVersion, menu.get());
        game = new GameWindow(catalogue, pictures, toolkit, menu.get());
        login = new LoginDialog(toolkit, menu->players(), menu.get());
        registration = new RegistrationDialog(toolkit, menu->players(), menu.get());
        championship = new ChampionshipDialog(menu->players(), menu.get());
        club = new ClubDialog(toolkit, tryClubConnection, menu.get());
        return MenuWindows{about, game, login, registration, championship, club};
    });
    menu->show();
    QApplication::processEvents();
    // Neither showing the menu nor running its waiting events may call the builder.
    EXPECT_EQ(builds, 0);
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(menu->championshipButton),
                                    static_cast<QAbstractButton *>(menu->aboutButton)}) {
        bool opened = false;
        // QDialog is the common base, so the same steps serve the championship table and the about
        // box.
        whenModal<QDialog>([&](QDialog &dialog) {
            opened = true;
            dialog.close();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(opened);
    }
    // Two dialogs were opened and the builder ran once: the first need builds the whole set, and
    // the second finds it ready.
    EXPECT_EQ(builds, 1);
}

// The menu's window is made on the display, at its size and with its title,
// before the menu asks for its first font: start-up reads the font
// configuration meanwhile and waits for it in the call.
TEST_F(ShellWindowsTest, TheMenuIsMadeOnTheDisplayBeforeItsFirstFont)
{
    int calls = 0;
    const QWidget *made = nullptr;
    QSize madeSize;
    QString titleThen;
    // Starts at -1, so that the 0 expected below cannot come from a callback that was not run.
    qsizetype controlsThen = -1;
    // The callback runs inside the menu's constructor, before the fixture's menu pointer is set.
    // The window is therefore looked up by its object name and compared with the pointer
    // afterwards.
    makeMenu([&] {
        ++calls;
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->windowHandle() && window->objectName() == QStringLiteral("MainMenuWindow")) {
                // windowHandle() is null until a widget has its native window, so a window found
                // here has already been made on the display.
                made = window;
                madeSize = window->size();
                titleThen = window->windowTitle();
                controlsThen = window->findChildren<QWidget *>().size();
            }
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(made, menu.get());
    EXPECT_EQ(madeSize, QSize(544, 342));
    EXPECT_EQ(titleThen, menu->windowTitle());
    EXPECT_EQ(controlsThen, 0);
    // No child widget existed during the callback and the text field does now, so the controls are
    // created after it.
    EXPECT_NE(menu->findChild<QPlainTextEdit *>(), nullptr);
}

} // namespace
} // namespace equilo
