/*
 * Adds the file menu's classify, sort, merge and duplicate-search commands, and runs each as one
 * job on a TBackgroundScan whose reports pass through the session's ReportProgress. A command
 * first checks Idle, may ask for a target file, then calls Start. Start records the title and
 * whether the list widget is shared, disables the widget when it is, and runs the job followed by
 * FinishGameAppends on the worker. Done runs on the GUI thread after the worker is joined. It
 * re-enables and reloads the list, then shows either the duplicate filter and its summary or the
 * report lines, and may open a folder. title_, usesList_, report_ and duplicates_ belong to the
 * one running job.
 */
#include "app/files/file_tools.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QUrl>

#include "app/files/duplicate_filter.h"
#include "app/files/game_file_opener.h"
#include "app/files/file_session.h"
#include "app/settings/program_state.h"
#include "app/widgets/menu_lookup.h"
#include "app/languages/program_texts.h"
#include "app/widgets/status_progress.h"
#include "classify/file_tools/file_classifier.h"
#include "classify/file_tools/file_merge.h"
#include "classify/output/game_append.h"
#include "classify/file_tools/sorted_copy.h"
#include "store/gui/rejilla.h"
#include "writer/threaded_file_appender.h"

namespace {

// Object name and Spanish caption of one classify menu entry.
struct TActionRow {
    const char* Name;
    const char* Caption;
};

// Row i belongs to TClassifyKind(i), because CreateActions casts the index back to the kind, so
// the order must match the enumeration.
constexpr TActionRow ClassifyActions[ClassifyKindCount] = {
    {"actFClasificarECO", "ECO"},
    {"actFClasificarApertura", "Apertura"},
    {"actFClasificarECOApertura", "ECO y apertura"},
    {"actFClasificarECOeAperturaVariante", "ECO, apertura y variante"},
    {"actFClasificarNIC", "Código New In Chess"},
    {"actFClasificarNICApertura", "Código NIC y Apertura"},
    {"actFClasificarEvento", "Evento"},
    {"actFClasificarYear", "Año"},
    {"actFClasificarJugadores", "Jugadores"},
};

struct TSortRow {
    const char* Name;
    const char* Caption;
    TSortKey Key;
};

// Each row's key is passed to AskSortTarget when its action fires.
constexpr TSortRow SortActions[] = {
    {"actFordenarBlancas", "Blancas", TSortKey::White}, {"actFordenarNegras", "Negras", TSortKey::Black},
    {"actFordenarEvento", "Evento", TSortKey::Event},   {"actFordenarYear", "Año", TSortKey::Year},
    {"actFordenarResultado", "Resultado", TSortKey::Result},
};

// Converts between QString and the local 8-bit file name encoding that the std::string APIs
// expect.
std::string Local(const QString& name) { return QFile::encodeName(name).toStdString(); }
QString FromLocal(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

// Reports progress only when the percentage changes: each report waits for the window.
TToolProgress PercentProgress(const TBackgroundScan::TProgress& report) {
    // Holds report by reference, so the returned callback must not outlive the job's argument.
    // shown starts at -1, so the first call always reports. With total 1000, done 250 reports 25
    // and done 251 returns true without waiting. A total of 0 counts as 100.
    return [&report, shown = -1](std::int64_t done, std::int64_t total) mutable {
        const int percent = total > 0 ? int(done * 100 / total) : 100;
        if (percent == shown) return true;
        shown = percent;
        TCancelMode mode = TCancelMode::cmNoCancel;
        report(percent, mode);
        // Only cmCancel stops the tool; a cmCancelDenied left by the handler lets it go on.
        return mode != TCancelMode::cmCancel;
    };
}

// The report's words in the interface language.
TReportWords ReportWords(const QString& language) {
    // Each word is looked up by its Spanish text. Words with %1 keep the placeholder for
    // ReportLines to fill.
    const auto word = [&language](const char* spanish) { return ProgramText(spanish, language).toStdString(); };
    TReportWords words;
    words.Games = word("partidas");
    words.Written = word("escritas");
    words.NotWritten = word("no escritas");
    words.Appends = word("textos añadidos");
    words.Unfiled = word("sin archivar, sin categoría (sin apertura reconocida o sin movimientos)");
    words.NotWritable = word("sin archivar, no se pudo crear el fichero de la categoría");
    words.CopiedAsTheyStand = word("ilegibles, copiadas tal cual");
    words.LeftOut = word("ilegibles, omitidas");
    words.Duplicates = word("duplicadas, omitidas");
    words.Cancelled = word("cancelado: no se llegó a las partidas posteriores a la partida %1");
    words.Stopped = word("detenido");
    words.Into = word("destino");
    words.Files = word("ficheros");
    words.MoreFiles = word("%1 ficheros más");
    return words;
}

}  // namespace

TFileTools::TFileTools(TFileSession& files)
    : QObject(&files.Window),
      files_(files),
      scan_([&files](int percent, TCancelMode& mode) { files.ReportProgress(percent, mode); }) {
    OpenFolder = [](const QString& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    ShowReport = [this](const QString& title, const QStringList& lines) {
        // The first line is the main text and the rest becomes the informative text. open()
        // returns at once, and the box deletes itself on close.
        auto* box = new QMessageBox(QMessageBox::Information, title, lines.value(0), QMessageBox::Ok, &files_.Window);
        box->setInformativeText(lines.mid(1).join(QLatin1Char('\n')));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::WindowModal);
        box->open();
    };
    // Finished is emitted from the scan's queued callback, after the worker is joined, so Done may
    // read what the job wrote.
    connect(&scan_, &TBackgroundScan::Finished, this, &TFileTools::Done);
}

// Joins the worker before the job's captures (this, the list) go away.
TFileTools::~TFileTools() { scan_.Abandon(); }

void TFileTools::CreateActions(QMenu& fileMenu) {
    QMenu* classify = AddNamedMenu(fileMenu, "mnuClasificarlaspartidaspor", QStringLiteral("Clasificar las partidas por"));
    for (int kind = 0; kind < ClassifyKindCount; ++kind) {
        QAction* action = classify->addAction(QString::fromUtf8(ClassifyActions[kind].Caption));
        action->setObjectName(QString::fromLatin1(ClassifyActions[kind].Name));
        // The kind is captured by value, so each action classifies by its own row.
        connect(action, &QAction::triggered, this, [this, kind] { Classify(TClassifyKind(kind)); });
    }
    QMenu* sort = AddNamedMenu(fileMenu, "mnuOrdenarpor", QStringLiteral("Ordenar por"));
    for (const TSortRow& row : SortActions) {
        QAction* action = sort->addAction(QString::fromUtf8(row.Caption));
        action->setObjectName(QString::fromLatin1(row.Name));
        connect(action, &QAction::triggered, this, [this, key = row.Key] { AskSortTarget(key); });
    }
    QAction* merge = fileMenu.addAction(QStringLiteral("Unir ficheros"));
    merge->setObjectName(QStringLiteral("actFunirFicheros"));
    connect(merge, &QAction::triggered, this, &TFileTools::AskMerge);
    QAction* duplicates = fileMenu.addAction(QStringLiteral("Buscar partidas duplicadas"));
    duplicates->setObjectName(QStringLiteral("actFduplicadas"));
    connect(duplicates, &QAction::triggered, this, &TFileTools::FindDuplicates);
}

bool TFileTools::Idle() const {
    // Besides this object's own job, an opener scan or the list's own work also blocks a new
    // command.
    return !Running() && !files_.Busy();
}

bool TFileTools::Classify(TClassifyKind kind) {
    TGameList& list = files_.Rejilla.List();
    if (!Idle() || !list.FileOpen()) return false;
    // Shared so the copy captured in the job keeps the classifier alive on the worker after this
    // function returns.
    auto classifier = std::make_shared<TFileClassifier>();
    classifier->Kind = kind;
    classifier->Language = files_.State.Language.toStdString();
    classifier->DocumentsFolder = Local(files_.State.Folders.DocumentsFolder);
    classifier->HoldSourceLock = false;  // the user may save into the open file meanwhile
    // Read on the GUI thread before the job starts, so the worker never asks the list for it.
    const std::string source = list.CurrentFileName();
    return Start(QStringLiteral("Clasificar las partidas por"), [classifier, source](const TBackgroundScan::TProgress& report) {
        classifier->OnProgress = PercentProgress(report);
        return classifier->Run(source);
    }, false);
}

bool TFileTools::SortedCopy(TSortKey key, const QString& target) {
    if (!Idle() || !files_.Rejilla.List().FileOpen()) return false;
    TGameList& list = files_.Rejilla.List();
    // usesList is true, so Start disables the list widget while the worker sorts the window's own
    // list.
    return Start(QStringLiteral("Ordenar por"), [&list, key, target = Local(target)](const TBackgroundScan::TProgress& report) {
        // The sort itself reports (and hears Esc) through the list.
        list.OnPGNTrace = report;
        TFileToolReport written = WriteSortedCopy(list, key, target, PercentProgress(report));
        // Cleared so the list's later work does not report into a scan that has ended.
        list.OnPGNTrace = nullptr;
        return written;
    }, true);
}

bool TFileTools::Merge(const QStringList& sources, const QString& target, bool skipDuplicates) {
    if (!Idle()) return false;
    std::vector<std::string> files;
    for (const QString& source : sources) files.push_back(Local(source));
    std::vector<std::string> open;
    // The open file's name, when there is one, is handed to MergeFiles apart from the sources.
    if (files_.Rejilla.List().FileOpen()) open.push_back(files_.Rejilla.List().CurrentFileName());
    return Start(QStringLiteral("Unir ficheros"), [files, open, target = Local(target), skipDuplicates](
                                                      const TBackgroundScan::TProgress& report) {
        return MergeFiles(files, target, open, PercentProgress(report), skipDuplicates);
    }, false);
}

bool TFileTools::CopyFiltered(const QString& target) {
    TGameList& list = files_.Rejilla.List();
    // Only meaningful while a filter is active on the open file.
    if (!Idle() || !list.FileOpen() || list.Filter() == nullptr) return false;
    return Start(QStringLiteral("Copiar las partidas filtradas a un fichero"),
                 [&list, target = Local(target)](const TBackgroundScan::TProgress& report) {
                     return WriteFilteredCopy(list, target, PercentProgress(report));
                 }, true);
}

void TFileTools::AskCopyFiltered() {
    if (!Idle() || files_.Rejilla.List().Filter() == nullptr) return;
    const QString target = AskTarget("Copiar las partidas filtradas a un fichero");
    if (!target.isEmpty()) CopyFiltered(target);
}

bool TFileTools::FindDuplicates() {
    TGameList& list = files_.Rejilla.List();
    if (!Idle() || !list.FileOpen()) return false;
    // The search reads the file through a list of its own; the window's list stays usable.
    return Start(QStringLiteral("Buscar partidas duplicadas"),
                 [this, file = list.CurrentFileName()](const TBackgroundScan::TProgress& report) {
                     // Written on the worker and read by ShowDuplicates in Done, which runs only
                     // after the worker is joined.
                     duplicates_ = FindDuplicateGames({file}, PercentProgress(report));
                     TFileToolReport searched;
                     // Only cancel and error are carried over, so Done judges this job like the
                     // others.
                     searched.Cancelled = duplicates_.cancelled;
                     searched.Error = duplicates_.error;
                     return searched;
                 },
                 false);
}

void TFileTools::ShowDuplicates() {
    const QString& language = files_.State.Language;
    QStringList lines;
    if (report_.Error.empty() && !report_.Cancelled) {
        // A search that found nothing leaves the current filter in place but still reports its
        // summary.
        if (!duplicates_.groups.empty()) files_.Rejilla.SetFilter(DuplicateFilter(duplicates_, language));
        lines << DuplicateSummary(duplicates_, language);
    } else {
        // Stopped or cancelled: the filter stays as it was, the reason is told.
        if (report_.Cancelled) lines << ProgramText("Búsqueda cancelada.", language);
        if (!report_.Error.empty()) lines << ProgramText("detenido", language) + QStringLiteral(": ") + FromLocal(report_.Error);
    }
    ShowReport(ProgramText("Buscar partidas duplicadas", language), lines);
    // Drops the groups so the next search starts empty.
    duplicates_ = {};
}

// The list is shared with the window only by the sort, which keeps it from the user
// until the copy is written.
bool TFileTools::Start(const QString& title, TJob job, bool usesList) {
    // The untranslated title also tells Done which kind of job ended.
    title_ = title;
    usesList_ = usesList;
    // An Esc left over from before must not cancel the new job at its first report.
    files_.CancelRequested = false;
    // Progress must already be set by the time any job starts.
    files_.Progress->ShowPercent(0);
    if (usesList_) {
        files_.Rejilla.setEnabled(false);
        // Stops painting as well, so the widget does not draw rows of a list that the worker is
        // changing.
        files_.Rejilla.setUpdatesEnabled(false);
    }
    // The report waits for the appender, so that it says what reached the files.
    scan_.Start([this, job = std::move(job)](const TBackgroundScan::TProgress& report) {
        // report_ is written on the worker and read in Done after the join.
        report_ = job(report);
        FinishGameAppends(report_);
    });
    return true;
}

void TFileTools::Done() {
    files_.CancelRequested = false;  // an Esc that stopped this run stops nothing later
    if (usesList_) {
        files_.Rejilla.setUpdatesEnabled(true);
        files_.Rejilla.setEnabled(true);
        // Reloaded after re-enabling so the widget shows the list as the job left it.
        files_.Rejilla.Reload();
    }
    // The status bar goes from the percentage back to the open file's game count.
    files_.Progress->ShowGameTotal(files_.Rejilla.List().GameTotal());
    if (title_ == QStringLiteral("Buscar partidas duplicadas")) {
        ShowDuplicates();
        emit Finished();
        return;
    }
    QStringList lines;
    for (const std::string& line : ReportLines(report_, ReportWords(files_.State.Language))) lines << FromLocal(line);
    // The Spanish title is used as the key for the translated heading.
    ShowReport(ProgramText(title_.toUtf8().constData(), files_.State.Language), lines);
    // The category folder opens in every case; a copy's folder once something was written.
    const QString target = FromLocal(report_.Target);
    // With 3 games written and 5 not, a copy opens no folder; with 10 written and 0 not, it opens
    // the folder of the target file.
    if (title_ == QStringLiteral("Clasificar las partidas por"))
        OpenFolder(target);
    else if (report_.Written > report_.NotWritten)
        OpenFolder(QFileInfo(target).absolutePath());
    emit Finished();
}

QString TFileTools::AskTarget(const char* title, const char* option, bool* checked) {
    QFileDialog dialog(&files_.Window, ProgramText(title, files_.State.Language));
    QCheckBox* box = nullptr;
    if (option != nullptr) {
        // Only the dialog's own widgets take another row.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        box = new QCheckBox(ProgramText(option, files_.State.Language), &dialog);
        box->setObjectName(QStringLiteral("chkOmitirDuplicadas"));
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) grid->addWidget(box, grid->rowCount(), 0, 1, -1);
    }
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(ProgramText("Ficheros Portable Game Notation (*.pgn)", files_.State.Language));
    dialog.setDefaultSuffix(QStringLiteral("pgn"));
    // The file dialog's own overwrite prompt is turned off.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);  // the games are appended
    if (!files_.State.LastFolder.isEmpty()) dialog.setDirectory(files_.State.LastFolder);
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // The box is read even after a cancel; callers then ignore it because the name comes back
    // empty.
    if (box != nullptr && checked != nullptr) *checked = box->isChecked();
    // An empty string means the user cancelled, which every caller tests.
    return accepted ? dialog.selectedFiles().first() : QString();
}

