// SPDX-License-Identifier: GPL-3.0-or-later
// The end of a campaign run reads as Russian whatever the figures: a score
// never stands before a noun in the wrong plural ("242 очков").

#include "shell/CampaignEndDialog.h"
#include "ShellFixture.h"
#include "shell/CampaignModel.h"

#include <QLabel>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <fstream>

namespace equilo {
namespace {

// Hand-made victories go through the end dialog, and the text of its figures label is checked for
// agreement between number and noun. No match is played: the fixture writes two town files and
// builds a campaign model from them, and the test fills in the entry, match and offer itself.
// pointsAfter states the plural rule separately from the dialog, so the two can be compared.
constexpr const char *kTown = "0 0 2\n0 0 622 273\n0 0\n1 1 2 1\n0 400 200\n0 0 0\n"
                              "0 100 100\n1 100 100\n0 4\n";
// The town file names here must match those model() writes.
constexpr const char *kCampaign = "EQUILO-CAMPAIGN 1\ndistrict\nname ru Участок\nname en Precinct\n"
                                  "town a.eqv\nname ru Двор\nname en Yard\nbriefing ru Ловите.\n"
                                  "briefing en Catch.\nopen\n"
                                  "town b.eqv\nname ru Сквер\nname en Park\nbriefing ru Снова.\n"
                                  "briefing en Again.\n";

// The form a Russian noun of the "очко" kind takes after the number n.
QString pointsAfter(int n)
{
    // The last two digits decide before the last one: 101 gives 1 and 1, so "очко", but 111 gives
    // 11 and 1, so "очков".
    const int tens = n % 100, units = n % 10;
    if (units == 1 && tens != 11)
        return QStringLiteral("очко");
    // 242 ends in 42 and takes "очка"; 12 to 14 fall through to "очков".
    if (units >= 2 && units <= 4 && (tens < 12 || tens > 14))
        return QStringLiteral("очка");
    return QStringLiteral("очков");
}

class CampaignEndDialogTest : public testing::ShellFixture {
protected:
    std::unique_ptr<CampaignModel> model()
    {
        for (const char *name : {"a.eqv", "b.eqv"}) {
            std::ofstream out(temp.path() / name, std::ios::binary);
            out << kTown;
        }
        const CampaignParse parsed = parseCampaign(kCampaign);
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(parsed.ok) << parsed.detail;
        return std::make_unique<CampaignModel>(parsed.campaign, temp.path().string(), catalogue,
                                               levelIdentifierOf(catalogue));
    }
};

TEST_F(CampaignEndDialogTest, EveryScoreAgreesWithTheWordsAroundIt)
{
    const std::unique_ptr<CampaignModel> towns = model();
    ASSERT_EQ(towns->entries().size(), 2u);
    // Without the Unicode option \w matches ASCII letters only, and the capture would stop at
    // "очк".
    const QRegularExpression counted(QStringLiteral("(\\d+) (очк\\w*)"),
                                     QRegularExpression::UseUnicodePropertiesOption);
    for (const int score : {1, 2, 5, 11, 12, 21, 22, 25, 101, 111, 242, 1384, 7152}) {
        // A copy, so each score starts from the model's untouched entry.
        CampaignEntry entry = towns->entries()[0];
        entry.mine = LevelFigures{true, score, 593, 3};
        entry.best = LevelTableRow{"Аня", LevelFigures{true, score, 317, 1}};
        FinishedMatch match;
        match.result = MatchResult::Victory;
        match.score = score;
        match.ticks = 593;
        CampaignEndOffer offer;
        offer.victory = true;
        offer.nextTown = 1;
        // The dialog is never shown; its label must be filled on construction.
        const CampaignEndDialog dialog(*towns, entry, match, offer, false);
        const QString text = dialog.figures->text();
        EXPECT_TRUE(text.contains(QString::number(score))) << text.toStdString();
        // A text with no number before such a noun passes here, so the check above separately
        // requires the score to appear.
        for (auto it = counted.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch found = it.next();
            EXPECT_EQ(found.captured(2).toStdString(),
                      pointsAfter(found.captured(1).toInt()).toStdString())
                << "score " << score << ": " << text.toStdString();
        }
    }
}

} // namespace
} // namespace equilo
