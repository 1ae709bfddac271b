// SPDX-License-Identifier: GPL-3.0-or-later
// The game's file types as a desktop sees them: the installed MIME package,
// read by Qt's MIME database from a data folder of its own (compiled with
// update-mime-database first when that is installed, as Debian's trigger does).
#include "tests/support/TempFolder.h"

#include <QMimeDatabase>
#include <QString>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class MimeTypes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root() = equilo::testing::makeTempFolder("equilo-mime");
        fs::create_directories(root() / "data/mime/packages");
        fs::create_directories(root() / "home");
        fs::copy_file(EQUILO_MIME_PACKAGE, root() / "data/mime/packages/equilo.xml");
        const std::string data = (root() / "data").string();
#ifdef EQUILO_UPDATE_MIME_DATABASE
        const std::string update = std::string(EQUILO_UPDATE_MIME_DATABASE) + " '" + data + "/mime'";
        ASSERT_EQ(std::system(update.c_str()), 0) << "update-mime-database refused the package";
#endif
        // Before the database is first used: it reads these folders once.
        ::setenv("XDG_DATA_HOME", (root() / "home").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (data + ":/usr/share").c_str(), 1);
    }
    static void TearDownTestSuite() { fs::remove_all(root()); }

    static fs::path &root()
    {
        static fs::path path;
        return path;
    }
    static QString write(const std::string &name, const std::string &content)
    {
        const fs::path path = root() / name;
        std::ofstream(path, std::ios::binary) << content;
        return QString::fromStdString(path.string());
    }
};

TEST_F(MimeTypes, ReplaysAndLevelsAreKnownByNameAndReplaysByContent)
{
    const std::string replay = "EQUILO-REPLAY 1\nrules 0.2.1\n";
    struct Case {
        const char *file;
        std::string content;
        const char *type;
    } cases[] = {
        {"match.eqr", replay, "application/x-equilo-replay"},
        {"sent-without-suffix", replay, "application/x-equilo-replay"},
        {"square.eqv", "0 0 2\n0 0 622 273\n", "application/x-equilo-level"},
        {"note.txt", "EQUILO-REPLAYS are fun\n", "text/plain"},
    };
    const QMimeDatabase mimes;
    for (const Case &c : cases) {
        const QString path = write(c.file, c.content);
        EXPECT_EQ(mimes.mimeTypeForFile(path).name().toStdString(), c.type) << c.file;
    }
    const QMimeType replayType = mimes.mimeTypeForName("application/x-equilo-replay");
    ASSERT_TRUE(replayType.isValid());
    EXPECT_TRUE(replayType.inherits("text/plain"));
    EXPECT_EQ(replayType.preferredSuffix().toStdString(), "eqr");
}

} // namespace
