// The typed commands: clock times, evaluations and markup.
#include <algorithm>
#include <cstdlib>

#include "notation/commands/comment_commands.h"
#include "rules/squares.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Up to maxDigits digits at text's start, taken off it; none read gives nothing.
std::optional<std::int64_t> takeNumber(std::string_view& text, std::size_t maxDigits) {
    std::size_t digits = 0;
    std::int64_t value = 0;
    while (digits < text.size() && isDigit(text[digits])) {
        if (++digits > maxDigits) return std::nullopt;
        value = value * 10 + (text[digits - 1] - '0');
    }
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return value;
}

bool takeCharacter(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

// An optional fraction, "." and digits, as thousandths (0 without one); nothing when the
// dot has no digits. Digits past the third count for nothing.
std::optional<std::int64_t> takeThousandths(std::string_view& text) {
    if (!takeCharacter(text, '.')) return 0;
    std::int64_t thousandths = 0;
    std::int64_t scale = 100;
    std::size_t digits = 0;
    for (; digits < text.size() && isDigit(text[digits]); ++digits, scale /= 10) thousandths += (text[digits] - '0') * scale;
    if (digits == 0) return std::nullopt;
    text.remove_prefix(digits);
    return thousandths;
}

std::optional<TMarkColour> colourOf(char c) {
    switch (c) {
        case 'G': case 'g': return TMarkColour::Green;
        case 'R': case 'r': return TMarkColour::Red;
        case 'Y': case 'y': return TMarkColour::Yellow;
        case 'B': case 'b': return TMarkColour::Blue;
        default: return std::nullopt;
    }
}

// The comma-separated entries of a markup command, blanks around each left out.
std::vector<std::string_view> entriesOf(std::string_view args) {
    std::vector<std::string_view> entries;
    while (!args.empty()) {
        const std::size_t comma = std::min(args.find(','), args.size());
        std::string_view entry = args.substr(0, comma);
        while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
        if (!entry.empty()) entries.push_back(entry);
        args.remove_prefix(std::min(comma + 1, args.size()));
    }
    return entries;
}

std::optional<std::int64_t> clockOf(std::string_view comment, std::string_view name) {
    const std::optional<TCommentCommand> command = FindCommand(comment, name);
    return command ? ReadClockTime(command->Args) : std::nullopt;
}

std::string markupCommand(std::string_view name, const std::vector<std::string>& entries) {
    if (entries.empty()) return {};
    std::string text = "[%" + std::string(name) + " ";
    for (std::size_t i = 0; i < entries.size(); ++i) text += (i == 0 ? "" : ",") + entries[i];
    return text + "]";
}

}  // namespace

std::optional<std::int64_t> ReadClockTime(std::string_view args) {
    const auto hours = takeNumber(args, 6);
    if (!hours || !takeCharacter(args, ':')) return std::nullopt;
    const auto minutes = takeNumber(args, 2);
    if (!minutes || *minutes >= 60 || !takeCharacter(args, ':')) return std::nullopt;
    const auto seconds = takeNumber(args, 2);
    if (!seconds || *seconds >= 60) return std::nullopt;
    const auto thousandths = takeThousandths(args);
    if (!thousandths || !args.empty()) return std::nullopt;
    return ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *thousandths;
}

std::string ClockTimeText(std::int64_t milliseconds) {
    milliseconds = std::max<std::int64_t>(milliseconds, 0);
    const std::int64_t seconds = milliseconds / 1000;
    const auto twoDigits = [](std::int64_t value) { return (value < 10 ? "0" : "") + std::to_string(value); };
    std::string text = std::to_string(seconds / 3600) + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
    if (const std::int64_t fraction = milliseconds % 1000; fraction != 0) {
        std::string digits = std::to_string(1000 + fraction).substr(1);
        while (digits.back() == '0') digits.pop_back();
        text += "." + digits;
    }
    return text;
}

std::optional<std::int64_t> CommentClock(std::string_view comment) { return clockOf(comment, "clk"); }
std::optional<std::int64_t> CommentElapsed(std::string_view comment) { return clockOf(comment, "emt"); }

