// The download menu end to end against a local server: the menus filled from the
// catalogues and the weekly-archive probe, each kind of entry fetched, unpacked and
// opened, the failures that leave nothing behind, the online state, and the update check.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>

#include "app/downloads/download_dialog.h"
#include "app/downloads/downloads.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "app/downloads/online_state.h"
#include "app/downloads/update_check.h"
#include "app/downloads/update_page.h"
#include "tests/app/support/app_test_support.h"
#include "tests/app/support/local_http_server.h"
#include "tests/app/support/test_zip.h"

namespace {

// The progress dialog speaks the window's language, Italian included.
TEST(DownloadDialog, SpeaksTheWindowsLanguage) {
    // Each case gives the language name passed to the dialog, and the exact title and progress
    // label it must show; the English label's space before the colon is part of what is matched.
    const struct {
        const char* language;
        const char* title;
        const char* progress;
    } cases[] = {{"Castellano", "Descargando", "Progreso:"},
                 {"English", "Downloading", "Progress :"},
                 {"Italiano", "Scaricamento", "Avanzamento:"}};
    for (const auto& c : cases) {
        // The dialog is built and never shown; only its title and its child labels are read.
        const TDownloadDialog dialog(QUrl(QStringLiteral("https://veltrano.example/twic1620g.zip")), c.language);
        EXPECT_EQ(dialog.windowTitle(), c.title);
        QStringList labels;
        // Every label's text is gathered because the progress label is not looked up by name, only
        // found among the children.
        for (const QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
        // On failure the message lists all the label texts joined with '|', so a wrong translation
        // shows what was there instead.
        EXPECT_TRUE(labels.contains(c.progress)) << c.language << ": " << labels.join('|').toStdString();
    }
}

// A minimal game with the four tag pairs and one move; every served file and every zip entry
// carries these same bytes.
const char* const Game = "[Event \"x\"]\n[White \"a\"]\n[Black \"b\"]\n[Result \"*\"]\n\n1. e4 e5 *\n";

// The server's answer for each path: a status, a body, extra header lines, and for some paths
// further fields that cut the answer short or slow it down.
TAnswer Collections(const QString& path) {
    // Static, so the pattern is built once however many requests come in; the capture is the
    // archive number.
    static const QRegularExpression weekly(QStringLiteral("^/twic/zips/twic(\\d+)g\\.zip$"));
    if (const auto match = weekly.match(path); match.hasMatch()) {
        const int number = match.captured(1).toInt();
        const QByteArray name = "twic" + QByteArray::number(number) + ".pgn";
        // Archives up to 790 exist and newer ones answer 404, so a probe from 785 or 791 settles
        // at 790; each zip holds one entry named after its number, such as twic790.pgn.
        return number <= 790 ? TAnswer{200, ZipBytes({{name.constData(), Game}})} : TAnswer{404};
    }
    if (path == "/events/Bazna2009.pgn" || path == "/events/WorldChamp2008.pgn") return {200, Game};
    // A redirect to the Bazna file: the download must follow it, yet the file is saved under the
    // name that was chosen, Linares1993.pgn.
    if (path == "/events/Linares1993.pgn") return {302, {}, "Location: /events/Bazna2009.pgn\r\n"};
    // The fourth field, 5000, is more than the body holds, which is what leaves the answer cut
    // short.
    if (path == "/events/Dortmund2000.pgn") return {200, Game, {}, 5000};  // cut short
    // The fifth field, 200, is what makes it slow; a hundred copies of the game give the cancel
    // test time to press Cancel while the body is still arriving.
    if (path == "/events/Dortmund2002.pgn") return {200, QByteArray(Game).repeated(100), {}, -1, 200};  // slow
    // The second entry names a path above the extraction folder; the test checks that no
    // Escaped.pgn appears beside the player folders.
    if (path == "/players/Tal.zip") return {200, ZipBytes({{"Tal.pgn", Game}, {"../Escaped.pgn", Game}})};
    if (path == "/openings/Modern.zip") return {200, ZipBytes({{"Modern.pgn", Game}})};
    // Only the first 40 bytes of the archive are sent, so it downloads in full but cannot be read
    // as a zip.
    if (path == "/openings/Sicilian.zip") return {200, ZipBytes({{"Sicilian.pgn", Game}}).left(40)};
    if (path == "/openings/French.zip") {
        // 8 << 20 is 8388608 spaces, which deflate packs very small, so the extraction limits and
        // not the download refuse it.
        static const std::string bomb(8 << 20, ' ');
        return {200, ZipBytes({{"French.pgn", bomb.c_str()}})};
    }
    // Every other path is missing, among them the Olympiad file the events menu asks for.
    return {404, "not here"};
}

// The trailing slash lets callers append a folder and file name directly.
QString Documents() { return TestHome() + "/Documents/Veltrano/"; }

// Stands for a file downloaded earlier, creating its folders first.
void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed ASSERT here returns from Touch only, not from the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Game);
}

