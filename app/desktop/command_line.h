#pragma once
// The program's arguments: a PGN file to open and, optionally, the list row (from 0) of
// the game to show.

#include <QStringList>
#include <optional>

struct TCommandLine {
    QString FileName;          // empty: nothing to open
    bool RowGiven = false;     // a second argument was there
    std::optional<int> Row;    // the second argument, when it is a decimal number
};

// Reads the arguments that follow the program name; arguments past the second are ignored.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The arguments as a second start hands them over: the file made absolute against the
// second start's own working folder, so that the running instance finds the same file.
QStringList ArgumentsForHandOver(const QStringList& arguments);
