#pragma once
// What the window adds to the store's opening of compressed files: the choice of one PGN
// file of a zip archive that holds several, and the reason for a refusal in the
// interface language.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "store/packed/packed_error.h"

class QWidget;

// Asks which of entries to open; empty when the question was cancelled.
using TEntryChooser = std::function<std::optional<QString>(const QString& archive, const QStringList& entries)>;

// The name to open: fileName itself, or "ARCHIVE:NAME" once the user chose the entry of
// an archive with several PGN files; empty when the choice was cancelled.
std::optional<QString> ResolvePackedName(const QString& fileName, const TEntryChooser& choose);

// The question as a list dialog: Esc or closing it cancels.
std::optional<QString> AskArchiveEntry(QWidget* parent, const QString& language, const QString& archive,
                                       const QStringList& entries);

// The sentence that says why a compressed file was refused.
QString PackedFaultText(TPackedFault fault, const QString& language);
