#include "tests/app/window_support/saving_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>

#include "app/files/game_file_opener.h"
#include "app/game/header_dialog.h"
#include "app/window/main_form.h"
#include "notation/gui/notation_view.h"
#include "store/gui/rejilla.h"
#include "store/list/game_list.h"
#include "tests/app/support/app_test_support.h"

namespace {

// Watches for a modal widget of type T and hands it to answer, from the event loop of
// whatever shows it; answers again should the widget still be open on a later tick (a busy
// machine can have a file dialog still loading its folder), and stops once it has closed.
template <typename T>
void AnswerNextModal(std::function<void(T&)> answer) {
    struct TState {
        bool answered = false;
        QPointer<T> modal;
    };
    auto* timer = new QTimer(QApplication::instance());
    auto state = std::make_shared<TState>();
    QObject::connect(timer, &QTimer::timeout, [timer, answer, state] {
        if (state->answered && (state->modal.isNull() || !state->modal->isVisible())) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (modal == nullptr || !modal->isVisible()) return;
        if (state->answered && modal != state->modal.data()) return;
        state->answered = true;
        state->modal = modal;
        answer(*modal);
        if (state->modal.isNull() || !state->modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(5);
}

}  // namespace

QString CopyFixture(const QTemporaryDir& folder, const char* name) {
    const QString path = folder.filePath(QString::fromUtf8(name));
    QFile::copy(FixturePath(name), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

std::vector<std::string> GamesOf(const QString& path) {
    TGameList list;
    std::vector<std::string> games;
    if (list.OpenFile(QFile::encodeName(path).toStdString()) != TOpenResult::Opened) return games;
    for (std::int64_t row = 0; row < list.RowCount(); ++row) {
        std::int32_t gameID = -1;
        std::string text;
        list.GetGame(list.EntryOfRow(row), gameID, text);
        games.push_back(text);
    }
    return games;
}

void AnswerHeaderDialog(std::function<void(TfGuardarPartida&)> fill, bool ok) {
    AnswerNextModal<TfGuardarPartida>([fill, ok](TfGuardarPartida& dialog) {
        fill(dialog);
        if (ok) dialog.accept();
        else dialog.reject();
    });
}

void AnswerMessageBox(QString& text) {
    AnswerNextModal<QMessageBox>([&text](QMessageBox& box) {
        text = box.text();
        box.close();
    });
}

TThreeGamesWindow::TThreeGamesWindow()
    : owned([] {
          ClearSettings();
          return std::make_unique<TMainForm>();
      }()),
      window(*owned),
      notation(window.Notacion->Notation()) {
    window.State().Language = QStringLiteral("Castellano");
    path = CopyFixture(folder, "three_short_games.pgn");
    window.OpenGameFile(path);
    EXPECT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.Rejilla->List().RowCount() == 3; }));
    EXPECT_TRUE(WaitUntil([&] { return window.Game().CurrentGameId == 0; }));
}

TThreeGamesWindow::~TThreeGamesWindow() = default;

void TThreeGamesWindow::Show(int row) {
    TGameList& list = window.Rejilla->List();
    std::string text;
    std::int32_t gameID = -1;
    ASSERT_TRUE(list.GetGame(list.EntryOfRow(row), gameID, text));
    window.ShowGame(QByteArray::fromStdString(text), gameID);
}
