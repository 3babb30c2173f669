/*
 * Checks how the program's arguments split into a PGN file name and an optional row, and how they
 * are rewritten before being handed over.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "app/desktop/command_line.h"

TEST(CommandLine, FileAndOptionalRow) {
    struct Case {
        QStringList arguments;
        QString fileName;
        bool rowGiven;
        std::optional<int> row;
    };
    // An empty first argument counts as no file; RowGiven is true whenever a second argument
    // exists, but Row is set only for a whole number, zero included, and arguments after the
    // second are ignored.
    const Case cases[] = {
        {{}, {}, false, std::nullopt},
        {{""}, {}, false, std::nullopt},
        {{"games.pgn"}, "games.pgn", false, std::nullopt},
        {{"games.pgn", "4"}, "games.pgn", true, 4},
        {{"games.pgn", "0"}, "games.pgn", true, 0},
        {{"games.pgn", "x"}, "games.pgn", true, std::nullopt},
        {{"games.pgn", "4x"}, "games.pgn", true, std::nullopt},
        {{"games.pgn", ""}, "games.pgn", true, std::nullopt},
        {{"games.pgn", "7", "extra"}, "games.pgn", true, 7},
    };
    for (const Case& c : cases) {
        const TCommandLine parsed = ParseCommandLine(c.arguments);
        const QString shown = c.arguments.join(QLatin1Char('|'));
        EXPECT_EQ(parsed.FileName, c.fileName) << shown.toStdString();
        EXPECT_EQ(parsed.RowGiven, c.rowGiven) << shown.toStdString();
        EXPECT_EQ(parsed.Row, c.row) << shown.toStdString();
    }
}

TEST(CommandLine, HandOverMakesTheFileAbsoluteAndKeepsTheRest) {
    const QStringList handed = ArgumentsForHandOver({"sub/games.pgn", "3"});
    // Only the file is made absolute, against the current folder; an empty file stays empty, and
    // an empty list stays empty.
    EXPECT_EQ(handed.at(0), QDir::current().absoluteFilePath("sub/games.pgn"));
    EXPECT_EQ(handed.at(1), "3");
    EXPECT_EQ(ArgumentsForHandOver({"", "3"}), (QStringList{"", "3"}));
    EXPECT_TRUE(ArgumentsForHandOver({}).isEmpty());
}
