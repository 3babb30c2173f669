#pragma once
// What the notation shows of a move's comment: its text without the "[%…]" commands,
// and the clock time the commands give, shown apart beside the move.

#include <string>
#include <string_view>

struct TShownComment {
    std::string Clock;    // "0:09:58"; empty without a readable [%clk] or when not asked for
    std::string Comment;  // "{text}"; empty when the comment holds only commands
};

// comment: as the tree keeps it, with its braces.
TShownComment ShownComment(std::string_view comment, bool withClock);