// The data string is the entry's plain name; the visible text carries a numbered accelerator, as
// in "&1 twic790".
QStringList EntryTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << action->data().toString();
    return texts;
}

// The first action whose data is text, or nullptr when none matches.
QAction* Entry(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions())
        if (action->data().toString() == text) return action;
    return nullptr;
}

// A window whose downloads go to server, in Spanish, online, with the weekly menu settled.
struct TDownloadWindow {
    // The default stored number, 785, lies below the server's newest, 790, so the probe has
    // archives to find.
    explicit TDownloadWindow(const TLocalServer& server, const char* weeklyNumber = "785")
        : TDownloadWindow(server.Base(), weeklyNumber) {}
    // The settings are cleared, written and synced before TMainForm is made, so whatever the
    // window reads while it is built already sees them.
    TDownloadWindow(const QString& base, const char* weeklyNumber) {
        ClearSettings();
        QSettings settings;
        settings.setValue("Idioma", "Castellano");
        settings.setValue("The week in chess", weeklyNumber);
        // All three download bases point at the same address, so every request in a test reaches
        // one server.
        for (const char* key : {"Descargas/Archivo semanal", "Descargas/Colecciones", "Descargas/Sitio web"})
            settings.setValue(key, base);
        settings.sync();
        // Removes files left behind by an earlier case, so a choice is not answered by a file that
        // is already there.
        QDir(Documents()).removeRecursively();
        window = std::make_unique<TMainForm>();
        QObject::connect(window.get(), &TMainForm::GameFileOpened, [this](const QString& file) { opened << file; });
        // Failure messages are collected in order instead of being shown, for the tests to count
        // and read.
        downloads().ShowFailure = [this](const QString& text) { failures << text; };
        downloads().OnlineState().SetOnline(true);
    }
    TDownloads& downloads() { return *window->Downloads; }
    // True once the weekly menu holds an entry, which is taken as the sign that the archive probe
    // has settled; gives up after 10000.
    bool WaitSettled() {
        return WaitUntil([this] { return !downloads().WeeklyMenu->actions().isEmpty(); }, 10000);
    }
    // Chooses the entry and waits for its file to open; the file opened, or empty.
    QString Choose(QMenu& menu, const QString& text) {
        // Cleared so that a file opened by an earlier choice is not taken for this one.
        opened.clear();
        QAction* action = Entry(menu, text);
        // This marker matches no expected path and is not empty, so a missing entry fails the
        // comparison instead of passing as "nothing opens".
        if (action == nullptr) return QStringLiteral("(no entry)");
        // The download runs in its own modal loop inside trigger(); what it opens is scanned
        // after it, so the open has ended once the window's scan is idle.
        action->trigger();
        // Stops either when a file has opened or when the window's scan is idle, which is the case
        // for a choice that opens nothing.
        WaitUntil([this] { return !opened.isEmpty() || !window->GameFiles().Busy(); });
        // value(0) is an empty string when nothing opened, which is what the failing cases expect.
        return opened.value(0);
    }
    std::unique_ptr<TMainForm> window;
    QStringList opened;
    // Each entry is one message passed to ShowFailure.
    QStringList failures;  // the messages shown, in order
};

