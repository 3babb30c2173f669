#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QRadioButton>
#include <QSet>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <map>
#include <set>

#include "app/board_panel/board_panel.h"
#include "app/languages/caption_targets.h"
#include "app/languages/captions.h"
#include "app/desktop/desktop_hand_over.h"
#include "app/files/game_file_opener.h"
#include "app/window/main_form.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "board/brett.h"
#include "board/setup_dialog.h"
#include "classify/file_tools/classify_kinds.h"
#include "notation/gui/continuation_dialog.h"
#include "notation/gui/insert_dialog.h"
#include "notation/gui/notation_view.h"
#include "notation/game/notation.h"
#include "store/gui/rejilla.h"
#include "tests/app/support/app_test_support.h"

namespace {

void StartIn(const char* language) {
    ClearSettings();
    QSettings().setValue("Idioma", language);
}

// The title of the panel that holds the list or the notation.
QString TabCaption(TMainForm& window, QWidget* page) {
    return (window.ListPanel->isAncestorOf(page) ? window.ListPanel : window.NotationPanel)->windowTitle();
}

QString WithoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

// Texts as a player reads them: no mnemonic marks, no long hint after "|".
QString Shown(const QString& text) { return WithoutMnemonic(text.section(QLatin1Char('|'), 0, 0)).trimmed(); }

// Every text of both tables in the column.
QSet<QString> TableTexts(int column) {
    QSet<QString> texts;
    for (int slot = 0; slot < CaptionSlotCount; ++slot) texts << Shown(CaptionText(slot, column));
    for (const TProgramText& row : ProgramTexts()) texts << Shown(QString::fromUtf8(row.Texts[std::size_t(column)]));
    texts.remove(QString());
    return texts;
}

// Texts of another language that may stay: names of things, not words of the interface,
// and the board's file letters, which read "a" to "h" in every language.
const QSet<QString> AllowedExceptions = {"OK", "ECO", "PGN", "NIC", "Veltrano", "Español", "English", "Italiano",
                                         "a", "b", "c", "d", "e", "f", "g", "h"};

// The texts of the other two languages that would be out of place in this one.
QSet<QString> ForeignTexts(int column) {
    QSet<QString> foreign;
    for (int other = 0; other < LanguageCount; ++other)
        if (other != column) foreign += TableTexts(other);
    return foreign - TableTexts(column) - AllowedExceptions;
}

// Every text a widget tree shows: actions, menus, labels, buttons, group boxes, tabs,
// windows, tool tips and the game list's header, each with where it was found.
QList<QPair<QString, QString>> ShownTexts(QWidget& root) {
    QList<QPair<QString, QString>> texts;
    const auto add = [&](const QObject& where, const QString& text) {
        texts << qMakePair(Shown(text), where.metaObject()->className() + QStringLiteral(" ") + where.objectName());
    };
    QList<QWidget*> widgets = root.findChildren<QWidget*>();
    widgets.prepend(&root);
    for (QWidget* widget : widgets) {
        add(*widget, widget->toolTip());
        if (widget->isWindow() || qobject_cast<QDockWidget*>(widget)) add(*widget, widget->windowTitle());
        if (auto* label = qobject_cast<QLabel*>(widget)) add(*label, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(*button, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget)) add(*group, group->title());
        if (auto* menu = qobject_cast<QMenu*>(widget)) add(*menu, menu->title());
        if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab) add(*tabs, tabs->tabText(tab));
        if (auto* view = qobject_cast<QTreeView*>(widget); view && view->model())
            for (int column = 0; column < view->model()->columnCount(); ++column)
                add(*view, view->model()->headerData(column, Qt::Horizontal).toString());
    }
    for (QAction* action : root.findChildren<QAction*>()) {
        add(*action, action->text());
        add(*action, action->toolTip());
    }
    return texts;
}

// The texts of root that belong to another language than the column's, with where they are.
std::string LeftInAnotherLanguage(QWidget& root, int column) {
    const QSet<QString> foreign = ForeignTexts(column);
    QStringList left;
    for (const auto& [text, where] : ShownTexts(root))
        if (foreign.contains(text)) left << where + QStringLiteral(": ") + text;
    return left.join(QStringLiteral("; ")).toStdString();
}

// Runs with the next modal dialog once it shows, then closes it.
void WithNextDialog(const std::function<void(QDialog&)>& look) {
    QTimer::singleShot(0, [look] {
        ASSERT_TRUE(WaitUntil([] { return qobject_cast<QDialog*>(QApplication::activeModalWidget()) != nullptr; }));
        auto& dialog = *qobject_cast<QDialog*>(QApplication::activeModalWidget());
        look(dialog);
        dialog.reject();
    });
}

}  // namespace

