/*
 * Splits a comment into plain text and "[%name args]" commands, finds one command, and edits one
 * kind of command in place. Each public function first strips the outer braces with innerText and
 * then scans with commandSpans. Each span gives a command's offset and length, plus its name and
 * arguments as views into the scanned text. SplitComment and FindCommand copy those views out,
 * while WithCommand edits a copy of the text at the span offsets and restores the braces with
 * rebraced.
 */
#include "notation/commands/comment_commands.h"

namespace {

bool isNameCharacter(char c) {
    // Only ASCII letters, digits and '_' count, so "[%clk" names "clk" while "[% x]" has no name.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Only spaces and tabs are trimmed; '\r' and '\n' stay.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Where a command stands in the comment's text.
struct TCommandSpan {
    std::size_t Start = 0;
    std::size_t Length = 0;
    std::string_view Name;
    std::string_view Args;
};

// "[%" with a name and a closing "]" makes a command; an open one is plain text.
std::vector<TCommandSpan> commandSpans(std::string_view text) {
    std::vector<TCommandSpan> spans;
    for (std::size_t at = text.find("[%"); at != std::string_view::npos; at = text.find("[%", at + 2)) {
        std::size_t nameEnd = at + 2;
        while (nameEnd < text.size() && isNameCharacter(text[nameEnd])) ++nameEnd;
        // With no name, the search goes on two characters later, so "[%[%eval 1]" still yields the
        // "eval" span.
        if (nameEnd == at + 2) continue;
        const std::size_t close = text.find(']', nameEnd);
        // Once no ']' follows, no later "[%" could close either, so the scan stops.
        if (close == std::string_view::npos) break;
        spans.push_back({at, close + 1 - at, text.substr(at + 2, nameEnd - at - 2),
                         trimmed(text.substr(nameEnd, close - nameEnd))});
        // The next find starts at close + 1, past this span; "[%a [%b]" is one span named "a" with
        // args "[%b".
        at = close - 1;
    }
    return spans;
}

// The text between the braces, and whether there were braces.
std::string_view innerText(std::string_view comment, bool& braced) {
    // Both braces are needed: "{x" is not braced, and "{}" gives an empty inner text.
    braced = comment.size() >= 2 && comment.front() == '{' && comment.back() == '}';
    if (braced) comment = comment.substr(1, comment.size() - 2);
    return comment;
}

std::string rebraced(std::string inner, bool braced) { return braced ? "{" + inner + "}" : inner; }

// Takes out the span and the blanks on one side of it, so that the words around it stay
// one blank apart.
void eraseSpan(std::string& text, const TCommandSpan& span) {
    std::size_t start = span.Start;
    std::size_t end = span.Start + span.Length;
    // For "a [%x] b", the blank after the span goes, leaving "a b"; for "a [%x]" at the end, the
    // blank before it goes, leaving "a".
    if (end < text.size() && isBlank(text[end])) {
        while (end < text.size() && isBlank(text[end])) ++end;
    } else {
        while (start > 0 && isBlank(text[start - 1])) --start;
    }
    text.erase(start, end - start);
}

}  // namespace

TSplitComment SplitComment(std::string_view comment) {
    bool braced = false;
    const std::string_view text = innerText(comment, braced);
    TSplitComment split;
    std::size_t from = 0;
    // Each piece between commands is trimmed and joined by one blank, so "a [%clk 0:01:00]  b"
    // gives Plain "a b".
    const auto addPlain = [&](std::string_view piece) {
        piece = trimmed(piece);
        if (piece.empty()) return;
        if (!split.Plain.empty()) split.Plain += ' ';
        split.Plain += piece;
    };
    for (const TCommandSpan& span : commandSpans(text)) {
        addPlain(text.substr(from, span.Start - from));
        split.Commands.push_back({std::string(span.Name), std::string(span.Args),
                                  std::string(text.substr(span.Start, span.Length))});
        from = span.Start + span.Length;
    }
    addPlain(text.substr(from));
    return split;
}

std::string ComposeComment(const std::vector<TCommentCommand>& commands, std::string_view plain) {
    std::string text;
    for (const TCommentCommand& command : commands) {
        if (!text.empty()) text += ' ';
        text += command.Text;
    }
    // No braces are added here, whatever the input had.
    if (!text.empty() && !plain.empty()) text += ' ';
    text += plain;
    return text;
}

std::string PlainCommentText(std::string_view comment) { return SplitComment(comment).Plain; }

std::optional<TCommentCommand> FindCommand(std::string_view comment, std::string_view name) {
    bool braced = false;
    const std::string_view text = innerText(comment, braced);
    for (const TCommandSpan& span : commandSpans(text))
        if (span.Name == name)
            return TCommentCommand{std::string(span.Name), std::string(span.Args),
                                   std::string(text.substr(span.Start, span.Length))};
    return std::nullopt;
}

std::string WithCommand(std::string_view comment, std::string_view name, std::string_view command) {
    bool braced = false;
    std::string text(innerText(comment, braced));
    const std::vector<TCommandSpan> spans = commandSpans(text);
    bool found = false;
    for (const TCommandSpan& span : spans) found = found || span.Name == name;
    if (!found) {
        // With nothing to remove or add, the comment comes back byte for byte, braces included.
        if (command.empty()) return std::string(comment);
        if (!spans.empty()) {
            // For "x [%clk 1:00:00] y", a new command lands right after "]", giving "x [%clk
            // 1:00:00] [%eval 0.3] y".
            text.insert(spans.back().Start + spans.back().Length, " " + std::string(command));
        } else {
            text.insert(0, text.empty() ? std::string(command) : std::string(command) + " ");
        }
        return rebraced(std::move(text), braced);
    }
    // From the last to the first, so that the spans before stay where they were found.
    // The names are compared before the text changes under their views.
    std::vector<bool> named;
    for (const TCommandSpan& span : spans) named.push_back(span.Name == name);
    // found guarantees a true entry, so the search below stops inside the vector.
    std::size_t first = 0;
    while (!named[first]) ++first;
    for (std::size_t i = spans.size(); i-- > 0;) {
        if (!named[i]) continue;
        if (i == first && !command.empty()) text.replace(spans[i].Start, spans[i].Length, command);
        else eraseSpan(text, spans[i]);
    }
    // Erasing a leading or trailing span can leave blanks at the edges; trimming removes them.
    return rebraced(std::string(trimmed(text)), braced);
}

// An empty command takes out every command of that name.
std::string WithoutCommand(std::string_view comment, std::string_view name) { return WithCommand(comment, name, ""); }
