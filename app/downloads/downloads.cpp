/*
 * Runs the File menu's download commands and joins the catalogues, the host URLs, the download
 * dialog and the zip extraction. Choosing an entry takes one of two paths: files stored unzipped
 * go through OpenOrFetch, and zipped files go through OpenOrFetchZipped, which downloads, unpacks
 * and removes the zip. Both open the result through the file session. The online state enables the
 * commands and, the first time the computer is online, fills the menus and starts the
 * weekly-archive probe. The busy_ flag keeps a download and an unpacking from running at the same
 * time.
 */
#include "app/downloads/downloads.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QSettings>

#include "app/downloads/archive_probe.h"
#include "app/languages/captions.h"
#include "app/downloads/download_dialog.h"
#include "app/files/file_session.h"
#include "app/settings/program_state.h"
#include "app/widgets/menu_lookup.h"
#include "app/downloads/online_state.h"
#include "app/languages/program_texts.h"
#include "app/downloads/zip_extract_dialog.h"

namespace {

constexpr int WeeklyMenuSize = 30;
// Far beyond any real archive; keeps the probe's arithmetic in range.
constexpr int LargestArchiveNumber = 1000000;
// Used whenever a stored archive number is empty, unreadable or outside the accepted range.
const QString DefaultWeeklyArchive = QStringLiteral("785");

// "900" gives 900, while "", "abc", "-3" and "2000000" all give the default number.
int ArchiveNumber(const QString& text) {
    bool ok = false;
    const int number = (text.isEmpty() ? DefaultWeeklyArchive : text).toInt(&ok);
    return ok && number >= 0 && number <= LargestArchiveNumber ? number : DefaultWeeklyArchive.toInt();
}

// Where a catalogue's files are and how they are fetched.
struct TCatalogueSource {
    // Pointer to the member of TDocumentsFolders that names the local folder, applied to the
    // current state when an entry is chosen.
    QString TDocumentsFolders::*Folder;
    // Server folder with a leading and a trailing slash, placed directly before the row's file
    // name.
    const char* ServerFolder;
    // True for catalogues whose rows are fetched as ".zip" and unpacked.
    bool Zipped;
};

TCatalogueSource SourceOf(TCatalogue catalogue) {
    switch (catalogue) {
    case TCatalogue::Events: return {&TDocumentsFolders::EventsFolder, "/events/", false};
    case TCatalogue::Players: return {&TDocumentsFolders::PlayersFolder, "/players/", true};
    // World championship matches share the events server folder but keep their own local folder.
    case TCatalogue::WorldChampionship: return {&TDocumentsFolders::WorldChampionshipFolder, "/events/", false};
    case TCatalogue::Openings: return {&TDocumentsFolders::OpeningsFolder, "/openings/", true};
    }
    // Only for a value outside the four enumerators.
    return {&TDocumentsFolders::EventsFolder, "/events/", false};
}

bool FileExists(const QString& path) { return QFileInfo(path).isFile(); }

}  // namespace

const QStringList& OnlineCommandNames() {
    // Object names of actions looked up in the main window; they are enabled together with the
    // online state.
    static const QStringList names = {QStringLiteral("actApagina"), QStringLiteral("actAcorreo"),
                                      QStringLiteral("actAactualizar"), QStringLiteral("actFenviar"),
                                      QStringLiteral("actPenviarCorreo"), QStringLiteral("actFeco")};
    return names;
}

TDownloads::TDownloads(TFileSession& files)
    : QObject(&files.Window), files_(files), network_(new QNetworkAccessManager(this)), online_(new TOnlineState(this)) {
    Hosts = LoadDownloadHosts(QSettings());
    // Asked once for each file in an archive that would overwrite an existing one. It blocks until
    // the user answers, and only Yes allows the replacement.
    MayReplace = [this](const QString& existing) {
        const bool spanish = files_.State.Language == QStringLiteral("Castellano");
        const QString question = spanish ? QStringLiteral("El fichero %1 ya existe. ¿Desea reemplazarlo?")
                                         : QStringLiteral("The file %1 already exists. Do you want to replace it?");
        return QMessageBox::question(&files_.Window, Caption(TCaptionSlot::DlgCaption, files_.State.Language),
                                     question.arg(existing)) == QMessageBox::Yes;
    };
    // Opens the warning without waiting and deletes it when closed, so a caller can go on right
    // after reporting.
    ShowFailure = [this](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Warning, Caption(TCaptionSlot::DlgCaption, files_.State.Language), text,
                                    QMessageBox::Ok, &files_.Window);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
    };
    connect(online_, &TOnlineState::Changed, this, &TDownloads::ApplyOnlineState);
}

TDownloads::~TDownloads() = default;

