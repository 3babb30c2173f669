#pragma once
// Extracting a downloaded archive on a worker thread while a progress dialog, modal to
// the window, shows how much has been unpacked; Cancel, Esc or closing it stops the work
// and leaves no half-written file. A question whether a file may be replaced is asked on
// the window's thread while the worker waits for the answer.

#include <QString>

#include "app/downloads/zip_extract.h"

class QProgressDialog;
class QWidget;

TZipResult ExtractZipWithProgress(const QString& zipFile, const QString& folder, const TMayReplace& mayReplace,
                                  const QString& language, QWidget* parent, const TZipLimits& limits = {});

// The dialog, in the language, for the archive's name; its range is 0 to 1000.
QProgressDialog* NewExtractionDialog(const QString& zipFile, const QString& language, QWidget* parent);
