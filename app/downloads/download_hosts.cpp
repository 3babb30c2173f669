/*
 * Builds the download URLs from three host settings, each of which falls back to a placeholder
 * when unset. Every URL is a host with its trailing slashes removed and a fixed path added.
 */
#include "app/downloads/download_hosts.h"

#include "app/downloads/web_download.h"

namespace {

const QString PlaceholderSite = QStringLiteral("https://veltrano.example");

QString HostValue(const QSettings& settings, const char* key) {
    const QString value = settings.value(QString::fromLatin1(key)).toString().trimmed();
    // A blank or whitespace-only setting counts as missing.
    return value.isEmpty() ? PlaceholderSite : value;
}

QUrl OnHost(const QString& host, const QString& path) {
    QString base = host;
    while (base.endsWith('/')) base.chop(1);
    return WithScheme(base + path);
}

}  // namespace

TDownloadHosts LoadDownloadHosts(const QSettings& settings) {
    return {HostValue(settings, "Descargas/Archivo semanal"), HostValue(settings, "Descargas/Colecciones"),
            HostValue(settings, "Descargas/Sitio web")};
}

QUrl WeeklyArchiveUrl(const TDownloadHosts& hosts, int number) {
    return OnHost(hosts.WeeklyArchiveServer, QStringLiteral("/twic/zips/twic%1g.zip").arg(number));
}

QUrl CollectionUrl(const TDownloadHosts& hosts, const QString& path) {
    return OnHost(hosts.CollectionsServer, path);
}

QUrl WebSiteUrl(const TDownloadHosts& hosts, const QString& file) {
    return OnHost(hosts.WebSite, '/' + file);
}
