// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScriptedToolkit.h"
#include "tests/support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace equilo;

// Checks the rules for file names chosen in dialogs, and the ScriptedToolkit that stands in for
// real dialogs, sounds and clocks. The dialog path and refusal tests set up real entries in a
// temporary folder and ask the helpers about them. The ScriptedToolkit tests fill its answer
// queues or set its clock values, make the calls a program would make, then read back the requests
// it recorded. Answers leave a queue in call order, so the order of the calls in a test matters.
TEST(Toolkit, DefaultExtensionIsAddedOnlyToANameWithout)
{
    struct Case {
        const char *path, *extension, *expected;
    };
    // A dot counts only in the last part of the path: "/home/a.b/level" still gets ".eqv". A path
    // ending in a slash or an empty one has no name to extend, and an empty extension adds no
    // stray dot.
    const Case cases[] = {
        {"/home/a/level", "eqv", "/home/a/level.eqv"},
        {"/home/a/level.txt", "eqv", "/home/a/level.txt"},
        {"/home/a.b/level", "eqv", "/home/a.b/level.eqv"},
        {"level", "eqv", "level.eqv"},
        {"/home/a/level", "", "/home/a/level"},
        {"/home/a/", "eqv", "/home/a/"},
        {"", "eqv", ""},
    };
    for (const Case &k : cases)
        EXPECT_EQ(withDefaultExtension(k.path, k.extension), k.expected) << k.path;
}

namespace {

// A folder of its own for one test, removed with the object.
class Folder {
public:
    // Gives a string rather than a path, so results can be joined with + and compared with the
    // helpers' strings. An empty name yields the folder with a trailing slash.
    std::string operator/(const std::string &name) const { return (temp_ / name).string(); }
    std::string touch(const std::string &name) const
    {
        // The temporary stream closes at the end of this statement, so the content is on file
        // before the path is returned. An existing file is overwritten.
        std::ofstream(temp_ / name) << "level\n";
        return *this / name;
    }

private:
    equilo::testing::TempFolder temp_{"equilo-toolkit"};
};

} // namespace

TEST(Toolkit, OpenDialogAddsTheExtensionOnlyWhenTheNameAsGivenIsNotThere)
{
    Folder folder;
    folder.touch("town");
    folder.touch("village.eqv");
    // A folder counts as a name that is there, so "levels" below stays without an extension.
    std::filesystem::create_directory(folder / "levels");
    EXPECT_EQ(openDialogPath(folder / "town", "eqv"), folder / "town");
    EXPECT_EQ(openDialogPath(folder / "village", "eqv"), folder / "village.eqv");
    // With neither "absent" nor "absent.eqv" on disk, the extension is still added.
    EXPECT_EQ(openDialogPath(folder / "absent", "eqv"), folder / "absent.eqv");
    EXPECT_EQ(openDialogPath(folder / "levels", "eqv"), folder / "levels");
    EXPECT_EQ(openDialogPath("", "eqv"), "");
}

TEST(Toolkit, FileChoicesTheDialogsRefuse)
{
    Folder folder;
    const std::string level = folder.touch("level.eqv");
    const std::string locked = folder.touch("locked.eqv");
    // No write bit for anyone: the file can be opened as a level but not saved over.
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::string pipe = folder / "pipe.eqv";
    // A pipe exists without being a regular file. A check that opened it for reading in the
    // ordinary blocking way would hang here, as nothing writes to it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The target is relative, so it resolves beside the link, to the locked file. Saving through
    // the link must therefore be refused as well.
    std::filesystem::create_symlink("locked.eqv", folder / "link.eqv");
    using P = FileChoiceProblem;
    struct Case {
        std::string path;
        P open, save;
    };
    // Opening reports a missing folder simply as NotFound, and only saving tells FolderMissing
    // apart. The last row uses a regular file where a folder should be, which counts as a missing
    // folder.
    const Case cases[] = {
        {level, P::None, P::None},
        {folder / "new.eqv", P::NotFound, P::None},
        {locked, P::None, P::WriteProtected},
        {folder / "link.eqv", P::None, P::WriteProtected},
        {pipe, P::NotAFile, P::None},
        {folder / "", P::NotAFile, P::None},
        {folder / "missing/new.eqv", P::NotFound, P::FolderMissing},
        {level + "/new.eqv", P::NotFound, P::FolderMissing},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(openChoiceProblem(c.path), c.open);
        EXPECT_EQ(saveChoiceProblem(c.path), c.save);
    }
    // File messages quote only the last part of the path, whereas the missing folder message gives
    // the folder's full path.
    EXPECT_EQ(fileChoiceMessage(P::WriteProtected, locked),
              "Файл «locked.eqv» защищён от записи.\nВыберите другое имя.");
    EXPECT_EQ(fileChoiceMessage(P::FolderMissing, folder / "missing/new.eqv"),
              "Папка «" + folder / "missing" + "» не существует.");
    EXPECT_EQ(fileChoiceMessage(P::NotFound, folder / "new.eqv"), "Файл «new.eqv» не найден.");
    EXPECT_EQ(fileChoiceMessage(P::None, level), "");
}

