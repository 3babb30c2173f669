#pragma once
// What the menu command tests share: a main window showing a game, its actions found by
// name, the games of the bundled sample, and the desktop hand-over recorded instead of
// starting programs.

#include <QAction>
#include <QStringList>
#include <QUrl>
#include <string>
#include <vector>

#include "app/window/main_form.h"
#include "notation/game/notation.h"

struct TWindowWithGame {
    TMainForm window;
    explicit TWindowWithGame(const std::string& game);
    void Show(const std::string& game, int gameId = 1);
    QAction& Action(const char* objectName);
    TNotation& Notation();
};

// The games of data/sample.pgn, each with its tag section.
std::vector<std::string> SampleGames();

// Records what would have been opened or started, for the life of the object.
struct TRecordedHandOver {
    std::vector<QUrl> Opened;
    std::vector<QStringList> Started;  // program, then its arguments
    bool StartSucceeds = true;
    bool OpenSucceeds = true;  // false: as on a desktop without a program for the type
    TRecordedHandOver();
    ~TRecordedHandOver();
};
