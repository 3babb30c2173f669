#include "app/positions/tree_model.h"

#include <cmath>

#include "app/languages/captions.h"
#include "app/languages/program_texts.h"

double WhiteScore(const positions::TMoveTotals& totals) {
    const std::uint32_t scored = totals.whiteWins + totals.draws + totals.blackWins;
    return scored == 0 ? -1 : (totals.whiteWins + totals.draws / 2.0) / scored;
}

int Performance(const positions::TMoveTotals& totals, bool whiteToMove) {
    const std::uint32_t scored = totals.whiteWins + totals.draws + totals.blackWins;
    const std::uint64_t eloSum = whiteToMove ? totals.blackEloSum : totals.whiteEloSum;
    const std::uint32_t eloCount = whiteToMove ? totals.blackEloCount : totals.whiteEloCount;
    if (scored == 0 || eloCount == 0) return 0;
    const double wins = whiteToMove ? totals.whiteWins : totals.blackWins;
    const double losses = whiteToMove ? totals.blackWins : totals.whiteWins;
    return int(std::lround(double(eloSum) / eloCount + 400.0 * (wins - losses) / scored));
}

void TTreeModel::SetRows(std::vector<TTreeRowView> rows, bool whiteToMove) {
    beginResetModel();
    rows_ = std::move(rows);
    whiteToMove_ = whiteToMove;
    totalGames_ = 0;
    for (const TTreeRowView& row : rows_) totalGames_ += row.Totals.games;
    endResetModel();
}

void TTreeModel::SetLanguage(const QString& language) {
    language_ = language;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

const TTreeRowView* TTreeModel::Row(int row) const {
    return row >= 0 && row < int(rows_.size()) ? &rows_[std::size_t(row)] : nullptr;
}

int TTreeModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

int TTreeModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(TTreeColumn::Count); }

namespace {

QString Average(std::uint64_t sum, std::uint64_t count) {
    return count == 0 ? QStringLiteral("–") : QString::number((sum + count / 2) / count);
}

}  // namespace

QVariant TTreeModel::data(const QModelIndex& index, int role) const {
    const TTreeRowView* row = Row(index.row());
    if (!row) return {};
    const positions::TMoveTotals& t = row->Totals;
    const auto column = TTreeColumn(index.column());
    if (role == Qt::TextAlignmentRole)
        return column == TTreeColumn::Move ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::UserRole) return QVariant::fromValue(WhiteScore(t));
    if (role != Qt::DisplayRole) return {};
    switch (column) {
    case TTreeColumn::Move: return row->Move;
    case TTreeColumn::Games: return QString::number(t.games);
    case TTreeColumn::Share:
        return totalGames_ == 0 ? QString() : QString::number(100.0 * t.games / double(totalGames_), 'f', 1) + QStringLiteral(" %");
    case TTreeColumn::Score: {
        const double score = WhiteScore(t);
        const QString figures = QStringLiteral("+%1 =%2 −%3").arg(t.whiteWins).arg(t.draws).arg(t.blackWins);
        return score < 0 ? figures : QString::number(100 * score, 'f', 0) + QStringLiteral(" %  ") + figures;
    }
    case TTreeColumn::Elo: return Average(t.whiteEloSum + t.blackEloSum, std::uint64_t(t.whiteEloCount) + t.blackEloCount);
    case TTreeColumn::Year: return Average(t.yearSum, t.yearCount);
    case TTreeColumn::Performance: {
        const int performance = Performance(t, whiteToMove_);
        return performance == 0 ? QStringLiteral("–") : QString::number(performance);
    }
    case TTreeColumn::Count: break;
    }
    return {};
}

QVariant TTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // "Jugada" and "Partidas" are the caption table's (slots 36 and 8); the rest the program's.
    static const char* const Headers[] = {nullptr, nullptr, "Frecuencia", "Puntuación de las blancas",
                                          "Elo medio", "Año medio", "Rendimiento"};
    if (section < 0 || section >= int(TTreeColumn::Count)) return {};
    if (section == int(TTreeColumn::Move)) return CaptionText(36, LanguageColumn(language_));
    if (section == int(TTreeColumn::Games)) return CaptionText(int(TCaptionSlot::GamesTab), LanguageColumn(language_));
    return ProgramText(Headers[section], language_);
}
