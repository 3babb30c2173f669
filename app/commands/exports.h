#pragma once
// Exports with fixed names ("NotacionTexto.txt", "PosicionTexto.txt", "Tablero.png") go
// into a folder of the program's own that only the user can enter, not into the shared
// temporary folder, where another user could have put a link under such a name first.

#include <QByteArray>
#include <QImage>
#include <QString>

// The folder, made on first use with owner-only rights and ending with "/"; empty when
// it cannot be made.
QString ExportFolder();

// Writes the bytes or the picture (PNG) into the export folder under fileName, replacing
// an earlier file; the full path, or empty when nothing could be written.
QString WriteExportText(const QString& fileName, const QByteArray& text);
QString WriteExportPicture(const QString& fileName, const QImage& picture);
