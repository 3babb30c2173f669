#include "app/commands/exports.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr QFileDevice::Permissions ownerOnly =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// The export's path, or empty when the folder is missing.
QString ExportPath(const QString& fileName) {
    const QString folder = ExportFolder();
    return folder.isEmpty() ? QString() : folder + fileName;
}

// QSaveFile writes a new file and renames it over the old name; a link standing under
// that name is removed first, as QSaveFile would write through it.
template <typename Write>
QString SaveExport(const QString& fileName, Write write) {
    const QString path = ExportPath(fileName);
    if (path.isEmpty()) return {};
    if (QFileInfo(path).isSymLink() && !QFile::remove(path)) return {};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !write(file) || !file.commit()) return {};
    return path;
}

}  // namespace

QString ExportFolder() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty()) return {};
    const QString folder = base + QStringLiteral("/exports");
    if (!QDir().mkpath(folder)) return {};
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || !QFile::setPermissions(folder, ownerOnly)) return {};
    return folder + QLatin1Char('/');
}

QString WriteExportText(const QString& fileName, const QByteArray& text) {
    return SaveExport(fileName, [&](QSaveFile& file) { return file.write(text) == text.size(); });
}

QString WriteExportPicture(const QString& fileName, const QImage& picture) {
    return SaveExport(fileName, [&](QSaveFile& file) { return !picture.isNull() && picture.save(&file, "PNG"); });
}
