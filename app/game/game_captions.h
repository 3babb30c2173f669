#pragma once
// The texts the window builds from a file name and a game's header: the games tab, the
// game title and the opening caption.

#include <QString>

struct TEventData;

// The name after the last folder separator, cut before the first occurrence of its
// extension ("/a/x.pgn.pgn" gives "x").
QString FileNameWithoutExt(const QString& path);
// The games tab's name for an open file: a compressed file keeps its whole name, since
// "x.pgn.gz" beside "x.pgn" are two files ("archive.zip:NAME" for a zip's entry); any
// other file goes without its extension.
QString GamesTabName(const QString& path);

// The four Spanish gambit abbreviations written out in full.
QString ExpandOpeningAbbreviations(QString text);

// White - Black   Site Event (Year) Result; the year part only when there is a year.
QString GameTitle(const TEventData& header);
