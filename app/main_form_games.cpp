#include <QFileInfo>
#include <QStatusBar>
#include <QTabWidget>

#include "app/game_file_opener.h"
#include "app/main_form.h"
#include "app/status_progress.h"
#include "notation/gui/notation_view.h"
#include "store/gui/game_row_painter.h"
#include "store/gui/pgn_display_text.h"
#include "store/gui/rejilla.h"

void TMainForm::CreateTabs() {
    Tabs = new QTabWidget(this);
    Rejilla = new TRejilla(Tabs);
    Rejilla->OnPGNDrawItem = [this](QPainter& painter, int, const QRect& rect, const TEventData& header,
                                    std::int64_t gameIndex) {
        DrawGameRow(painter, Rejilla->Cells(rect), header, gameIndex, Rejilla->font());
    };
    connect(Rejilla, &TRejilla::pgnDblClick, this, &TMainForm::ShowGame);

    CreateNotation();

    // The language switch finds the tabs by these names.
    Rejilla->setObjectName(QStringLiteral("tbRejilla"));
    Notacion->setObjectName(QStringLiteral("tnNotacion"));
    Tabs->addTab(Rejilla, QStringLiteral("Partidas"));
    Tabs->addTab(Notacion, QStringLiteral("Partida"));
    setCentralWidget(Tabs);
}

void TMainForm::RefreshGamesTab() {
    TGameList& list = Rejilla->List();
    Rejilla->Reload();
    progressBar_->ShowGameTotal(list.GameTotal());
    const QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(list.CurrentFileName()))).fileName();
    Tabs->setTabText(0, name.isEmpty() ? Caption(TCaptionSlot::GamesTab, Language) : name);
}

void TMainForm::ShowGame(const QByteArray& pgnGame, int gameID) {
    // The game opens at the last move of its main line, so the board shows its final
    // position.
    TNotation& notation = Notacion->Notation();
    const bool readable = notation.LoadGame(std::string_view(pgnGame.constData(), std::size_t(pgnGame.size()))) == 0;
    ShowGamePosition(notation);
    if (!readable)
        statusBar()->showMessage(PgnDisplayText(notation.ReadErrorText()), 8000);
    CurrentGameId = gameID;
    Tabs->setCurrentWidget(Notacion);
    Notacion->setFocus();
}
