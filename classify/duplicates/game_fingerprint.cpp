#include "classify/duplicates/game_fingerprint.h"

#include <cctype>

namespace {

// One step of splitmix64: each value changes every bit of the hash.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    std::uint64_t z = hash + 0x9e3779b97f4a7c15ull + value;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

// Letters in one case and runs of blanks as one: "Carlsen,  Magnus" is "carlsen, magnus".
std::uint64_t AddFoldedName(std::uint64_t hash, std::string_view name) {
    bool blank = false;
    bool started = false;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isspace(byte)) {
            blank = started;
            continue;
        }
        if (blank) hash = Mix(hash, ' ');
        blank = false;
        started = true;
        hash = Mix(hash, static_cast<unsigned char>(std::tolower(byte)));
    }
    return Mix(hash, 0x100);  // ends the name, so "ab"+"c" is not "a"+"bc"
}

}  // namespace

std::uint64_t LineStart(const TPartiedaten& game) {
    std::uint64_t hash = 0x5eed;
    for (const auto square : game.StartPosition) hash = Mix(hash, std::uint64_t(square));
    const TZug& state = game.StartZug;
    return Mix(hash, std::uint64_t(state.SideToMove) | std::uint64_t(state.CastlingRights) << 8 |
                         std::uint64_t(std::uint32_t(state.EnPassantSquare)) << 16);
}

std::uint64_t LineAfter(std::uint64_t line, const TZug& move) {
    const std::uint64_t packed = std::uint64_t(move.FromSquare) | std::uint64_t(move.ToSquare) << 8 |
                                 std::uint64_t(move.PromotionPiece) << 16 | std::uint64_t(move.CastlingKind) << 24;
    return Mix(line, packed);
}

TGameFingerprint FingerprintOf(const TNotation& notation, std::string_view text) {
    TGameFingerprint print;
    print.players = AddFoldedName(AddFoldedName(0, notation.Header.White), notation.Header.Black);
    print.date = std::uint32_t(notation.Header.Year) << 9 | std::uint32_t(notation.Header.Month) << 5 | notation.Header.Day;
    print.line = LineStart(notation);
    if (notation.RootLine != nullptr)
        for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next) {
            print.line = LineAfter(print.line, node->Zug);
            ++print.plies;
        }
    print.comments = CountComments(text);
    return print;
}

std::uint32_t CountComments(std::string_view gameText) {
    std::uint32_t comments = 0;
    bool lineStart = true;
    for (std::size_t at = 0; at < gameText.size(); ++at) {
        const char c = gameText[at];
        if (lineStart && c == '[') {  // a tag line
            at = gameText.find('\n', at);
            if (at == std::string_view::npos) break;
            continue;
        }
        lineStart = c == '\n';
        if (c == '{' || c == ';') {
            ++comments;
            at = gameText.find(c == '{' ? '}' : '\n', at + 1);
            if (at == std::string_view::npos) break;
            lineStart = c == ';';
        }
    }
    return comments;
}