TEST(Downloads, MenusFilledFromTheCataloguesAndTheNewestWeeklyArchive) {
    TLocalServer server(Collections);
    QDir().mkpath(Documents() + "The week in chess");
    TDownloadWindow window(server);
    // Marks archive 788 as already downloaded; the expected menu below goes 790, 789, 787, so an
    // archive that is on disk is left out of the menu.
    Touch(Documents() + "The week in chess/twic788.pgn");
    ASSERT_TRUE(window.WaitSettled());
    // The stored 785 is raised to the server's newest, 790.
    EXPECT_EQ(window.window->State().WeeklyArchiveNumber, "790");
    const QStringList weekly = EntryTexts(*window.downloads().WeeklyMenu);
    // 790 down to 760 is 31 numbers, and leaving out 788 gives 30 entries.
    ASSERT_EQ(weekly.size(), 30);
    EXPECT_EQ(weekly.mid(0, 3), (QStringList{"twic790", "twic789", "twic787"}));
    EXPECT_EQ(weekly.last(), "twic760");
    // The caption carries the accelerator and the data the plain name.
    EXPECT_EQ(window.downloads().WeeklyMenu->actions().first()->text(), "&1 twic790");

    // Each catalogue's menu must match CatalogueMenuTexts for that catalogue, entry by entry and
    // in order.
    for (const TCatalogue catalogue :
         {TCatalogue::Events, TCatalogue::Players, TCatalogue::WorldChampionship, TCatalogue::Openings})
        EXPECT_EQ(EntryTexts(*window.downloads().CatalogueMenu(catalogue)), CatalogueMenuTexts(catalogue, true));
    const QMenu& openings = *window.downloads().CatalogueMenu(TCatalogue::Openings);
    // The window is in Spanish, so the Modern entry's caption and the menu's title are the Spanish
    // ones.
    EXPECT_EQ(openings.actions().first()->text(), "&1 Moderna");
    EXPECT_EQ(openings.title(), "Apertura");
    // The object name stays the same whatever language the captions are in.
    EXPECT_EQ(window.downloads().MenuDescargar->objectName(), "mnuDescargar");
}

// A number the server does not have yet goes back one; a server that cannot be reached,
// or answers every address, leaves the stored number as it was.
TEST(Downloads, TheStoredWeeklyNumberFollowsOnlyABelievableServer) {
    TLocalServer archives(Collections);
    // Answers 200 to any address, so every archive number seems to exist.
    TLocalServer proxy([](const QString&) { return TAnswer{200, "anything"}; });
    // The stored 791 is not on the server and goes back to 790; the proxy and the closed port 1
    // leave 785; a stored value that is not a number still settles at the server's 790.
    const struct {
        QString base;
        const char *stored, *settled;
    } cases[] = {
        {archives.Base(), "791", "790"},
        {proxy.Base(), "785", "785"},
        {"http://127.0.0.1:1", "785", "785"},
        {archives.Base(), "not a number", "790"},
    };
    for (const auto& c : cases) {
        // A fresh window for each case, since the constructor clears and rewrites the settings.
        TDownloadWindow window(c.base, c.stored);
        ASSERT_TRUE(window.WaitSettled()) << c.stored;
        EXPECT_EQ(window.window->State().WeeklyArchiveNumber, c.settled) << c.base.toStdString();
        // The weekly menu's first entry follows the settled number.
        EXPECT_EQ(EntryTexts(*window.downloads().WeeklyMenu).value(0), QStringLiteral("twic") + c.settled);
    }
}

