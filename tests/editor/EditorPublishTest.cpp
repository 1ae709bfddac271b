// SPDX-License-Identifier: GPL-3.0-or-later
// "Опубликовать в клубе": offered only where a club can take the town, and
// what it hands over is the town as saved in its file.

#include "EditorFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace equilo::test {
namespace {

class ScriptedPublisher : public LevelPublisher {
public:
    bool canPublish() const override { return open; }
    void publish(const std::string &name, const std::string &levelBytes) override
    {
        published.push_back({name, levelBytes});
        dialogFlagWhilePublishing.push_back(watched && watched->dialogOpen);
    }

    bool open = true;
    const ModalFlags *watched = nullptr;
    std::vector<std::pair<std::string, std::string>> published;
    std::vector<bool> dialogFlagWhilePublishing;
};

std::string slurp(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class PublishTest : public EditorFixture, public ::testing::Test {
protected:
    PublishTest()
    {
        publisher.watched = &modal;
        editor.setPublisher(&publisher);
    }

    // Right-clicks an empty spot and chooses the item.
    void choosePublish()
    {
        ui.commands.push_back(EditorCommand::PublishToClub);
        editor.pointerUp(EditorButton::Right, windowX(400), windowY(200));
    }

    const testing::TempFolder temp{"equilo-editor-publish"};
    ScriptedPublisher publisher;
};

TEST_F(PublishTest, TheItemIsOfferedOnlyWhenAClubCanTakeTheTown)
{
    for (const bool open : {true, false}) {
        publisher.open = open;
        ui.commands.push_back(EditorCommand::None);
        editor.pointerUp(EditorButton::Right, windowX(400), windowY(200));
        EXPECT_EQ(ui.popupCanPublish.back(), open);
    }
    // Chosen all the same (a menu opened before the club was left): nothing.
    choosePublish();
    EXPECT_TRUE(publisher.published.empty());
    EXPECT_TRUE(toolkit.boxes.empty());
    // No publisher at all: the item is disabled.
    editor.setPublisher(nullptr);
    ui.commands.push_back(EditorCommand::None);
    editor.pointerUp(EditorButton::Right, windowX(400), windowY(200));
    EXPECT_FALSE(ui.popupCanPublish.back());
}

// A town never saved, or changed since, is saved first: what the club gets
// is what the file holds, under the file's name.
TEST_F(PublishTest, UnsavedChangesAreSavedFirstOrNothingIsPublished)
{
    toolkit.boxAnswers.push_back(BoxAnswer::No);
    choosePublish();
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_EQ(toolkit.boxes[0].caption, "Опубликовать в клубе");
    EXPECT_EQ(toolkit.boxes[0].buttons, BoxButtons::YesNo);
    EXPECT_TRUE(toolkit.fileDialogs.empty());
    EXPECT_TRUE(publisher.published.empty());

    // Yes, then the save dialog cancelled: nothing either.
    toolkit.boxAnswers.push_back(BoxAnswer::Yes);
    toolkit.fileAnswers.push_back(std::nullopt);
    choosePublish();
    EXPECT_EQ(toolkit.fileDialogs.size(), 1u);
    EXPECT_TRUE(publisher.published.empty());

    const std::filesystem::path file = temp.path() / "Мой город.eqv";
    toolkit.boxAnswers.push_back(BoxAnswer::Yes);
    toolkit.fileAnswers.push_back(file.string());
    choosePublish();
    ASSERT_EQ(publisher.published.size(), 1u);
    EXPECT_EQ(publisher.published[0].first, "Мой город");
    EXPECT_EQ(publisher.published[0].second, slurp(file));
    EXPECT_FALSE(editor.modified());
    EXPECT_EQ(publisher.dialogFlagWhilePublishing, std::vector<bool>{true});

    // Saved and unchanged: published at once, no question.
    const std::size_t boxes = toolkit.boxes.size();
    choosePublish();
    EXPECT_EQ(toolkit.boxes.size(), boxes);
    ASSERT_EQ(publisher.published.size(), 2u);
    EXPECT_EQ(publisher.published[1], publisher.published[0]);

    // Changed again: asked again, and the new save is what goes.
    ui.insertAnswers.push_back(0);
    ui.commands.push_back(EditorCommand::InsertObstacle);
    editor.pointerUp(EditorButton::Right, windowX(400), windowY(200));
    ASSERT_TRUE(editor.modified());
    toolkit.boxAnswers.push_back(BoxAnswer::Yes);
    toolkit.fileAnswers.push_back(file.string());
    choosePublish();
    ASSERT_EQ(publisher.published.size(), 3u);
    EXPECT_NE(publisher.published[2].second, publisher.published[0].second);
    EXPECT_EQ(publisher.published[2].second, slurp(file));
}

} // namespace
} // namespace equilo::test
