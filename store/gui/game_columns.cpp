#include "store/gui/game_columns.h"

#include <array>

#include "store/gui/pgn_display_text.h"

namespace {

const std::array<TGameColumnInfo, GameColumnCount> Columns = {{
    {"#", TSortKey::FileOrder, false, true, 70, "0000000"},
    {"White", TSortKey::White, true, false, 160, ""},
    {"Black", TSortKey::Black, true, false, 160, ""},
    {"Event, Site", TSortKey::Event, false, false, 240, ""},
    {"Year", TSortKey::Year, false, true, 50, "0000"},
    {"Result", TSortKey::Result, true, false, 60, "1/2-1/2"},
    {"ECO", TSortKey::ECO, false, false, 50, "A00"},
    {"Date", TSortKey::Year, false, false, 90, "0000.00.00"},
    {"Round", std::nullopt, false, true, 50, "000"},
    {"White Elo", TSortKey::WhiteElo, false, true, 70, "0000"},
    {"Black Elo", TSortKey::BlackElo, false, true, 70, "0000"},
    {"Moves", TSortKey::MoveCount, false, true, 55, "000"},
    {"Note", std::nullopt, false, false, 120, ""},
}};

QString NumberOrNothing(std::int64_t value) { return value == 0 ? QString() : QString::number(value); }

// The round as read ("1.2" has no number of its own); an unknown one ("?") shows nothing.
QString RoundText(const TEventData& header) {
    if (header.RoundText.empty()) return NumberOrNothing(header.Round);
    return header.RoundText == "?" ? QString() : PgnDisplayText(header.RoundText);
}

}  // namespace

const TGameColumnInfo& GameColumnInfo(TGameColumn column) { return Columns[std::size_t(column)]; }

QString GameCellText(TGameColumn column, const TEventData& header, std::int64_t entry, const QString& note) {
    switch (column) {
    case TGameColumn::Number: return QString::number(entry + 1);
    case TGameColumn::White: return PgnDisplayText(header.White);
    case TGameColumn::Black: return PgnDisplayText(header.Black);
    case TGameColumn::EventSite: return PgnDisplayText(EventAndSite(header));
    case TGameColumn::Year: return NumberOrNothing(header.Year);
    case TGameColumn::Result: return PgnDisplayText(header.Result);
    case TGameColumn::ECO: return PgnDisplayText(header.ECO);
    case TGameColumn::Date:
        return header.Year == 0 ? QString() : QString::fromStdString(FormatTagDate(header.Year, header.Month, header.Day));
    case TGameColumn::Round: return RoundText(header);
    case TGameColumn::WhiteElo: return NumberOrNothing(header.WhiteElo);
    case TGameColumn::BlackElo: return NumberOrNothing(header.BlackElo);
    case TGameColumn::Moves: return NumberOrNothing(header.MoveCount);
    case TGameColumn::Note: return note;
    }
    return {};
}