TEST(Downloads, EntriesAreFetchedUnpackedAndOpened) {
    TLocalServer server(Collections);
    TDownloadWindow window(server);
    ASSERT_TRUE(window.WaitSettled());
    TDownloads& downloads = window.downloads();
    // Already on disk, so the Candidates case opens it without any request, which is why its
    // requested field is nullptr.
    Touch(Documents() + "Eventos/Candidates2013.pgn");
    const QString docs = Documents();
    const struct {
        QMenu* menu;
        const char* text;
        QString opened;         // empty: nothing opens
        const char* requested;  // the one address asked for, or none
        QStringList absent;     // files that must not be there afterwards
    } cases[] = {
        {downloads.CatalogueMenu(TCatalogue::Events), "Bazna 2009", docs + "Eventos/Bazna2009.pgn",
         "/events/Bazna2009.pgn", {}},
        {downloads.CatalogueMenu(TCatalogue::Events), "Linares 1993", docs + "Eventos/Linares1993.pgn",
         "/events/Linares1993.pgn", {}},
        {downloads.CatalogueMenu(TCatalogue::Events), "Candidates London 2013", docs + "Eventos/Candidates2013.pgn",
         nullptr, {}},
        {downloads.CatalogueMenu(TCatalogue::Events), "Dortmund 2000", {}, "/events/Dortmund2000.pgn",
         {docs + "Eventos/Dortmund2000.pgn"}},
        {downloads.CatalogueMenu(TCatalogue::Events), "Olympiad Khanty-Mansiysk 2010", {}, "/events/Olympiad2010.pgn",
         {docs + "Eventos/Olympiad2010.pgn"}},
        {downloads.CatalogueMenu(TCatalogue::WorldChampionship), "2008 Anand - Kramnik",
         docs + "World Championship/WorldChamp2008.pgn", "/events/WorldChamp2008.pgn", {}},
        {downloads.CatalogueMenu(TCatalogue::Players), "Mikhail Tal", docs + "Jugadores/Tal.pgn", "/players/Tal.zip",
         {docs + "Jugadores/Tal.zip", docs + "Escaped.pgn"}},
        {downloads.CatalogueMenu(TCatalogue::Openings), "Moderna", docs + "Apertura/Modern.pgn",
         "/openings/Modern.zip", {docs + "Apertura/Modern.zip"}},
        {downloads.CatalogueMenu(TCatalogue::Openings), "Siciliana", {}, "/openings/Sicilian.zip",
         {docs + "Apertura/Sicilian.zip", docs + "Apertura/Sicilian.pgn"}},
        {downloads.CatalogueMenu(TCatalogue::Openings), "Francesa", {}, "/openings/French.zip",
         {docs + "Apertura/French.zip", docs + "Apertura/French.pgn"}},
        {downloads.WeeklyMenu, "twic790", docs + "The week in chess/twic790.pgn", "/twic/zips/twic790g.zip",
         {docs + "The week in chess/twic790g.zip"}},
    };
    for (const auto& c : cases) {
        // Counting the requests made before each choice lets asked hold only this choice's paths.
        const int before = server.Requests();
        EXPECT_EQ(window.Choose(*c.menu, c.text), c.opened) << c.text;
        const QStringList asked = server.Paths().mid(before);
        // Only the first address asked is compared; the second request made by following the
        // Linares redirect is not checked.
        EXPECT_EQ(asked.value(0), c.requested ? QString::fromLatin1(c.requested) : QString()) << c.text;
        if (!c.opened.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.opened).isFile()) << c.text;
        }
        // The absent files are the zips once they are unpacked, the files of failed downloads, and
        // the entry that named a path above the folder.
        for (const QString& file : c.absent) EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
    }
    // The two failed downloads and the refused bomb say so; the unreadable archive says nothing.
    ASSERT_EQ(window.failures.size(), 3);
    EXPECT_TRUE(window.failures[0].startsWith("No se pudo descargar Dortmund2000.pgn\n"));
    EXPECT_TRUE(window.failures[1].startsWith("No se pudo descargar Olympiad2010.pgn\n"));
    // The refused entry's message starts with the Spanish words for not extracted and ends with
    // the entry's name.
    EXPECT_TRUE(window.failures[2].startsWith("No se ha extraído") && window.failures[2].endsWith(": French.pgn"));
    // Fetched once: the second choice opens the file that is there.
    const int before = server.Requests();
    EXPECT_EQ(window.Choose(*downloads.CatalogueMenu(TCatalogue::Players), "Mikhail Tal"), docs + "Jugadores/Tal.pgn");
    // The request count is unchanged.
    EXPECT_EQ(server.Requests(), before);
}

