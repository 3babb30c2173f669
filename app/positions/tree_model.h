#pragma once
// The rows of the opening tree for one position: the move, its games, its share of the
// position's games, White's score (wins, draws, losses), the players' average Elo, the
// average year and the performance of the side to move.

#include <QAbstractTableModel>
#include <QString>

#include <vector>

#include "positions/key/move_code.h"
#include "positions/query/index_format.h"

enum class TTreeColumn { Move, Games, Share, Score, Elo, Year, Performance, Count };

struct TTreeRowView {
    QString Move;  // in the letters or figurines the notation shows
    positions::TMoveCode Code = positions::NoMove;
    positions::TMoveTotals Totals;
};

// White's share of the points in a row's decided and drawn games, 0..1; -1 without any.
double WhiteScore(const positions::TMoveTotals& totals);
// The side to move's performance: the opponents' average Elo shifted by 400 times its
// wins less its losses over the games; 0 when the opponents' Elo is unknown.
int Performance(const positions::TMoveTotals& totals, bool whiteToMove);

class TTreeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(std::vector<TTreeRowView> rows, bool whiteToMove);
    void SetLanguage(const QString& language);
    const TTreeRowView* Row(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TTreeRowView> rows_;
    std::uint64_t totalGames_ = 0;
    bool whiteToMove_ = true;
    QString language_ = QStringLiteral("Castellano");
};
