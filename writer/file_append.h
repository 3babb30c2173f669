#pragma once
// One append of a text to the end of a file, created when missing. It holds the same
// exclusive lock as every other writer of a PGN file, refuses a file that waits for the
// recovery of an interrupted change as they do, and a write that fails part-way is cut
// back, so a retry never doubles text.

#include <string>
#include <string_view>

enum class TAppendResult {
    Written,
    Held,    // another writer holds the file's lock: not waited for, the caller tries again
    Failed,  // for the reason in error
};

// Whether a file that is a symbolic link is written through: a file the program names
// itself (a category file) never is, so a link planted under its name is refused.
enum class TLinkRule { Follow, Refuse };

// Anything but Written leaves the file as it was, with the reason in error.
TAppendResult AppendTextToFile(const std::string& fileName, std::string_view text, std::string& error,
                               TLinkRule links = TLinkRule::Follow);
