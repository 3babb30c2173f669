/*
 * Builds the bytes written for one game, trimmed and rewritten in the file's line end. For an
 * append, it first adds the line ends still missing at the file's end. For an insert or replace,
 * it adds one empty line behind the game when another game follows it.
 */
#include "store/text/game_text.h"

#include "store/text/line_ends.h"
#include "store/text/text_trim.h"

TComposedGame ComposeGameText(std::string_view text, TWriteKind kind, std::int64_t entryCount, bool replacingLast,
                              std::string_view lineEnd, std::int64_t fileSize, int trailingLineEnds) {
    TComposedGame composed;
    const std::string game = WithLineEnds(TrimBlanks(text), lineEnd);
    const std::string emptyLine(lineEnd);
    switch (kind) {
    case TWriteKind::Append: {
        // The game starts a line, after an empty line when a game comes before it.
        const int wanted = fileSize == 0 ? 0 : entryCount == 0 ? 1 : 2;
        // Example: a file holding one game and ending in one line end wants 2, so one more line
        // end goes in front of the game.
        for (int i = trailingLineEnds; i < wanted; ++i) composed.text += lineEnd;
        composed.gameStart = composed.text.size();
        composed.text += game;
        break;
    }
    case TWriteKind::Insert: composed.text = entryCount == 0 ? game : game + emptyLine; break;
    case TWriteKind::Replace: composed.text = replacingLast || entryCount == 1 ? game : game + emptyLine; break;
    }
    return composed;
}