TEST(Languages, TableHoldsThreeTextsAndATargetForEveryUsedSlotInOrder) {
    std::set<int> targeted;
    int previous = -1;
    for (const TCaptionTarget& target : CaptionTargets()) {
        EXPECT_GE(target.Slot, previous) << "slot " << target.Slot << " out of order";
        previous = target.Slot;
        targeted.insert(target.Slot);
    }
    EXPECT_EQ(targeted.size(), 194u);
    for (int slot = 0; slot < CaptionSlotCount; ++slot)
        for (int column = 0; column < LanguageCount; ++column)
            EXPECT_EQ(CaptionText(slot, column).isEmpty(), !targeted.count(slot)) << "slot " << slot << " column " << column;
    for (const TProgramText& row : ProgramTexts())
        for (const char* text : row.Texts) EXPECT_FALSE(QString::fromUtf8(text).isEmpty()) << row.Name;
}

TEST(Languages, ClassificationFoldersAreTheSlotsTexts) {
    const std::pair<TClassifyKind, TCaptionSlot> kinds[] = {
        {TClassifyKind::Opening, TCaptionSlot::OpeningsFolderName},
        {TClassifyKind::EcoOpening, TCaptionSlot::EcoOpeningName},
        {TClassifyKind::EcoOpeningVariation, TCaptionSlot::EcoOpeningVariationName},
        {TClassifyKind::NicOpening, TCaptionSlot::NicOpeningName},
        {TClassifyKind::Event, TCaptionSlot::EventsFolderName},
        {TClassifyKind::Year, TCaptionSlot::YearName},
        {TClassifyKind::Players, TCaptionSlot::PlayersFolderName}};
    for (const QString language : {"Castellano", "English", "Italiano"})
        for (const auto& [kind, slot] : kinds)
            EXPECT_EQ(QString::fromStdString(ClassifyFolderName(kind, language.toStdString())), Caption(slot, language));
}

TEST(Languages, EnglishAndBackRestoresTheSpanishTextsOfTheFirstSlots) {
    StartIn("Castellano");
    TMainForm window;
    // The read-only indicator as an open read-only file leaves it.
    window.LabelLectura->setToolTip(Caption(TCaptionSlot::ReadOnlyFile, window.State().Language));
    const char* spanish[] = {
        "El fichero abierto es de solo lectura", "El fichero abierto es de lectura y escritura", "Abrir fichero",
        "El fichero que intenta abrir no existe", "Compruebe que no ha eliminado el fichero o que la ruta existe",
        "El fichero que intenta abrir no es un fichero de partidas",
        "Compruebe que se trata de un fichero Portable Game Notation", "Notación", "Partidas", "Tablero",
        "¿Desea eliminar?", "Crear fichero", "No se puede crear el fichero",
        "No se puede crear el fichero, compruebe que el directorio no es de sólo lectura",
        "Se produjo un error al guardar la partida", "¿Desea eliminar la partida seleccionada?", "Error Fichero",
        "Error al guardar en Save", "Actualizar Veltrano", " Está utilizando la última versión de Veltrano",
        "Compruebe periódicamente si existen actualizaciones"};
    const auto shown = [&] {
        QStringList texts;
        for (int slot = 0; slot <= 20; ++slot) texts << Caption(TCaptionSlot(slot), window.State().Language);
        texts << window.LabelLectura->toolTip() << WithoutMnemonic(window.Menus().Notation->title())
              << TabCaption(window, window.Rejilla);
        return texts;
    };
    QStringList expected;
    for (const char* text : spanish) expected << QString::fromUtf8(text);
    expected << expected[0] << expected[7] << expected[8];
    ASSERT_EQ(shown(), expected);

    window.SetLanguage(1);
    EXPECT_EQ(window.State().Language, "English");
    const QStringList english = shown();
    EXPECT_EQ(english[2], "Open file");
    EXPECT_EQ(english.mid(21), QStringList({"The open file is only reading", "Notation", "Games"}));

    window.SetLanguage(0);
    EXPECT_EQ(window.State().Language, "Castellano");
    EXPECT_EQ(shown(), expected);
}