void TDownloads::CreateMenus(QMenu& fileMenu) {
    const QString& language = files_.State.Language;
    // The menu is created disabled further down and becomes usable only through ApplyOnlineState.
    MenuDescargar = AddNamedMenu(fileMenu, "mnuDescargar", QStringLiteral("Descargar"));
    WeeklyMenu = AddNamedMenu(*MenuDescargar, "mnuTheweekinchess", QStringLiteral("The week in chess"));
    // The catalogue menus are indexed by the enumerator's value, which CatalogueMenu reads back.
    catalogueMenus_[int(TCatalogue::Events)] =
        AddNamedMenu(*MenuDescargar, "mnuEventos", Caption(TCaptionSlot::EventsFolderName, language));
    catalogueMenus_[int(TCatalogue::Players)] =
        AddNamedMenu(*MenuDescargar, "mnuJugadores", Caption(TCaptionSlot::PlayersFolderName, language));
    catalogueMenus_[int(TCatalogue::WorldChampionship)] =
        AddNamedMenu(*MenuDescargar, "mnuWorldChampionship", QStringLiteral("Campeonato del mundo"));
    catalogueMenus_[int(TCatalogue::Openings)] =
        AddNamedMenu(*MenuDescargar, "mnuAperturas", Caption(TCaptionSlot::OpeningsFolderName, language));

    connect(WeeklyMenu, &QMenu::triggered, this,
            [this](QAction* action) { ChooseWeeklyArchive(action->data().toString()); });
    for (const TCatalogue catalogue :
         {TCatalogue::Events, TCatalogue::Players, TCatalogue::WorldChampionship, TCatalogue::Openings}) {
        connect(CatalogueMenu(catalogue), &QMenu::triggered, this,
                [this, catalogue](QAction* action) { ChooseCatalogueEntry(catalogue, action->data().toString()); });
    }
    MenuDescargar->menuAction()->setEnabled(false);
}

QMenu* TDownloads::CatalogueMenu(TCatalogue catalogue) const { return catalogueMenus_[int(catalogue)]; }

void TDownloads::ApplyOnlineState() {
    const bool online = online_->Online();
    if (MenuDescargar != nullptr) MenuDescargar->menuAction()->setEnabled(online);
    for (const QString& name : OnlineCommandNames())
        for (QAction* action : files_.Window.findChildren<QAction*>(name)) action->setEnabled(online);
    // filled_ makes the first online moment the only one that fills the menus and starts a probe;
    // later changes only enable or disable.
    if (online && !filled_) {
        filled_ = true;
        FillDownloadMenus();
        NewestWeeklyArchive(files_.State.WeeklyArchiveNumber);
    }
}

void TDownloads::FillMenu(QMenu& menu, const QStringList& texts) {
    menu.clear();
    for (int i = 0; i < texts.size(); ++i) {
        // The entry keeps its own text; the caption numbers it like a recent-files list.
        QAction* action = menu.addAction(QStringLiteral("&%1 ").arg(i + 1) + QString(texts[i]).replace('&', "&&"));
        action->setData(texts[i]);
    }
}

void TDownloads::FillDownloadMenus() {
    const bool spanish = files_.State.Language == QStringLiteral("Castellano");
    for (const TCatalogue catalogue :
         {TCatalogue::Events, TCatalogue::Players, TCatalogue::WorldChampionship, TCatalogue::Openings}) {
        if (QMenu* menu = CatalogueMenu(catalogue)) FillMenu(*menu, CatalogueMenuTexts(catalogue, spanish));
    }
}

void TDownloads::NewestWeeklyArchive(const QString& number) {
    const int first = ArchiveNumber(number);
    // The number is stored normalized at once, so the menu has a valid starting point even before
    // the probe answers.
    files_.State.WeeklyArchiveNumber = QString::number(first);
    // Deleting the previous probe drops its connection, so only the latest probe can update the
    // number and the menu.
    delete probe_;
    probe_ = new TArchiveProbe(*network_, [this](int n) { return WeeklyArchiveUrl(Hosts, n); }, this);
    connect(probe_, &TArchiveProbe::Finished, this, [this](int newest, bool believed) {
        // An unreachable server, or one that answers everything, leaves the number alone.
        if (believed) files_.State.WeeklyArchiveNumber = QString::number(std::max(newest, 0));
        FillWeeklyMenu();
        emit WeeklyArchivesSettled();
    });
    // Start is called after the connection is made, so a Finished emitted during Start is still
    // received.
    probe_->Start(first);
}

// Does nothing before CreateMenus has made the weekly menu.
void TDownloads::FillWeeklyMenu() {
    if (WeeklyMenu == nullptr) return;
    FillMenu(*WeeklyMenu, MissingWeeklyArchives(files_.State.Folders.WeeklyArchiveFolder,
                                                ArchiveNumber(files_.State.WeeklyArchiveNumber), WeeklyMenuSize));
}

