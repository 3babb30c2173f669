#include "app/desktop/file_association.h"

#include <QDir>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/desktop/installation.h"
#include "app/settings/ini_file.h"

namespace {

const QString defaultsSection = QStringLiteral("Default Applications");
const QString desktopSection = QStringLiteral("Desktop Entry");

// One argument of an Exec line: in double quotes, with the characters the desktop entry
// format reserves inside quotes escaped, and % doubled.
QString QuotedExecArgument(QString text) {
    QString quoted;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%')) quoted += c;
    }
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool MakeDefault(const QString& desktopId, const QString& ext, const TAssociationPlaces& places) {
    QDir().mkpath(QFileInfo(places.MimeAppsList).absolutePath());
    TIniFile defaults(places.MimeAppsList);
    defaults.WriteString(defaultsSection, MimeTypeOfExtension(ext), desktopId + QLatin1Char(';'));
    return defaults.Save();
}

// Whether the desktop, looking through the folders in order, comes to this very entry.
bool DesktopFinds(const QString& entryPath, const QStringList& searchFolders) {
    const QFileInfo entry(entryPath);
    if (!entry.isFile()) return false;
    for (const QString& folder : searchFolders) {
        const QFileInfo found(folder + QLatin1Char('/') + entry.fileName());
        if (found.exists()) return found.canonicalFilePath() == entry.canonicalFilePath();
    }
    return false;
}

}  // namespace

TAssociationPlaces UserAssociationPlaces() {
    return {QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation),
            QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation),
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/mimeapps.list")};
}

QString MimeTypeOfExtension(const QString& ext) {
    if (ext.compare(QStringLiteral(".pgn"), Qt::CaseInsensitive) == 0) return QStringLiteral("application/x-chess-pgn");
    return QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + ext, QMimeDatabase::MatchExtension).name();
}

bool AssociateExtension(const QString& progName, const QString& ext, const QString& exePath,
                        const TAssociationPlaces& places) {
    const QString desktopId = progName.toLower() + QStringLiteral(".desktop");
    const QString mimeType = MimeTypeOfExtension(ext);
    if (!QDir().mkpath(places.ApplicationsFolder)) return false;
    QSaveFile entry(places.ApplicationsFolder + QLatin1Char('/') + desktopId);
    if (!entry.open(QIODevice::WriteOnly)) return false;
    const QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + progName +
                         QStringLiteral("\nComment=") + progName + QStringLiteral(" File\nExec=") +
                         QuotedExecArgument(exePath) + QStringLiteral(" %f\nMimeType=") + mimeType +
                         QStringLiteral(";\nTerminal=false\n");
    entry.write(text.toUtf8());
    return entry.commit() && MakeDefault(desktopId, ext, places);
}

bool AssociateProgram(const TInstallation& installation, const QString& ext, const TAssociationPlaces& places) {
    if (installation.Installed && DesktopFinds(installation.DesktopEntry, places.SearchFolders))
        return MakeDefault(QFileInfo(installation.DesktopEntry).fileName(), ext, places);
    return AssociateExtension(QStringLiteral("Veltrano"), ext, installation.Program, places);
}

QString AssociatedProgram(const QString& ext, const TAssociationPlaces& places) {
    const QString desktopIds = TIniFile(places.MimeAppsList).ReadString(defaultsSection, MimeTypeOfExtension(ext));
    const QString desktopId = desktopIds.section(QLatin1Char(';'), 0, 0).trimmed();
    if (desktopId.isEmpty()) return {};
    for (const QString& folder : places.SearchFolders) {
        const QString path = folder + QLatin1Char('/') + desktopId;
        if (!QFileInfo::exists(path)) continue;
        const QString command = TIniFile(path).ReadString(desktopSection, QStringLiteral("Exec"));
        if (!command.startsWith(QLatin1Char('"'))) return command;
        return command.section(QLatin1Char('"'), 1, 1);
    }
    return {};
}
