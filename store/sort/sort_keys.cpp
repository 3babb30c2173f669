/*
 * Maps each sort key to its name, its tag prefix and the header field it reads, through one table
 * indexed by the enum's value, so parsing, naming, text and list building share it. A text field
 * is sorted as text. A number field goes into a key list as a number, and into sort text as five
 * digits, so byte order and value order agree.
 */
#include "store/sort/sort_keys.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

struct KeyInfo {
    std::string_view name;
    std::string_view tagPrefix;
    std::string TEventData::*text;
    std::uint16_t TEventData::*number;
};

// Entries must follow TSortKey's order, because Info indexes by the enum's value. File order has
// neither field, so it reads nothing from the header.
constexpr std::array<KeyInfo, SortKeyCount> keys{{
    {"file", "", nullptr, nullptr},
    {"white", "[WHITE ", &TEventData::White, nullptr},
    {"black", "[BLACK ", &TEventData::Black, nullptr},
    {"event", "[EVENT ", &TEventData::Event, nullptr},
    {"annotator", "[ANNOTATOR ", &TEventData::Annotator, nullptr},
    {"site", "[SITE ", &TEventData::Site, nullptr},
    {"result", "[RESULT ", &TEventData::Result, nullptr},
    {"eco", "[ECO ", &TEventData::ECO, nullptr},
    {"year", "[DATE ", nullptr, &TEventData::Year},
    {"whiteelo", "[WHITEELO ", nullptr, &TEventData::WhiteElo},
    {"blackelo", "[BLACKELO ", nullptr, &TEventData::BlackElo},
    {"movecount", "[PLYCOUNT ", nullptr, &TEventData::MoveCount},
}};

const KeyInfo& Info(TSortKey key) { return keys[static_cast<std::size_t>(key)]; }

std::string FiveDigits(std::uint16_t number) {
    std::string text(5, '0');
    // Digits are filled from the right and the loop stops when the number is used up, leaving the
    // leading zeros. So 2024 gives "02024" and 0 gives "00000". A uint16_t never needs more than
    // five digits.
    for (int i = 4; i >= 0 && number; --i, number /= 10) text[std::size_t(i)] = char('0' + number % 10);
    return text;
}

}  // namespace

std::string_view SortKeyName(TSortKey key) { return Info(key).name; }

bool SortKeyFromName(std::string_view name, TSortKey& key) {
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int k = 0; k < SortKeyCount; ++k) {
        // The name is matched after lowering, or the index as decimal text, so "White", "WHITE"
        // and "1" all give White.
        if (keys[static_cast<std::size_t>(k)].name == lowered || std::to_string(k) == lowered) {
            key = static_cast<TSortKey>(k);
            return true;
        }
    }
    return false;
}

std::string_view SortKeyTagPrefix(TSortKey key) { return Info(key).tagPrefix; }

std::string SortKeyText(const TEventData& header, TSortKey key) {
    const KeyInfo& info = Info(key);
    if (info.text) return header.*info.text;
    if (info.number) return FiveDigits(header.*info.number);
    // Only file order reaches here, with an empty text.
    return {};
}

void AddSortKey(TSortKeyList& keys, const TEventData& header, TSortKey key) {
    const KeyInfo& info = Info(key);
    // A number is added as its value rather than as digits. File order gets an empty key, which
    // sorts first.
    if (info.text) keys.AddText(header.*info.text);
    else if (info.number) keys.AddNumber(header.*info.number);
    else keys.AddNone();
}
