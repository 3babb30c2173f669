#pragma once
// The one game a write takes, as the index will see it once it stands in a file: a
// leading UTF-8 byte-order mark is dropped and a missing Event tag is added as the
// writer writes it; a text with no game, several games or zero bytes is refused, since
// in the file it would merge with its neighbours or split into games of its own.

#include <string>
#include <string_view>

// False with the reason in why; otherwise game holds the trimmed text to write.
bool PrepareSingleGame(std::string_view text, std::string& game, std::string& why);
