#pragma once
// Extracting the files of a downloaded zip archive into a folder. No entry is written
// outside the folder: absolute names, ".." and links are skipped; an existing file is
// replaced only when mayReplace agrees. What the entries unpack to is bounded (see
// TZipLimits). Each file appears whole or not at all.

#include <QString>
#include <QStringList>
#include <functional>

struct TZipResult {
    bool readable = false;   // the archive could be read to its end
    bool cancelled = false;  // stopped by the progress callback
    QStringList extracted;   // paths written
    QStringList skipped;     // entry names refused
    QStringList tooLarge;    // entry names refused for what they unpack to
};

// What an archive may unpack to: each entry, all of them together, and an entry's unpacked
// size per packed byte once it is past ratioFrom (small files may pack better).
struct TZipLimits {
    qint64 entryBytes = qint64(1) << 30;
    qint64 totalBytes = qint64(2) << 30;
    qint64 ratio = 100;
    qint64 ratioFrom = qint64(1) << 20;
};

using TMayReplace = std::function<bool(const QString& existingFile)>;
// The bytes unpacked so far of the total expected; false stops the extraction.
using TZipProgress = std::function<bool(qint64 done, qint64 total)>;

TZipResult ExtractZip(const QString& zipFile, const QString& folder, const TMayReplace& mayReplace,
                      const TZipProgress& progress = nullptr, const TZipLimits& limits = {});