TEST(Languages, ItalianSetupPanelAndInsertionDialog) {
    StartIn("Castellano");
    TMainForm window;
    window.SetLanguage(2);
    // Slot 171 comes after slot 38: the board ends with "Neri", the sort command keeps "Nero".
    EXPECT_EQ(window.findChild<QAction*>("actFordenarNegras")->text(), "Nero");
    EXPECT_EQ(TabCaption(window, window.Notacion), "Partita");
    EXPECT_EQ(window.ProgressBar().toolTip(), "Numero di partite del file");
    const auto* chevron = window.Menus().ToolBar->findChild<QToolButton*>("qt_toolbar_ext_button");
    ASSERT_NE(chevron, nullptr);
    EXPECT_EQ(chevron->toolTip(), "Altri pulsanti");
    QStringList setup;
    WithNextDialog([&](QDialog& dialog) {
        auto& panel = static_cast<TSetupDialog&>(dialog);
        setup << panel.WhiteToMove()->text() << panel.BlackToMove()->text() << panel.windowTitle()
              << panel.ClearButton()->text() << panel.RestoreButton()->text();
        for (QGroupBox* group : panel.findChildren<QGroupBox*>()) setup << group->title();
    });
    window.BoardPanel->Tablero->SetupPosition(false);
    EXPECT_EQ(setup, QStringList({"Bianchi", "Neri", "Configura la posizione", "Rimuovi i files", "Ripristina",
                                  "Arrocco", "Muovi"}));

    TInsertDialog insert(*window.Notacion, window.Notacion->Notation().Traduccion, {"A) 2.Cf3"});
    EXPECT_EQ(insert.windowTitle(), "Nuova mossa");
    QStringList buttons;
    for (TInsertChoice choice : {TInsertChoice::NewVariation, TInsertChoice::Overwrite, TInsertChoice::Replace,
                                 TInsertChoice::Cancel})
        buttons << insert.Button(choice)->text();
    EXPECT_EQ(buttons, QStringList({"Nuova variante", "Sovrascrivi", "Sostituisci", "Cancella"}));
}

TEST(Languages, FoldersKeepTheirStartNamesUntilTheNextStart) {
    StartIn("English");
    TDocumentsFolders startFolders;
    {
        TMainForm window;
        startFolders = window.State().Folders;
        ASSERT_TRUE(startFolders.EventsFolder.endsWith("/Events/"));
        QAction* italian = window.findChild<QAction*>("actAitaliano");
        ASSERT_NE(italian, nullptr);
        italian->trigger();
        EXPECT_EQ(window.State().Language, "Italiano");
        EXPECT_TRUE(italian->isChecked());
        EXPECT_FALSE(window.findChild<QAction*>("actAingles")->isChecked());
        EXPECT_EQ(window.State().Folders.EventsFolder, startFolders.EventsFolder);
        EXPECT_EQ(window.State().Folders.PlayersFolder, startFolders.PlayersFolder);
        EXPECT_EQ(window.State().Folders.FavouritesFolder, startFolders.FavouritesFolder);
        EXPECT_EQ(window.State().Folders.OpeningsFolder, startFolders.OpeningsFolder);
        window.close();
    }
    EXPECT_EQ(QSettings().value("Idioma").toString(), "Italiano");
    TMainForm next;
    EXPECT_EQ(next.State().Language, "Italiano");
    EXPECT_TRUE(next.findChild<QAction*>("actAitaliano")->isChecked());
    EXPECT_TRUE(next.State().Folders.EventsFolder.endsWith("/Eventi/"));
    EXPECT_TRUE(next.State().Folders.PlayersFolder.endsWith("/Giocatori/"));
    EXPECT_TRUE(next.State().Folders.FavouritesFolder.endsWith("/Favoriti/"));
}

// A dialog of the window and how to open it; it is read and then cancelled.
struct TDialogCommand {
    const char* What;
    std::function<void(TMainForm&)> Open;
};

std::function<void(TMainForm&)> Trigger(const char* action) {
    return [action](TMainForm& window) {
        QAction* found = window.findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        ASSERT_TRUE(found->isEnabled()) << action;
        found->trigger();
    };
}

// Every dialog and message box the player can open from the window with a file open.
const std::vector<TDialogCommand>& DialogCommands() {
    static const std::vector<TDialogCommand> commands = {
        {"open file", Trigger("actFabrir")},
        {"new file", Trigger("actFnuevo")},
        {"file properties", Trigger("actFpropiedades")},
        {"delete file", Trigger("actFeliminar")},
        {"sort into", Trigger("actFordenarBlancas")},
        {"merge files", Trigger("actFunirFicheros")},
        {"header", Trigger("actPdatosdelapartida")},
        {"save to another file", Trigger("actPguardarenotrofichero")},
        {"comment", Trigger("actNcomentar")},
        {"board picture", Trigger("actTGuardarComo")},
        {"set up", [](TMainForm& window) { window.BoardPanel->Tablero->SetupPosition(false); }},
        {"board appearance", Trigger("actTapariencia")},
        {"engine", Trigger("actTMotorElegir")},
        {"about", Trigger("actAacerca")},
        {"file not made", [](TMainForm& window) { window.NewGameFile(QStringLiteral("/proc/veltrano/none.pgn")); }},
    };
    return commands;
}

// The texts of the dialog the command opens, read as it shows.
QList<QPair<QString, QString>> DialogTexts(TMainForm& window, const TDialogCommand& command) {
    QList<QPair<QString, QString>> texts;
    bool read = false;
    WithNextDialog([&](QDialog& dialog) {
        texts = ShownTexts(dialog);
        read = true;
    });
    command.Open(window);
    // A message box opened without blocking is read once the event loop reaches it.
    EXPECT_TRUE(WaitUntil([&] { return read; })) << command.What;
    return texts;
}

