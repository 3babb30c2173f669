#pragma once
// Commands inside comments, "[%name args]", as online servers and many programs write
// them: clock times ([%clk], [%emt]), evaluations ([%eval]), marked squares ([%csl]) and
// arrows ([%cal]). A comment is split into its plain text and its commands, each command
// keeping its text exactly; the edits below change one kind of command and leave every
// other byte of the comment as it was.
//
// Comments are the text between the braces; braces given around it are left out.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TCommentCommand {
    std::string Name;  // "clk"
    std::string Args;  // "0:09:58": what follows the name, blanks around it left out
    std::string Text;  // "[%clk 0:09:58]", exactly as it stands in the comment
};

struct TSplitComment {
    std::string Plain;  // the comment without its commands, blanks around them joined
    std::vector<TCommentCommand> Commands;  // in the order they stand
};

TSplitComment SplitComment(std::string_view comment);
// A comment's text from its commands (each as its Text) followed by the plain text,
// separated by single blanks.
std::string ComposeComment(const std::vector<TCommentCommand>& commands, std::string_view plain);
// The comment without its commands (SplitComment's Plain).
std::string PlainCommentText(std::string_view comment);
// The first command named name; none when the comment holds none.
std::optional<TCommentCommand> FindCommand(std::string_view comment, std::string_view name);

// The comment with its first command named name replaced by command (a whole "[%…]"
// text) and any later ones of that name taken out. Without one, command is put after
// the comment's last command, or in front of its text when it holds none. An empty
// command takes all commands of that name out.
std::string WithCommand(std::string_view comment, std::string_view name, std::string_view command);
std::string WithoutCommand(std::string_view comment, std::string_view name);

// --- clock times: [%clk 1:05:09] (the time left), [%emt 0:00:05] (the time the move took)
// "H:MM:SS" with an optional fraction of a second, as milliseconds.
std::optional<std::int64_t> ReadClockTime(std::string_view args);
// "1:05:09", with a fraction only when there is one ("0:00:09.5").
std::string ClockTimeText(std::int64_t milliseconds);
std::optional<std::int64_t> CommentClock(std::string_view comment);
std::optional<std::int64_t> CommentElapsed(std::string_view comment);

// --- evaluations: [%eval 0.31], [%eval #-3], optionally with the depth: [%eval 0.31,22]
// Always from White's view: positive is good for White, a positive mate is White mating.
struct TEvaluation {
    bool Mate = false;
    std::int32_t Value = 0;  // centipawns, or the moves to mate (signed)
    std::int32_t Depth = -1;  // -1 when not given

    bool operator==(const TEvaluation&) const = default;
};

std::optional<TEvaluation> ReadEvaluation(std::string_view args);
// "[%eval 0.31]", "[%eval -1.05,22]", "[%eval #-3]".
std::string EvaluationCommand(const TEvaluation& evaluation);
std::optional<TEvaluation> CommentEvaluation(std::string_view comment);

// --- markup: [%csl Gc3,Ra3] marked squares and [%cal Gb5d3] arrows
enum class TMarkColour : char { Green = 'G', Red = 'R', Yellow = 'Y', Blue = 'B' };

// Squares are mailbox squares (rules/squares.h).
struct TMarkedSquare {
    TMarkColour Colour = TMarkColour::Green;
    std::int32_t Square = 0;

    bool operator==(const TMarkedSquare&) const = default;
};

struct TArrow {
    TMarkColour Colour = TMarkColour::Green;
    std::int32_t From = 0;
    std::int32_t To = 0;

    bool operator==(const TArrow&) const = default;
};

struct TMarkup {
    std::vector<TMarkedSquare> Squares;
    std::vector<TArrow> Arrows;

    bool Empty() const { return Squares.empty() && Arrows.empty(); }
    bool operator==(const TMarkup&) const = default;
};

// Entries that do not read ("Xz9") are passed over.
std::vector<TMarkedSquare> ReadMarkedSquares(std::string_view args);
std::vector<TArrow> ReadArrows(std::string_view args);
// Every [%csl] and [%cal] of the comment, in order.
TMarkup CommentMarkup(std::string_view comment);
// The comment with markup in place of its [%csl] and [%cal] commands; texts of commands
// whose entries did not change are kept as they were.
std::string WithMarkup(std::string_view comment, const TMarkup& markup);

// Drawing: a square marked in that colour is unmarked; marked in another colour it takes
// this one; unmarked, it is marked. Arrows the same, by their two squares.
void ToggleSquare(TMarkup& markup, TMarkColour colour, std::int32_t square);
void ToggleArrow(TMarkup& markup, TMarkColour colour, std::int32_t from, std::int32_t to);
