#pragma once
// The board's colours: the two square colours and the translucent tints of the marks,
// and the colour themes the player chooses among.

#include <QRgb>
#include <QString>
#include <span>

struct TBoardColours {
    QRgb Light = qRgb(255, 255, 255);
    QRgb Dark = qRgb(169, 192, 216);
    QRgb LastMove = qRgba(255, 208, 0, 120);  // laid over either square colour
    QRgb Check = qRgba(230, 0, 0, 220);       // the centre of the glow under the king

    bool operator==(const TBoardColours&) const = default;
};

struct TBoardTheme {
    const char* Name;  // in Spanish: the settings value and the key of its translations
    TBoardColours Colours;
};

// The themes in the order they are offered; the first is the program's own look.
std::span<const TBoardTheme> BoardThemes();

// The theme of that name; the first theme for any other name.
const TBoardTheme& BoardThemeNamed(const QString& name);
