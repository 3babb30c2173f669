/*
 * Runs the help menu's update check. Run fetches webupdate.htm from the download hosts and
 * compares its mxVersion with ProgramVersion; when the page's version is newer and the user
 * agrees, Install downloads the package into a private temporary folder, or opens a web page
 * instead. Every dialog and the file browser go through the std::function members set in the
 * constructor, so they can be replaced. running_ keeps a second trigger from starting another
 * check while the fetch or download waits in a local event loop.
 */
#include "app/downloads/update_check.h"

#include <QAction>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "app/languages/captions.h"
#include "app/settings/documents_folders.h"
#include "app/downloads/download_dialog.h"
#include "app/downloads/downloads.h"
#include "app/settings/program_state.h"
#include "app/widgets/menu_lookup.h"
#include "app/downloads/update_page.h"
#include "app/downloads/web_download.h"

namespace {

// Both the default package fetched when the page names no mxDownload and the file name used when
// an address gives none.
const QString InstallerName = QStringLiteral("Veltrano-es.exe");

// Only the exact caption "Castellano" selects the Spanish texts; any other language gets English.
bool Spanish(const QString& language) { return language == QStringLiteral("Castellano"); }

// A message box with OK (id 100) and Cancel (id 101), OK the default.
QMessageBox* OkCancelBox(const QString& title, const QString& instruction, const QString& content,
                         QWidget* parent) {
    // The box belongs to the caller; Accepted runs it and deletes it.
    auto* box = new QMessageBox(QMessageBox::Question, title, instruction, QMessageBox::Ok | QMessageBox::Cancel, parent);
    box->setInformativeText(content);
    box->setDefaultButton(QMessageBox::Ok);
    return box;
}

bool Accepted(QMessageBox* box) {
    const bool ok = box->exec() == QMessageBox::Ok;
    delete box;
    return ok;
}

// A page to show rather than a file to fetch.
bool IsWebPage(const QUrl& url) {
    const QString name = url.fileName().toLower();
    return name.isEmpty() || name.endsWith(QStringLiteral(".htm")) || name.endsWith(QStringLiteral(".html"));
}

// An address the page names, taken only when it is a web address.
QUrl WebAddress(const QUrl& page, const QString& reference) {
    // A relative reference such as "files/setup.zip" resolves against the page's folder; a file:
    // or ftp: result becomes an empty QUrl, which Install takes as nothing to do.
    const QUrl url = page.resolved(QUrl(reference));
    return url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http") ? url : QUrl();
}

}  // namespace

QMessageBox* NoUpdateBox(const QString& language, QWidget* parent) {
    auto* box = new QMessageBox(QMessageBox::Question, Caption(TCaptionSlot::NoUpdateTitle, language),
                                Caption(TCaptionSlot::NoUpdate, language), QMessageBox::Ok, parent);
    box->setInformativeText(Caption(TCaptionSlot::NoUpdateHint, language));
    return box;
}

QMessageBox* UpdateAvailableBox(const QString& language, const QString& current, const QString& newer,
                                QWidget* parent) {
    if (Spanish(language))
        return OkCancelBox(QStringLiteral("Una versión nueva está disponible"),
                           QStringLiteral("¿Quieres actualizar la aplicación ahora?"),
                           QStringLiteral("Estás utilizando la versión ") + current + QStringLiteral(" y la versión ") +
                               newer + QStringLiteral(" está disponible para su descarga"),
                           parent);
    return OkCancelBox(QStringLiteral("New version is available"), QStringLiteral("Do you want to update your application now?"),
                       QStringLiteral("You are using version ") + current + QStringLiteral(" but version ") + newer +
                           QStringLiteral(" is available to download at the author's website."),
                       parent);
}

QMessageBox* InstallBox(const QString& language, QWidget* parent) {
    if (Spanish(language))
        return OkCancelBox(QStringLiteral("Install"), QStringLiteral("¿Instalar ahora?"),
                           QStringLiteral("Instalación de la nueva versión de Veltrano"), parent);
    return OkCancelBox(QStringLiteral("Install"), QStringLiteral("Install now?"), QStringLiteral("Install Veltrano new version"),
                       parent);
}

