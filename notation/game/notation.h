#pragma once
// TNotation: one chess game in memory (header, start data, the tree of moves with
// variations, comments and annotation codes), the cursor on it, SAN reading and writing,
// the PGN reader and the PGN writer. Qt-free; the view paints the text it builds.
// Reading PGN text (LoadGame, ReadMoveToken) and GetPGN are defined in notation/pgn/, the
// library above this one: the game itself never calls them.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "notation/position/piece_lists.h"
#include "notation/tree/glyphs.h"
#include "notation/tree/tree.h"
#include "rules/types.h"

// The interface texts of the notation; the main window sets them per language.
struct TTraduccion {
    std::string ErrorAlLeerMovimientos = "Error reading moves";
    std::string NuevoMovimiento = "New move";
    std::string NuevaVariante = "New variation";
    std::string Sobreescribir = "Overwrite";
    std::string Reemplazar = "Replace";
    std::string Cancelar = "Cancel";
    std::string SeleccionarMovimiento = "Select move";
};

// What to do with a move played where the line already goes on.
enum class TInsertChoice { NewVariation, Overwrite, Replace, Cancel };

// The font a line of the notation text is shown in; the view maps these to its fonts.
enum class TLineFont { HeadLine, Main, Variation1, Variation2 };

class TNotation : public TPartiedaten {
public:
    TNotation();
    ~TNotation() = default;
    TNotation(const TNotation&) = delete;
    TNotation& operator=(const TNotation&) = delete;

    // --- the game and the cursor ---
    PMoveLine RootLine = nullptr;   // the main line; null when the game has no moves
    PBaum CurrentNode = nullptr;    // the move last played; null = the start position
    TSchachbrett CurrentBoard = StartBoard;  // the position after CurrentNode
    TZug CurrentZug;                // the record of CurrentNode (or StartZug)
    bool CurrentInMainLine = true;
    bool Modified = false;
    bool ErrorReported = false;
    std::vector<std::string> OtherTagsList;  // sorted, each line once; Header.OtherTags refers to it
    TReadTagLines ReadTagLinesList;  // Header.ReadTagLines refers to it
    std::int32_t PliesAsRead = 0;  // the main line's length when the game was read
    // Sorts OtherTagsList and drops repeated lines (after others added to it).
    void TidyOtherTags();
    bool English = true;             // piece letters and messages in English, else German
    TFischerInfo FischerInfo;       // the game's Chess960 castling, Active for a shuffled start array
    TTraduccion Traduccion;

    // --- events ---
    std::function<void(TNotation&, const TZug& zug, const TSchachbrett& stellung, bool nextMove)> OnMoveChange;
    std::function<void(TNotation&)> OnGameChanged;
    std::function<void(TNotation&, const std::string& fehlermeldung)> OnError;
    std::function<void(TNotation&)> On3Repetition;
    std::function<void(TNotation&)> On50MovesRule;
    std::function<void(TNotation&, const TFischerInfo&)> OnFischerInfo;
    // Asked by AddMove where the line goes on; rows are the continuation and its
    // alternatives as the insert dialog lists them ("A) 2.Nf3"). No answer cancels.
    std::function<TInsertChoice(const std::vector<std::string>& rows)> OnInsertChoice;
    // Display-mode build finished: the view wraps the lines and repaints.
    std::function<void(TNotation&)> OnLayout;
    // The current move changed without a new layout: the view scrolls to it or moves the
    // highlight.
    std::function<void(TNotation&)> OnScrollToCurrent;
    // The continuation dialog: rows "A) 12.Nf3", "B) ..."; returns the chosen row (0 = the
    // main continuation) or -1 when cancelled. Without it the main continuation is taken.
    std::function<int(TNotation&, const std::vector<std::string>& rows)> OnChooseContinuation;
    // The system beep of the end-of-line continuation.
    std::function<void(TNotation&)> OnBeep;

    // --- life cycle ---
    void ResetGame();
    void NewGame();
    void DeleteAllMoves();
    void SetStartPosition(const TSchachbrett& board, const TZug& zug, std::int32_t moveNumber);
    void SetModified(bool value);
    // Looks for a Chess960 start array on CurrentBoard and fills FischerInfo.
    void CheckShuffledStart();

    // --- tree routines ---
    PBaum NewNode(const TZug& zug) { return pool_.NewNode(zug); }
    // Makes a new empty alternative of node the line that receives the next linked node.
    void AddVariationLine(TBaum& node);
    // Links node into the receiving line after CurrentNode and makes it current.
    void LinkNode(PBaum node);
    // Makes line the one that receives the next linked node (the main line when null).
    void SetReceivingLine(PMoveLine line) { receivingLine_ = line; }
    void FreeLine(PMoveLine& owner) { pool_.FreeLine(owner); }
    // Plays CurrentZug on CurrentBoard (SideToMove being the side to move after it).
    void MakeZug();
    // Takes back move zug on CurrentBoard.
    void UnmakeZug(const TZug& zug);

