// SPDX-License-Identifier: GPL-3.0-or-later
// Running the generator again writes exactly the committed pictures, masks,
// sounds, icons and resource list: the art is reproducible and up to date.

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(ArtGenerator, RegeneratesTheCommittedFilesByteForByte)
{
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess generator;
    generator.start(QStringLiteral(EQUILO_ARTGEN), {out.path()});
    ASSERT_TRUE(generator.waitForFinished(120000));
    ASSERT_EQ(generator.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    const QDir committed(QStringLiteral(EQUILO_RESOURCES_DIR));
    int compared = 0;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString generated = it.next();
        const QString relative = QDir(out.path()).relativeFilePath(generated);
        EXPECT_EQ(digest(generated), digest(committed.filePath(relative)))
            << relative.toStdString() << " differs from the committed file; rerun equilo-artgen";
        ++compared;
    }
    // Catalogue, window pictures, masks, cues, icons, list and sheet.
    EXPECT_GE(compared, 79 + 7 + 6 + 6 + 2);
}

} // namespace
