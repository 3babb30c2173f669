/*
 * Checks how the main window starts and stops: the interface language chosen from a stored value
 * or the system's language name, the documents folders made and named by that language, the
 * settings read at start and written at close, and the window's placement kept across runs and
 * fitted into the screen. Each window test first calls ClearSettings so it begins as a first run.
 * The scoped windows write their settings when destroyed, and the later reads rely on that.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

#include "app/settings/documents_folders.h"
#include "app/languages/language_choice.h"
#include "app/settings/window_placement.h"
#include "app/window/main_form.h"
#include "tests/app/support/app_test_support.h"

TEST(Startup, LanguageFromStoredValueElseFromSystemName) {
    struct Case {
        const char* stored;
        const char* systemName;
        const char* chosen;
    };
    // A stored language that is one of the three wins; an empty or unknown one falls back to the
    // system name, which leads to Castellano or Italiano and otherwise to English.
    const Case cases[] = {
        {"", "Español (España)", "Castellano"},
        {"", "Italiano (Italia)", "Italiano"},
        {"", "Deutsch (Deutschland)", "English"},
        {"", "español", "English"},  // the test is case-sensitive
        {"Italiano", "Español (España)", "Italiano"},
        {"English", "Italiano (Italia)", "English"},
        {"Klingon", "Español (España)", "Castellano"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseLanguage(QString::fromUtf8(c.stored), QString::fromUtf8(c.systemName)),
                  QString::fromUtf8(c.chosen))
            << c.stored << " / " << c.systemName;
    }
}

TEST(Startup, SystemLanguageNameLeadsToTheLanguage) {
    // Both Spanish locales give Castellano, so the region does not matter; the name also stays
    // within 50 characters.
    EXPECT_EQ(ChooseLanguage({}, SystemLanguageName(QLocale(QLocale::Spanish, QLocale::Spain))),
              "Castellano");
    EXPECT_EQ(ChooseLanguage({}, SystemLanguageName(QLocale(QLocale::Spanish, QLocale::Mexico))),
              "Castellano");
    EXPECT_EQ(ChooseLanguage({}, SystemLanguageName(QLocale(QLocale::Italian, QLocale::Italy))),
              "Italiano");
    EXPECT_EQ(ChooseLanguage({}, SystemLanguageName(QLocale(QLocale::German, QLocale::Germany))),
              "English");
    EXPECT_LE(SystemLanguageName(QLocale(QLocale::Spanish, QLocale::Spain)).size(), 50);
}

TEST(Startup, FoldersAreNamedByTheLanguage) {
    struct Case {
        const char* language;
        QStringList names;  // events, players, favourites, openings
    };
    // Three folders keep their English names in every language: the weekly archive, World
    // Championship and ECO.
    const Case cases[] = {
        {"Castellano", {"Eventos", "Jugadores", "Favoritos", "Apertura"}},
        {"English", {"Events", "Players", "Favorites", "Opening"}},
        {"Italiano", {"Eventi", "Giocatori", "Favoriti", "Apertura"}},
    };
    for (const Case& c : cases) {
        QTemporaryDir root;
        // The parent path a/b does not exist yet, so the folders must be made together with their
        // parents; each path ends with a slash.
        const TDocumentsFolders folders = CreateDocumentsFolders(root.path() + "/a/b", c.language);
        const QString base = root.path() + "/a/b/Veltrano/";
        EXPECT_EQ(folders.DocumentsFolder, base);
        EXPECT_EQ(folders.WeeklyArchiveFolder, base + "The week in chess/");
        EXPECT_EQ(folders.EventsFolder, base + c.names[0] + "/");
        EXPECT_EQ(folders.PlayersFolder, base + c.names[1] + "/");
        EXPECT_EQ(folders.WorldChampionshipFolder, base + "World Championship/");
        EXPECT_EQ(folders.FavouritesFolder, base + c.names[2] + "/");
        EXPECT_EQ(folders.OpeningsFolder, base + c.names[3] + "/");
        EXPECT_EQ(folders.EcoFolder, base + "ECO/");
        for (const QString& folder : {folders.WeeklyArchiveFolder, folders.EventsFolder,
                                      folders.PlayersFolder, folders.WorldChampionshipFolder,
                                      folders.FavouritesFolder, folders.OpeningsFolder,
                                      folders.EcoFolder}) {
            EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
        }
    }
}

TEST(Startup, FolderThatCannotBeMadeLeavesTheRestEmpty) {
    QTemporaryDir root;
    // Because the top folder cannot be made, even the documents folder must come back empty, not
    // only the folders below it.
    QFile blocker(root.path() + "/Veltrano");  // a file where the folder should go
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const TDocumentsFolders folders = CreateDocumentsFolders(root.path(), "English");
    EXPECT_TRUE(folders.DocumentsFolder.isEmpty());
    EXPECT_TRUE(folders.EcoFolder.isEmpty());
}

TEST(Startup, WindowTakesStoredLanguageAndMakesItsFolders) {
    ClearSettings();
    {
        // Written in its own block, so the values are stored before the window reads them.
        QSettings settings;
        settings.setValue("Idioma", "Italiano");
        settings.setValue("UltimoDirectorio", "/data/pgn/");
    }
    TMainForm window;
    EXPECT_EQ(window.State().Language, "Italiano");
    EXPECT_EQ(window.State().LastFolder, "/data/pgn/");
    // With no stored value, the weekly archive number, the current game id and the engine path
    // take their starting values.
    EXPECT_EQ(window.State().WeeklyArchiveNumber, "785");
    EXPECT_EQ(window.Game().CurrentGameId, -1);
    EXPECT_TRUE(window.State().EngineExePath.endsWith("/Crafty/crafty"));
    // The documents folder lies under the private test home, and its subfolders take the stored
    // language's names.
    const QString base = TestHome() + "/Documents/Veltrano/";
    EXPECT_EQ(window.State().Folders.DocumentsFolder, base);
    EXPECT_EQ(window.State().Folders.EventsFolder, base + "Eventi/");
    EXPECT_TRUE(QDir(base + "Giocatori").exists());
}

TEST(Startup, ClosingWritesTheSettings) {
    ClearSettings();
    {
        TMainForm window;
        window.State().Language = "English";
        window.State().LastFolder = "/games/";
        window.State().WeeklyArchiveNumber = "1500";
        window.show();
        EXPECT_TRUE(window.close());
    }
    QSettings settings;
    EXPECT_EQ(settings.value("Idioma").toString(), "English");
    EXPECT_EQ(settings.value("UltimoDirectorio").toString(), "/games/");
    // The weekly archive number is stored under a key of its own name.
    EXPECT_EQ(settings.value("The week in chess").toString(), "1500");
}

TEST(Startup, FirstRunComesUpMaximizedOverMostOfTheScreen) {
    ClearSettings();
    TMainForm window;
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    // Restored from maximised, it still takes most of the screen.
    const QRect work = window.screen()->availableGeometry();
    window.show();
    window.showNormal();
    EXPECT_TRUE(WaitUntil([&] { return !window.isMaximized(); }));
    // Integer arithmetic: on a 1920 by 1080 work area the normal size must be at least 1536 by
    // 864.
    EXPECT_GE(window.width(), work.width() * 8 / 10);
    EXPECT_GE(window.height(), work.height() * 8 / 10);
    EXPECT_TRUE(work.contains(window.geometry()));
}

// Bounds kept on a larger screen (or a second one, now gone) come back within this one.
TEST(Startup, PlacementFromALargerScreenFitsThisOne) {
    struct Case { QRect stored; };
    const QRect work(0, 0, 800, 600);
    // Far off to the lower right and larger, off to the left, and fully inside: for the third,
    // 100+700 and 50+500 end at the area's edges, so it is kept as it is; for the first, width
    // 3000 becomes 800.
    for (const Case c : {Case{{2500, 1500, 3000, 2000}}, Case{{-900, 10, 700, 500}}, Case{{100, 50, 700, 500}}}) {
        const QRect fitted = FitIntoWorkArea(c.stored, work);
        EXPECT_TRUE(work.contains(fitted)) << c.stored.x();
        EXPECT_EQ(fitted.width(), std::min(c.stored.width(), work.width()));
        if (work.contains(c.stored)) {
            EXPECT_EQ(fitted, c.stored);
        }
    }
    ClearSettings();
    QSettings settings;
    // A stored state of 0 with bounds from a larger screen: the window still comes up maximised,
    // and its normal bounds fit this screen.
    const std::pair<const char*, int> stored[] = {{"Width", 3000}, {"Height", 2000}, {"Left", 2500}, {"Top", 1500}, {"State", 0}};
    for (const auto& [key, value] : stored) settings.setValue(QStringLiteral("Ventana principal/") + key, value);
    settings.sync();
    TMainForm window;
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    window.show();
    EXPECT_TRUE(window.screen()->availableGeometry().contains(window.normalGeometry()));
    EXPECT_LE(window.width(), window.screen()->availableGeometry().width());
}

TEST(Startup, PlacementSurvivesARestart) {
    struct Case {
        Qt::WindowState state;
        int stored;
    };
    for (const Case c : {Case{Qt::WindowNoState, 0}, Case{Qt::WindowMaximized, 2}}) {
        ClearSettings();
        const QRect bounds(30, 40, 700, 500);
        {
            TMainForm window;
            // The bounds are set in the normal state before the wanted state is applied, so they
            // are the normal geometry that gets stored.
            window.setWindowState(Qt::WindowNoState);
            window.setGeometry(bounds);
            window.show();
            window.setWindowState(c.state);
            ASSERT_TRUE(WaitUntil([&] { return window.windowState() == c.state; }));
        }
        QSettings settings;
        // State 0 for normal and 2 for maximised; the bounds stored are the normal ones in both
        // cases.
        EXPECT_EQ(settings.value("Ventana principal/State").toInt(), c.stored);
        EXPECT_EQ(settings.value("Ventana principal/Width").toInt(), 700);
        EXPECT_EQ(settings.value("Ventana principal/Height").toInt(), 500);
        EXPECT_EQ(settings.value("Ventana principal/Left").toInt(), 30);
        EXPECT_EQ(settings.value("Ventana principal/Top").toInt(), 40);

        TMainForm restarted;
        EXPECT_EQ(restarted.windowState(), c.state);
        restarted.show();
        // Back from the restored state, the window must return to exactly the stored bounds.
        restarted.showNormal();
        EXPECT_TRUE(WaitUntil([&] { return restarted.geometry() == bounds; }))
            << restarted.geometry().x() << "," << restarted.geometry().y() << " "
            << restarted.geometry().width() << "x" << restarted.geometry().height();
    }
}
