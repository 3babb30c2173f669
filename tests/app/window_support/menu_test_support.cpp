#include "tests/app/window_support/menu_test_support.h"

#include <QFile>
#include <gtest/gtest.h>

#include "app/desktop/desktop_hand_over.h"
#include "notation/gui/notation_view.h"
#include "tests/app/support/app_test_support.h"

TWindowWithGame::TWindowWithGame(const std::string& game) {
    ClearSettings();
    window.resize(1100, 700);
    window.show();
    Show(game);
}

void TWindowWithGame::Show(const std::string& game, int gameId) { window.ShowGame(QByteArray::fromStdString(game), gameId); }

QAction& TWindowWithGame::Action(const char* objectName) {
    auto* action = window.findChild<QAction*>(QString::fromLatin1(objectName));
    if (action == nullptr) ADD_FAILURE() << "no action " << objectName;
    static QAction missing;
    return action != nullptr ? *action : missing;
}

TNotation& TWindowWithGame::Notation() { return window.Notacion->Notation(); }

std::vector<std::string> SampleGames() {
    QFile file(FixturePath("../../data/sample.pgn"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const std::string text = file.readAll().toStdString();
    std::vector<std::string> games;
    std::size_t start = text.find("[Event ");
    while (start != std::string::npos) {
        const std::size_t next = text.find("\n[Event ", start + 1);
        games.push_back(text.substr(start, next == std::string::npos ? std::string::npos : next + 1 - start));
        start = next == std::string::npos ? next : next + 1;
    }
    return games;
}

TRecordedHandOver::TRecordedHandOver() {
    TDesktopHandOver::OpenUrl = [this](const QUrl& url) {
        Opened.push_back(url);
        return OpenSucceeds;
    };
    TDesktopHandOver::StartProgram = [this](const QString& program, const QStringList& arguments) {
        Started.push_back(QStringList{program} + arguments);
        return StartSucceeds;
    };
}

TRecordedHandOver::~TRecordedHandOver() {
    TDesktopHandOver::OpenUrl = [](const QUrl&) { return false; };
    TDesktopHandOver::StartProgram = [](const QString&, const QStringList&) { return false; };
}
