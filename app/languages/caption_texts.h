#pragma once
// The caption table's texts: 219 slots, each with its Spanish, English and Italian text
// (language columns 0, 1 and 2).

#include <array>

inline constexpr int CaptionSlotCount = 219;
inline constexpr int LanguageCount = 3;

// One text per language column; all null for a slot without targets.
using TCaptionTexts = std::array<const char*, LanguageCount>;

// slot: 0 to CaptionSlotCount - 1.
const TCaptionTexts& CaptionTexts(int slot);
