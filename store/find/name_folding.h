#pragma once
// Names as a search compares them: decoded as the game list shows them (UTF-8 when the
// bytes are valid UTF-8, else Latin-1), case folded for every script, and without accents
// when asked ("Dvořák" and "DVORAK" fold alike).

#include <string>
#include <string_view>

std::u16string FoldName(std::string_view bytes, bool ignoreAccents);

// One text criterion, folded once and compared with many names.
class TNameMatcher {
public:
    TNameMatcher() = default;
    TNameMatcher(std::string_view pattern, bool wholeName, bool ignoreAccents);
    // Without a pattern every name matches.
    bool Active() const { return active_; }
    bool Matches(std::string_view name) const;

private:
    std::u16string pattern_;
    bool active_ = false, wholeName_ = false, ignoreAccents_ = false;
};
