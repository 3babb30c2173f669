#pragma once
// The program's own texts that no slot of the caption table covers (list columns the
// player may add, the engine choice, file-tool titles, the scan mark ...), in the same
// three language columns and applied by the same language switch.

#include <QString>
#include <span>

#include "app/languages/caption_targets.h"

class QObject;

struct TProgramText {
    TTargetKind Kind;  // Text: no target, found by its text (ProgramText, TranslateProgramTexts)
    const char* Name;
    TCaptionTexts Texts;
};

std::span<const TProgramText> ProgramTexts();

// A text of kind Text given by its Spanish form, in the language (Spanish when the
// language is unknown); the Spanish text itself when no row has it.
QString ProgramText(const char* spanish, const QString& language);

// Gives every action, button, label, group box and window under root (root included)
// whose text is one of a Text row's texts that row's text in the column.
void TranslateProgramTexts(QObject& root, int column);
