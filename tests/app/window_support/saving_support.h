#pragma once
// What the saving tests share: game files in a private folder, the games of a file as
// its own bytes, and answers to the modal dialogs that saving opens.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TfGuardarPartida;
class TMainForm;
class TNotation;

// A copy of a fixture file in the folder; its path.
QString CopyFixture(const QTemporaryDir& folder, const char* name);

// The file opened afresh: each game's text exactly as its bytes stand in the file.
std::vector<std::string> GamesOf(const QString& path);

// Answers the next header dialog to open: fill runs on it, then OK (or Cancel).
void AnswerHeaderDialog(std::function<void(TfGuardarPartida&)> fill, bool ok = true);

// Closes the next message box to open and keeps its text in text.
void AnswerMessageBox(QString& text);

// A window with a copy of three_short_games.pgn open, its first game shown, in Spanish.
struct TThreeGamesWindow {
    TThreeGamesWindow();
    ~TThreeGamesWindow();
    // Shows the game at the list's row as a double click would.
    void Show(int row);

    QTemporaryDir folder;
    QString path;
    std::unique_ptr<TMainForm> owned;
    TMainForm& window;
    TNotation& notation;
};
