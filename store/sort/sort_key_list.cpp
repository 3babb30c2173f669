/*
 * Builds compact sort keys. Each text's first sixteen bytes become two big-endian integers, so
 * integer order equals byte order, and only the bytes past sixteen go into the shared buffer. Less
 * then reads those tails only when both heads tie.
 */
#include "store/sort/sort_key_list.h"

#include <bit>
#include <cstring>

namespace {

// Eight bytes of text from at as one big-endian number, zero padded.
std::uint64_t HeadNumber(std::string_view text, std::size_t at) {
    // When eight whole bytes are there, one copy gives the value, and a byte swap on little-endian
    // hosts makes it big-endian.
    if (at + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
    }
    std::uint64_t head = 0;
    // Bytes past the text's end count as zero, so "ab" at 0 gives 0x6162000000000000.
    for (std::size_t i = at; i < at + 8; ++i) head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    return head;
}

}  // namespace

void TSortKeyList::AddText(std::string_view text) {
    keys_.push_back({HeadNumber(text, 0), HeadNumber(text, 8), text_.size(), static_cast<std::uint32_t>(text.size())});
    // Offset is the buffer size before appending, so a 20-byte text stores only its last 4 bytes
    // there.
    if (text.size() > HeadBytes) text_.append(text.substr(HeadBytes));
}

void TSortKeyList::AddFrom(const TSortKeyList& other, std::size_t index) {
    const Key& key = other.keys_[index];
    keys_.push_back({key.head, key.head2, text_.size(), key.length});
    // Offsets point into the owning list's buffer, so the tail is copied into this list's buffer
    // under a new offset.
    text_.append(other.tail(key));
}

std::string_view TSortKeyList::tail(const Key& key) const {
    return key.length > HeadBytes ? std::string_view(text_).substr(key.offset, key.length - HeadBytes) : std::string_view();
}

bool TSortKeyList::tailLess(const Key& a, const Key& b) const {
    const int rest = tail(a).compare(tail(b));
    // Equal tails are settled by length, the shorter first, since zero padding made the two heads
    // tie.
    return rest != 0 ? rest < 0 : a.length < b.length;
}