    // --- cursor ---
    // Plays node, which follows CurrentNode (its Next, or the first move of one of the
    // alternatives of that Next), and makes it current.
    void StepForward(PBaum node);
    // Takes back CurrentNode; the cursor goes to the move before it.
    void StepBack();
    // The node a step back from node lands on (null for the start).
    static PBaum Parent(const TBaum* node);
    // Puts the cursor on the last move of the main line and fires OnMoveChange.
    void GoToMainLineEnd();
    // Number of moves of the main line.
    std::int32_t MainLineLength() const;

    // --- editing (each sets Modified and lays the game out again) ---
    bool CutMoves(bool after);
    bool PromoteVariation();
    bool DeleteVariation();
    void DeleteAllComments();
    void DeleteAllVariations();
    void GetComment(std::string& s) const;
    void SetComment(std::string_view text);
    void SetMoveGlyph(std::string_view glyph);
    void SetPositionNag(std::uint8_t code);
    void MarkMate();
    void HideAllMoves();
    void ShowAllMoves();
    // Puts a move played on the board into the game after the current move; false when
    // cancelled or when a replacement would make a later move illegal.
    bool AddMove(const TZug& zug);
    // The rows of the continuation and insert dialogs for the move that follows the cursor.
    std::vector<std::string> ContinuationRows(PBaum candidate);
    // --- navigation (the view's keys) ---
    bool PreviousMove();
    bool NextMove();
    bool FirstMove();
    bool LastMove();
    bool PreviousBranch();
    bool NextBranch();
    // The next move of the current line becomes current without an event.
    bool StepMainLine(std::uint8_t& fromSq, std::uint8_t& toSq, std::uint8_t& promotion, std::uint8_t& kind);
    bool AtLineEnd() const;
    std::int32_t MainLineCount() const { return MainLineLength(); }
    // LayoutStart of the current move, -1 at the start.
    std::int32_t CurrentMovePos() const;
    bool IsInMainLine() const;
    // Calls OnMoveChange with the current move and position.
    void FireMoveChange(bool nextMove);
    // Asks the view to bring the current move into sight (or only to move the highlight).
    void ScrollToCurrent();
    // Makes the move whose text holds the 1-based layout position p current; false when
    // p lies in a comment, the headline, the result or behind the last move.
    bool MoveAtPosition(std::int32_t p);
    // The move whose text holds the 1-based layout position p, without moving the cursor.
    PBaum NodeAtPosition(std::int32_t p) const;
    // Puts the cursor on node, replaying the moves from the start.
    void GoToNode(PBaum node);
    // True when node (null = the start) lies on the main line.
    static bool OnMainLine(const TBaum* node);

    // --- SAN ---
    std::string MoveToSan(const TZug& zug);
    // MoveToSan written onto the end of text.
    void AppendSan(const TZug& zug, std::string& text);
    std::string PieceLetter(std::int32_t piece) const;
    void SetPieceLetters(const std::string& king, const std::string& queen, const std::string& rook,
                         const std::string& bishop, const std::string& knight, const std::string& pawn);
    // Resolves token on CurrentBoard into CurrentZug, whose state fields (side to move,
    // castling rights, en-passant target) describe the position before the move. False
    // when the token names no move or a move that leaves the mover's king in check.
    bool ReadMoveToken(std::string_view token);
    // Set by ReadMoveToken when the token named a move that is not legal.
    bool IllegalMoveRead = false;
    void MarkInsertedMove(TBaum& node);

    // --- texts for other components ---
    void GetCurrentMoveText(std::string& s) const;
    void GetCurrentMoveCoordinates(std::string& s) const;
    std::int32_t GetNextMoveNumber() const;
    void GetMoveNumberText(std::string& s) const;
    void GetBlackMoveNumberPrefix(std::string& s) const;

    // --- reading ---
    // 0 on success, -1 on a reading error; the game is at its start afterwards.
    int LoadGame(std::string_view text);
    // LoadGame lays the game out (notation text, move numbers) for the view and the move
    // texts. A batch reader that only looks at the tree turns this off.
    bool LayoutOnLoad = true;
    // When not empty, LoadGame reads only the tag lines with these prefixes ("[FEN ", upper
    // case) into Header: a batch reader that only plays the moves needs no other tag.
    std::vector<std::string_view> OnlyTags;
    // True on a reading error; movetext is the text after the tag section.
    bool ParseMovetext(std::string_view movetext);
    // What the last reading error was about (the token, the open comment), "" when none.
    std::string ReadErrorDetail;
    // The reading error message with its detail, for reports.
    std::string ReadErrorText() const;

