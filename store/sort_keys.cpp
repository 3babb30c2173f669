/*
 * Names the sort keys and their tag prefixes through a table indexed by TSortKey. It finds a key
 * from its name or number and gives the text a game is sorted by, writing number fields with five
 * digits.
 */
#include "store/sort_keys.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace {

struct KeyInfo {
    std::string_view name;
    std::string_view tagPrefix;
};

// Entries follow TSortKey's order, since each lookup indexes by the enum's value.
constexpr std::array<KeyInfo, SortKeyCount> keys{{
    {"file", ""},
    {"white", "[WHITE "},
    {"black", "[BLACK "},
    {"event", "[EVENT "},
    {"annotator", "[ANNOTATOR "},
    {"site", "[SITE "},
    {"result", "[RESULT "},
    {"eco", "[ECO "},
    {"year", "[DATE "},
    {"whiteelo", "[WHITEELO "},
    {"blackelo", "[BLACKELO "},
    {"movecount", "[PLYCOUNT "},
}};

std::string FiveDigits(std::uint16_t number) {
    char text[8];
    // "%05u" pads with zeros, so 1998 becomes "01998". Any 16-bit value needs at most five digits
    // plus the terminator, which fits in eight bytes.
    std::snprintf(text, sizeof text, "%05u", static_cast<unsigned>(number));
    return text;
}

}  // namespace

std::string_view SortKeyName(TSortKey key) { return keys[static_cast<std::size_t>(key)].name; }

bool SortKeyFromName(std::string_view name, TSortKey& key) {
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    for (int k = 0; k < SortKeyCount; ++k) {
        // The lowered name or the index as decimal text matches, so "Black", "BLACK" and "2" all
        // give Black.
        if (keys[static_cast<std::size_t>(k)].name == lowered || std::to_string(k) == lowered) {
            key = static_cast<TSortKey>(k);
            return true;
        }
    }
    return false;
}

std::string_view SortKeyTagPrefix(TSortKey key) { return keys[static_cast<std::size_t>(key)].tagPrefix; }

std::string SortKeyText(const TEventData& header, TSortKey key) {
    // File order reads no field, so its text is empty and every game ties.
    switch (key) {
    case TSortKey::FileOrder: return {};
    case TSortKey::White: return header.White;
    case TSortKey::Black: return header.Black;
    case TSortKey::Event: return header.Event;
    case TSortKey::Annotator: return header.Annotator;
    case TSortKey::Site: return header.Site;
    case TSortKey::Result: return header.Result;
    case TSortKey::ECO: return header.ECO;
    // Five digits make byte order agree with numeric order: "00999" sorts before "01000".
    case TSortKey::Year: return FiveDigits(header.Year);
    case TSortKey::WhiteElo: return FiveDigits(header.WhiteElo);
    case TSortKey::BlackElo: return FiveDigits(header.BlackElo);
    case TSortKey::MoveCount: return FiveDigits(header.MoveCount);
    }
    // Reached only by a value outside the enum.
    return {};
}
