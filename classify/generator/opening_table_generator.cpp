// Writes the opening tables as C++ source: the ECO rows of the classification file
// (replayed with the project's reader to get each key FEN), their Spanish names, and the
// NIC rows of the project's own table.
// usage: opening_table_generator ECO.pgn SPANISH_NAMES.txt NIC.txt OUT.cpp
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "classify/generator/spanish_names.h"
#include "classify/openings/opening_key.h"
#include "notation/game/notation.h"

namespace {

struct Replayed {
    std::string key;
    std::string moves;  // "1.c4 e6 2.Nf3", English letters
    std::uint64_t order = NoMovesOrder;
};

std::string readFile(const std::string& fileName) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + fileName);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads a game from the initial position and plays its main line; fails loudly on anything the reader rejects.
Replayed replay(TNotation& notation, const std::string& pgn, const std::string& what) {
    if (notation.LoadGame(pgn) != 0) throw std::runtime_error(what + ": " + notation.ReadErrorText());
    Replayed result;
    std::int32_t ply = 0;
    if (notation.RootLine != nullptr) {
        for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next, ++ply) {
            if (!result.moves.empty()) result.moves += ' ';
            if (ply % 2 == 0) result.moves += std::to_string(ply / 2 + 1) + '.';
            result.moves += notation.MoveToSan(node->Zug);
            result.order = MoveOrderAfter(result.order, node->Zug);
            notation.StepForward(node);
        }
    }
    result.key = OpeningKey(notation.CurrentBoard, notation.CurrentZug);
    return result;
}

// The games of the classification file: each starts at an "[ECO" line.
std::vector<std::string> ecoGames(const std::string& text) {
    std::vector<std::string> games;
    std::size_t start = text.find("\n[ECO ");
    while (start != std::string::npos) {
        const std::size_t next = text.find("\n[ECO ", start + 1);
        games.push_back(text.substr(start + 1, next == std::string::npos ? next : next - start - 1));
        start = next;
    }
    return games;
}

std::string literal(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n' || c == '\r' || c == '\t') throw std::runtime_error("control character in \"" + text + "\"");
        quoted += c;
    }
    return quoted + '"';
}

std::string literals(const std::vector<std::string>& fields, std::uint64_t order) {
    std::string row = "    {";
    for (const std::string& field : fields) row += literal(field) + ", ";
    std::ostringstream hex;
    hex << "0x" << std::hex << order << "ull},\n";
    return row + hex.str();
}

struct EcoRow {
    std::string code, opening, variation, key, moves;
    std::uint64_t order = 0;
};

std::vector<EcoRow> readEcoRows(const std::string& ecoFile, TNotation& notation) {
    std::vector<EcoRow> rows;
    for (const std::string& game : ecoGames(readFile(ecoFile))) {
        const Replayed row = replay(notation, game, ecoFile + " row " + std::to_string(rows.size() + 1));
        const TEventData& tags = notation.Header;
        if (tags.ECO.size() != 3) throw std::runtime_error(ecoFile + ": a row without its ECO code");
        rows.push_back({tags.ECO, tags.Opening, tags.Variation, row.key, row.moves, row.order});
    }
    return rows;
}

struct Tables {
    std::string spanish, english, nic;
    std::size_t ecoRows = 0, nicRows = 0;
};

void addEcoRows(const std::vector<EcoRow>& rows, const TSpanishNames& names, Tables& tables) {
    for (const EcoRow& row : rows) {
        tables.english += literals({row.code, row.opening, row.variation, row.key, row.moves}, row.order);
        tables.spanish += literals({row.code, names.Opening(row.opening), names.Variation(row.variation), row.key,
                                    SpanishPieceLetters(row.moves)},
                                   row.order);
        ++tables.ecoRows;
    }
}

bool startsWithOneOf(const std::string& name, const std::string& prefixes) {
    std::istringstream in(prefixes);
    for (std::string prefix; std::getline(in, prefix, '|');)
        if (name.size() >= prefix.size() &&
            std::equal(prefix.begin(), prefix.end(), name.begin(),
                       [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                   std::tolower(static_cast<unsigned char>(b)); }))
            return true;
    return false;
}

struct NicLine {
    std::string kind, code, opening, last;  // last: the moves of a row, the names of a family
};

std::vector<NicLine> readNicLines(const std::string& nicFile) {
    std::vector<NicLine> lines;
    std::istringstream in(readFile(nicFile));
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream fieldsIn(line);
        for (std::string field; std::getline(fieldsIn, field, '\t');) fields.push_back(field);
        if (fields.size() != 4 || (fields[0] != "row" && fields[0] != "family"))
            throw std::runtime_error(nicFile + ":" + std::to_string(number) + ": expected row or family and three fields");
        lines.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return lines;
}

// The explicit rows first, then one row for every ECO row of a family.
void addNicRows(const std::string& nicFile, const std::vector<EcoRow>& ecoRows, TNotation& notation,
                Tables& tables) {
    const std::vector<NicLine> lines = readNicLines(nicFile);
    for (const NicLine& line : lines) {
        if (line.kind != "row") continue;
        const Replayed row = replay(notation, "[Event \"NIC\"]\n\n" + line.last + " *", nicFile + " row " + line.code);
        tables.nic += literals({line.code, line.opening, SpanishPieceLetters(row.moves), row.key}, row.order);
        ++tables.nicRows;
    }
    for (const EcoRow& eco : ecoRows) {
        const auto family = std::find_if(lines.begin(), lines.end(), [&](const NicLine& line) {
            return line.kind == "family" && startsWithOneOf(eco.opening, line.last);
        });
        if (family == lines.end()) continue;
        tables.nic += literals({family->code, family->opening, SpanishPieceLetters(eco.moves), eco.key}, eco.order);
        ++tables.nicRows;
    }
}

void write(const std::string& outFile, const Tables& tables) {
    std::ofstream out(outFile, std::ios::binary);
    out << "// Generated by opening_table_generator. Do not edit.\n"
           "#include \"classify/openings/opening_tables.h\"\n\nnamespace {\n\n"
        << "constexpr TEcoRow kEcoSpanish[] = {\n" << tables.spanish << "};\n\n"
        << "constexpr TEcoRow kEcoEnglish[] = {\n" << tables.english << "};\n\n"
        << "constexpr TNicRow kNic[] = {\n" << tables.nic << "};\n\n}  // namespace\n\n"
        << "std::span<const TEcoRow> EcoTableSpanish() { return kEcoSpanish; }\n"
           "std::span<const TEcoRow> EcoTableEnglish() { return kEcoEnglish; }\n"
           "std::span<const TNicRow> NicTable() { return kNic; }\n";
    if (!out) throw std::runtime_error("cannot write " + outFile);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: opening_table_generator ECO.pgn SPANISH_NAMES.txt NIC.txt OUT.cpp\n";
        return 2;
    }
    try {
        TNotation notation;
        notation.LayoutOnLoad = false;
        Tables tables;
        const std::vector<EcoRow> ecoRows = readEcoRows(argv[1], notation);
        addEcoRows(ecoRows, TSpanishNames(argv[2]), tables);
        addNicRows(argv[3], ecoRows, notation, tables);
        if (tables.ecoRows == 0 || tables.nicRows == 0) throw std::runtime_error("no rows read");
        write(argv[4], tables);
        std::cout << "opening tables: " << tables.ecoRows << " ECO rows, " << tables.nicRows << " NIC rows\n";
    } catch (const std::exception& e) {
        std::cerr << "opening_table_generator: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
