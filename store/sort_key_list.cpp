/*
 * Keeps one eight-byte big-endian head per text key and appends only the bytes beyond eight to a
 * shared buffer. Less settles most pairs on the head and reads the tails only on a tie.
 */
#include "store/sort_key_list.h"

void TSortKeyList::AddText(std::string_view text) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < 8; ++i)
        head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
    keys_.push_back({head, text_.size(), static_cast<std::uint32_t>(text.size())});
    // The tail's offset is the buffer size before this append.
    if (text.size() > 8) text_.append(text.substr(8));
}

void TSortKeyList::AddFrom(const TSortKeyList& other, std::size_t index) {
    const Key& key = other.keys_[index];
    keys_.push_back({key.head, text_.size(), key.length});
    // The tail is copied because offsets refer to the owning list's own buffer.
    text_.append(other.tail(key));
}

std::string_view TSortKeyList::tail(const Key& key) const {
    return key.length > 8 ? std::string_view(text_).substr(key.offset, key.length - 8) : std::string_view();
}

bool TSortKeyList::Less(const Key& a, const Key& b) const {
    if (a.head != b.head) return a.head < b.head;
    // Equal heads: the rest decides, then the length (a text padded with zeros is shorter).
    const int rest = tail(a).compare(tail(b));
    return rest != 0 ? rest < 0 : a.length < b.length;
}
