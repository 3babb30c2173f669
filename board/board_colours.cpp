#include "board/board_colours.h"

namespace {

// Each last-move tint is strong enough to show on the dark squares and light enough to
// leave the pieces readable on the light ones.
const TBoardTheme Themes[] = {
    {"Azul", {qRgb(255, 255, 255), qRgb(169, 192, 216), qRgba(255, 208, 0, 120), qRgba(230, 0, 0, 220)}},
    {"Madera", {qRgb(240, 217, 181), qRgb(181, 136, 99), qRgba(155, 199, 0, 110), qRgba(230, 0, 0, 220)}},
    {"Verde", {qRgb(238, 238, 210), qRgb(118, 150, 86), qRgba(255, 230, 0, 120), qRgba(230, 0, 0, 220)}},
    {"Gris", {qRgb(224, 224, 224), qRgb(150, 150, 150), qRgba(60, 140, 255, 110), qRgba(230, 0, 0, 220)}},
    // Strong contrast between the squares, a mark no square colour resembles.
    {"Alto contraste", {qRgb(255, 255, 255), qRgb(70, 110, 170), qRgba(255, 140, 0, 150), qRgba(255, 0, 0, 255)}},
};

}  // namespace

std::span<const TBoardTheme> BoardThemes() { return Themes; }

const TBoardTheme& BoardThemeNamed(const QString& name) {
    for (const TBoardTheme& theme : Themes)
        if (name == QString::fromUtf8(theme.Name)) return theme;
    return Themes[0];
}
