// SPDX-License-Identifier: GPL-3.0-or-later
// Every window in both languages: switched at once from the main menu, and
// no text cut short or running into a neighbour. With EQUILO_SHOT_DIR set,
// each window is also saved there as a PNG (name-ru.png, name-en.png) to be
// looked at.

#include "ShellFixture.h"

#include "editor/InsertObjectDialog.h"
#include "editor/LevelPropertiesDialog.h"
#include "gamewindow/HeadlessMatch.h"
#include "platform/Texts.h"
#include "shell/CampaignEndDialog.h"
#include "shell/CampaignTableDialog.h"
#include "shell/CampaignWindow.h"
#include "shell/KeyBindingsDialog.h"
#include "shell/KeyHelpWindow.h"
#include "shell/MyMatchesDialog.h"
#include "shell/ViewDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

namespace equilo {
namespace {

// The bytes of a file, as the game reads a town's.
std::string fileText(const std::string &path)
{
    // Binary mode keeps line ends and other bytes unchanged on any platform, which matters because
    // these bytes decide which town the replay belongs to. A file that cannot be opened gives an
    // empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The text is split at its line breaks and the widest line counts, so "ab\nabcd" is as wide as
// "abcd" alone. Only the glyphs are measured, in the widget's own font; margins and icons are
// added by neededWidth. An empty text gives 0.
int textWidth(const QWidget &widget, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, widget.fontMetrics().horizontalAdvance(line));
    return widest;
}

// The room a widget's text needs, from its left edge; 0 for no text.
int neededWidth(const QWidget &widget)
{
    // The order of these branches matters: a check box is also a QAbstractButton, so it has to be
    // recognised before the general button branch, which knows nothing of the indicator square.
    if (const auto *label = qobject_cast<const QLabel *>(&widget)) {
        // A wrapped label has no single width it must keep, and the tags of rich text would be
        // measured as if they were shown. Both give 0, which expectTextsFit takes as nothing to
        // check.
        if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().isEmpty())
            return 0;
        return textWidth(widget, label->text()) + 2 * label->margin() + label->indent();
    }
    // The style's own hint counts the indicator and the gap after it, which the text width alone
    // would leave out.
    if (const auto *check = qobject_cast<const QCheckBox *>(&widget))
        return check->sizeHint().width();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&widget)) {
        // A button with only a picture has no text to be cut short.
        if (button->text().isEmpty())
            return 0;
        const auto *tool = qobject_cast<const QToolButton *>(button);
        // Here the icon stands above the text, so the wider of the two decides. A text of 50
        // pixels over an icon of 32 needs 50 + 6 = 56.
        if (tool && tool->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
            return std::max(textWidth(widget, button->text()), button->iconSize().width()) + 6;
        // Here the icon stands beside the text and adds to it, with 4 pixels between them. A text
        // of 50 pixels with an icon of 16 needs 50 + 20 + 6 = 76.
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        return textWidth(widget, button->text()) + icon + 6;
    }
    // Other widgets, such as edit fields and combo boxes, are not measured themselves, but
    // expectTextsFit still counts them as neighbours that a text must not reach.
    return 0;
}

// Every item of a grid of pictures with names fits its cell, its name
// wrapped to the cell's width.
void expectGridItemsFit(const QListView &view, const char *name)
{
    // A list in rows, or one with no fixed grid, has no cell to compare with and passes without a
    // check.
    if (view.viewMode() != QListView::IconMode || !view.gridSize().isValid())
        return;
    // The delegate is asked outside of any painting, so the option is filled by hand with what its
    // answer depends on: font, picture size, picture above the name and wrapping. The rectangle is
    // one cell, which gives the name its width to wrap in.
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = view.font();
    option.decorationSize = view.iconSize();
    option.decorationPosition = QStyleOptionViewItem::Top;
    option.displayAlignment = Qt::AlignCenter;
    option.features = QStyleOptionViewItem::WrapText;
    option.rect = QRect(QPoint(0, 0), view.gridSize());
    const QAbstractItemModel &model = *view.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0);
        // Both sides are compared because a name can fail in two ways: wrapping onto more lines
        // makes the item taller, while one long word that cannot be broken makes it wider.
        const QSize needed = view.itemDelegate()->sizeHint(option, index);
        const std::string what = std::string(name) + ": \"" + index.data().toString().toStdString() +
                                 "\"";
        EXPECT_LE(needed.width(), view.gridSize().width()) << what;
        EXPECT_LE(needed.height(), view.gridSize().height()) << what;
    }
}