TEST(ScriptedToolkit, AnswersBoxesFromTheQueueThenByDefault)
{
    ScriptedToolkit toolkit;
    toolkit.boxAnswers = {BoxAnswer::No, BoxAnswer::Yes};
    std::vector<std::string> seen;
    toolkit.onBox = [&](const MessageBoxRequest &r) { seen.push_back(r.text); };

    EXPECT_EQ(toolkit.message("Выйти?", "Эквило", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::No);
    EXPECT_EQ(toolkit.message("Точно?", "Эквило", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::Yes);
    // Both queued answers are used up by now, so the next yes-or-no box falls back to this
    // default.
    toolkit.defaultYesNo = BoxAnswer::No;
    EXPECT_EQ(toolkit.message("Ещё?", "Эквило", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::No);
    // Without a buttons argument the box has only Ok, and the yes-or-no default set above does not
    // apply to it.
    EXPECT_EQ(toolkit.message("Ошибка", "Файл", BoxIcon::Error), BoxAnswer::Ok);

    ASSERT_EQ(toolkit.boxes.size(), 4u);
    EXPECT_EQ(toolkit.boxes[0].text, "Выйти?");
    EXPECT_EQ(toolkit.boxes[3].caption, "Файл");
    EXPECT_EQ(toolkit.boxes[3].icon, BoxIcon::Error);
    EXPECT_EQ(toolkit.boxes[3].buttons, BoxButtons::Ok);
    // The hook hears of every box, whether answered from the queue or by default.
    EXPECT_EQ(seen, (std::vector<std::string>{"Выйти?", "Точно?", "Ещё?", "Ошибка"}));
    EXPECT_TRUE(toolkit.boxAnswers.empty());

    // Unanswered, the save question is cancelled: a script loses no work by default.
    EXPECT_EQ(toolkit.message("Сохранить?", "Эквило", BoxIcon::Question, BoxButtons::SaveDiscardCancel),
              BoxAnswer::Cancel);
    toolkit.boxAnswers = {BoxAnswer::Discard};
    EXPECT_EQ(toolkit.message("Сохранить?", "Эквило", BoxIcon::Question, BoxButtons::SaveDiscardCancel),
              BoxAnswer::Discard);
}

TEST(ScriptedToolkit, AnswersFileDialogsAndRecordsThem)
{
    ScriptedToolkit toolkit;
    // One queue serves both dialogs: the three saves take the first three entries and the open
    // takes the fourth. An entry of nullopt is a cancelled dialog.
    toolkit.fileAnswers = {std::string("/tmp/town"), std::nullopt, std::string("/tmp/town.txt"),
                           std::string("/tmp/old")};
    FileDialogRequest save{
        "Сохранить уровень", {{"Уровни Эквило", "*.eqv"}}, "eqv", "/tmp", "", true, false, {}};
    // The scripted answer goes through the default extension like a typed name: "town" gains
    // ".eqv", while "town.txt" below keeps its own.
    EXPECT_EQ(toolkit.saveFileDialog(save), "/tmp/town.eqv");
    EXPECT_EQ(toolkit.saveFileDialog(save), std::nullopt);
    EXPECT_EQ(toolkit.saveFileDialog(save), "/tmp/town.txt");
    FileDialogRequest open = save;
    open.mustExist = true;
    EXPECT_EQ(toolkit.openFileDialog(open), "/tmp/old.eqv");
    EXPECT_EQ(toolkit.openFileDialog(open), std::nullopt) << "an empty queue cancels";
    // Cancelled and unanswered dialogs are recorded too: three saves and two opens. Index 3 is the
    // first open, the request with mustExist set.
    ASSERT_EQ(toolkit.fileDialogs.size(), 5u);
    EXPECT_EQ(toolkit.fileDialogs[0].title, "Сохранить уровень");
    EXPECT_TRUE(toolkit.fileDialogs[3].mustExist);
}

TEST(ScriptedToolkit, RecordsCuesAndKeepsTheClockItIsGiven)
{
    ScriptedToolkit toolkit;
    toolkit.playCue("boom");
    toolkit.playCue("capture");
    toolkit.playCue("boom");
    EXPECT_EQ(toolkit.cues, (std::vector<std::string>{"boom", "capture", "boom"}));
    // The clock counts milliseconds and the calendar seconds. They are set apart, and neither
    // follows from the other.
    toolkit.clockMs = 1500;
    toolkit.calendar = 1700000000;
    toolkit.folder = "/opt/equilo";
    EXPECT_EQ(toolkit.nowMs(), 1500);
    EXPECT_EQ(toolkit.nowMs(), 1500) << "time stands still until the caller moves it";
    EXPECT_EQ(toolkit.calendarSeconds(), 1700000000);
    EXPECT_EQ(toolkit.programFolder(), "/opt/equilo");
}