std::string InAnotherLanguage(const QList<QPair<QString, QString>>& texts, int column) {
    const QSet<QString> foreign = ForeignTexts(column);
    QStringList left;
    for (const auto& [text, where] : texts)
        if (foreign.contains(text)) left << where + QStringLiteral(": ") + text;
    return left.join(QStringLiteral("; ")).toStdString();
}

// Names, symbols and words that read the same in Spanish and English.
const QSet<QString> SameInBothLanguages = AllowedExceptions + QSet<QString>{
    "Email", "ELO", "En passant", "Zugswang", "The week in chess", "PNG (*.png)", "No", "…"};

// Texts that read the same in Spanish and English at the same place: texts no table
// translates. Values (numbers, dates, paths, file names) are the player's data.
std::string SameInSpanishAndEnglish(const QList<QPair<QString, QString>>& spanish,
                                    const QList<QPair<QString, QString>>& english) {
    QStringList same;
    for (qsizetype i = 0; i < std::min(spanish.size(), english.size()); ++i) {
        const QString& text = spanish[i].first;
        if (text != english[i].first || spanish[i].second != english[i].second) continue;
        if (SameInBothLanguages.contains(text) || !text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))) ||
            text.contains(QRegularExpression(QStringLiteral("[0-9/]"))) || text.contains(QStringLiteral("three_short_games")))
            continue;
        same << spanish[i].second + QStringLiteral(": ") + text;
    }
    return same.join(QStringLiteral("; ")).toStdString();
}

// The named commands of the window's menus, with where they are.
QList<QPair<QString, QString>> CommandTexts(TMainForm& window) {
    QList<QPair<QString, QString>> texts;
    for (QAction* action : window.findChildren<QAction*>())
        if (!action->objectName().isEmpty()) texts << qMakePair(Shown(action->text()), action->objectName());
    for (QMenu* menu : window.findChildren<QMenu*>())
        if (!menu->objectName().isEmpty()) texts << qMakePair(Shown(menu->title()), menu->objectName());
    return texts;
}

// The window and every dialog it opens show no text of another language after a switch,
// and no text stays the same in Spanish and English unless it is a name.
TEST(Languages, NoTextLeftInAnotherLanguageAfterEachSwitch) {
    StartIn("Castellano");
    TDesktopHandOver::OpenUrl = [](const QUrl&) { return false; };
    TMainForm window;
    window.show();
    window.OpenGameFile(FixturePath("three_short_games.pgn"));
    ASSERT_TRUE(WaitUntil([&] { return window.Rejilla->List().GameTotal() == 3; }));
    ASSERT_TRUE(WaitUntil([&] { return !window.GameFiles().Busy() && window.findChild<QAction*>("actFpropiedades")->isEnabled(); }));
    std::map<std::string, QList<QPair<QString, QString>>> spanish, english;
    for (int column : {1, 2, 0, 2, 1}) {
        window.SetLanguage(column);
        const std::string language = window.State().Language.toStdString();
        EXPECT_EQ(LeftInAnotherLanguage(window, column), "") << language;
        const auto keep = [&](const std::string& what, const QList<QPair<QString, QString>>& texts) {
            EXPECT_EQ(InAnotherLanguage(texts, column), "") << language << ", " << what;
            if (column == 0) spanish[what] = texts;
            if (column == 1) english[what] = texts;
        };
        keep("commands", CommandTexts(window));
        for (const TDialogCommand& command : DialogCommands()) keep(command.What, DialogTexts(window, command));
        TInsertDialog insert(*window.Notacion, window.Notacion->Notation().Traduccion, {"A) 2.Cf3"});
        keep("insert", ShownTexts(insert));
        TContinuationDialog choose(*window.Notacion,
                                   QString::fromStdString(window.Notacion->Notation().Traduccion.SeleccionarMovimiento),
                                   {"A) 2.Cf3"});
        keep("continuation", ShownTexts(choose));
        window.findChild<QAction*>("actAcontenidos")->trigger();  // no browser: the program's own window
        auto* manual = window.findChild<QTextBrowser*>("ManualWindow");
        ASSERT_NE(manual, nullptr);
        keep("manual", ShownTexts(*manual));
        manual->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    for (const auto& [what, texts] : spanish) EXPECT_EQ(SameInSpanishAndEnglish(texts, english[what]), "") << what;
}

// Every target the caption table names is a part of the window, but for the board tab,
// which this window does not have (the game tab carries the game title).
TEST(Languages, EveryTargetOfTheTableIsFound) {
    StartIn("Castellano");
    TMainForm window;
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(window.SetLanguage(column), QStringList({QStringLiteral("tbTablero")})) << column;
}