QString DownloadFileName(const QUrl& url, const QString& fallback) {
    const QString name = url.fileName();
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || name.contains('/') ||
        name.contains('\\'))
        return fallback;
    return name;
}

// The lambdas read state_.Language each time they run, so a language changed after construction is
// still used.
TUpdateCheck::TUpdateCheck(QWidget& window, const TProgramState& state, TDownloads& downloads)
    : QObject(&window), window_(window), state_(state), downloads_(downloads) {
    ShowNoUpdate = [this] { Accepted(NoUpdateBox(state_.Language, &window_)); };
    AskUpdate = [this](const QString& current, const QString& newer) {
        return Accepted(UpdateAvailableBox(state_.Language, current, newer, &window_));
    };
    AskInstall = [this] { return Accepted(InstallBox(state_.Language, &window_)); };
    ShowFailure = [this](const QString& reason) {
        QMessageBox::warning(&window_, Caption(TCaptionSlot::NoUpdateTitle, state_.Language), reason);
    };
    ShowLocation = [](const QUrl& location) { QDesktopServices::openUrl(location); };
}

void TUpdateCheck::CreateAction(QMenu& helpMenu) {
    QAction* action = AddNamedAction(helpMenu, "actAactualizar", QStringLiteral("Actualizar la aplicación"));
    // The entry does nothing until it is enabled.
    action->setEnabled(false);
    connect(action, &QAction::triggered, this, &TUpdateCheck::Run);
}

void TUpdateCheck::Run() {
    // Guards against re-entry through the event loops that FetchPage and the download run.
    if (running_) return;
    running_ = true;
    const QUrl page = WebSiteUrl(downloads_.Hosts, QStringLiteral("webupdate.htm"));
    QByteArray body;
    QString error;
    if (!FetchPage(downloads_.Network(), page, body, error)) {
        ShowFailure(page.toDisplayString() + QStringLiteral(": ") + error);
    } else {
        const TUpdateInfo info = ParseUpdatePage(body);
        // A page without mxVersion gives an empty string, which is no dotted number, so this is
        // nullopt and the failure names "mxVersion?".
        const std::optional<int> newer = CompareVersions(info.Version, ProgramVersion);
        if (!newer) {
            ShowFailure(page.toDisplayString() + QStringLiteral(": mxVersion?"));
        } else if (*newer <= 0) {
            ShowNoUpdate();
        } else if (AskUpdate(ProgramVersion, info.Version)) {
            Install(page, info.Download, info.Redirection);
        }
    }
    // No path above returns early, so the flag is cleared after every check.
    running_ = false;
}

void TUpdateCheck::Install(const QUrl& page, const QString& download, const QString& redirection) {
    // An empty mxDownload falls back to the installer on the hosts; otherwise the reference is
    // resolved against the page.
    const QUrl source = download.isEmpty() ? WebSiteUrl(downloads_.Hosts, InstallerName) : WebAddress(page, download);
    if (source.isEmpty()) return;
    if (IsWebPage(source)) {
        ShowLocation(source);
        return;
    }
    // A folder of its own in the shared temporary folder, so that no one else's file
    // can stand in for the download.
    QTemporaryDir folder(TempFolder() + QStringLiteral("Veltrano-update-XXXXXX"));
    // If the private folder cannot be made, nothing is downloaded and nothing is shown.
    if (!folder.isValid()) return;
    // A source ending in ".../Veltrano-1.5.zip" is saved under that name inside the new folder.
    const QString target = folder.filePath(DownloadFileName(source, InstallerName));
    QString failure;
    if (DownloadWithDialog(downloads_.Network(), source, target, TDownloadKind::Installer, state_.Language, &window_,
                           &failure)) {
        // Kept so that the user can open the package; on every other path QTemporaryDir removes
        // the folder and its contents when it goes out of scope.
        folder.setAutoRemove(false);
        if (AskInstall()) ShowLocation(QUrl::fromLocalFile(folder.path()));
    } else if (const QUrl other = WebAddress(page, redirection); !redirection.isEmpty() && !other.isEmpty()) {
        // After a failed download, a web mxRedirection page is shown instead of the reason.
        ShowLocation(other);
    } else if (!failure.isEmpty()) {
        // With no reason reported, nothing is shown.
        ShowFailure(source.toDisplayString() + QStringLiteral(": ") + failure);
    }
}
