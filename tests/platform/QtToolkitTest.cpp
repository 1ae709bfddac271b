// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt toolkit's boxes and dialogs, driven offscreen: a timer plays the
// user, acting on each modal window as it comes up.
#include "platform/QtToolkit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>

using namespace equilo;

namespace {

// The one QApplication of the process, made on first use and never deleted, so no widget or timer
// outlives it.
QApplication &application()
{
    // QApplication keeps references to argc and argv for its whole life, so these must be static,
    // not locals.
    static int argc = 1;
    static char name[] = "platform_qt_tests";
    static char *argv[] = {name, nullptr};
    static QApplication *app = new QApplication(argc, argv);
    return *app;
}

// Runs one step for each modal window that comes up, in order. Gives up and
// closes whatever is open after a few seconds so that a broken toolkit fails
// the test instead of hanging it.
class User {
public:
    using Step = std::function<void(QWidget *)>;

    // Must be built before the call that opens a window: that call blocks in its own event loop,
    // and this timer firing inside the loop is what runs the steps.
    explicit User(std::vector<Step> steps) : steps_(std::move(steps))
    {
        application();
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    // True once the last step has been started; the click or close it queued may still be pending.
    bool finished() const { return next_ == steps_.size(); }
    bool gaveUp() const { return gaveUp_; }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // 500 ticks of 10 ms are about 5 seconds, counted over the whole life of the User and not
        // per window. From then on each tick rejects the window on top, so nested ones close one
        // after another.
        if (++ticks_ > 500) {
            gaveUp_ = true;
            if (modal)
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            return;
        }
        // Waits while no window is up or while the last one handled is still closing. A window
        // that comes after the last step gets no action and stays open until the time runs out.
        if (!modal || !modal->isVisible() || modal == lastActedOn_.data() || finished())
            return;
        // Only the latest window is remembered, so a file dialog that returns after a message box
        // counts as new and gets the next step.
        lastActedOn_ = modal;
        steps_[next_++](modal);
    }

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    // Turns null when the widget is destroyed, so a new box at the same address isn't taken for
    // the old one.
    QPointer<QWidget> lastActedOn_; // boxes on the stack may reuse an address
    int ticks_ = 0;
    bool gaveUp_ = false;
    QTimer timer_;
};

// Clicks the button with the given text once the current event is handled.
void click(QWidget *box, const QString &text)
{
    // A failed assertion only leaves this helper. The box then stays open until the User gives up,
    // and the test goes on from there.
    auto *messageBox = qobject_cast<QMessageBox *>(box);
    ASSERT_NE(messageBox, nullptr);
    for (QAbstractButton *button : messageBox->buttons())
        if (button->text() == text) {
            // Queued so that the step and poll() return before the box starts to close.
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

QStringList buttonTexts(QWidget *box)
{
    QStringList texts;
    for (QAbstractButton *button : qobject_cast<QMessageBox *>(box)->buttons())
        texts << button->text();
    // The order of buttons in a box depends on the platform's style, so the texts are sorted and
    // the expected lists below are written in sorted order.
    texts.sort();
    return texts;
}

// Enters a name in the file dialog and accepts it. Accepting may bring up a message box instead of
// closing the dialog, and the next step must then deal with that box.
void choose(QWidget *widget, const QString &name)
{
    auto *dialog = qobject_cast<QFileDialog *>(widget);
    // The name field is found by its object name inside Qt's own dialog, so this relies on the
    // toolkit showing that dialog and not the desktop's native one.
    ASSERT_NE(dialog, nullptr);
    // Typed into the name field, as a user does (selectFile leaves a focused
    // field alone). A file still selected in the list from the first round
    // would win over the typed name; a user's typing deselects it.
    auto *nameField = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameField, nullptr);
    nameField->setText(name);
    for (QAbstractItemView *view : dialog->findChildren<QAbstractItemView *>())
        view->clearSelection();
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

} // namespace

TEST(QtToolkit, YesNoBoxShowsRussianButtonsAndReturnsTheAnswer)
{
    QtToolkit toolkit;
    for (const auto &[pressed, expected] : {std::pair{"Да", BoxAnswer::Yes}, {"Нет", BoxAnswer::No}}) {
        QString caption, text;
        QStringList buttons;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // The step reads everything from the box while it is open, since the box is gone by the
        // time message() returns.
        User user({[&, pressed = QString::fromUtf8(pressed)](QWidget *box) {
            caption = box->windowTitle();
            text = qobject_cast<QMessageBox *>(box)->text();
            icon = qobject_cast<QMessageBox *>(box)->icon();
            buttons = buttonTexts(box);
            click(box, pressed);
        }});
        EXPECT_EQ(toolkit.message("Выйти из игры?", "Эквило", BoxIcon::Question, BoxButtons::YesNo),
                  expected);
        EXPECT_TRUE(user.finished());
        EXPECT_EQ(caption, QStringLiteral("Эквило"));
        EXPECT_EQ(text, QStringLiteral("Выйти из игры?"));
        EXPECT_EQ(icon, QMessageBox::Question);
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет")}));
    }
}

TEST(QtToolkit, OkBoxAndEscapeOnAYesNoBox)
{
    QtToolkit toolkit;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    Qt::TextFormat format = Qt::AutoText;
    // One User serves both boxes: the first step answers the OK box, the second closes the Yes/No
    // box that the later call opens.
    User user({[&](QWidget *box) {
                   icon = qobject_cast<QMessageBox *>(box)->icon();
                   format = qobject_cast<QMessageBox *>(box)->textFormat();
                   buttons = buttonTexts(box);
                   click(box, QStringLiteral("OK"));
               },
               [&](QWidget *box) { QMetaObject::invokeMethod(box, "close", Qt::QueuedConnection); }});
    // A name from outside that looks like markup is shown as typed.
    EXPECT_EQ(toolkit.message("Город «<b>Вокзал» не найден", "Ошибка", BoxIcon::Error), BoxAnswer::Ok);
    EXPECT_EQ(icon, QMessageBox::Critical);
    // With automatic detection the <b> in the text could be taken for markup and vanish from what
    // the player sees.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(toolkit.message("Сохранить?", "Эквило", BoxIcon::Question, BoxButtons::YesNo),
              BoxAnswer::No)
        << "closing a Yes/No box answers No";
    EXPECT_FALSE(user.gaveUp());
}

TEST(QtToolkit, SaveDiscardCancelBoxAnswersEachButtonAndCancelsOnClose)
{
    QtToolkit toolkit;
    struct Case {
        const char *pressed; // nullptr: the box is closed
        BoxAnswer expected;
    };
    // The last row closes the box without a button and must count as Cancel, so that closing can't
    // be mistaken for a wish to discard the changes.
    for (const Case c : {Case{"Сохранить", BoxAnswer::Save}, Case{"Не сохранять", BoxAnswer::Discard},
                         Case{"Отмена", BoxAnswer::Cancel}, Case{nullptr, BoxAnswer::Cancel}}) {
        QStringList buttons;
        User user({[&](QWidget *box) {
            buttons = buttonTexts(box);
            if (c.pressed)
                click(box, QString::fromUtf8(c.pressed));
            else
                QMetaObject::invokeMethod(box, "close", Qt::QueuedConnection);
        }});
        EXPECT_EQ(toolkit.message("Сохранить изменения в уровне?", "Эквило", BoxIcon::Question,
                                  BoxButtons::SaveDiscardCancel),
                  c.expected)
            << (c.pressed ? c.pressed : "closed");
        EXPECT_FALSE(user.gaveUp());
        EXPECT_EQ(buttons, (QStringList{QStringLiteral("Не сохранять"), QStringLiteral("Отмена"),
                                        QStringLiteral("Сохранить")}));
    }
}

TEST(QtToolkit, SaveDialogAddsTheExtensionAndAsksBeforeReplacing)
{
    application();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Exists with its extension while the user types only "town", so the question appears only if
    // the extension is added before the check for an existing file.
    QFile existing(folder.filePath(QStringLiteral("town.eqv")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    QtToolkit toolkit;
    QString title, directory, question;
    QStringList filters;
    // The first and third steps act on the same dialog: "town" becomes town.eqv, which exists, the
    // answer to the question is No, the dialog stays, and "village" is then accepted as
    // village.eqv.
    User user({[&](QWidget *dialog) {
                   title = dialog->windowTitle();
                   filters = qobject_cast<QFileDialog *>(dialog)->nameFilters();
                   directory = qobject_cast<QFileDialog *>(dialog)->directory().absolutePath();
                   choose(dialog, QStringLiteral("town"));
               },
               [&](QWidget *box) {
                   question = qobject_cast<QMessageBox *>(box)->text();
                   click(box, QStringLiteral("Нет"));
               },
               [&](QWidget *dialog) { choose(dialog, QStringLiteral("village")); }});
    // Filled by position, so the order of the fields matters. The fourth is the starting folder,
    // which the first step reads back from the dialog.
    FileDialogRequest request{"Сохранить уровень",
                              {{"Уровни Эквило", "*.eqv"}, {"Текст", "*.txt"}},
                              "eqv",
                              folder.path().toStdString(),
                              "",
                              true,
                              false,
                              {}};
    const auto chosen = toolkit.saveFileDialog(request);
    EXPECT_FALSE(user.gaveUp());
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(chosen, QDir(folder.path()).absoluteFilePath(QStringLiteral("village.eqv")).toStdString());
    EXPECT_EQ(title, QStringLiteral("Сохранить уровень"));
    EXPECT_EQ(filters,
              (QStringList{QStringLiteral("Уровни Эквило (*.eqv)"), QStringLiteral("Текст (*.txt)")}));
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_TRUE(question.contains(QStringLiteral("town.eqv"))) << question.toStdString();
}

// Returns void because ASSERT_TRUE can't be used in a function with a result. A failure here
// doesn't stop the calling test.
void makeEmptyFile(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

// A box's text, then OK.
User::Step noteAndConfirm(QString &text)
{
    // Holds a reference, so the string must live as long as the User that keeps this step.
    return [&text](QWidget *box) {
        text = qobject_cast<QMessageBox *>(box)->text();
        click(box, QStringLiteral("OK"));
    };
}

User::Step type(const QString &name)
{
    // The name is copied because the step runs long after the argument has gone.
    return [name](QWidget *dialog) { choose(dialog, name); };
}

TEST(QtToolkit, OpenDialogTakesANameWithoutDotAndRefusesAPipeAtOnce)
{
    application();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // This file has no extension and must be returned under that very name, while "village" exists
    // only as village.eqv and needs the extension added.
    makeEmptyFile(folder.filePath(QStringLiteral("town")));
    makeEmptyFile(folder.filePath(QStringLiteral("village.eqv")));
    // Opening a pipe that has no writer blocks. On this thread that would also stop the User's
    // timer, so the dialog has to refuse by file type, without a plain open.
    ASSERT_EQ(::mkfifo(folder.filePath(QStringLiteral("pipe")).toLocal8Bit().constData(), 0600), 0);

    QtToolkit toolkit;
    QString pipeNote;
    // The first call uses three steps: the pipe, its note, then "town" in the dialog that stayed
    // open. The second call uses the last one.
    User user({type(QStringLiteral("pipe")), noteAndConfirm(pipeNote), type(QStringLiteral("town")),
               type(QStringLiteral("village"))});
    const FileDialogRequest request{"Открыть уровень",
                                    {{"Уровни Эквило", "*.eqv"}},
                                    "eqv",
                                    folder.path().toStdString(),
                                    "",
                                    false,
                                    true,
                                    {}};
    const auto dotless = toolkit.openFileDialog(request);
    const auto withExtension = toolkit.openFileDialog(request);
    EXPECT_FALSE(user.gaveUp());
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(dotless, QDir(folder.path()).absoluteFilePath(QStringLiteral("town")).toStdString());
    EXPECT_EQ(withExtension,
              QDir(folder.path()).absoluteFilePath(QStringLiteral("village.eqv")).toStdString());
    EXPECT_TRUE(pipeNote.contains(QStringLiteral("не обычный файл"))) << pipeNote.toStdString();
}

TEST(QtToolkit, SaveDialogRefusesAWriteProtectedFileAndAMissingFolder)
{
    application();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    makeEmptyFile(folder.filePath(QStringLiteral("locked.eqv")));
    QFile locked(folder.filePath(QStringLiteral("locked.eqv")));
    // Readable by all and writable by nobody, so the refusal must come from the permissions and
    // not from the file being missing.
    ASSERT_TRUE(
        locked.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));

    QtToolkit toolkit;
    QString lockedNote, folderNote;
    // Both refusals return to the same dialog: "locked" becomes locked.eqv and is refused, the
    // path through a missing folder is refused, and "fresh" ends the call.
    User user({type(QStringLiteral("locked")), noteAndConfirm(lockedNote),
               type(folder.filePath(QStringLiteral("missing/town"))), noteAndConfirm(folderNote),
               type(QStringLiteral("fresh"))});
    const FileDialogRequest request{"Запись уровня",
                                    {{"Уровень Эквило", "*.eqv"}},
                                    "eqv",
                                    folder.path().toStdString(),
                                    "",
                                    true,
                                    false,
                                    {}};
    const auto chosen = toolkit.saveFileDialog(request);
    EXPECT_FALSE(user.gaveUp());
    EXPECT_TRUE(user.finished());
    EXPECT_EQ(chosen, QDir(folder.path()).absoluteFilePath(QStringLiteral("fresh.eqv")).toStdString());
    EXPECT_TRUE(lockedNote.contains(QStringLiteral("«locked.eqv» защищён от записи")))
        << lockedNote.toStdString();
    EXPECT_TRUE(folderNote.contains(QStringLiteral("не существует"))) << folderNote.toStdString();
    locked.setPermissions(locked.permissions() | QFileDevice::WriteOwner);
}

TEST(QtToolkit, OpenDialogCancelledGivesNothing)
{
    QtToolkit toolkit;
    User user(
        {[&](QWidget *dialog) { QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection); }});
    FileDialogRequest request{
        "Открыть уровень", {{"Уровни Эквило", "*.eqv"}}, "eqv", "/tmp", "", false, true, {}};
    EXPECT_EQ(toolkit.openFileDialog(request), std::nullopt);
    EXPECT_TRUE(user.finished());
}

TEST(QtToolkit, ClockCalendarFolderAndSilentCues)
{
    // Needed before programFolder(), as Qt knows the program's directory only once an application
    // object exists.
    application();
    QtToolkit silent;
    silent.playCue("boom"); // no player: nothing happens

    struct Recorder : CuePlayer {
        std::vector<std::string> played;
        // Stores a copy, since the view needn't stay valid after the call.
        void play(std::string_view name) override { played.emplace_back(name); }
    } recorder;
    QtToolkit toolkit(&recorder);
    toolkit.playCue("capture");
    EXPECT_EQ(recorder.played, std::vector<std::string>{"capture"});

    const auto a = toolkit.nowMs();
    const auto b = toolkit.nowMs();
    // Equality is allowed because both calls may fall within the same millisecond; the clock just
    // must not run backwards.
    EXPECT_LE(a, b);
    // A clock counted from the start of the program would stay far below this bound.
    EXPECT_GT(toolkit.calendarSeconds(), 1600000000);
    EXPECT_EQ(toolkit.programFolder(), QCoreApplication::applicationDirPath().toStdString());
    EXPECT_FALSE(toolkit.programFolder().empty());
}

TEST(QtToolkit, FiltersUseQtsPatternList)
{
    // Qt separates the patterns inside the brackets with spaces, so "*.eqv;*.txt" has to become
    // "*.eqv *.txt".
    EXPECT_EQ(fileDialogFilters({{"Уровни Эквило", "*.eqv"}, {"Все уровни", "*.eqv;*.txt"}}),
              (std::vector<std::string>{"Уровни Эквило (*.eqv)", "Все уровни (*.eqv *.txt)"}));
}

TEST(QtToolkit, SideBarOffersTheRequestedFoldersThatExist)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString mine = root.filePath(QStringLiteral("mine"));
    const QString shipped = root.filePath(QStringLiteral("shipped"));
    ASSERT_TRUE(QDir().mkpath(mine));
    ASSERT_TRUE(QDir().mkpath(shipped));
    const QString missing = root.filePath(QStringLiteral("missing"));
    // A folder an earlier run of some Qt program left in the shared side bar.
    const QString stale = root.filePath(QStringLiteral("stale"));
    // The stale folder must really exist. Otherwise its absence from the side bar could be due to
    // the check for missing folders and would prove nothing about old entries.
    ASSERT_TRUE(QDir().mkpath(stale));
    // The temporary QSettings writes its value out when destroyed at the end of this statement,
    // before the dialog is created and could read it.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .setValue(QStringLiteral("FileDialog/shortcuts"),
                  QStringList{QUrl::fromLocalFile(stale).toString()});

