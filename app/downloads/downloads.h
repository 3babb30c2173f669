#pragma once
// The File menu's "Descargar": the weekly archives not yet downloaded and the four
// catalogues of the collections server. Choosing an entry opens its file, downloading
// (and unpacking) it first when it is not in its folder yet; a download or an unpacking
// that fails says why. The menu and the other online commands are enabled only while the
// computer is online.

#include <QObject>
#include <QString>
#include <functional>

#include "app/downloads/download_catalogues.h"
#include "app/downloads/download_hosts.h"
#include "app/downloads/web_download.h"
#include "app/downloads/zip_extract.h"

class QAction;
class QMenu;
class QNetworkAccessManager;
class TArchiveProbe;
class TFileSession;
class TOnlineState;

class TDownloads : public QObject {
    Q_OBJECT
public:
    // A downloaded file opens through the file session.
    explicit TDownloads(TFileSession& files);
    ~TDownloads() override;

    // The "Descargar" submenu with its five submenus, at the end of the file menu.
    void CreateMenus(QMenu& fileMenu);
    // Enables or disables the online commands; the first time online it fills the
    // catalogue menus and settles the newest weekly archive.
    void ApplyOnlineState();

    void FillDownloadMenus();
    // Probes the weekly-archive server from number on without waiting; WeeklyArchiveNumber
    // and the weekly menu follow when the answer is in (WeeklyArchivesSettled).
    void NewestWeeklyArchive(const QString& number);

    // The commands behind the entries; each waits for its download.
    void ChooseWeeklyArchive(const QString& text);
    void ChooseCatalogueEntry(TCatalogue catalogue, const QString& text);

    TOnlineState& OnlineState() { return *online_; }
    QNetworkAccessManager& Network() { return *network_; }
    TDownloadHosts Hosts;

    QMenu* MenuDescargar = nullptr;
    QMenu* WeeklyMenu = nullptr;
    QMenu* CatalogueMenu(TCatalogue catalogue) const;

    // Asks whether a file of an archive may replace the file already there.
    TMayReplace MayReplace;
    // Tells why a download or its unpacking failed, without waiting for the answer.
    std::function<void(const QString& text)> ShowFailure;

signals:
    void WeeklyArchivesSettled();

private:
    void FillMenu(QMenu& menu, const QStringList& texts);
    void FillWeeklyMenu();
    void OpenOrFetch(const QUrl& url, const QString& target);
    void OpenOrFetchZipped(const QUrl& url, const QString& zipFile, const QString& pgnFile, bool toPlayers);
    bool Fetch(const QUrl& url, const QString& target, TDownloadKind kind);
    TZipResult Unzip(const QString& zipFile, const QString& folder);

    TFileSession& files_;
    QNetworkAccessManager* network_;
    TOnlineState* online_;
    TArchiveProbe* probe_ = nullptr;
    QMenu* catalogueMenus_[4] = {};
    bool filled_ = false;
    bool busy_ = false;
};

// The names of the commands that need the Internet, besides the "Descargar" submenu.
const QStringList& OnlineCommandNames();