// Every text of the window fits its widget and runs into no neighbour.
void expectTextsFit(QWidget &window, const char *name)
{
    // isVisibleTo asks whether the list would show along with the window, so lists on hidden
    // panels are left out.
    for (const QListView *view : window.findChildren<QListView *>())
        if (view->isVisibleTo(&window))
            expectGridItemsFit(*view, name);
    // findChildren goes through all depths, so texts inside group boxes and nested panels are
    // checked as well as those directly in the window.
    for (QWidget *widget : window.findChildren<QWidget *>()) {
        // Dialogs whose parent is this window are also found by findChildren. Their window() is
        // the dialog itself, so their widgets are skipped here and measured when that dialog has
        // its own check.
        if (!widget->isVisibleTo(&window) || widget->window() != &window)
            continue;
        const int needed = neededWidth(*widget);
        if (needed == 0)
            continue;
        // Labels and buttons share no base class with a text() method, but both have a "text"
        // property, so the message reads it by name.
        const QString what =
            QStringLiteral("%1: \"%2\"").arg(QLatin1String(name), widget->property("text").toString());
        // The first of two checks: the text must not be cut by its own widget. The second, below,
        // finds a text that meets something placed over or beside it.
        EXPECT_LE(needed, widget->width()) << what.toStdString();
        // The line the text takes, and the fields and buttons beside it.
        const int lineHeight = widget->fontMetrics().height();
        // Only a label has an alignment of its own to ask for; a button's text is taken as centred
        // vertically.
        const auto *label = qobject_cast<const QLabel *>(widget);
        const Qt::Alignment align = label ? label->alignment() : Qt::AlignVCenter;
        // All values are in the parent's coordinates, the same ones sibling->geometry() uses. For
        // a centred text in a widget at y 10 with height 40 and a line height of 16, the line
        // starts at 10 + (40 - 16) / 2 = 22.
        const int top = align & Qt::AlignTop      ? widget->y()
                        : align & Qt::AlignBottom ? widget->geometry().bottom() - lineHeight
                                                  : widget->y() + (widget->height() - lineHeight) / 2;
        // The rectangle is as wide as the text needs, not as wide as the widget, so an overlong
        // text reaches into whatever stands to its right.
        const QRect text(widget->x(), top, needed, lineHeight);
        // Only widgets under the same parent are compared, because their geometries share one
        // coordinate system.
        for (QObject *other : widget->parent()->children()) {
            auto *sibling = qobject_cast<QWidget *>(other);
            // Other labels do not count as neighbours here, nor do hidden siblings or those that
            // are windows of their own.
            if (!sibling || sibling == widget || !sibling->isVisibleTo(&window) || sibling->isWindow() ||
                qobject_cast<QLabel *>(sibling))
                continue;
            EXPECT_FALSE(text.intersects(sibling->geometry()))
                << what.toStdString() << " runs into " << sibling->objectName().toStdString() << " "
                << sibling->metaObject()->className();
        }
    }
    // The picture is taken after the checks. These are EXPECT and not ASSERT checks, so a window
    // that fails them is still saved and can be looked at.
    if (const char *folder = std::getenv("EQUILO_SHOT_DIR"))
        window.grab().save(
            QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(folder), QLatin1String(name)));
}

