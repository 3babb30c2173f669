/*
 * Turns name bytes into UTF-16 text that compares without regard to case and, on request, accents.
 * ASCII names only have A to Z lowered. Other names are decoded as UTF-8 or, failing that,
 * Latin-1, then case folded with ICU. When accents are ignored they are also decomposed to NFD,
 * stripped of nonspacing marks, and a few stroked letters are mapped to their base letter.
 * TNameMatcher folds its pattern once with the same accent setting it later uses for each name, so
 * both sides are folded alike.
 */
#include "store/find/name_folding.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace {

bool Ascii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::u16string Decode(std::string_view bytes) {
    UErrorCode error = U_ZERO_ERROR;
    int32_t length = 0;
    // Preflight with no buffer only measures; U_BUFFER_OVERFLOW_ERROR is its normal outcome and
    // length then holds the size needed.
    u_strFromUTF8(nullptr, 0, &length, bytes.data(), int32_t(bytes.size()), &error);
    if (error == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(error)) {
        std::u16string text(std::size_t(length), u'\0');
        error = U_ZERO_ERROR;
        u_strFromUTF8(text.data(), length, nullptr, bytes.data(), int32_t(bytes.size()), &error);
        // Invalid UTF-8 makes the conversion fail and falls through to Latin-1.
        if (U_SUCCESS(error)) return text;
    }
    // Not UTF-8: old files are Latin-1, one character a byte.
    std::u16string text(bytes.size(), u'\0');
    // Each byte becomes the code point of the same value, so 0xE9 becomes é.
    std::transform(bytes.begin(), bytes.end(), text.begin(), [](char c) { return char16_t(static_cast<unsigned char>(c)); });
    return text;
}

std::u16string FoldCase(const std::u16string& text) {
    // Folding can lengthen text (ß folds to ss). If the first attempt overflows, length is the
    // size needed, and the resize gives the second attempt exactly that room.
    std::u16string folded(text.size() + 8, u'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode error = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(folded.data(), int32_t(folded.size()), text.data(), int32_t(text.size()),
                                             U_FOLD_CASE_DEFAULT, &error);
        folded.resize(std::size_t(length));
        if (U_SUCCESS(error)) return folded;
    }
    // If both attempts fail, the name is compared unfolded.
    return text;
}

// Letters with a stroke have no decomposition; players' names hold a few of them.
char16_t BaseOfStrokedLetter(char16_t c) {
    switch (c) {
    case u'ø': return u'o';
    case u'ł': return u'l';
    case u'đ': return u'd';
    case u'ħ': return u'h';
    case u'ı': return u'i';
    default: return c;
    }
}

std::u16string WithoutAccents(const std::u16string& text) {
    UErrorCode error = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&error);
    if (U_FAILURE(error)) return text;
    // NFD can lengthen text. If this room is too small, normalizing fails and the name keeps its
    // accents.
    std::u16string split(text.size() * 3 + 8, u'\0');
    const int32_t length = unorm2_normalize(nfd, text.data(), int32_t(text.size()), split.data(), int32_t(split.size()), &error);
    if (U_FAILURE(error)) return text;
    std::u16string bare;
    bare.reserve(std::size_t(length));
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        const int32_t start = i;
        U16_NEXT(split.data(), i, length, c);
        // Marks split off by NFD are dropped: ř becomes r plus a caron, and the caron goes.
        if (u_charType(c) == U_NON_SPACING_MARK) continue;
        // Only single-unit characters can be stroked letters; a surrogate pair is copied whole.
        if (i - start == 1) bare.push_back(BaseOfStrokedLetter(split[std::size_t(start)]));
        else bare.append(split, std::size_t(start), std::size_t(i - start));
    }
    return bare;
}

}  // namespace

std::u16string FoldName(std::string_view bytes, bool ignoreAccents) {
    // Most names are ASCII: lower case is all the folding they need.
    if (Ascii(bytes)) {
        std::u16string text(bytes.size(), u'\0');
        std::transform(bytes.begin(), bytes.end(), text.begin(), [](char c) {
            return char16_t(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        });
        return text;
    }
    std::u16string folded = FoldCase(Decode(bytes));
    return ignoreAccents ? WithoutAccents(folded) : folded;
}

TNameMatcher::TNameMatcher(std::string_view pattern, bool wholeName, bool ignoreAccents)
    : pattern_(FoldName(pattern, ignoreAccents)), active_(!pattern.empty()), wholeName_(wholeName),
      ignoreAccents_(ignoreAccents) {}

bool TNameMatcher::Matches(std::string_view name) const {
    if (!active_) return true;
    const std::u16string folded = FoldName(name, ignoreAccents_);
    // Whole-name matching needs equality; otherwise the pattern may sit anywhere, as "ann" in
    // "hannah".
    return wholeName_ ? folded == pattern_ : folded.find(pattern_) != std::u16string::npos;
}