TEST(Downloads, CancelledInTheProgressDialogLeavesNothing) {
    TLocalServer server(Collections);
    TDownloadWindow window(server);
    ASSERT_TRUE(window.WaitSettled());
    // Cancelled as soon as the progress dialog shows, however long the machine takes to show it.
    QTimer cancel;
    // Every 10 ms the timer looks among the top-level widgets for a visible download dialog.
    cancel.setInterval(10);
    // Qt fires timers inside nested event loops, so this runs while the download's modal loop is
    // spinning inside trigger().
    QObject::connect(&cancel, &QTimer::timeout, [&cancel] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<TDownloadDialog*>(widget); dialog && dialog->isVisible()) {
                // Stopped before the click, so the dialog is cancelled only once.
                cancel.stop();
                dialog->findChild<QPushButton*>()->click();
            }
    });
    cancel.start();
    // The slow Dortmund 2002 answer is still arriving when the cancel comes, so nothing opens.
    EXPECT_EQ(window.Choose(*window.downloads().CatalogueMenu(TCatalogue::Events), "Dortmund 2002"), "");
    // No file, whole or partial, is left in the events folder.
    EXPECT_TRUE(QDir(Documents() + "Eventos").isEmpty());
    // A cancel shows no failure message.
    EXPECT_TRUE(window.failures.isEmpty());
}

TEST(Downloads, OfflineTheOnlineCommandsAreDisabledAndComeBack) {
    TLocalServer server(Collections);
    TDownloadWindow window(server);
    ASSERT_TRUE(window.WaitSettled());
    // Commands other concerns make are found by name, whatever language their captions are in.
    auto* page = window.window->Menus().Help->addAction("Página de inicio");
    // These object names are what the online state must find, whatever the captions say.
    page->setObjectName("actApagina");
    auto* eco = window.window->Menus().File->addAction("Enciclopedia de aperturas de ajedrez");
    eco->setObjectName("actFeco");
    // The update command is made by the window itself and is found by its object name.
    QAction* update = window.window->findChild<QAction*>("actAactualizar");
    ASSERT_NE(update, nullptr);
    QAction* menu = window.downloads().MenuDescargar->menuAction();
    // Going false, true, false checks that the commands are disabled, enabled again, and disabled
    // a second time.
    for (const bool online : {false, true, false}) {
        window.downloads().OnlineState().SetOnline(online);
        // The four include the download menu's own action, so the whole menu is switched off with
        // the commands.
        for (QAction* action : {page, eco, update, menu}) EXPECT_EQ(action->isEnabled(), online) << online;
    }
}

TEST(UpdatePage, TagsAndVersions) {
    const TUpdateInfo info = ParseUpdatePage("<html><body><mxProduct>Veltrano</mxProduct>\n<mxVersion> 1.4.1.0 "
                                             "</mxVersion><mxDownload>pkg/veltrano.deb</mxDownload></body></html>");
    EXPECT_EQ(info.Version, "1.4.1.0");
    EXPECT_EQ(info.Product, "Veltrano");
    EXPECT_EQ(info.Download, "pkg/veltrano.deb");
    // The page has no redirection tag, so the field stays empty.
    EXPECT_TRUE(info.Redirection.isEmpty());
    const struct {
        const char *a, *b;
        std::optional<int> order;
    } cases[] = {{"1.4.0.3", "1.4.0.3", 0}, {"1.4.0.4", "1.4.0.3", 1},  {"1.4.0.10", "1.4.0.9", 1},
                 {"1.4", "1.4.0.0", 0},     {"1.3.9", "1.4.0.3", -1},   {"2", "1.99.99.99", 1},
                 {"", "1.4.0.3", {}},       {"1.4.x", "1.4.0.3", {}},   {"1..4", "1.4", {}}};
    for (const auto& c : cases) EXPECT_EQ(CompareVersions(c.a, c.b), c.order) << c.a << " " << c.b;
}

