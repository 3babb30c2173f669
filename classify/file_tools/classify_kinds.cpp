#include "classify/file_tools/classify_kinds.h"

#include <array>
#include <charconv>

namespace {

struct TKindRow {
    std::string_view Name;
    std::array<std::string_view, 3> Folders;  // Spanish, English, Italian
};

constexpr std::array<TKindRow, ClassifyKindCount> KindRows = {{
    {"eco", {"ECO", "ECO", "ECO"}},
    {"opening", {"Apertura", "Opening", "Apertura"}},
    {"eco-opening", {"ECO y Apertura", "ECO and opening", "ECO e Apertura"}},
    {"eco-variation", {"ECO, Apertura y Variante", "ECO, opening and variation", "ECO, Apertura e Variante"}},
    {"nic", {"NIC", "NIC", "NIC"}},
    {"nic-opening", {"NIC y Apertura", "NIC and opening", "NIC e Apertura"}},
    {"event", {"Eventos", "Events", "Eventi"}},
    {"year", {"Año", "Year", "Anno"}},
    {"players", {"Jugadores", "Players", "Giocatori"}},
}};

std::size_t RowOf(TClassifyKind kind) {
    return kind == TClassifyKind::PlayersBlack ? std::size_t(TClassifyKind::Players) : std::size_t(kind);
}

}  // namespace

std::string_view ClassifyKindName(TClassifyKind kind) { return KindRows[RowOf(kind)].Name; }

bool ClassifyKindFromName(std::string_view name, TClassifyKind& kind) {
    for (std::size_t row = 0; row < KindRows.size(); ++row)
        if (KindRows[row].Name == name) {
            kind = TClassifyKind(row);
            return true;
        }
    int number = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (name.empty() || error != std::errc() || end != name.data() + name.size() || number < 0 ||
        number >= ClassifyKindCount)
        return false;
    kind = TClassifyKind(number);
    return true;
}

std::string ClassifyFolderName(TClassifyKind kind, std::string_view language) {
    const std::size_t column = language == "English" ? 1 : language == "Italiano" ? 2 : 0;
    return std::string(KindRows[RowOf(kind)].Folders[column]);
}

bool UsesEcoTable(TClassifyKind kind) { return kind <= TClassifyKind::EcoOpeningVariation; }

bool UsesNicTable(TClassifyKind kind) { return kind == TClassifyKind::Nic || kind == TClassifyKind::NicOpening; }
