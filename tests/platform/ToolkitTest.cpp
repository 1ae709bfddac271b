#include "platform/ScriptedToolkit.h"

#include <gtest/gtest.h>

using namespace equilo;

TEST(Toolkit, DefaultExtensionIsAddedOnlyToANameWithout)
{
    struct Case {
        const char *path, *extension, *expected;
    };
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

TEST(ScriptedToolkit, AnswersBoxesFromTheQueueThenByDefault)
{
    ScriptedToolkit toolkit;
    toolkit.boxAnswers = {BoxAnswer::No, BoxAnswer::Yes};
    std::vector<std::string> seen;
    toolkit.onBox = [&](const MessageBoxRequest &r) { seen.push_back(r.text); };

    EXPECT_EQ(toolkit.message("Выйти?", "Эквило", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::No);
    EXPECT_EQ(toolkit.message("Точно?", "Эквило", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::Yes);
    toolkit.defaultYesNo = BoxAnswer::No;
    EXPECT_EQ(toolkit.message("Ещё?", "Эквило", BoxIcon::Question, BoxButtons::YesNo), BoxAnswer::No);
    EXPECT_EQ(toolkit.message("Ошибка", "Файл", BoxIcon::Error), BoxAnswer::Ok);

    ASSERT_EQ(toolkit.boxes.size(), 4u);
    EXPECT_EQ(toolkit.boxes[0].text, "Выйти?");
    EXPECT_EQ(toolkit.boxes[3].caption, "Файл");
    EXPECT_EQ(toolkit.boxes[3].icon, BoxIcon::Error);
    EXPECT_EQ(toolkit.boxes[3].buttons, BoxButtons::Ok);
    EXPECT_EQ(seen, (std::vector<std::string>{"Выйти?", "Точно?", "Ещё?", "Ошибка"}));
    EXPECT_TRUE(toolkit.boxAnswers.empty());
}

TEST(ScriptedToolkit, AnswersFileDialogsAndRecordsThem)
{
    ScriptedToolkit toolkit;
    toolkit.fileAnswers = {std::string("/tmp/town"), std::nullopt, std::string("/tmp/town.txt"),
                           std::string("/tmp/old")};
    FileDialogRequest save{"Сохранить уровень", {{"Уровни Эквило", "*.eqv"}}, "eqv", "/tmp", "", true, false, {}};
    EXPECT_EQ(toolkit.saveFileDialog(save), "/tmp/town.eqv");
    EXPECT_EQ(toolkit.saveFileDialog(save), std::nullopt);
    EXPECT_EQ(toolkit.saveFileDialog(save), "/tmp/town.txt");
    FileDialogRequest open = save;
    open.mustExist = true;
    EXPECT_EQ(toolkit.openFileDialog(open), "/tmp/old.eqv");
    EXPECT_EQ(toolkit.openFileDialog(open), std::nullopt) << "an empty queue cancels";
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
    toolkit.clockMs = 1500;
    toolkit.calendar = 1700000000;
    toolkit.folder = "/opt/equilo";
    EXPECT_EQ(toolkit.nowMs(), 1500);
    EXPECT_EQ(toolkit.nowMs(), 1500) << "time stands still until the caller moves it";
    EXPECT_EQ(toolkit.calendarSeconds(), 1700000000);
    EXPECT_EQ(toolkit.programFolder(), "/opt/equilo");
}