    QList<QUrl> sideBar;
    User user({[&](QWidget *dialog) {
        sideBar = qobject_cast<QFileDialog *>(dialog)->sidebarUrls();
        QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
    }});
    QtToolkit toolkit;
    FileDialogRequest request;
    request.title = "Открыть уровень";
    request.initialFolder = shipped.toStdString();
    // One folder is missing and one is given twice, so four entries must shrink to two, mine and
    // then shipped, in the order asked for.
    request.places = {missing.toStdString(), mine.toStdString(), shipped.toStdString(),
                      mine.toStdString()};
    EXPECT_EQ(toolkit.openFileDialog(request), std::nullopt);
    EXPECT_TRUE(user.finished());

    EXPECT_EQ(sideBar.count(QUrl::fromLocalFile(mine)), 1) << "once, however often asked";
    EXPECT_EQ(sideBar.count(QUrl::fromLocalFile(shipped)), 1);
    EXPECT_FALSE(sideBar.contains(QUrl::fromLocalFile(missing))) << "no place that leads nowhere";
    EXPECT_FALSE(sideBar.contains(QUrl::fromLocalFile(stale))) << "no place of an earlier run";
    // The home folder was not requested, so the requested places must be added to it and not take
    // its place.
    EXPECT_TRUE(sideBar.contains(QUrl::fromLocalFile(QDir::homePath())));
    EXPECT_LT(sideBar.indexOf(QUrl::fromLocalFile(mine)), sideBar.indexOf(QUrl::fromLocalFile(shipped)));
}

