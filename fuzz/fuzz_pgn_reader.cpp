// libFuzzer target: any text through LoadGame, the written PGN read back into a second
// notation must give the same main line and the same movetext when written again. (The
// tag section is the header record's business and is left out of the comparison.) Each
// text is read as given and with every LF turned into a lone CR, the line end of old
// Macintosh files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "notation/game/notation.h"

namespace {

std::string mainLine(const TNotation& notation) {
    std::string text;
    if (notation.RootLine != nullptr)
        for (PBaum node = notation.RootLine->First; node != nullptr; node = node->Next) text += MoveCoordinates(node->Zug);
    return text;
}

std::string movetextOf(const std::string& pgn) {
    const std::size_t blank = pgn.find("\r\n\r\n");
    return blank == std::string::npos ? std::string() : pgn.substr(blank + 4);
}

// Reads text, writes it and reads it back.
void CheckRoundTrip(std::string_view text) {
    static TNotation original, copy;
    if (original.LoadGame(text) != 0) return;
    const std::string written = original.GetPGN();
    if (copy.LoadGame(written) != 0 || mainLine(copy) != mainLine(original) ||
        movetextOf(copy.GetPGN()) != movetextOf(written))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckRoundTrip(text);
    if (text.find('\n') == std::string_view::npos) return 0;
    std::string crOnly(text);
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    CheckRoundTrip(crOnly);
    return 0;
}