// A machine on which the sound device did not open.
class NoDevice : public CuePlayer {
public:
    // Playing does nothing; what the menu reacts to is deviceMissing, which turns the sound box's
    // text into "No sound".
    void play(std::string_view) override {}
    bool deviceMissing() const override { return true; }
};

using LanguageSwitchMenuTest = testing::ShellFixture;

// The translators installed at start post a language change; the menu, whose
// texts are already in that language, does not set them all again before its
// first paint. Another language still reaches it through the same event.
TEST_F(LanguageSwitchMenuTest, TheMenuSetsItsTextsOnceAtStartAndAgainForAnotherLanguage)
{
    // The revision is read before the event loop has run, while the language change posted by
    // start() is still waiting. A document's revision grows with each change to its contents, so
    // an equal number afterwards shows that the text was not set again.
    start();
    const int prefaceRevision = menu->prefaceText->document()->revision();
    QApplication::processEvents();
    EXPECT_EQ(menu->prefaceText->document()->revision(), prefaceRevision);

    // A switch separate from the menu's own is used, so the menu can learn of the new language
    // only through the posted event and not by a direct call.
    LanguageSwitch elsewhere;
    elsewhere.apply(Language::English);
    QApplication::processEvents();
    EXPECT_EQ(menu->aboutButton->text(), QStringLiteral("About"));
    EXPECT_NE(menu->prefaceText->document()->revision(), prefaceRevision);
    // The language belongs to the whole application and not to this menu, so Russian is put back
    // before the test ends.
    elsewhere.apply(Language::Russian);
}

// A first start, with no language chosen yet, is Russian down to Qt's own
// texts and numbers, whatever the process had before.
TEST_F(LanguageSwitchMenuTest, AFreshStartSpeaksRussianDownToQtsOwnTexts)
{
    // The default locale is shared by the whole process. Setting it to American English first
    // means that the Russian found below can only have come from start().
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    start();
    EXPECT_EQ(QLocale().language(), QLocale::Russian);
    // Russian groups thousands with a no-break space and uses a decimal comma, where the locale
    // set above would give "1,234.5".
    EXPECT_EQ(QLocale().toString(1234.5, 'f', 1), QStringLiteral("1\u00a0234,5"));
    // The box is made after start(), since its standard buttons take their texts from Qt's
    // translations when they are created.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("Открыть"));
    EXPECT_EQ(menu->aboutButton->text(), QStringLiteral("О программе"));
}

class EnglishFormsTest : public testing::ShellFixture, public ::testing::WithParamInterface<Language> {};

