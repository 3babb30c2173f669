#include "app/commands/notation_copies.h"

#include "notation/game/notation.h"
#include "rules/fen.h"
#include "rules/position.h"
#include "store/tags/event_data.h"

namespace {

// Tag values keep the PGN escapes so a quote in a name does not end the value early.
std::string Escaped(const std::string& value) {
    std::string out;
    for (char c : value) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

void AddTagLine(std::string& out, const char* name, const std::string& value) {
    out += std::string("[") + name + " \"" + Escaped(value) + "\"]\r\n";
}

}  // namespace

std::string ReducedCopy(const std::string& pgn, bool withoutComments, bool withoutVariations) {
    TNotation notation1;
    notation1.LoadGame(pgn);
    if (withoutComments) notation1.DeleteAllComments();
    if (withoutVariations) notation1.DeleteAllVariations();
    return notation1.GetPGN();
}

std::string SevenTagCopy(const std::string& pgn) {
    TNotation notation1;
    notation1.LoadGame(pgn);
    const TEventData& header = notation1.Header;
    std::string out;
    AddTagLine(out, "Event", header.Event);
    AddTagLine(out, "Site", header.Site);
    AddTagLine(out, "Date", FormatTagDate(header.Year, header.Month, header.Day));
    AddTagLine(out, "Round", header.RoundText.empty() ? std::string("?") : header.RoundText);
    AddTagLine(out, "White", header.White);
    AddTagLine(out, "Black", header.Black);
    AddTagLine(out, "Result", header.Result);
    // Without its start position a set-up game's moves cannot be played again.
    if (!IsStandardStart(notation1.StartPosition, notation1.StartZug, notation1.StartMoveNumber)) {
        AddTagLine(out, "SetUp", "1");
        AddTagLine(out, "FEN", PositionToFEN(notation1.StartPosition, notation1.StartZug, notation1.StartMoveNumber));
    }
    // The moves as PGN: the laid-out text writes variations in brackets and position
    // notes as font glyphs, which no reader takes back.
    const std::string game = notation1.GetPGN();
    const std::size_t movetext = game.find("\r\n\r\n");
    // A line holding one blank parts the tags from the moves.
    out += " \r\n";
    if (movetext != std::string::npos) out += game.substr(movetext + 4);
    return out;
}
