#pragma once
// Where the downloads come from. The three hosts are settings (group "Descargas"), so
// that no outside address is built into the program; the paths below them are fixed.

#include <QSettings>
#include <QString>
#include <QUrl>

struct TDownloadHosts {
    QString WeeklyArchiveServer;  // "Descargas/Archivo semanal"
    QString CollectionsServer;    // "Descargas/Colecciones"
    QString WebSite;              // "Descargas/Sitio web"
};

// The stored hosts; each missing one is the project's placeholder site, which does not
// resolve until a real host is set.
TDownloadHosts LoadDownloadHosts(const QSettings& settings);

// "/twic/zips/twic" + number + "g.zip" on the weekly-archive server.
QUrl WeeklyArchiveUrl(const TDownloadHosts& hosts, int number);
// A path such as "/events/Bazna2009.pgn" on the collections server.
QUrl CollectionUrl(const TDownloadHosts& hosts, const QString& path);
// A file of the program's web site ("webupdate.htm", "Veltrano-es.exe").
QUrl WebSiteUrl(const TDownloadHosts& hosts, const QString& file);