TEST(UpdateCheck, NewerSameOlderAndMissingPages) {
    // The server's lambda captures page by reference, so each case's page is what it serves next.
    QByteArray page;
    TLocalServer server([&](const QString& path) {
        // An empty page answers 404, which the last case uses.
        if (path == "/webupdate.htm") return page.isEmpty() ? TAnswer{404} : TAnswer{200, page};
        if (path == "/pkg/veltrano_1.4.1_amd64.deb") return TAnswer{200, "package"};
        return TAnswer{404};
    });
    TDownloadWindow window(server);
    TUpdateCheck& check = *window.window->UpdateCheck;
    QStringList events;
    check.ShowNoUpdate = [&] { events << "no update"; };
    check.AskUpdate = [&](const QString& current, const QString& newer) {
        // The comma operator records the question and then returns true, so the user always
        // accepts the update.
        return events << "ask " + current + " -> " + newer, true;
    };
    check.AskInstall = [&] { return events << "install?", true; };
    check.ShowFailure = [&](const QString&) { events << "failure"; };
    QString shownFolder;
    // A local-file address means a folder was shown; anything else is a web address shown as it
    // is.
    check.ShowLocation = [&](const QUrl& url) {
        if (url.isLocalFile()) shownFolder = url.toLocalFile();
        events << (url.isLocalFile() ? QStringLiteral("show folder") : "show " + url.toString());
    };
    const struct {
        QByteArray page;
        QStringList events;
    } cases[] = {
        {"<mxVersion>1.4.1</mxVersion><mxDownload>pkg/veltrano_1.4.1_amd64.deb</mxDownload>",
         {"ask 1.4.0.3 -> 1.4.1", "install?", "show folder"}},
        {"<mxVersion>1.5</mxVersion><mxDownload>https://example.org/get.html</mxDownload>",
         {"ask 1.4.0.3 -> 1.5", "show https://example.org/get.html"}},
        {"<mxVersion>1.6</mxVersion><mxDownload>pkg/gone.deb</mxDownload><mxRedirection>news.html</mxRedirection>",
         {"ask 1.4.0.3 -> 1.6", "show " + server.Base() + "/news.html"}},
        {"<mxVersion>1.7</mxVersion><mxDownload>file:///etc/passwd</mxDownload>", {"ask 1.4.0.3 -> 1.7"}},
        {"<mxVersion>1.4.0.3</mxVersion>", {"no update"}},
        {"<mxVersion>1.3.9.9</mxVersion>", {"no update"}},
        {"<html>no version here</html>", {"failure"}},
        {"", {"failure"}},
    };
    // Counts the update folders in the temporary directory, so the test can tell how many the
    // cases created.
    const auto updateFolders = [] {
        return QDir(QDir::tempPath()).entryList({"Veltrano-update-*"}, QDir::Dirs).size();
    };
    const qsizetype foldersBefore = updateFolders();
    for (const auto& c : cases) {
        page = c.page;
        events.clear();
        check.Run();
        EXPECT_EQ(events, c.events) << c.page.constData();
    }
    // The package waits in a folder of its own, not executable; a failed download leaves none.
    EXPECT_EQ(updateFolders(), foldersBefore + 1);
    // The package sits in a folder named with the update prefix inside the temporary directory.
    ASSERT_TRUE(shownFolder.startsWith(QDir::tempPath() + "/Veltrano-update-")) << shownFolder.toStdString();
    QFile downloaded(shownFolder + "/veltrano_1.4.1_amd64.deb");
    EXPECT_TRUE(downloaded.open(QIODevice::ReadOnly));
    EXPECT_EQ(downloaded.readAll(), "package");
    // The user has no execute permission on the package.
    EXPECT_FALSE(downloaded.permissions() & QFileDevice::ExeUser);
    // Other users can neither read nor write the folder.
    EXPECT_EQ(QFileInfo(shownFolder).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
    // Removes the folder so later runs count from the same number.
    QDir(shownFolder).removeRecursively();
}

}  // namespace
