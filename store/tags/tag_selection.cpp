#include "store/tags/tag_selection.h"

#include "store/text/byte_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace {

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::size_t LetterIndex(char c) { return static_cast<unsigned char>(UpperAscii(c)); }

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// A letter with its case bit cleared is the upper-case letter, and no other byte is: a
// name of letters is compared eight bytes at a time in either case.
constexpr std::uint8_t CaseBlind = 0xDF;

// The word and mask that a name of one to eight upper-case letters is compared with, in
// memory order; {0, 0} for any other name.
std::pair<std::uint64_t, std::uint64_t> LetterWord(std::string_view name) {
    if (std::endian::native != std::endian::little || name.empty() || name.size() > 8 ||
        !std::all_of(name.begin(), name.end(), IsUpperLetter))
        return {0, 0};
    std::uint64_t letters = 0, bits = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        letters |= std::uint64_t(static_cast<unsigned char>(name[i])) << (8 * i);
        bits |= std::uint64_t(CaseBlind) << (8 * i);
    }
    return {letters, bits};
}

}  // namespace

TTagSelection::TTagSelection(std::span<const std::string_view> prefixes) {
    firstOfLetter_.fill(-1);
    for (const std::string_view prefix : prefixes) {
        if (prefix.size() < 3 || prefix.front() != '[' || prefix.back() != ' ') continue;
        const std::string name(prefix.substr(1, prefix.size() - 2));
        if (name.find(' ') != std::string::npos) continue;
        const bool chosen = std::any_of(chosen_.begin(), chosen_.end(), [&](const TChosen& c) { return c.name == name; });
        if (chosen) continue;
        // Chained in front of the earlier names of its letter: the order does not matter,
        // two chosen names never match the same line.
        int& first = firstOfLetter_[static_cast<unsigned char>(name[0])];
        const auto [letters, letterBits] = LetterWord(name);
        chosen_.push_back({name, KnownTagIndex(name), first, letters, letterBits});
        first = static_cast<int>(chosen_.size() - 1);
        if (chosen_.back().known >= 0) AddKnownTagFields(chosen_.back().known, resets_);
        else resetsOtherTags_ = true;
    }
}

// The first letter and the blank after a chosen name rule out nearly every other line
// before the whole name is compared.
const TTagSelection::TChosen* TTagSelection::chosenOf(std::string_view line) const {
    if (line.size() < 2) return nullptr;
    for (int index = firstOfLetter_[LetterIndex(line[1])]; index >= 0;) {
        const TChosen& chosen = chosen_[static_cast<std::size_t>(index)];
        index = chosen.next;
        const std::size_t length = chosen.name.size();
        if (line.size() > length + 1 && line[length + 1] == ' ' && nameMatches(chosen, line)) return &chosen;
    }
    return nullptr;
}

void TTagSelection::Read(TEventData& data, std::string_view line) const {
    const TChosen* chosen = chosenOf(line);
    if (chosen == nullptr) return;
    if (chosen->known >= 0) ReadKnownTag(data, chosen->known, line);
    else ParseTagLine(data, line);
}

std::size_t TTagSelection::ReadPlainLine(TEventData& data, std::string_view text, std::size_t pos) const {
    const std::string_view rest = text.substr(pos);
    if (rest.empty() || rest[0] != '[') return std::string_view::npos;
    const TChosen* chosen = chosenOf(rest);
    if (chosen == nullptr || chosen->known < 0) return std::string_view::npos;
    const std::size_t valueStart = chosen->name.size() + 3;
    if (rest.size() < valueStart || rest[valueStart - 1] != '"') return std::string_view::npos;
    const std::size_t close = FindQuoteBackslashOrControl(rest, valueStart);
    std::size_t end = close + 1;
    if (close >= rest.size() || rest[close] != '"' || end >= rest.size() || rest[end] != ']') return std::string_view::npos;
    ++end;
    if (end < rest.size() && rest[end] == '\r') ++end;
    if (end >= rest.size() || rest[end] != '\n') return std::string_view::npos;
    StoreKnownTagValue(data, chosen->known, rest.substr(valueStart, close - valueStart));
    return pos + end + 1;
}

// The line's name (its length and first letter already agree) against the chosen one.
bool TTagSelection::nameMatches(const TChosen& chosen, std::string_view line) const {
    // The name and its blank leave at least eight bytes after "[" on nearly every line.
    if (chosen.letterBits != 0 && line.size() >= 9) {
        std::uint64_t word;
        std::memcpy(&word, line.data() + 1, sizeof word);
        return (word & chosen.letterBits) == chosen.letters;
    }
    std::size_t i = 1;
    while (i < chosen.name.size() && UpperAscii(line[i + 1]) == chosen.name[i]) ++i;
    return i == chosen.name.size();
}

void TTagSelection::Reset(TEventData& data) const {
    // Most texts are reset to empty: clearing keeps the buffer and skips a copy.
    for (const auto& [text, value] : resets_.texts) {
        if (value.empty()) (data.*text).clear();
        else data.*text = value;
    }
    for (const auto& [number, value] : resets_.numbers) data.*number = value;
    if (resetsOtherTags_ && data.OtherTags) data.OtherTags->clear();
}
