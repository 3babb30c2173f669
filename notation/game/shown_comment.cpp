/*
 * Splits the comment into plain text and "[%…]" commands. When asked, only the first [%clk]
 * command is read for the clock, so if that one is unreadable there is no clock. Any text left
 * over is wrapped in braces again.
 */
#include "notation/game/shown_comment.h"

#include "notation/commands/comment_commands.h"

TShownComment ShownComment(std::string_view comment, bool withClock) {
    TShownComment shown;
    const TSplitComment split = SplitComment(comment);
    if (withClock)
        for (const TCommentCommand& command : split.Commands)
            if (command.Name == "clk") {
                if (const auto time = ReadClockTime(command.Args)) shown.Clock = ClockTimeText(*time);
                break;
            }
    if (!split.Plain.empty()) shown.Comment = "{" + split.Plain + "}";
    return shown;
}