void TFileTools::AskSortTarget(TSortKey key) {
    if (!Idle() || !files_.Rejilla.List().FileOpen()) return;
    const QString target = AskTarget("Ordenar por");
    if (!target.isEmpty()) SortedCopy(key, target);
}

void TFileTools::AskMerge() {
    if (!Idle()) return;
    const QStringList sources = QFileDialog::getOpenFileNames(&files_.Window, ProgramText("Unir ficheros", files_.State.Language),
                                                              files_.State.LastFolder,
                                                              ProgramText("Ficheros de partidas (*.pgn *.pgn.gz *.pgn.bz2 *.pgn.zst *.pgn.xz *.zip)", files_.State.Language));
    // No sources chosen ends the command before the target is asked for.
    if (sources.isEmpty()) return;
    bool skipDuplicates = false;
    const QString target = AskTarget("Unir ficheros", "Omitir las partidas duplicadas", &skipDuplicates);
    if (!target.isEmpty()) Merge(sources, target, skipDuplicates);
}

void FinishBackgroundWritesWithReport(const QString& language) {
    // Lists each append that could not be written, with its file, size and reason, in one modal
    // warning. When none were lost nothing is shown.
    const std::vector<TDroppedAppend> dropped = FinishBackgroundWrites();
    if (dropped.empty()) return;
    QStringList lines;
    for (const TDroppedAppend& lost : dropped)
        lines << QStringLiteral("%1 (%2 bytes): %3").arg(FromLocal(lost.FileName)).arg(lost.Bytes).arg(FromLocal(lost.Reason));
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Veltrano"),
                    ProgramText("Algunas partidas no se pudieron escribir", language), QMessageBox::Ok);
    box.setInformativeText(lines.join(QLatin1Char('\n')));
    box.exec();
}