    // --- writing ---
    bool Ueberschrift = false;       // headline above the moves
    bool ExportMode = false;         // set while the PGN writer builds
    std::string NotationText;        // the text of the last build
    std::int32_t HeadlineLength = 0;
    std::map<std::int32_t, TLineFont> LineEntries;        // 1-based line start -> font
    std::vector<std::pair<std::int32_t, std::int32_t>> CommentEntries;  // "{" position, length
    // Display mode: the clock time of a move's [%clk] beside it (position, length).
    bool ShowClocks = true;
    std::vector<std::pair<std::int32_t, std::int32_t>> ClockEntries;
    TGlyphTable DisplayGlyphs = DefaultGlyphTable();
    std::vector<PBaum> LayoutNodes;  // every shown move in text order (LayoutStart ascending)

    void BuildNotationText();
    // Property setters: a change lays the notation out again.
    void SetEnglish(bool value);
    void SetUeberschrift(bool value);
    void Relayout() { BuildNotationText(); }
    void GetLayoutText(std::string& s) const { s = NotationText; }
    void GetPGN(std::string& s);
    std::string GetPGN();
    // The same with lineEnd ("\r\n" or "\n") ending every line, with no blanks before it.
    std::string GetPGN(std::string_view lineEnd);

private:
    template <class Sink>
    friend class TTextBuilder;
    friend class TMovetextParser;

    void fireMoveChangeAtStart();
    PBaum chooseContinuation(PBaum candidate);
    void continueAfterLineEnd();
    std::string_view pieceLetterView(std::int32_t piece) const;
    void fireError(const std::string& message);
    bool readCastling(std::string_view token);
    bool readPawnMove(std::string_view square, std::int32_t side);
    bool readCommonMove(std::string_view token);
    bool readPieceMove(std::int32_t piece, std::string_view square, std::int32_t side);
    bool pickUnpinned(const TSquareList& candidates, std::int32_t side);
    bool resolveMoveToken(std::string_view token);
    std::int32_t kingSquare(std::int32_t side) {
        const std::int32_t listed = pieces_.Valid() ? pieces_.KingOf(side) : -1;
        return listed >= 0 ? listed : kingSquareOnBoard(side);
    }
    std::int32_t kingSquareOnBoard(std::int32_t side);
    // MakeZug for a move just read, keeping the piece lists in step.
    void playReadMove();
    void playReadMoveByBoard();
    bool moverInCheck();
    bool standardCastlingLegal();
    std::string tagSectionText(std::string_view lineEnd) const;
    bool fenGivesStart() const;
    // Builds in export mode with the movetext converted on the way; false when it has to
    // be converted from the whole text.
    bool buildPgnMovetext(std::string& movetext, std::string_view lineEnd);
    std::string_view readTagLine(std::string_view line);
    std::string_view readTagsAndMovetext(std::string_view text);
    std::string_view withoutEscapeLines(std::string_view movetext);

    struct TReplay;
    static void FindVariationStart(PBaum node, PBaum& replaced, PBaum& first);
    void ReleaseChain(PBaum first);
    PBaum InsertBeside(PBaum next, const TZug& played, bool fromStart, TInsertChoice choice);
    PBaum ReplaceMove(PBaum replaced, const TZug& played);
    void ReplayLine(PBaum first, TZug before, TSchachbrett board, TReplay& replay, bool mayTakeOver);
    void MarkMoveOn(const TSchachbrett& before, const TSchachbrett& after, TZug& move, bool wasMate);
    void CheckRepetitionAndFiftyMoves(const TBaum& inserted);

    TTreePool pool_;
    PMoveLine receivingLine_ = nullptr;
    std::array<std::string, 7> customLetters_{};
    bool customLettersActive_ = false;
    TSquareList candidates_;
    std::string squareBuffer_;  // the square part of the move token being read
    std::int32_t enPassantTarget_ = 0;
    std::array<std::int32_t, 2> kingSquares_{};  // a hint, checked before use
    TPieceLists pieces_;  // valid only while a movetext is read
    std::int8_t checkState_ = -1;  // the side to move in check on CurrentBoard: 1, 0, -1 unknown
    std::string movetextBuffer_;
};

// Origin square, destination square and a lower-case promotion letter ("e7e8n").
std::string MoveCoordinates(const TZug& zug);

// Removes the origin of pawn moves and separators from a move token ("e2-e4" -> "e4").
std::string NormaliseMoveToken(std::string s);
