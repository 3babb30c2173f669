#pragma once
// What the saving tests share: game files in a private folder, the games of a file as
// its own bytes, and answers to the modal dialogs that saving opens.

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QTemporaryDir;
class TfGuardarPartida;

// A copy of a fixture file in the folder; its path.
QString CopyFixture(const QTemporaryDir& folder, const char* name);

// The file opened afresh: each game's text exactly as its bytes stand in the file.
std::vector<std::string> GamesOf(const QString& path);

// Answers the next header dialog to open: fill runs on it, then OK (or Cancel).
void AnswerHeaderDialog(std::function<void(TfGuardarPartida&)> fill, bool ok = true);

// Closes the next message box to open and keeps its text in text.
void AnswerMessageBox(QString& text);
