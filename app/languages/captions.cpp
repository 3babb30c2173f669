/*
 * Maps the three language names to their columns and reads a slot's text from the caption table.
 * Caption turns a name into a column through LanguageColumn and passes it to CaptionText, which
 * checks the slot and the column before indexing.
 */
#include "app/languages/captions.h"

namespace {

const QString LanguageNames[LanguageCount] = {QStringLiteral("Castellano"), QStringLiteral("English"),
                                              QStringLiteral("Italiano")};

}  // namespace

int LanguageColumn(const QString& language) {
    for (int column = 0; column < LanguageCount; ++column)
        if (language == LanguageNames[column]) return column;
    return -1;
}

QString LanguageName(int column) {
    return column >= 0 && column < LanguageCount ? LanguageNames[column] : QString();
}

QString CaptionText(int slot, int column) {
    if (slot < 0 || slot >= CaptionSlotCount || column < 0 || column >= LanguageCount) return {};
    return QString::fromUtf8(CaptionTexts(slot)[std::size_t(column)]);
}

QString Caption(TCaptionSlot slot, const QString& language) {
    return CaptionText(static_cast<int>(slot), LanguageColumn(language));
}
