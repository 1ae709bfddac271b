// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/QtToolkit.h"

#include "platform/Texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QSplitter>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

#include <chrono>
#include <ctime>
#include <memory>

namespace equilo {

namespace {

// Shows message boxes and file dialogs through Qt widgets, and supplies cues, clocks and the
// program folder. Text arrives as UTF-8 std::string and becomes QString on the way in, while
// chosen paths go back as std::string. Opening and saving share one dialog routine, which loops
// until the player cancels or picks a path that passes the checks, so a returned path has already
// been given its extension and judged. Boxes and dialogs run their own modal loop and return only
// once answered.
QString qs(const std::string &utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

// Every BoxIcon has a case; the return after the switch covers a value outside the enumeration,
// which then shows no icon.
QMessageBox::Icon qtIcon(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: return QMessageBox::NoIcon;
    case BoxIcon::Error: return QMessageBox::Critical;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Beside a caption in a title bar: the close button (and on some desktops
// minimise and maximise too), the window's icon and the frame's margins.
constexpr int kTitleBarRoom = 130;

// A box at least as wide as its caption needs in a title bar: the desktop's
// title font, often bold, with the frame's buttons beside it. Qt's own
// allowance (the caption and 50 pixels) leaves a short text's box so narrow
// that the caption is cut to its first letter ("И…" for "Исход матча").
void fitCaption(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont titleFont = QApplication::font("QMdiSubWindowTitleBar");
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarRoom;
    // The layout's minimum width is what the box sizes itself to.
    grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

// Boxes and dialogs belong to the window the player is looking at.
QWidget *dialogParent()
{
    // A modal widget comes first because it blocks the windows below it: a box parented to one of
    // those could end up behind the dialog the player must answer. With no active window either,
    // the result is null and the box has no parent.
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                             : QApplication::activeWindow();
}

bool askYesNo(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
    // A box's text is never markup: names and paths in it are shown as typed.
    box.setTextFormat(Qt::PlainText);
    fitCaption(box);
    QPushButton *yes = box.addButton(QCoreApplication::translate("QtToolkit", "Да"),
                                     QMessageBox::YesRole);
    QPushButton *no = box.addButton(QCoreApplication::translate("QtToolkit", "Нет"),
                                    QMessageBox::NoRole);
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void tellAndAskAgain(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::NoButton, parent);
    // A box's text is never markup: names and paths in it are shown as typed.
    box.setTextFormat(Qt::PlainText);
    fitCaption(box);
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// Drops the player's input while a wait has not yet shown its window.
class InputDrop final : public QObject {
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: return true;
        default: return QObject::eventFilter(watched, event);
        }
    }
};

} // namespace

bool QtToolkit::waitFor(std::string_view what, Awaited &awaited)
{
    if (awaited.finished())
        return true;
    QEventLoop loop;
    // The worker's wake reaches the loop through the application's queue,
    // and only while this call still waits.
    auto waiting = std::make_shared<QEventLoop *>(&loop);
    awaited.whenFinished([waiting] {
        if (QCoreApplication *app = QCoreApplication::instance())
            QMetaObject::invokeMethod(
                app,
                [waiting] {
                    if (*waiting)
                        (*waiting)->quit();
                },
                Qt::QueuedConnection);
    });
    InputDrop drop;
    qApp->installEventFilter(&drop);
    bool stopped = false;
    std::unique_ptr<QDialog> window;
    QTimer showLater;
    // A coarse timer may fire up to 5 % early: the window is promised only
    // once the wait has lasted its delay.
    showLater.setTimerType(Qt::PreciseTimer);
    showLater.setSingleShot(true);
    QObject::connect(&showLater, &QTimer::timeout, &loop, [&] {
        qApp->removeEventFilter(&drop);
        window = std::make_unique<QDialog>(QApplication::activeWindow());
        window->setObjectName("clubWaitWindow");
        window->setWindowTitle(qs(translated("QtToolkit", "Клуб")));
        window->setWindowModality(Qt::ApplicationModal);
        auto *layout = new QVBoxLayout(window.get());
        auto *label = new QLabel(qs(translated("QtToolkit", "Ждём клуб...")) + "\n" +
                                 qs(std::string(what)));
        label->setObjectName("clubWaitText");
        layout->addWidget(label);
        auto *stop = new QPushButton(qs(translated("QtToolkit", "Отмена")));
        stop->setObjectName("clubWaitCancel");
        layout->addWidget(stop, 0, Qt::AlignHCenter);
        QObject::connect(stop, &QPushButton::clicked, window.get(), &QDialog::reject);
        QObject::connect(window.get(), &QDialog::rejected, &loop, [&] {
            stopped = true;
            loop.quit();
        });
        window->show();
    });
    showLater.start(waitWindowDelayMs_);
    if (!awaited.finished())
        loop.exec();
    *waiting = nullptr;
    qApp->removeEventFilter(&drop);
    return !stopped || awaited.finished();
}

// Keeps the order of the filters, one line for each. A description "Games" with the pattern
// "*.eqv;*.txt" gives "Games (*.eqv *.txt)", the form in which Qt reads the patterns between the
// brackets.
std::vector<std::string> fileDialogFilters(const std::vector<FileFilter> &filters)
{
    std::vector<std::string> lines;
    for (const FileFilter &filter : filters) {
        std::string patterns = filter.pattern;
        for (char &c : patterns)
            if (c == ';')
                c = ' ';
        lines.push_back(filter.description + " (" + patterns + ")");
    }
    return lines;
}

// Only the pointer is kept and nothing here deletes it, so the player must outlive the last cue
// played through this object.
QtToolkit::QtToolkit(CuePlayer *cues) : cues_(cues) {}

BoxAnswer QtToolkit::messageBox(const MessageBoxRequest &request)
{
    QMessageBox box(qtIcon(request.icon), qs(request.caption), qs(request.text), QMessageBox::NoButton,
                    dialogParent());
    // A box's text is never markup: names and paths in it are shown as typed.
    box.setTextFormat(Qt::PlainText);
    fitCaption(box);
    if (request.buttons == BoxButtons::YesNo) {
        QPushButton *yes = box.addButton(QCoreApplication::translate("QtToolkit", "Да"),
                                         QMessageBox::YesRole);
        QPushButton *no = box.addButton(QCoreApplication::translate("QtToolkit", "Нет"),
                                        QMessageBox::NoRole);
        box.setDefaultButton(yes);
        // Esc or closing the window answers No.
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? BoxAnswer::Yes : BoxAnswer::No;
    }
    if (request.buttons == BoxButtons::SaveDiscardCancel) {
        QPushButton *save = box.addButton(QCoreApplication::translate("QtToolkit", "Сохранить"),
                                          QMessageBox::AcceptRole);
        QPushButton *discard = box.addButton(QCoreApplication::translate("QtToolkit", "Не сохранять"),
                                             QMessageBox::DestructiveRole);
        QPushButton *cancel = box.addButton(QCoreApplication::translate("QtToolkit", "Отмена"),
                                            QMessageBox::RejectRole);
        box.setDefaultButton(save);
        // Esc or closing the window cancels: nothing is lost by accident.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return BoxAnswer::Save;
        return box.clickedButton() == discard ? BoxAnswer::Discard : BoxAnswer::Cancel;
    }
    QPushButton *ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return BoxAnswer::Ok;
}

// Sets the dialog up once, then runs it in a loop. An empty result means the player cancelled;
// otherwise the path has its extension settled and has passed the checks that apply to this mode.
std::optional<std::string> QtToolkit::runFileDialog(const FileDialogRequest &request, bool saving)
{
    QFileDialog dialog(dialogParent(), qs(request.title), qs(request.initialFolder));
    // Qt's own dialog, so its labels can be Russian and it behaves the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The overwrite question is asked below, in Russian.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Existence is checked below, after the default extension has been
    // added the way this game adds it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setLabelText(QFileDialog::LookIn, QCoreApplication::translate("QtToolkit", "Папка:"));
    dialog.setLabelText(QFileDialog::FileName, QCoreApplication::translate("QtToolkit", "Имя файла:"));
    dialog.setLabelText(QFileDialog::FileType, QCoreApplication::translate("QtToolkit", "Тип файлов:"));
    dialog.setLabelText(QFileDialog::Accept, saving
                                                 ? QCoreApplication::translate("QtToolkit", "Сохранить")
                                                 : QCoreApplication::translate("QtToolkit", "Открыть"));
    dialog.setLabelText(QFileDialog::Reject, QCoreApplication::translate("QtToolkit", "Отмена"));
    // Wide enough that the places and the size, type and date columns are
    // not cut short; the name column takes what is left.
    dialog.resize(760, 460);
    // The two widths add up to the 760 pixels set above. The splitter and the tree are looked up
    // by Qt's internal object names, so each is tested for null and the dialog merely keeps its
    // default layout if one is not found.
    if (auto *places = dialog.findChild<QSplitter *>(QStringLiteral("splitter")))
        places->setSizes({150, 610});
    if (auto *files = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        QHeaderView *columns = files->header();
        // Left on, this would make the last column swallow spare width that is meant for the name
        // column, number 0.
        columns->setStretchLastSection(false);
        columns->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < columns->count(); ++column)
            columns->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    QStringList filters;
    for (const std::string &line : fileDialogFilters(request.filters))
        filters << qs(line);
    // With no filters given, the dialog keeps Qt's default, which shows all files.
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Qt would add the extension even to the name of an existing file; when
    // opening, the extension is added below, only to a name nothing has.
    if (saving && !request.defaultExtension.empty())
        dialog.setDefaultSuffix(qs(request.defaultExtension));
    if (!request.initialName.empty())
        dialog.selectFile(qs(request.initialName));
    if (!request.places.empty()) {
        // Qt keeps one side bar for every program in its shared settings and
        // brings it back here; start from the usual places instead, so that
        // folders of earlier runs (another install, a removed folder) do not
        // pile up in the game's dialogs.
        QList<QUrl> sideBar{QUrl(QStringLiteral("file:")), QUrl::fromLocalFile(QDir::homePath())};
        // Only folders that exist now are added, and each once: a place equal to the home folder
        // is already in the list and is skipped.
        for (const std::string &place : request.places) {
            const QUrl url = QUrl::fromLocalFile(qs(place));
            if (QFileInfo(qs(place)).isDir() && !sideBar.contains(url))
                sideBar << url;
        }
        dialog.setSidebarUrls(sideBar);
    }

    // A refused choice comes back here and runs the same dialog object again, so the labels,
    // filters and side bar need no second setup.
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        const std::string typed = dialog.selectedFiles().constFirst().toStdString();
        // The extension is settled before any check, so the existence and overwrite questions
        // concern the path that is returned, not the text as typed.
        const std::string path = saving ? withDefaultExtension(typed, request.defaultExtension)
                                        : openDialogPath(typed, request.defaultExtension);
        // Saving is always checked; opening only when the request demands an existing file.
        // Without mustExist, a path to a missing file can be returned, and the caller has to cope
        // with it.
        const FileChoiceProblem problem = saving              ? saveChoiceProblem(path)
                                          : request.mustExist ? openChoiceProblem(path)
                                                              : FileChoiceProblem::None;
        if (problem != FileChoiceProblem::None) {
            // The parent is the file dialog itself, so the message belongs to it.
            tellAndAskAgain(&dialog, dialog.windowTitle(), qs(fileChoiceMessage(problem, path)));
            continue;
        }
        const QFileInfo chosen(qs(path));
        // The tests run left to right, so the player is asked only when saving over something that
        // exists and the request wants the prompt. Answering No returns to the dialog instead of
        // cancelling the save.
        if (saving && request.overwritePrompt && chosen.exists() &&
            !askYesNo(
                &dialog, dialog.windowTitle(),
                QCoreApplication::translate("QtToolkit", "Файл «%1» уже существует.\nЗаменить его?")
                    .arg(chosen.fileName())))
            continue;
        return path;
    }
}

std::optional<std::string> QtToolkit::openFileDialog(const FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

std::optional<std::string> QtToolkit::saveFileDialog(const FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

void QtToolkit::playCue(std::string_view name)
{
    if (cues_)
        cues_->play(name);
}

std::int64_t QtToolkit::nowMs()
{
    // The steady clock never runs backwards, but its starting point is arbitrary: only the
    // difference between two readings means anything. The cast drops the fraction, so 1999
    // microseconds count as 1 ms.
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Unlike nowMs(), this follows the system clock and can jump when the clock is set, so it suits
// dates rather than measuring intervals.
std::int64_t QtToolkit::calendarSeconds() { return std::int64_t(std::time(nullptr)); }

// The folder holding the executable, not the current working directory; Qt needs the application
// object to exist before it can tell.
std::string QtToolkit::programFolder() { return QCoreApplication::applicationDirPath().toStdString(); }

} // namespace equilo
