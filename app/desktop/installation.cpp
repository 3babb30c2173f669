#include "app/desktop/installation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TInstallation InstallationOf(const QString& programPath, const QString& sourceFolder) {
    TInstallation places;
    places.Program = programPath;
    const QDir share(QFileInfo(programPath).absolutePath() + QStringLiteral("/" VELTRANO_SHARE_FROM_BIN));
    const QString data = share.absoluteFilePath(QStringLiteral("veltrano"));
    places.Installed = QFileInfo(data + QStringLiteral("/help/Veltrano-en.html")).isFile();
    if (places.Installed) {
        places.HelpFolder = QDir::cleanPath(data + QStringLiteral("/help"));
        places.SampleGames = QDir::cleanPath(data + QStringLiteral("/sample.pgn"));
        places.DesktopEntry =
            QDir::cleanPath(share.absoluteFilePath(QStringLiteral("applications/") + DesktopId() + QStringLiteral(".desktop")));
    } else {
        places.HelpFolder = sourceFolder + QStringLiteral("/help");
        places.SampleGames = sourceFolder + QStringLiteral("/data/sample.pgn");
    }
    return places;
}

const TInstallation& ThisInstallation() {
    static const TInstallation places =
        InstallationOf(QCoreApplication::applicationFilePath(), QStringLiteral(VELTRANO_SOURCE_DIR));
    return places;
}

QString HelpFileName(const QString& language) {
    if (language == QStringLiteral("Castellano")) return QStringLiteral("Veltrano-es.html");
    if (language == QStringLiteral("Italiano")) return QStringLiteral("Veltrano-it.html");
    return QStringLiteral("Veltrano-en.html");
}

QString DesktopId() { return QStringLiteral(VELTRANO_APP_ID); }

QIcon ProgramIcon() { return QIcon::fromTheme(DesktopId(), QIcon(QStringLiteral(":/icons/veltrano.svg"))); }
