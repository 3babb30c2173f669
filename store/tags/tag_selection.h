#pragma once
// A few tags chosen by their "[NAME " prefixes (upper case), read from tag lines and reset
// without touching the header record's other fields: a list row or a sort key needs only
// a handful of a game's tags.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/tags/event_data.h"

class TTagSelection {
public:
    explicit TTagSelection(std::span<const std::string_view> prefixes);

    // Stores a tag line (trimmed, starting with "[") as ParseTagLine does when its tag is
    // one of the chosen; passes it over otherwise.
    void Read(TEventData& data, std::string_view line) const;
    // Reads the line at pos of text when it is a chosen tag's in its plain form:
    // [Name "value"] with no backslash or control byte in the value, ended by LF or CR LF.
    // Returns the offset after the line end; npos, having read nothing, for any other line.
    std::size_t ReadPlainLine(TEventData& data, std::string_view text, std::size_t pos) const;
    // The chosen tags' fields back to their reset values; OtherTags is cleared when a
    // chosen tag is not a known one.
    void Reset(TEventData& data) const;

private:
    struct TChosen {
        std::string name;  // upper case, without "[" and the blank
        int known = -1;  // KnownTagIndex of the name
        int next = -1;  // the next chosen tag with the same first letter
        // A name of up to eight letters, as it is read from memory, and the bits that
        // compare a line's letters to it in either case; 0 for other names.
        std::uint64_t letters = 0, letterBits = 0;
    };
    // The chosen tag a line "[Name ..." is of, or null.
    const TChosen* chosenOf(std::string_view line) const;
    bool nameMatches(const TChosen& chosen, std::string_view line) const;
    std::vector<TChosen> chosen_;
    std::array<int, 256> firstOfLetter_;  // the first chosen tag of each first letter, or -1
    TTagFields resets_;  // the fields the chosen known tags set
    bool resetsOtherTags_ = false;  // a chosen tag is not a known one
};
