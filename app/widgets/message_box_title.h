#pragma once
// A message box sizes itself to its texts only: under a title longer than a short text,
// the window manager cuts the title ("Caracterís... el fichero").

class QMessageBox;

// Widens the box so that its title, set before, fits its title bar.
void KeepTitleWhole(QMessageBox& box);

// The width that is enough for the box's title, with the bar's icon and buttons.
int TitleBarWidth(const QMessageBox& box);
