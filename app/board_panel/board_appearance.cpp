/*
 * Loads and saves a TBoardAppearance under keys prefixed "Tablero/" in the settings and hands it
 * to a board or board panel. Loading starts from the struct's defaults, and each key that is
 * missing keeps its default.
 */
#include "app/board_panel/board_appearance.h"

#include <QLabel>

#include "app/board_panel/board_panel.h"
#include "board/board_colours.h"
#include "board/brett.h"

namespace {

const QString group = QStringLiteral("Tablero/");

// A missing key gives fallback, which the callers take from a default-built appearance.
bool BoolValue(QSettings& settings, const char* key, bool fallback) {
    return settings.value(group + QLatin1String(key), fallback).toBool();
}

}  // namespace

TBoardAppearance LoadBoardAppearance(QSettings& settings) {
    TBoardAppearance appearance;
    const QString theme = settings.value(group + QStringLiteral("Tema")).toString();
    // The theme stored is the Name of the entry BoardThemeNamed picks for the stored text, not the
    // text itself.
    appearance.Theme = QString::fromUtf8(BoardThemeNamed(theme).Name);
    appearance.MarkLastMove = BoolValue(settings, "MarcarUltimaJugada", appearance.MarkLastMove);
    appearance.MarkCheck = BoolValue(settings, "MarcarJaque", appearance.MarkCheck);
    appearance.LowercaseFiles = BoolValue(settings, "LetrasMinusculas", appearance.LowercaseFiles);
    return appearance;
}

void SaveBoardAppearance(QSettings& settings, const TBoardAppearance& appearance) {
    settings.setValue(group + QStringLiteral("Tema"), appearance.Theme);
    settings.setValue(group + QStringLiteral("MarcarUltimaJugada"), appearance.MarkLastMove);
    settings.setValue(group + QStringLiteral("MarcarJaque"), appearance.MarkCheck);
    settings.setValue(group + QStringLiteral("LetrasMinusculas"), appearance.LowercaseFiles);
}

void ApplyAppearance(TBrett& board, const TBoardAppearance& appearance) {
    board.SetColours(BoardThemeNamed(appearance.Theme).Colours);
    board.SetMarkLastMove(appearance.MarkLastMove);
    board.SetMarkCheck(appearance.MarkCheck);
}

void ApplyAppearance(TBoardPanel& panel, const TBoardAppearance& appearance) {
    ApplyAppearance(*panel.Tablero, appearance);
    // The labels keep their order (they may show a flipped board): only the case changes.
    for (bool secondSet : {false, true}) {
        // Labels 9 to 16 of both sets are the file letters; the rank numbers need no case change.
        for (int i = 9; i <= 16; ++i) {
            QLabel* label = panel.CoordinateLabel(secondSet, i);
            // Only the case of each label's current text is changed, so a flipped board keeps its
            // letter order.
            label->setText(appearance.LowercaseFiles ? label->text().toLower() : label->text().toUpper());
        }
    }
}