TEST_P(EnglishFormsTest, EveryWindowSpeaksTheLanguageAndFits)
{
    start();
    const Language language = GetParam();
    menu->chooseLanguage(language);
    QCoreApplication::processEvents(); // the other windows hear of it from the event loop
    const bool english = language == Language::English;
    const std::string suffix = english ? "-en" : "-ru";
    // The window is shown and the event loop runs for 10 ms so that layouts settle before anything
    // is measured. The window stays open, so the caller hides it. The suffix keeps the pictures of
    // the two language runs apart.
    auto check = [&](QWidget &window, const std::string &name) {
        window.show();
        QTest::qWait(10);
        expectTextsFit(window, (name + suffix).c_str());
    };
    // At once in the menu, and in the windows made before the choice.
    EXPECT_EQ(menu->aboutButton->text(),
              english ? QStringLiteral("About") : QStringLiteral("О программе"));
    EXPECT_EQ(login->windowTitle(),
              english ? QStringLiteral("Player login") : QStringLiteral("Вход участника"));
    // The Russian text is itself the key for the lookup, so in Russian it comes back unchanged.
    EXPECT_EQ(translated("Frame", "Поймал:"), english ? "Caught:" : "Поймал:");
    check(*menu, "main-menu");
    {
        // The sound box's word without a device, and the language beside it.
        NoDevice silent;
        CueSwitch cues(&silent);
        menu->attachCues(cues);
        EXPECT_EQ(menu->soundCheckBox->text(),
                  english ? QStringLiteral("No sound") : QStringLiteral("Нет звука"));
        check(*menu, "main-menu-no-sound");
        // The switch and the silent player live only in this block. The settings have to let go of
        // them before the block ends, or they would keep a pointer to a destroyed switch; the
        // sound box is then set anew without them.
        menu->settings().attachCues(nullptr);
        menu->showSoundSetting();
    }
    check(*about, "about");
    about->hide();
    check(*login, "login");
    login->hide();
    check(*registration, "registration");
    registration->hide();
    check(*championship, "championship");
    championship->hide();
    club->showChoice("host=club.example.org dbname=equilo", "Кварц");
    EXPECT_EQ(club->windowTitle(), english ? QStringLiteral("Club") : QStringLiteral("Клуб"));
    check(*club, "club");
    club->hide();
    {
        // These windows are on the stack although the menu is their parent. They are destroyed at
        // the end of the block and leave the menu's children then, well before menu.reset() could
        // try to delete them.
        KeyHelpWindow help(&menu->settings(), menu.get());
        check(help, "key-help");
        KeyBindingsDialog keys(KeyBindings::defaults(), true, menu.get());
        check(keys, "keys");
        InsertObjectDialog insert(catalogue, menu.get());
        // Each list's grid of kinds, the longest names among them.
        const std::pair<InsertList, const char *> lists[] = {
            {InsertList::Obstacle, "insert-obstacle"},
            {InsertList::Decoration, "insert-decoration"},
            {InsertList::Subject, "insert-object"}};
        for (const auto &[list, name] : lists) {
            // One dialog serves all three lists: the kind is set first, then fillFields fills the
            // grid for it.
            insert.insertKind = list;
            insert.fillFields();
            // An empty grid would pass the fit check without measuring anything, so it is ruled
            // out first.
            EXPECT_GT(insert.kindGrid->count(), 0) << name;
            check(insert, name);
        }
        LevelPropertiesDialog properties(toolkit, menu.get());
        // The widest values, and the size in screens with its decimals.
        properties.fillFields({-5000, -5000, 10000, 9999, -5000, -5000, 20}, ScreenSize{622, 273});
        // The area of 10000 by 9999 is divided by the screen of 622 by 273: 16.08 and 36.63, shown
        // as 16.1 and 36.6. The decimal sign follows the language.
        EXPECT_EQ(properties.areaScreensLabel->text(), english
                                                           ? QStringLiteral("In screens: 16.1 × 36.6")
                                                           : QStringLiteral("В экранах: 16,1 × 36,6"));
        check(properties, "level-properties");
        KeyHelpWindow playbackHelp(&menu->settings(), menu.get(), true);
        check(playbackHelp, "key-help-playback");
        ViewDialog view(menu->settings().current(), 4, menu.get());
        EXPECT_EQ(view.windowTitle(), english ? QStringLiteral("View") : QStringLiteral("Вид"));
        check(view, "view");
        // The open list of factors: its longest item shows whole.
        const int longest = view.scaleBox->fontMetrics().horizontalAdvance(view.scaleBox->itemText(0));
        // The first item is the one measured. The comparison is strict, so the text alone may not
        // take up the whole width of the box.
        EXPECT_LT(longest, view.scaleBox->width());
    }
    check(menu->myMatches(), "my-matches");
    menu->myMatches().hide();
    game->hide();

    // A playback's caption, at every speed and at its end.
    HeadlessMatch played;
    played.randomTown = true;
    // Three ticks make a real replay that is over almost as soon as its playback starts.
    played.maxTicks = 3;
    played.drawn = false;
    // value() throws when the match gave no replay, so the test fails here and not later with an
    // empty playback.
    Replay replay = playHeadless(catalogue, pictures, played).replay.value();
    // A long name makes the caption about as wide as a player is likely to make it.
    replay.player = "Константин Константинопольский";
    // The handler has to be set up before watchReplay is called, because that call returns only
    // after the playback window has closed. All the checks in the handler run inside it.
    testing::whenModal<GameWindow>([&](GameWindow &window) {
        // Waits in steps of 5 ms, at most 500 times, so about 2.5 seconds. If the playback is
        // still not over, the loop gives up and the caption check below fails instead of the test
        // hanging.
        for (int i = 0; i < 500 && !window.core().playbackOver(); ++i)
            QTest::qWait(5);
        EXPECT_TRUE(window.replayCaption->text().contains(english ? QStringLiteral("End of the replay")
                                                                  : QStringLiteral("Конец повтора")));
        expectTextsFit(window, ("playback-end" + suffix).c_str());
        // The caption of a running playback is rebuilt by hand, since this one has already ended:
        // the first line is kept and the line for speed 4 is put under it. The text goes through
        // GameWindow::tr so that it is measured in the chosen language.
        window.replayCaption->setText(
            window.replayCaption->text().section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') +
            GameWindow::tr("×%1   P — пауза, 1 2 4 — скорость, F1 — клавиши").arg(4));
        expectTextsFit(window, ("playback" + suffix).c_str());
        // Closes the modal window, which lets watchReplay return.
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    game->watchReplay(replay);

    // The choice is kept for the machine.
    menu.reset();
    // A new menu is built from what was stored on disk, so the language found below was saved and
    // not merely remembered by the old menu.
    start();
    EXPECT_EQ(menu->settings().current().language, language);
    // The button of the language in use is the bold one.
    EXPECT_EQ(menu->englishButton->font().bold(), english);
}

class CampaignFormsTest : public testing::ShellFixture,
                          public ::testing::WithParamInterface<Language> {};

// The campaign's windows with a won town, a locked one and one that cannot
// be played, the end of a run and a town's table.
TEST_P(CampaignFormsTest, TheCampaignsWindowsSpeakTheLanguageAndFit)
{
    // Both town files start from this text. For b the last 14 characters, the lines "1 100 100"
    // and "0 4", are cut off and replaced, so its bytes differ and it counts as another town.
    const std::string town = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                             "0 100 100\n1 100 100\n0 4\n";
    for (const char *name : {"a.eqv", "b.eqv"}) {
        std::ofstream out(temp.path() / name, std::ios::binary);
        // b: the circle elsewhere, another town.
        out << (name[0] == 'b' ? town.substr(0, town.size() - 14) + "1 300 150\n0 4\n" : town);
    }
    // The order in this list gives the entry numbers used below: 0 is a.eqv, marked open; 1 is
    // missing.eqv, for which no file is written; 2 is b.eqv, which exists but is not open.
    const CampaignParse list = parseCampaign(
        "EQUILO-CAMPAIGN 1\ndistrict\n"
        "name ru Набережная и старые кварталы\n"
        "name en The embankment and the old quarters\n"
        "town a.eqv\nname ru Первая площадь\nname en The first square\n"
        "briefing ru Ловите красные круги, не задевая зелёных квадратов.\n"
        "briefing en Catch the red circles and keep off the green squares.\n"
        "open\n"
        "town missing.eqv\nname ru Пропавший квартал\nname en The lost quarter\n"
        "briefing ru -\nbriefing en -\n"
        "town b.eqv\nname ru Длинная улица\nname en The long street\n"
        "briefing ru -\nbriefing en -\n");
    ASSERT_TRUE(list.ok) << list.detail;
    start({{"Константин", "pw", 0}});
    const Language language = GetParam();
    menu->chooseLanguage(language);
    QCoreApplication::processEvents();
    const bool english = language == Language::English;
    const std::string suffix = english ? "-en" : "-ru";
    logIn("Константин", "pw");
    CampaignModel model(list.campaign, temp.path().string(), catalogue, levelIdentifierOf(catalogue));
    // The level is dereferenced for the table at the end, so the test stops here if the file was
    // not read.
    ASSERT_TRUE(model.entries()[0].level);
    Replay replay;
    replay.source = ReplayLevelSource::LevelFile;
    // The replay carries the very bytes of the first town's file, which ties the win to that town.
    replay.levelBytes = fileText(model.entries()[0].file.path);
    replay.match = {MatchResult::Victory, 1, 12345, false, false, false, 6543};
    replay.date = "2026-06-01T10:00:00Z";
    // Records a victory directly, without playing a match, so that the campaign window has a won
    // town to show and the table has a row.
    menu->players()->applyRecordedMatch(replay.match, replay, {true, ""});

    auto check = [&](QWidget &window, const std::string &name) {
        window.show();
        QTest::qWait(10);
        expectTextsFit(window, (name + suffix).c_str());
        window.hide();
    };
    // Town names and briefings come from the campaign list, which holds both languages, so the
    // window has to be told which to take. Its other texts come from the translators.
    CampaignWindow campaign(model, menu->players(), toolkit, english, menu.get());
    EXPECT_EQ(campaign.windowTitle(), english ? QStringLiteral("Campaign") : QStringLiteral("Кампания"));
    EXPECT_EQ(campaign.backButton->text(), english ? QStringLiteral("Back") : QStringLiteral("Назад"));
    EXPECT_EQ(campaign.townName->text(),
              english ? QStringLiteral("The first square") : QStringLiteral("Первая площадь"));
    check(campaign, "campaign");
    // select changes only the model; the window shows the newly selected town once showProgress is
    // called. The same pair of calls is needed for each town below.
    model.select(1);
    campaign.showProgress();
    EXPECT_FALSE(campaign.playButton->isEnabled());
    check(campaign, "campaign-unavailable");
    model.select(2);
    campaign.showProgress();
    check(campaign, "campaign-locked");

    FinishedMatch won = replay.match;
    CampaignEndDialog end(model, model.entries()[0], won, {2, true}, english, menu.get());
    EXPECT_TRUE(end.nextButton->isVisibleTo(&end));
    check(end, "campaign-end");
    // Only the result is given and the other fields keep their defaults. After a lost match there
    // is no button for the next town.
    CampaignEndDialog lost(model, model.entries()[0], {MatchResult::Tribunal}, {}, english, menu.get());
    EXPECT_FALSE(lost.nextButton->isVisibleTo(&lost));
    check(lost, "campaign-end-lost");
    CampaignTableDialog table(menu->players(), toolkit, *model.entries()[0].level,
                              QString::fromStdString(campaignName(model.town(model.entries()[0]),
                                                                  english ? CampaignLanguage::English
                                                                          : CampaignLanguage::Russian)),
                              menu.get());
    check(table, "campaign-table");
    // The one victory recorded above is the only result for this town.
    EXPECT_EQ(table.table->rowCount(), 1);
}

// The club's district: a town with a long name the club sent and one whose
// file the club did not send.
TEST_P(CampaignFormsTest, TheClubsDistrictSpeaksTheLanguageAndFits)
{
    const std::string town = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                             "0 100 100\n1 100 100\n0 4\n";
    // Differs from the local town only in its last lines, which is enough to give it an identity
    // of its own.
    const std::string clubTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                 "0 220 140\n1 220 140\n0 4\n";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the model reads the file.
    std::ofstream(temp.path() / "a.eqv", std::ios::binary) << town;
    const CampaignParse list = parseCampaign("EQUILO-CAMPAIGN 1\ndistrict\nname ru Участок\n"
                                             "name en The precinct\ntown a.eqv\nname ru Площадь\n"
                                             "name en The square\nbriefing ru -\nbriefing en -\nopen\n");
    ASSERT_TRUE(list.ok) << list.detail;
    start({{"Константин", "pw", 0}});
    const Language language = GetParam();
    menu->chooseLanguage(language);
    QCoreApplication::processEvents();
    const bool english = language == Language::English;
    const std::string suffix = english ? "-en" : "-ru";
    logIn("Константин", "pw");
    // The same function identifies the club's town here and inside the model, so the identity
    // announced for the town matches the bytes handed over for it.
    const LevelIdentifier identify = levelIdentifierOf(catalogue);
    CampaignModel model(list.campaign, temp.path().string(), catalogue, identify);
    ClubLevel sent;
    sent.identity = identify(clubTown).value();
    sent.state = ClubLevelState::Approved;
    std::string longName;
    // Forty wide letters without a space give the layout no place to break the name.
    for (int i = 0; i < 40; ++i)
        longName += "Ж";
    sent.name = longName;
    sent.publisher = "Константин Константинопольский";
    // A copy of the first town that differs only in its identity, one for which the callback below
    // has no file.
    ClubLevel unsent = sent;
    unsent.identity = std::string(64, 'b');
    // The callback plays the club's part: it returns the bytes for the known identity and nothing
    // for any other. The cache folder is inside this test's temporary folder, so no town can be
    // left there from an earlier run.
    model.addClubDistrict(
        {sent, unsent}, ClubTownCache(temp.path() / "club-towns"),
        [&](const LevelIdentity &identity) -> std::optional<std::string> {
            if (identity == sent.identity)
                return clubTown;
            return std::nullopt;
        },
        catalogue, identify);
    // One town from the list and two from the club. The entries are picked by number below, so a
    // wrong count stops the test.
    ASSERT_EQ(model.entries().size(), 3u);

    CampaignWindow campaign(model, menu->players(), toolkit, english, menu.get());
    bool headed = false;
    // The heading is looked for by its text among all the window's labels.
    for (const QLabel *label : campaign.findChildren<QLabel *>())
        headed = headed || label->text() == (english ? QStringLiteral("The club's towns")
                                                     : QStringLiteral("Города клуба"));
    EXPECT_TRUE(headed);
    const auto check = [&](const std::string &name) {
        campaign.show();
        QTest::qWait(10);
        expectTextsFit(campaign, (name + suffix).c_str());
        campaign.hide();
    };
    model.select(1);
    campaign.showProgress();
    EXPECT_TRUE(campaign.playButton->isEnabled());
    // The sentence is translated, but the publisher's name is put in as the club sent it, in
    // Cyrillic in both languages.
    EXPECT_EQ(
        campaign.briefing->text(),
        english ? QStringLiteral("One of the club's towns, published by Константин Константинопольский.")
                : QStringLiteral("Город клуба. Его опубликовал Константин Константинопольский."));
    check("campaign-club");
    // The town without a file stays in the list and can be selected; it only cannot be played, and
    // the window says why.
    model.select(2);
    campaign.showProgress();
    EXPECT_FALSE(campaign.playButton->isEnabled());
    EXPECT_TRUE(campaign.figures->text().contains(
        english ? QStringLiteral("The club did not send the town's file")
                : QStringLiteral("Клуб не прислал файл города")))
        << campaign.figures->text().toStdString();
    check("campaign-club-unavailable");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, CampaignFormsTest,
                         ::testing::Values(Language::Russian, Language::English), [](const auto &param) {
                             // The name becomes the last part of the test's name, so a failure
                             // shows at once which language it belongs to.
                             return param.param == Language::English ? "English" : "Russian";
                         });

INSTANTIATE_TEST_SUITE_P(BothLanguages, EnglishFormsTest,
                         ::testing::Values(Language::Russian, Language::English), [](const auto &param) {
                             return param.param == Language::English ? "English" : "Russian";
                         });

} // namespace
} // namespace equilo