void TDownloads::ChooseWeeklyArchive(const QString& text) {
    const QString folder = files_.State.Folders.WeeklyArchiveFolder;
    bool ok = false;
    // Only texts of the form "twic" followed by a number are accepted: "twic12" gives 12, and
    // anything else is ignored.
    const int number = text.startsWith(QStringLiteral("twic")) ? text.mid(4).toInt(&ok) : -1;
    if (!ok || number < 0 || folder.isEmpty()) return;
    const QString name = QStringLiteral("twic%1").arg(number);
    // Names are appended to the folder as they are. The server's zip name and the local zip carry
    // a "g", while the game file does not.
    OpenOrFetchZipped(WeeklyArchiveUrl(Hosts, number), folder + name + QStringLiteral("g.zip"),
                      folder + name + QStringLiteral(".pgn"), false);
}

void TDownloads::ChooseCatalogueEntry(TCatalogue catalogue, const QString& text) {
    const std::optional<TCatalogueRow> row = FindCatalogueRow(catalogue, text);
    const TCatalogueSource source = SourceOf(catalogue);
    // Reads the catalogue's own folder from the current state, so a folder changed later is used
    // on the next choice.
    const QString folder = files_.State.Folders.*source.Folder;
    if (!row || folder.isEmpty()) return;
    const QString server = QString::fromLatin1(source.ServerFolder);
    if (!source.Zipped) {
        OpenOrFetch(CollectionUrl(Hosts, server + row->File), folder + row->File);
        return;
    }
    const QString zip = row->File + QStringLiteral(".zip");
    // Only player archives unpack into the players folder; the others unpack next to their zip.
    OpenOrFetchZipped(CollectionUrl(Hosts, server + zip), folder + zip, folder + row->File + QStringLiteral(".pgn"),
                      catalogue == TCatalogue::Players);
}

void TDownloads::OpenOrFetch(const QUrl& url, const QString& target) {
    // Checking a second time covers a download that failed or was cancelled, so only a file that
    // is now present opens.
    if (!FileExists(target)) Fetch(url, target, TDownloadKind::GameFile);
    if (FileExists(target)) files_.OpenFile(target);
}

void TDownloads::OpenOrFetchZipped(const QUrl& url, const QString& zipFile, const QString& pgnFile, bool toPlayers) {
    // An existing game file opens without any network access.
    if (FileExists(pgnFile)) {
        files_.OpenFile(pgnFile);
        return;
    }
    // A zip whose unpacking the user stopped is kept, and unpacked again the next time.
    if (!FileExists(zipFile)) Fetch(url, zipFile, TDownloadKind::Archive);
    // No zip after the fetch means it failed or was cancelled, and the failure has already been
    // reported.
    if (!FileExists(zipFile)) return;
    // A zip that cannot be read is removed; the game file opens only when it came out
    // and the user let the unpacking end.
    const TZipResult unpacked =
        Unzip(zipFile, toPlayers ? files_.State.Folders.PlayersFolder : QFileInfo(zipFile).absolutePath());
    if (!unpacked.tooLarge.isEmpty())
        ShowFailure(ProgramText("No se ha extraído, porque ocupa más de lo permitido al descomprimirlo: %1",
                                files_.State.Language)
                        .arg(unpacked.tooLarge.join(QStringLiteral(", "))));
    // Returning here keeps the zip for a later retry.
    if (unpacked.cancelled) return;
    if (FileExists(pgnFile)) files_.OpenFile(pgnFile);
    QFile::remove(zipFile);
}

bool TDownloads::Fetch(const QUrl& url, const QString& target, TDownloadKind kind) {
    // A second download while one is under way is refused and returns false without touching the
    // target.
    if (busy_) return false;
    busy_ = true;
    QString failure;
    const bool done = DownloadWithDialog(*network_, url, target, kind, files_.State.Language, &files_.Window, &failure);
    busy_ = false;
    // An empty failure, as on success or cancel, shows nothing.
    if (!failure.isEmpty())
        ShowFailure(ProgramText("No se pudo descargar %1", files_.State.Language).arg(url.fileName()) + QLatin1Char('\n') +
                    failure);
    return done;
}

TZipResult TDownloads::Unzip(const QString& zipFile, const QString& folder) {
    // Refused while another download or unpacking runs, returning a default result.
    if (busy_) return {};
    busy_ = true;
    const TZipResult result = ExtractZipWithProgress(zipFile, folder, MayReplace, files_.State.Language, &files_.Window);
    busy_ = false;
    return result;
}
