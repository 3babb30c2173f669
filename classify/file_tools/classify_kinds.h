#pragma once
// The nine ways of classifying a file into category files, their names on the command
// line and the folder each writes into, named for the interface language.

#include <string>
#include <string_view>

enum class TClassifyKind : int {
    Eco = 0, Opening, EcoOpening, EcoOpeningVariation, Nic, NicOpening, Event, Year, Players,
    PlayersBlack  // the second file of Players: the game under its Black name
};
constexpr int ClassifyKindCount = 9;

// "eco", "opening", "eco-opening", "eco-variation", "nic", "nic-opening", "event",
// "year", "players".
std::string_view ClassifyKindName(TClassifyKind kind);
// The kind of a name or of its number 0-8; false when there is none.
bool ClassifyKindFromName(std::string_view name, TClassifyKind& kind);

// The folder of a kind for "Castellano", "English" or "Italiano" (Spanish otherwise).
std::string ClassifyFolderName(TClassifyKind kind, std::string_view language);

// Whether the kind's categories come from the ECO table (and live in per-volume folders).
bool UsesEcoTable(TClassifyKind kind);
bool UsesNicTable(TClassifyKind kind);
