#pragma once
// The board's look as the player chose it in the appearance dialog: the colour theme,
// the marks and the case of the file letters, kept in the settings group "Tablero" as
// "Tema", "MarcarUltimaJugada", "MarcarJaque" and "LetrasMinusculas".

#include <QSettings>
#include <QString>

class TBoardPanel;
class TBrett;

struct TBoardAppearance {
    QString Theme = QStringLiteral("Azul");
    bool MarkLastMove = true;
    bool MarkCheck = true;
    bool LowercaseFiles = true;  // a-h as players write them; A-H otherwise

    bool operator==(const TBoardAppearance&) const = default;
};

// The stored look; a value that is missing or names no theme leaves the default.
TBoardAppearance LoadBoardAppearance(QSettings& settings);
void SaveBoardAppearance(QSettings& settings, const TBoardAppearance& appearance);

// The colours and marks given to a board.
void ApplyAppearance(TBrett& board, const TBoardAppearance& appearance);
// The same for the panel's board, and the file letters around it in their case.
void ApplyAppearance(TBoardPanel& panel, const TBoardAppearance& appearance);
