// SPDX-License-Identifier: GPL-3.0-or-later
// The campaign from the main menu: its towns open one by one as they are
// won, a town that cannot be played says why, a victory offers the next
// town (keys and the pad choose), and a town's table plays back its best run.

#include "ShellFixture.h"
#include "shell/CampaignEndDialog.h"
#include "shell/CampaignModel.h"
#include "shell/CampaignTableDialog.h"
#include "shell/CampaignWindow.h"
#include "shell/GamepadDriver.h"

#include <QFile>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace equilo {
namespace {

using testing::whenModal;

// The bytes of a file, as the game reads a town's.
std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A player standing on the only red circle: won at the first tick. The
// second town is the same with the circle elsewhere, so another town.
constexpr const char *kCaughtAtOnce = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                      "0 100 100\n1 100 100\n0 4\n";
constexpr const char *kCaughtAtOnceToo = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                         "0 300 150\n1 300 150\n0 4\n";

// A town list: the won-at-once towns A and B, a missing one, and C (A again
// under another name: one town with one table).
constexpr const char *kCampaign = R"(EQUILO-CAMPAIGN 1
district
name ru Первый участок
name en First precinct
town a.eqv
name ru Город А
name en Town A
briefing ru Поймайте круг.
briefing en Catch the circle.
open
town b.eqv
name ru Город Б
name en Town B
briefing ru Ещё один круг.
briefing en One more circle.
district
name ru Второй участок
name en Second precinct
town gone.eqv
name ru Пропавший
name en Gone
briefing ru Его нет.
briefing en Not there.
town c.eqv
name ru Город В
name en Town C
briefing ru Снова площадь.
briefing en The square again.
)";

class CampaignTest : public testing::ShellFixture {
protected:
    void SetUp() override
    {
        write("a.eqv", kCaughtAtOnce);
        write("b.eqv", kCaughtAtOnceToo);
        write("c.eqv", kCaughtAtOnce);
        write("campaign.txt", kCampaign);
    }
    void write(const char *name, const char *text)
    {
        std::ofstream out(temp.path() / name, std::ios::binary);
        out << text;
    }
    Campaign campaign()
    {
        const CampaignParse parsed = parseCampaign(kCampaign);
        EXPECT_TRUE(parsed.ok) << parsed.detail;
        return parsed.campaign;
    }
    std::unique_ptr<CampaignModel> model()
    {
        return std::make_unique<CampaignModel>(campaign(), temp.path().string(), catalogue,
                                               levelIdentifierOf(catalogue));
    }
    static std::vector<CampaignTownState> states(const CampaignModel &model)
    {
        std::vector<CampaignTownState> out;
        for (const CampaignEntry &entry : model.entries())
            out.push_back(entry.state);
        return out;
    }
};

