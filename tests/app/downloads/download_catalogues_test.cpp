// The download menus' data: exact look-ups in both languages, and the weekly archives
// not yet downloaded.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/downloads/download_catalogues.h"

namespace {

TEST(DownloadCatalogues, LookUpsMatchTheChosenTextExactly) {
    EXPECT_EQ(FindCatalogueRow(TCatalogue::Events, "Bazna 2009")->File, "Bazna2009.pgn");
    EXPECT_EQ(FindCatalogueRow(TCatalogue::Openings, "Moderna")->File, "Modern");
    EXPECT_EQ(FindCatalogueRow(TCatalogue::Openings, "Semi-Benoni")->File, "SemiBenoni");
    // "Linares 1993" holds no other row's text, and a text that is no row finds nothing,
    // whatever was looked up before.
    EXPECT_EQ(FindCatalogueRow(TCatalogue::Events, "Linares 1993")->File, "Linares1993.pgn");
    EXPECT_FALSE(FindCatalogueRow(TCatalogue::Events, "Linares 199").has_value());
    EXPECT_FALSE(FindCatalogueRow(TCatalogue::Events, "Linares 1993 ").has_value());
    EXPECT_EQ(CatalogueMenuTexts(TCatalogue::Openings, true).first(), "Moderna");
    EXPECT_EQ(CatalogueMenuTexts(TCatalogue::Openings, false).first(), "Modern");
    for (const TCatalogue catalogue : {TCatalogue::Events, TCatalogue::Players, TCatalogue::WorldChampionship})
        EXPECT_EQ(CatalogueMenuTexts(catalogue, true), CatalogueMenuTexts(catalogue, false));
}

TEST(DownloadCatalogues, TheWeeklyMenuListsTheThirtyNewestNotYetDownloaded) {
    QTemporaryDir dir;
    for (int number = 770; number < 780; ++number) {
        QFile file(dir.filePath(QStringLiteral("twic%1.pgn").arg(number)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QStringList missing = MissingWeeklyArchives(dir.path(), 799);
    ASSERT_EQ(missing.size(), 30);
    EXPECT_EQ(missing.first(), "twic799");
    EXPECT_EQ(missing.at(19), "twic780");
    EXPECT_EQ(missing.at(20), "twic769");  // 770 to 779 are there
    EXPECT_EQ(missing.last(), "twic760");
}

}  // namespace

namespace {

// A menu text names one row, and every file stays a plain name inside its folder.
TEST(DownloadCatalogues, TextsAndFilesAreUniqueAndPlain) {
    for (const TCatalogue catalogue :
         {TCatalogue::Events, TCatalogue::Players, TCatalogue::WorldChampionship, TCatalogue::Openings}) {
        QStringList files, texts;
        for (const TCatalogueRow& row : CatalogueRows(catalogue)) {
            EXPECT_FALSE(row.File.contains('/') || row.File.contains('\\') || row.File.startsWith('.')) << row.File.toStdString();
            files << row.File;
            texts << row.Display;
            if (row.SpanishName != row.Display && !row.SpanishName.isEmpty()) texts << row.SpanishName;
        }
        EXPECT_EQ(files.removeDuplicates(), 0) << int(catalogue);
        EXPECT_EQ(texts.removeDuplicates(), 0) << int(catalogue);
    }
}

}  // namespace
