#pragma once
// The opening tables compiled into the program. The rows are generated at build time
// (classify/generator) from the ECO classification file and the project's NIC table.

#include <cstdint>
#include <span>
#include <string_view>

// One ECO row. Key is the defining position as OpeningKey writes it; Moves leads there, in
// the table's own piece letters, and MoveOrder is their MoveOrderAfter hash.
struct TEcoRow {
    std::string_view Code;
    std::string_view Opening;
    std::string_view Variation;
    std::string_view Key;
    std::string_view Moves;
    std::uint64_t MoveOrder = 0;
};

// One NIC row. Moves are in Spanish piece letters.
struct TNicRow {
    std::string_view Code;
    std::string_view Opening;
    std::string_view Moves;
    std::string_view Key;
    std::uint64_t MoveOrder = 0;
};

// The two ECO tables hold the same rows in the same order; only the texts differ.
std::span<const TEcoRow> EcoTableSpanish();
std::span<const TEcoRow> EcoTableEnglish();
std::span<const TNicRow> NicTable();