// A short text under a long caption: the box is wide enough for the caption
// in a bold title font with a title bar's buttons beside it, not just for
// its text, so the desktop shows the caption whole.
TEST(QtToolkit, ABoxIsWideEnoughForItsCaption)
{
    QtToolkit toolkit;
    const char *captions[] = {"Исход матча", "CONGRATULATIONS", "Речь капитана-куба:", "Э"};
    for (const char *caption : captions) {
        // Read inside the step, because the width can be known only while the box is on screen.
        int width = 0;
        QString title;
        User user({[&](QWidget *box) {
            width = box->width();
            title = box->windowTitle();
            click(box, QStringLiteral("OK"));
        }});
        toolkit.message("ПОБЕДА", caption, BoxIcon::None);
        ASSERT_TRUE(user.finished()) << caption;
        EXPECT_EQ(title, QString::fromUtf8(caption));
        // The font that Qt uses for the title bar of its own subwindows stands in for the
        // desktop's. Bold makes it wider, so the bound is on the careful side.
        QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
        titleFont.setBold(true);
        const int captionWidth = QFontMetrics(titleFont).horizontalAdvance(title);
        // Two buttons of about 40 pixels and the frame's margins.
        EXPECT_GE(width, captionWidth + 100) << caption;
    }
    // A Yes/No question too.
    int width = 0;
    User user({[&](QWidget *box) {
        width = box->width();
        click(box, QStringLiteral("Нет"));
    }});
    // The text is a single character, so it can't account for the width: the box must be widened
    // for its caption with two buttons too.
    toolkit.message("?", "CONGRATULATIONS", BoxIcon::Question, BoxButtons::YesNo);
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    EXPECT_GE(width, QFontMetrics(titleFont).horizontalAdvance(QStringLiteral("CONGRATULATIONS")) + 100);
}
