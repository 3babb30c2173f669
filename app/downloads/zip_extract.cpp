#include "app/downloads/zip_extract.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <unzip.h>

#include <algorithm>
#include <memory>
#include <sys/stat.h>

namespace {

struct TZipCloser {
    void operator()(void* zip) const { unzClose(zip); }
};
using TZip = std::unique_ptr<void, TZipCloser>;

// A name that stays inside the folder: relative, without "..", no drive letter.
bool IsSafeEntryName(const QString& name) {
    if (name.isEmpty() || name.startsWith('/') || name.startsWith('\\') || name.contains(':')) return false;
    const QStringList parts = QString(name).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    return !parts.isEmpty() && !parts.contains(QStringLiteral("..")) && !parts.contains(QStringLiteral("."));
}

bool IsLink(const unz_file_info64& info) {
    const unsigned mode = static_cast<unsigned>(info.external_fa >> 16);
    return (mode & S_IFMT) == S_IFLNK;
}

// The target inside folder, with its sub-folders made; empty when a link on the way
// would lead it outside.
QString TargetFor(const QDir& folder, const QString& name) {
    const QString target = folder.absoluteFilePath(QString(name).replace('\\', '/'));
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath())) return {};
    const QString home = folder.canonicalPath() + '/';
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath() + '/';
    if (!parent.startsWith(home)) return {};
    if (info.isSymLink()) return {};
    return target;
}

// Sizes from a header, kept far from overflow.
qint64 Bounded(ZPOS64_T size) { return qint64(std::min<ZPOS64_T>(size, ZPOS64_T(1) << 60)); }

// What one entry may unpack to: at most bytes, and no more than ratio times its packed
// bytes once past ratioFrom (small files may pack better).
struct TEntryBudget {
    qint64 bytes = 0;
    qint64 ratio = 1;
    qint64 ratioFrom = 0;

    bool Allows(qint64 unpacked, qint64 packed) const {
        return unpacked <= bytes && (unpacked <= ratioFrom || unpacked / std::max<qint64>(ratio, 1) <= packed);
    }
};

// The unpacked bytes the archive's headers declare in all.
qint64 DeclaredTotal(void* zip) {
    qint64 total = 0;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) break;
        total = std::min(total + Bounded(info.uncompressed_size), Bounded(ZPOS64_T(-1)));
    }
    return total;
}

enum class TCopied { Done, TooLarge, Stopped, Failed };

// Unpacks the current entry into target, holding what is actually inflated, and the packed
// bytes actually read for it, to the budget: a header may understate either. The file
// appears only when it is whole.
TCopied CopyEntry(void* zip, const QString& target, const TEntryBudget& budget, qint64& unpacked,
                  const std::function<bool(qint64 piece)>& report) {
    if (unzOpenCurrentFile(zip) != UNZ_OK) return TCopied::Failed;
    const ZPOS64_T packedStart = unzGetCurrentFileZStreamPos64(zip);
    QSaveFile out(target);
    TCopied outcome = out.open(QIODevice::WriteOnly) ? TCopied::Done : TCopied::Failed;
    char buffer[1 << 16];
    for (int got = 1; outcome == TCopied::Done && got > 0;) {
        got = unzReadCurrentFile(zip, buffer, sizeof buffer);
        if (got < 0 || out.write(buffer, got) != got) {
            outcome = TCopied::Failed;
        } else if (unpacked += got; !budget.Allows(unpacked, Bounded(unzGetCurrentFileZStreamPos64(zip) - packedStart))) {
            outcome = TCopied::TooLarge;
        } else if (got > 0 && !report(got)) {
            outcome = TCopied::Stopped;
        }
    }
    // Closing checks the entry's CRC, unless it was left early.
    const bool closed = unzCloseCurrentFile(zip) == UNZ_OK;
    if (outcome != TCopied::Done) return outcome;
    return closed && out.commit() ? TCopied::Done : TCopied::Failed;
}

}  // namespace

TZipResult ExtractZip(const QString& zipFile, const QString& folder, const TMayReplace& mayReplace,
                      const TZipProgress& progress, const TZipLimits& limits) {
    TZipResult result;
    TZip zip(unzOpen64(QFile::encodeName(zipFile).constData()));
    if (!zip) return result;
    const QDir target(folder);
    // The progress runs over every byte inflated, kept or not; the limits count those kept.
    const qint64 expected = std::min(DeclaredTotal(zip.get()), limits.totalBytes);
    qint64 inflated = 0, kept = 0;
    const auto report = [&](qint64 piece) {
        inflated += piece;
        return !progress || progress(inflated, std::max(expected, inflated));
    };
    int status = unzGoToFirstFile(zip.get());
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        char name[1024];
        if (unzGetCurrentFileInfo64(zip.get(), &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK) return result;
        // A name that does not fit is cut short and left without its end: never a path.
        const bool nameFits = info.size_filename < sizeof name;
        const QString entry = QString::fromUtf8(name, nameFits ? qsizetype(info.size_filename) : qsizetype(sizeof name));
        const TEntryBudget budget{std::min(limits.entryBytes, limits.totalBytes - kept), limits.ratio, limits.ratioFrom};
        const bool safe = nameFits && IsSafeEntryName(entry) && !IsLink(info);
        qint64 unpacked = 0;
        if (nameFits && entry.endsWith('/')) {
            if (safe) TargetFor(target, entry);  // an empty folder of the archive
        } else if (!safe) {
            result.skipped << entry;
        } else if (!budget.Allows(Bounded(info.uncompressed_size), Bounded(info.compressed_size))) {
            result.tooLarge << entry;
        } else if (const QString path = TargetFor(target, entry);
                   path.isEmpty() || (QFileInfo::exists(path) && !(mayReplace && mayReplace(path)))) {
            result.skipped << entry;
        } else {
            switch (CopyEntry(zip.get(), path, budget, unpacked, report)) {
            case TCopied::Done:
                result.extracted << path;
                kept += unpacked;
                break;
            case TCopied::TooLarge: result.tooLarge << entry; break;
            case TCopied::Stopped: result.cancelled = true; return result;
            case TCopied::Failed: return result;
            }
        }
        status = unzGoToNextFile(zip.get());
    }
    result.readable = status == UNZ_END_OF_LIST_OF_FILE;
    return result;
}