std::optional<TEvaluation> ReadEvaluation(std::string_view args) {
    TEvaluation evaluation;
    const std::size_t comma = args.find(',');
    if (comma != std::string_view::npos) {
        std::string_view depth = args.substr(comma + 1);
        const auto value = takeNumber(depth, 4);
        if (!value || !depth.empty()) return std::nullopt;
        evaluation.Depth = static_cast<std::int32_t>(*value);
        args = args.substr(0, comma);
    }
    evaluation.Mate = takeCharacter(args, '#');
    const bool negative = takeCharacter(args, '-');
    if (!negative) takeCharacter(args, '+');
    std::int64_t value = 0;
    if (evaluation.Mate) {
        const auto moves = takeNumber(args, 4);
        if (!moves || !args.empty()) return std::nullopt;
        value = *moves;
    } else {
        // Pawns with an optional fraction, as centipawns rounded half away from zero.
        const auto pawns = !args.empty() && args.front() == '.' ? std::optional<std::int64_t>(0) : takeNumber(args, 6);
        if (!pawns) return std::nullopt;
        const auto thousandths = takeThousandths(args);
        if (!thousandths || !args.empty()) return std::nullopt;
        value = *pawns * 100 + (*thousandths + 5) / 10;
    }
    evaluation.Value = static_cast<std::int32_t>(negative ? -value : value);
    return evaluation;
}

std::string EvaluationCommand(const TEvaluation& evaluation) {
    std::string text = "[%eval ";
    if (evaluation.Mate) {
        text += "#" + std::to_string(evaluation.Value);
    } else {
        const std::int32_t magnitude = std::abs(evaluation.Value);
        std::string fraction = std::to_string(100 + magnitude % 100).substr(1);
        if (fraction.back() == '0') fraction.pop_back();
        text += (evaluation.Value < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
    }
    if (evaluation.Depth >= 0) text += "," + std::to_string(evaluation.Depth);
    return text + "]";
}

std::optional<TEvaluation> CommentEvaluation(std::string_view comment) {
    const std::optional<TCommentCommand> command = FindCommand(comment, "eval");
    return command ? ReadEvaluation(command->Args) : std::nullopt;
}

std::vector<TMarkedSquare> ReadMarkedSquares(std::string_view args) {
    std::vector<TMarkedSquare> squares;
    for (const std::string_view entry : entriesOf(args)) {
        const auto colour = entry.size() == 3 ? colourOf(entry[0]) : std::nullopt;
        const std::int32_t square = colour ? SquareFromName(entry.substr(1)) : 0;
        if (square != 0) squares.push_back({*colour, square});
    }
    return squares;
}

std::vector<TArrow> ReadArrows(std::string_view args) {
    std::vector<TArrow> arrows;
    for (const std::string_view entry : entriesOf(args)) {
        const auto colour = entry.size() == 5 ? colourOf(entry[0]) : std::nullopt;
        if (!colour) continue;
        const std::int32_t from = SquareFromName(entry.substr(1, 2));
        const std::int32_t to = SquareFromName(entry.substr(3, 2));
        if (from != 0 && to != 0 && from != to) arrows.push_back({*colour, from, to});
    }
    return arrows;
}

TMarkup CommentMarkup(std::string_view comment) {
    TMarkup markup;
    for (const TCommentCommand& command : SplitComment(comment).Commands) {
        if (command.Name == "csl") {
            for (const TMarkedSquare& square : ReadMarkedSquares(command.Args)) markup.Squares.push_back(square);
        } else if (command.Name == "cal") {
            for (const TArrow& arrow : ReadArrows(command.Args)) markup.Arrows.push_back(arrow);
        }
    }
    return markup;
}

std::string WithMarkup(std::string_view comment, const TMarkup& markup) {
    const TMarkup present = CommentMarkup(comment);
    std::string text(comment);
    if (present.Squares != markup.Squares) {
        std::vector<std::string> entries;
        for (const TMarkedSquare& square : markup.Squares)
            entries.push_back(static_cast<char>(square.Colour) + SquareName(square.Square));
        text = WithCommand(text, "csl", markupCommand("csl", entries));
    }
    if (present.Arrows != markup.Arrows) {
        std::vector<std::string> entries;
        for (const TArrow& arrow : markup.Arrows)
            entries.push_back(static_cast<char>(arrow.Colour) + SquareName(arrow.From) + SquareName(arrow.To));
        text = WithCommand(text, "cal", markupCommand("cal", entries));
    }
    return text;
}

void ToggleSquare(TMarkup& markup, TMarkColour colour, std::int32_t square) {
    const auto found = std::find_if(markup.Squares.begin(), markup.Squares.end(),
                                    [&](const TMarkedSquare& marked) { return marked.Square == square; });
    if (found == markup.Squares.end()) markup.Squares.push_back({colour, square});
    else if (found->Colour == colour) markup.Squares.erase(found);
    else found->Colour = colour;
}

void ToggleArrow(TMarkup& markup, TMarkColour colour, std::int32_t from, std::int32_t to) {
    if (from == to) return;
    const auto found = std::find_if(markup.Arrows.begin(), markup.Arrows.end(),
                                    [&](const TArrow& arrow) { return arrow.From == from && arrow.To == to; });
    if (found == markup.Arrows.end()) markup.Arrows.push_back({colour, from, to});
    else if (found->Colour == colour) markup.Arrows.erase(found);
    else found->Colour = colour;
}
