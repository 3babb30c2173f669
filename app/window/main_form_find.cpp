// Finding games: the search panel (a dock, shown from the "Ver" menu or with
// Ctrl+Shift+F), the quick search above the list (Ctrl+F), the index each opened file
// brings for them, "N of M games" in the status bar and on the games tab while the list
// is filtered, and the acts on the filtered games.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/files/file_tools.h"
#include "app/files/game_file_opener.h"
#include "app/find/find_panel.h"
#include "app/find/find_session.h"
#include "app/find/quick_find.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "app/window/main_form.h"
#include "app/workspace/workspace.h"
#include "store/gui/rejilla.h"

QWidget* TMainForm::ListWithQuickFind() {
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    QuickFind = new TQuickFind(holder);
    layout->addWidget(QuickFind);
    layout->addWidget(Rejilla, 1);
    return holder;
}

void TMainForm::CreateFind() {
    find_ = new TFindSession(*files_, this);
    findPanel_ = new TFindPanel(*find_, state_.Language);
    FindPanel = MakePanel(*this, "PanelBuscar", findPanel_);
    FindPanel->setWindowTitle(QStringLiteral("Buscar partidas"));
    addDockWidget(Qt::RightDockWidgetArea, FindPanel);
    FindPanel->hide();
    QAction* toggle = FindPanel->toggleViewAction();
    toggle->setObjectName(QStringLiteral("actVbuscar"));
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    addAction(toggle);  // its key works while the "Ver" menu is closed
    connect(toggle, &QAction::triggered, this, [this](bool shown) {
        if (!shown) return;
        FindPanel->raise();
        findPanel_->Fields().Player->setFocus();
    });
    auto* quick = new QAction(this);
    quick->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    quick->setShortcutContext(Qt::WindowShortcut);
    connect(quick, &QAction::triggered, this, [this] {
        ListPanel->show();
        ListPanel->raise();
        QuickFind->setFocus();
        QuickFind->selectAll();
    });
    addAction(quick);
    connect(QuickFind, &TQuickFind::TextSettled, this, [this](const QString& text) {
        const QString refusal = find_->StartQuick(text);
        if (!refusal.isEmpty()) statusBar()->showMessage(refusal, 5000);
    });
    ConnectFind();
    CreateFilteredGamesActions();
}

void TMainForm::AddFindToViewMenu() { menus_.View->addAction(FindPanel->toggleViewAction()); }

void TMainForm::ConnectFind() {
    TGameFileOpener& opener = files_->Opener();
    // The old file's index goes as soon as another file starts opening.
    connect(&opener, &TGameFileOpener::ScanStarted, this, [this] {
        find_->SetIndex(nullptr);
        QuickFind->clear();
    });
    connect(&opener, &TGameFileOpener::Opened, this, [this] { find_->SetIndex(files_->Opener().TakeHeaderIndex()); });
    connect(find_, &TFindSession::Progress, this, [this](int percent) { files_->Progress->ShowPercent(percent); });
    connect(find_, &TFindSession::Finished, this, &TMainForm::ShowFilterCounts);
    connect(Rejilla, &TRejilla::rowsShownChanged, this, &TMainForm::ShowFilterCounts);
    connect(findPanel_, &TFindPanel::CopyRequested, FileTools, &TFileTools::AskCopyFiltered);
    connect(findPanel_, &TFindPanel::DeleteRequested, this, &TMainForm::AskDeleteFilteredGames);
}

// Beside "Eliminar" in the rows' pop-up menu.
void TMainForm::CreateFilteredGamesActions() {
    auto* copy = new QAction(QStringLiteral("Copiar las partidas filtradas a un fichero…"), this);
    copy->setObjectName(QStringLiteral("actPcopiarFiltradas"));
    connect(copy, &QAction::triggered, FileTools, &TFileTools::AskCopyFiltered);
    auto* remove = new QAction(QStringLiteral("Eliminar las partidas filtradas…"), this);
    remove->setObjectName(QStringLiteral("actPeliminarFiltradas"));
    connect(remove, &QAction::triggered, this, &TMainForm::AskDeleteFilteredGames);
    for (QAction* action : {copy, remove}) {
        action->setEnabled(false);
        Rejilla->View()->addAction(action);
        connect(Rejilla, &TRejilla::filterChanged, action, [this, action] { action->setEnabled(Rejilla->Filter() != nullptr); });
    }
}

void TMainForm::AskDeleteFilteredGames() {
    if (Rejilla->Filter() == nullptr || find_->Running()) return;
    std::vector<std::int64_t> rows;
    for (std::int64_t shown = 0, count = Rejilla->ShownRowCount(); shown < count; ++shown)
        rows.push_back(Rejilla->ListRowOfShown(shown));
    std::sort(rows.begin(), rows.end());
    AskDeleteRows(rows, true);
}

// "N of M games" in the status bar and on the games tab, marked when the search was stopped;
// an empty result says so over the list.
void TMainForm::ShowFilterCounts() {
    if (files_->Busy()) return;
    const TGameFilter* filter = Rejilla->Filter();
    const QString& language = state_.Language;
    const qint64 total = Rejilla->List().GameTotal();
    const qint64 shown = filter ? Rejilla->ShownRowCount() : -1;
    files_->Progress->SetShownGames(shown, ProgramText("%1 de %2", language));
    if (!find_->Running()) files_->Progress->ShowGameTotal(total);
    QString mark;
    if (filter) {
        mark = ProgramText("%1 de %2 partidas", language).arg(shown).arg(total);
        if (filter->Partial()) mark += QStringLiteral(", ") + ProgramText("búsqueda detenida", language);
    }
    QString caption = ListPanel->windowTitle();
    if (!filterMark_.isEmpty()) caption.remove(QStringLiteral(" [") + filterMark_ + QLatin1Char(']'));
    filterMark_ = mark;
    ListPanel->setWindowTitle(mark.isEmpty() ? caption : caption + QStringLiteral(" [") + mark + QLatin1Char(']'));
    Rejilla->SetEmptyText(filter && shown == 0 ? ProgramText("Ninguna partida coincide con la búsqueda", language) : QString());
}

void TMainForm::TranslateFind() {
    findPanel_->SetLanguage(state_.Language);
    QuickFind->SetLanguage(state_.Language);
    Rejilla->SetMarkedNote(ProgramText("ya no coincide", state_.Language));
    ShowFilterCounts();
}