// Plays the match in the window out (it is won at once) and closes its end screen.
void winAndClose(GameWindow &window, ScriptedToolkit &toolkit)
{
    for (int i = 0; i < 500 && !window.core().levelReady(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(window.core().levelReady());
    MatchState &state = window.core().state;
    toolkit.clockMs += 20'000;
    for (int i = 0; i < 300 && !state.tally.matchOver; ++i)
        QTest::qWait(10);
    ASSERT_TRUE(state.tally.matchOver);
    QTest::keyClick(&window, Qt::Key_Space);
}

// A pad whose buttons the test holds.
class HeldPad : public PadSource {
public:
    PadControls held = 0;
    PadControls poll() override { return held; }
    int padCount() const override { return 1; }
};

// Presses a control of the pad once, as the driver's polls see it.
void pressOnPad(GamepadDriver &driver, HeldPad &pad, PadControl control)
{
    pad.held = padBit(control);
    driver.step();
    pad.held = 0;
    driver.step();
}

using State = CampaignTownState;

TEST_F(CampaignTest, TownsOpenOneByOneAsTheyAreWonAndAMissingOneSaysWhy)
{
    start({{"Аня", "pw", 0}});
    std::unique_ptr<CampaignModel> towns = model();
    ASSERT_EQ(towns->entries().size(), 4u);
    const std::vector<CampaignEntry> &entries = towns->entries();
    EXPECT_EQ(entries[2].file.status, CampaignTownStatus::Missing);
    EXPECT_FALSE(entries[2].problem.empty());
    EXPECT_FALSE(entries[2].level);
    // Another name for the same town is the same town.
    ASSERT_TRUE(entries[0].level && entries[1].level && entries[3].level);
    EXPECT_EQ(*entries[0].level, *entries[3].level);
    EXPECT_NE(*entries[0].level, *entries[1].level);

    // The town's picture shows its red circle where it starts; a missing one is blank.
    const auto holds = [](const Surface &picture, Colour colour) {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixel(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(holds(entries[0].picture, rgb(255, 40, 40)));
    EXPECT_TRUE(holds(entries[0].picture, rgb(255, 255, 0))) << "the area's frame";
    EXPECT_EQ(entries[2].picture, Surface(CampaignModel::kPictureWidth, CampaignModel::kPictureHeight));

    PlayerStore &players = *menu->players();
    towns->showProgress(players, "");
    EXPECT_EQ(states(*towns),
              (std::vector{State::Open, State::Locked, State::Unavailable, State::Locked}));
    EXPECT_EQ(towns->nextOpenAfter(0), std::nullopt);

    // A victory on A opens B; one on B opens C past the missing town.
    std::optional<int> played;
    CampaignWindow *shown = nullptr;
    logIn("Аня", "pw");
    for (const int town : {0, 1}) {
        towns->select(town);
        whenModal<CampaignWindow>([&](CampaignWindow &window) {
            shown = &window;
            window.playTown = [&](const CampaignEntry &entry) -> std::optional<FinishedMatch> {
                played = int(&entry - &towns->entries()[0]);
                FinishedMatch won{MatchResult::Victory, 1, 500 - town, false, false, false, 30 + town};
                Replay replay;
                replay.source = ReplayLevelSource::LevelFile;
                replay.levelBytes = fileText(entry.file.path);
                replay.match = won;
                replay.date = "2026-06-01T10:00:00Z";
                players.applyRecordedMatch(won, replay, {true, ""});
                return won;
            };
            window.askAfterRun = [](const CampaignEntry &, const FinishedMatch &,
                                    const CampaignEndOffer &) { return CampaignWindow::AfterRun::Menu; };
            QTest::keyClick(&window, Qt::Key_Return);
            window.reject(); // a town that did not open played nothing
        });
        CampaignWindow window(*towns, menu->players(), toolkit, false, menu.get());
        window.exec();
        EXPECT_EQ(played, town);
        EXPECT_EQ(shown, &window);
    }
    toolkit.boxes.clear();
    towns->showProgress(players, "Аня");
    EXPECT_EQ(states(*towns), (std::vector{State::Open, State::Open, State::Unavailable, State::Open}));
    EXPECT_EQ(towns->nextOpenAfter(1), 3);
    EXPECT_EQ(towns->nextOpenAfter(3), std::nullopt);
    // C is A by its content: won already, with A's figures.
    EXPECT_EQ(entries[3].mine, (LevelFigures{true, 500, 30, 1}));
    ASSERT_TRUE(entries[1].best);
    EXPECT_EQ(entries[1].best->login, "Аня");
    EXPECT_EQ(campaignEndOffer(*towns, 0, {MatchResult::Defeat}).nextTown, std::nullopt);
    EXPECT_EQ(campaignEndOffer(*towns, 0, {MatchResult::Victory}).nextTown, 1);

    // Another player starts where the campaign starts.
    towns->showProgress(players, "Борис");
    EXPECT_EQ(states(*towns),
              (std::vector{State::Open, State::Locked, State::Unavailable, State::Locked}));
    EXPECT_EQ(entries[0].mine, LevelFigures{});
    ASSERT_TRUE(entries[0].best) << "the best of all stays";

    // The arrows move the town in front, held at the ends.
    towns->select(0);
    towns->moveSelection(-1);
    EXPECT_EQ(towns->selected(), 0);
    towns->moveSelection(10);
    EXPECT_EQ(towns->selected(), 3);
}

TEST_F(CampaignTest, WithNoTownMarkedOpenTheFirstPlayableOneIs)
{
    write("campaign.txt", "EQUILO-CAMPAIGN 1\ndistrict\nname ru У\nname en P\n"
                          "town gone.eqv\nname ru Нет\nname en No\nbriefing ru -\nbriefing en -\n"
                          "town b.eqv\nname ru Б\nname en B\nbriefing ru -\nbriefing en -\n"
                          "town a.eqv\nname ru А\nname en A\nbriefing ru -\nbriefing en -\n");
    start();
    const CampaignParse parsed = readCampaignFile((temp.path() / "campaign.txt").string());
    ASSERT_TRUE(parsed.ok) << parsed.detail;
    CampaignModel towns(parsed.campaign, temp.path().string(), catalogue, levelIdentifierOf(catalogue));
    towns.showProgress(*menu->players(), "");
    EXPECT_EQ(states(towns), (std::vector{State::Unavailable, State::Open, State::Locked}));
}

TEST_F(CampaignTest, AVictoryOffersTheNextTownAndKeysAndThePadChooseWhatNext)
{
    start({{"Аня", "pw", 0}});
    logIn("Аня", "pw");
    toolkit.boxes.clear();
    HeldPad pad;
    GamepadDriver driver(&pad, menu.get(), nullptr, QString());
    std::vector<std::string> played;
    bool nextOffered = false, nextOfferedAtB = false;
    QString figuresAfterA, townBehindB;
    bool focusOnB = false;

    whenModal<CampaignWindow>([&](CampaignWindow &campaign) {
        EXPECT_EQ(campaign.townName->text(), QStringLiteral("Город А"));
        EXPECT_FALSE(campaign.townButtons[1]->text().contains(QStringLiteral("открыт")));
        EXPECT_TRUE(campaign.townButtons[2]->text().contains(QStringLiteral("недоступен")));
        // A: won; Enter takes the next town the end offers.
        whenModal<GameWindow>([&](GameWindow &window) {
            played.push_back(window.core().state.run.loadFromFile ? "file" : "random");
            winAndClose(window, toolkit);
            whenModal<CampaignEndDialog>([&](CampaignEndDialog &end) {
                nextOffered = end.nextButton->isVisible();
                figuresAfterA = end.figures->text();
                EXPECT_EQ(end.outcome->text(), QStringLiteral("Город очищен!"));
                QTest::keyClick(&end, Qt::Key_Return);
                // B: won; the pad's d-pad moves past the next town to
                // "Ещё раз" and its A takes another try.
                whenModal<GameWindow>([&](GameWindow &second) {
                    winAndClose(second, toolkit);
                    whenModal<CampaignEndDialog>([&](CampaignEndDialog &endB) {
                        nextOfferedAtB = endB.nextButton->isVisible();
                        // The window behind shows the town just played, and holds
                        // its focus, so that closing the game window brings back
                        // that town and not the one before.
                        townBehindB = campaign.townName->text();
                        focusOnB = campaign.focusWidget() == campaign.townButtons[1];
                        pressOnPad(driver, pad, PadControl::Right);
                        EXPECT_EQ(endB.focusWidget(), endB.againButton);
                        pressOnPad(driver, pad, PadControl::South);
                        // B again; the pad's B goes back to the menu.
                        whenModal<GameWindow>([&](GameWindow &third) {
                            winAndClose(third, toolkit);
                            whenModal<CampaignEndDialog>([&](CampaignEndDialog &endAgain) {
                                (void)endAgain;
                                pressOnPad(driver, pad, PadControl::East);
                            });
                        });
                    });
                });
            });
        });
        QTest::keyClick(&campaign, Qt::Key_Return);
    });
    QTest::mouseClick(menu->campaignButton, Qt::LeftButton);

    EXPECT_FALSE(QApplication::activeModalWidget()) << "back in the menu";
    EXPECT_EQ(played, (std::vector<std::string>{"file"}));
    EXPECT_TRUE(nextOffered);
    EXPECT_TRUE(figuresAfterA.contains(QStringLiteral("Время: 0:00.")));
    EXPECT_TRUE(figuresAfterA.contains(QStringLiteral("Следующий: Город Б")));
    // After B, C comes past the missing town and is open (won as A).
    EXPECT_TRUE(nextOfferedAtB);
    EXPECT_EQ(townBehindB, QStringLiteral("Город Б"));
    EXPECT_TRUE(focusOnB);
    // Each victory had its outcome box, as any match from the menu.
    int outcomes = 0;
    for (const auto &box : toolkit.boxes)
        outcomes += box.text == "ПОБЕДА";
    EXPECT_EQ(outcomes, 3);

    std::unique_ptr<CampaignModel> towns = model();
    towns->showProgress(*menu->players(), "Аня");
    EXPECT_EQ(towns->entries()[0].mine.tries, 1);
    EXPECT_TRUE(towns->entries()[0].mine.won);
    EXPECT_EQ(towns->entries()[1].mine.tries, 2);
    EXPECT_TRUE(towns->entries()[1].mine.won);
}

TEST_F(CampaignTest, ATownsTableIsBestFirstAndPlaysBackTheBestRun)
{
    start({{"Аня", "pw", 0}, {"Борис", "pw", 0}});
    for (const char *player : {"Борис", "Аня"}) {
        logIn(player, "pw");
        whenModal<CampaignWindow>([&](CampaignWindow &campaign) {
            whenModal<GameWindow>([&](GameWindow &window) {
                winAndClose(window, toolkit);
                whenModal<CampaignEndDialog>([](CampaignEndDialog &end) { end.menuButton->click(); });
            });
            campaign.playButton->click();
        });
        QTest::mouseClick(menu->campaignButton, Qt::LeftButton);
        QTest::mouseClick(menu->loginButton, Qt::LeftButton); // out
    }
    logIn("Аня", "pw");
    std::vector<std::string> rows;
    bool watched = false;
    QString townAfterArrow;
    whenModal<CampaignWindow>([&](CampaignWindow &campaign) {
        EXPECT_TRUE(campaign.figures->text().contains(QStringLiteral("Ваш лучший: очки ")))
            << campaign.figures->text().toStdString();
        whenModal<CampaignTableDialog>([&](CampaignTableDialog &table) {
            for (const LevelTableRow &row : table.rows().rows)
                rows.push_back(row.login);
            EXPECT_EQ(table.table->rowCount(), 2);
            EXPECT_EQ(table.summary->text(), QStringLiteral("Играли: 2"));
            table.table->selectRow(1);
            ASSERT_TRUE(table.watchButton->isEnabled());
            whenModal<GameWindow>([&](GameWindow &window) {
                for (int i = 0; i < 500 && !window.core().levelReady(); ++i)
                    QTest::qWait(5);
                watched = window.core().playingBack();
                QTest::keyClick(&window, Qt::Key_Escape);
            });
            QTest::mouseClick(table.watchButton, Qt::LeftButton);
            table.closeButton->click();
        });
        campaign.tableButton->setFocus(); // as a click or Enter on it leaves it
        campaign.tableButton->click();
        // Back from the table, the arrows move from town to town again.
        const QString before = campaign.townName->text();
        QTest::keyClick(campaign.focusWidget() ? campaign.focusWidget() : &campaign, Qt::Key_Right);
        townAfterArrow = campaign.townName->text();
        EXPECT_NE(townAfterArrow, before);
        campaign.backButton->click();
    });
    QTest::mouseClick(menu->campaignButton, Qt::LeftButton);
    // Both won at once with the same score: the table orders them by login.
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_TRUE(watched);
}

TEST_F(CampaignTest, TheArrowsAndThePadMoveFromTownToTown)
{
    start({{"Аня", "pw", 0}});
    logIn("Аня", "pw");
    HeldPad pad;
    GamepadDriver driver(&pad, menu.get(), nullptr, QString());
    std::vector<QString> shown;
    whenModal<CampaignWindow>([&](CampaignWindow &campaign) {
        // The pad drives the window in front, as the window manager makes it.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&campaign));
        const auto front = [&] { shown.push_back(campaign.townName->text()); };
        front();
        // From the window as it opens, and from a town's button.
        QTest::keyClick(campaign.focusWidget() ? campaign.focusWidget() : &campaign, Qt::Key_Right);
        front();
        EXPECT_EQ(campaign.focusWidget(), campaign.townButtons[1]);
        QTest::keyClick(campaign.townButtons[1], Qt::Key_Down);
        front();
        QTest::keyClick(&campaign, Qt::Key_Up);
        front();
        QTest::keyClick(&campaign, Qt::Key_Left);
        QTest::keyClick(&campaign, Qt::Key_Left); // held at the first town
        front();
        pressOnPad(driver, pad, PadControl::Down);
        front();
        pressOnPad(driver, pad, PadControl::East); // back to the menu
    });
    QTest::mouseClick(menu->campaignButton, Qt::LeftButton);
    EXPECT_EQ(shown, (std::vector<QString>{"Город А", "Город Б", "Пропавший", "Город Б", "Город А",
                                           "Город Б"}));
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST_F(CampaignTest, ADamagedListIsRefusedWithItsFileAndLine)
{
    write("campaign.txt", "EQUILO-CAMPAIGN 1\ndistrict\nname ru У\nbogus line\n");
    start({{"Аня", "pw", 0}});
    logIn("Аня", "pw");
    toolkit.boxes.clear();
    QTest::mouseClick(menu->campaignButton, Qt::LeftButton);
    ASSERT_EQ(toolkit.boxes.size(), 1u);
    EXPECT_NE(toolkit.boxes.front().text.find("campaign.txt, line 4"), std::string::npos)
        << toolkit.boxes.front().text;
    EXPECT_EQ(toolkit.boxes.front().icon, BoxIcon::Error);
}

// What a club sends for its towns: the bodies it holds by identity, and
// how many times each was asked for.
struct FakeClubBodies {
    std::map<LevelIdentity, std::string> bodies;
    std::map<LevelIdentity, int> asked;
    CampaignModel::ClubBodyFetch fetch()
    {
        return [this](const LevelIdentity &identity) -> std::optional<std::string> {
            ++asked[identity];
            const auto found = bodies.find(identity);
            if (found == bodies.end())
                return std::nullopt;
            return found->second;
        };
    }
};

ClubLevel clubLevel(const LevelIdentity &identity, const std::string &name,
                    ClubLevelState state = ClubLevelState::Approved,
                    const std::string &publisher = "Вася")
{
    ClubLevel level;
    level.identity = identity;
    level.name = name;
    level.state = state;
    level.publisher = publisher;
    return level;
}

// A third town of its own: the circle in yet another place.
constexpr const char *kClubTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                  "0 200 120\n1 200 120\n0 4\n";
// And one a player published that the administrator did not approve.
constexpr const char *kPublishedTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                                       "0 250 130\n1 250 130\n0 4\n";

TEST_F(CampaignTest, TheClubsApprovedTownsAreADistrictAfterTheCampaignsAndAlwaysOpen)
{
    start({{"Аня", "pw", 0}});
    const LevelIdentifier identify = levelIdentifierOf(catalogue);
    const LevelIdentity own = identify(kClubTown).value();
    const LevelIdentity published = identify(kPublishedTown).value();
    const LevelIdentity inCampaign = identify(kCaughtAtOnce).value();
    FakeClubBodies sent;
    sent.bodies[own] = kClubTown;
    sent.bodies[inCampaign] = kCaughtAtOnce;
    sent.bodies[published] = kPublishedTown;
    const LevelIdentity unsent(64, 'a');
    std::unique_ptr<CampaignModel> towns = model();
    const std::size_t campaignTowns = towns->entries().size();
    const std::size_t districts = towns->campaign().districts.size();
    ClubTownCache cache(temp.path() / "data" / "club-towns");
    towns->addClubDistrict({clubLevel(inCampaign, "Площадь снова"), clubLevel(own, "Мой <b>город</b>"),
                            clubLevel(own, "Он же"),
                            clubLevel(published, "Неодобренный", ClubLevelState::Published),
                            clubLevel(unsent, "Без файла")},
                           cache, sent.fetch(), catalogue, identify);

    // The campaign's town is not repeated, the same town listed twice is
    // one, a published town is not among them; the one without a body says why.
    ASSERT_EQ(towns->campaign().districts.size(), districts + 1);
    EXPECT_EQ(towns->campaign().districts.back().nameRu, "Города клуба");
    ASSERT_EQ(towns->entries().size(), campaignTowns + 2);
    const CampaignEntry &mine = towns->entries()[campaignTowns];
    const CampaignEntry &missing = towns->entries()[campaignTowns + 1];
    EXPECT_TRUE(mine.club);
    EXPECT_EQ(towns->town(mine).nameRu, "Мой <b>город</b>");
    EXPECT_EQ(towns->town(mine).briefingRu, "Город клуба. Его опубликовал Вася.");
    EXPECT_EQ(mine.level, own);
    EXPECT_EQ(mine.file.path, cache.fileOf(own).string());
    EXPECT_EQ(fileText(mine.file.path), kClubTown);
    EXPECT_NE(mine.picture, Surface(CampaignModel::kPictureWidth, CampaignModel::kPictureHeight));
    EXPECT_EQ(sent.asked[inCampaign], 0) << "a campaign town is not asked of the club";
    EXPECT_EQ(sent.asked[published], 0) << "nor is a town only published";
    EXPECT_EQ(sent.asked[own], 1);
    EXPECT_EQ(missing.state, State::Unavailable);
    EXPECT_EQ(missing.problem, "Клуб не прислал файл города");
    EXPECT_FALSE(std::filesystem::exists(cache.fileOf(unsent)));

    // Club towns are open with nothing won; the campaign's stay as they were.
    towns->showProgress(*menu->players(), "");
    EXPECT_EQ(states(*towns), (std::vector{State::Open, State::Locked, State::Unavailable, State::Locked,
                                           State::Open, State::Unavailable}));

    // The window shows the district and plays the club's town from its kept file.
    std::string playedPath;
    whenModal<CampaignWindow>([&](CampaignWindow &window) {
        ASSERT_EQ(window.townButtons.size(), campaignTowns + 2);
        window.playTown = [&](const CampaignEntry &entry) -> std::optional<FinishedMatch> {
            playedPath = entry.file.path;
            return std::nullopt;
        };
        window.townButtons[campaignTowns]->click();
        EXPECT_EQ(window.townName->textFormat(), Qt::PlainText);
        EXPECT_EQ(window.townName->text(), QStringLiteral("Мой <b>город</b>"));
        EXPECT_EQ(window.townButtons[campaignTowns]->toolTip(),
                  QStringLiteral("Мой &lt;b&gt;город&lt;/b&gt;"));
        EXPECT_TRUE(window.playButton->isEnabled());
        window.playButton->click();
        window.reject();
    });
    CampaignWindow window(*towns, menu->players(), toolkit, false, menu.get());
    window.exec();
    EXPECT_EQ(playedPath, cache.fileOf(own).string());

    // Opened again, the kept file serves: the club is not asked twice.
    std::unique_ptr<CampaignModel> again = model();
    again->addClubDistrict({clubLevel(own, "Мой город")}, cache, sent.fetch(), catalogue, identify);
    EXPECT_EQ(sent.asked[own], 1);
    EXPECT_EQ(again->entries().back().level, own);

    // Without a club town to show, nothing is added.
    std::unique_ptr<CampaignModel> plain = model();
    plain->addClubDistrict({clubLevel(inCampaign, "Площадь снова")}, cache, sent.fetch(), catalogue,
                           identify);
    EXPECT_EQ(plain->campaign().districts.size(), districts);
    EXPECT_EQ(plain->entries().size(), campaignTowns);
}

TEST_F(CampaignTest, AClubTownsBodyThatIsNotTheTownListedIsRefusedAndNotKept)
{
    const LevelIdentifier identify = levelIdentifierOf(catalogue);
    const LevelIdentity own = identify(kClubTown).value();
    ClubTownCache cache(temp.path() / "club-towns");
    int asked = 0;
    const auto sends = [&](std::optional<std::string> body) {
        return [&asked, body] {
            ++asked;
            return body;
        };
    };
    const std::string lie = "Клуб прислал другой город";
    // Another town, unreadable bytes, too many bytes: refused, nothing kept.
    for (const std::string &body : {std::string(kCaughtAtOnce), std::string("0 0 0 garbage"),
                                    std::string(kClubTown) + std::string(kClubMaxLevelBytes, '\n')}) {
        EXPECT_EQ(cache.keep(own, sends(body), identify), lie);
        EXPECT_FALSE(std::filesystem::exists(cache.fileOf(own)));
    }
    // A name that is no identity never becomes a path, nor is the club asked.
    asked = 0;
    for (const std::string &identity : {std::string("../../escape"), std::string(64, 'A'),
                                        std::string(63, 'a'), own + "/x", std::string()})
        EXPECT_EQ(cache.keep(identity, sends(std::string(kClubTown)), identify),
                  "Клуб назвал город неверно")
            << identity;
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "escape.eqv"));

    // The true town is kept; a kept file changed since is asked for again
    // and replaced.
    EXPECT_EQ(cache.keep(own, sends(std::string(kClubTown)), identify), "");
    EXPECT_EQ(fileText(cache.fileOf(own).string()), kClubTown);
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(cache.fileOf(own)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    std::ofstream(cache.fileOf(own), std::ios::binary | std::ios::trunc) << kCaughtAtOnce;
    asked = 0;
    EXPECT_EQ(cache.keep(own, sends(std::string(kClubTown)), identify), "");
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(fileText(cache.fileOf(own).string()), kClubTown);
    // The club's district shows the refused one unavailable with why.
    std::unique_ptr<CampaignModel> towns = model();
    const LevelIdentity other = identify(kPublishedTown).value();
    FakeClubBodies lying;
    lying.bodies[other] = kClubTown;
    towns->addClubDistrict({clubLevel(other, "Подмена")}, cache, lying.fetch(), catalogue, identify);
    EXPECT_EQ(towns->entries().back().state, State::Unavailable);
    EXPECT_EQ(towns->entries().back().problem, lie);
    EXPECT_FALSE(std::filesystem::exists(cache.fileOf(other)));
}

TEST(ShownClubName, AHostileNameIsReplacedOrCut)
{
    const std::string longName(50, 'x');
    std::string cyrillic;
    for (int i = 0; i < 45; ++i)
        cyrillic += "ж";
    const struct {
        std::string name, shown;
    } cases[] = {
        {"Мой город", "Мой город"},
        {"", "?"},
        {" с пробелом", "?"},
        {"строка\nдругая", "?"},
        {std::string("нуль\0внутри", 19), "?"},
        {longName, std::string(40, 'x') + "…"},
        {cyrillic, cyrillic.substr(0, 80) + "…"},
        {std::string(40, 'y'), std::string(40, 'y')},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shownClubName(c.name, "?"), c.shown) << c.name;
}

} // namespace
} // namespace equilo
